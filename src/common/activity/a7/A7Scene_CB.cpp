/*
 * The colouring book of the art studio: a picture is split into pieces by a mask, and a finished
 * stroke colours the piece it sampled most with the frame of the current tool and colour, while
 * stickers stamp animations onto the page. StylusDown sends each touch through the open pop-ups in
 * a fixed order (tools, palette, page arrows, stickers, pictures, overwrite question, load/save
 * slots), then the HUD, and only then to a stamp or a stroke. UpdatePicture redraws the whole page
 * from the pieces' frames and the settled stamps, so each change to either is followed by it.
 * Closes and refreshes are queued on the script under item ids that a later choice cancels, and a
 * save writes the picture and keeps a record in the save data from which a load rebuilds the page.
 */
#include "src/common/activity/a7/A7Scene_CB.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/BackupFile.h"
#include "engine/core/Hash.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Settings.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/scene/SeqScript.h"
#include "framework/ui/Button.h"
#include "src/common/GameSceneManager.h"
#include "src/common/GameSoundManager.h"
#include "src/common/menus/MenuParts.h"

#include <algorithm>
#include <cstdlib>

namespace game {

namespace {

// Hashed names of the animation points, sequences and states used below, each computed at compile
// time.
constexpr uint32_t kHotspot = dv::HashString("Hotspot0");
constexpr uint32_t kOrigin = dv::HashString("Origin");
constexpr uint32_t kIdle = dv::HashString("Idle");
constexpr uint32_t kActive = dv::HashString("Active");
constexpr uint32_t kPopOn = dv::HashString("popOn");
constexpr uint32_t kPopIdle = dv::HashString("idle");
constexpr uint32_t kPopOff = dv::HashString("popOff");
// Stamp sounds and the hint button's sound play in this sound category.
constexpr uint32_t kClickCategory = GameSoundManager::kDeadClick;
constexpr uint32_t kNarration = GameSoundManager::kNarration;
constexpr uint32_t kPriority = dvfw::SeqScript::kSoundPriority;
constexpr uint32_t kZero = dv::HashString("zero");
// Page counts of the sticker and picture pop-ups; TurnPage bounds the page index with them.
constexpr int32_t kStickerPages = 2;
constexpr int32_t kPicturePages = 5;

// Depths of the HUD and arrow buttons, the pop-up choices (also the blank save slots), the picture
// pieces and stamps drawn into the canvas, and the pips.
const dv::Real kButtonDepth(10);
const dv::Real kChoiceDepth(11);
const dv::Real kPieceDepth(19);
const dv::Real kStampDepth(18);
const dv::Real kPipDepth(20);

// Sprite names of the pips by pip number; LoadPip places each at (160, 120).
const char* const kPipNames[A7Scene_CB::kPipCount] = {"GreenPip", "BluePip", "OrangePip", "YellowPip", "PurplePip"};
// The save celebration by rand() % 5: the pip and the index of its clip in the narration set.
const int32_t kCelebrationPip[5] = {0, 3, 4, 2, 1};

// The colouring book's values for the frame: Tools as the tool at rest, no eraser (-1), Save and
// Load at their HUD indices, (1, 1, 1) as the blank colour, the book's reminder clip and
// thumbnails at depth 11.
const A7PaintingScene::Layout kColoringBook = {
    GameScene::A7_CB,
    "A7_CB_Background",
    &A7LevelDataTable::GetCBHudButtonInfo,
    A7_CB_NUM_BUTTONS,
    A7Scene_CB::kTools,
    -1,
    A7Scene_CB::kSave,
    A7Scene_CB::kLoad,
    dv::Vector3(dv::kRealOne, dv::kRealOne, dv::kRealOne),
    &A7Dialogue::cbReminder,
    dv::Real(11),
};

// A closed test: a point on an edge is inside; with x0 = 10 and x1 = 20, x = 20 passes.
bool Inside(const dv::Vector2& point, const dv::Rectangle& r)
{
    return r.x0 <= point.x && point.x <= r.x1 && r.y0 <= point.y && point.y <= r.y1;
}

// Tests the point against the Hotspot0 rectangle of the animation's current sequence; the
// animation must not be null.
bool HotspotHolds(const dv::TileAnimation* animation, const dv::Vector2& point)
{
    return Inside(point, animation->GetRect(kHotspot, -1, dv::AnimFile::kCurrentSequence));
}

// With no scene manager instance the badge is skipped.
void Award(GameBadge::eGameBadge badge)
{
    if (GameSceneManager* manager = GameSceneManager::Instance())
        manager->AwardBadge(badge);
}

// A pop-up whose choice is playing out takes no other touch.
bool AnyTriggered(const GameActivityScene::Buttons& buttons)
{
    return std::any_of(buttons.begin(), buttons.end(),
                       [](const auto& b) { return b->IsTriggered(); });
}

}  // namespace

// One canvas quad shared by every A7Scene_CB, handed to the frame as its quad.
CanvasQuad A7Scene_CB::s_canvasQuad;

// m_sixtyDone starts true on a later visit, so StartStroke never schedules PlaySixty then; the
// intro likewise plays only on a first visit.
A7Scene_CB::A7Scene_CB(bool firstVisit)
    : A7PaintingScene(kColoringBook, s_canvasQuad, firstVisit), m_introPending(firstVisit), m_sixtyDone(!firstVisit)
{
    // The brush is chosen here, since the frame's constructor cannot reach this class's override.
    SetBackgroundTexture();
    HideBackButton();
}

A7Scene_CB::~A7Scene_CB()
{
    // Queued items may point at the pop-ups, pips and stamps released below.
    m_sequencer.Empty();
    // Each pop-up list and then the backdrop with its arrows are released after the sequencer is
    // emptied.
    HideToolsPopup();
    HidePallettePopup();
    HidePopupBackground();
}

// Life

void A7Scene_CB::Enter()
{
    // The frame's Enter runs first, before the picture and intro are set up.
    A7PaintingScene::Enter();
    // A random picture among the unlocked ones, the free pictures plus the extras earned: with 4
    // free and 2 extras, rand() % 6 picks 0 to 5.
    SetupPicture(std::rand() % (kFreePictures + Extra(&GameSaveData::extraPictures)));
    Award(GameBadge::Badge6);
    // The intro plays once: pips 0 to 2 each pop on, idle during their clip and pop off, then the
    // fourth clip plays, the pips are cleared and the reminder armed. The reminder is stopped
    // first so it does not talk over it. Every animation and clip carries kItemClick, which
    // StylusDown terminates, so a touch cuts them short; the closing calls carry no id of their
    // own.
    if (m_introPending) {
        m_introPending = false;
        StopReminder();
        LoadPip(0);
        LoadPip(1);
        LoadPip(2);
        dvfw::SeqScript script = Script();
        for (int pip = 0; pip < 3; ++pip)
            script.Anim(m_pips[pip].get(), kPopOn, false, kItemClick)
                .Anim(m_pips[pip].get(), kPopIdle, true, kItemClick)
                .StreamingSound(m_dialogue.cbIntro[pip], false, kNarration, kPriority, kItemClick)
                .Anim(m_pips[pip].get(), kPopOff, false, kItemClick);
        script.StreamingSound(m_dialogue.cbIntro[3], false, kNarration, kPriority, kItemClick)
            .Call<&A7Scene_CB::ClearPips>(this)
            .Call<&GameActivityScene::ArmReminder>(this);
    }
    // The tools pop-up's hit map; TouchTools reads the tool under a touch from it.
    m_toolsMap.Load("A7_CB_ToolsMap");
}

void A7Scene_CB::Update(uint32_t ms)
{
    if (IsPaused())
        return;
    A7PaintingScene::Update(ms);
    // A sequencer of its own, so terminating items on m_sequencer leaves the wait for PlaySixty
    // running.
    m_sixtySequencer.Update(ms);
    // Stamps whose play has ended or stopped are drawn into the page each frame.
    UpdateStamps();
}

// Input

void A7Scene_CB::StylusDown(dv::Vector2 point)
{
    // The base first; then queued clicks and first-press narrations (kItemClick) are cut and the
    // reminder is held for the touch.
    GameActivityScene::StylusDown(point);
    m_sequencer.TerminateItemID(kItemClick, true);
    HoldReminder();

    // The pop-up handlers share consumed: the first open pop-up to claim the touch sets it and
    // later handlers that test it stand aside. TouchTools and TouchPalette return nothing, so the
    // chain always goes on past them; arrows, stickers and pictures end the touch only when they
    // return true.
    bool consumed = false;
    TouchTools(point, consumed);
    TouchPalette(point, consumed);
    if (TouchArrows(point) || TouchStickers(point, consumed) || TouchPictures(point, consumed))
        return;
    // Ends the touch while an answer plays out; a touch outside the question closes it and goes
    // on.
    if (TouchOverwrite(point, consumed))
        return;
    TouchSlots(point, consumed);

    // The HUD is tested whatever the pop-ups did: a touch on the button of the open pop-up
    // closes it and opens it again.
    int32_t pressed = -1;
    bool firstPress = false;
    // Every HUD button under the point is tested: the last enabled hit wins, but any dead hit
    // returns at once with a dead click.
    for (int32_t i = 0; i < int32_t(m_hud.size()); ++i) {
        HudEntry& entry = m_hud[size_t(i)];
        if (!entry.button->HitTest(point, true, true))
            continue;
        // A guest's disabled Save and Load take no touch.
        if ((i == m_currentTool && i != kTools && i != kStickers) || !entry.button->IsEnabled()) {
            QueueDeadClick(kItemClick);
            return;
        }
        QueueClick(kItemClick);
        pressed = i;
        // True only the first time this button is chosen in the visit; PressHud plays its one-time
        // narration on it.
        firstPress = !entry.firstPress;
        entry.firstPress = true;
    }
    if (pressed >= 0) {
        PressHud(pressed, firstPress);
        return;
    }
    // A touch that some pop-up claimed goes no further, neither stamp nor stroke.
    if (consumed)
        return;
    // With a sticker chosen, a touch on the page stamps it and earns badge 7 instead of starting a
    // stroke.
    if (m_currentTool == kStickers) {
        Award(GameBadge::Badge7);
        AddStamp(point);
        return;
    }
    StartStroke(point);
}

// Acts only while the tools pop-up is open and none of its buttons is playing Trigger, and then
// always consumes the touch. A miss closes the pop-up and backdrop at once; a hit plays the click,
// marks the old tool Active and the new one Trigger, selects it, and queues the refresh and both
// closes under ids that reopening the pop-up cancels.
void A7Scene_CB::TouchTools(const dv::Vector2& point, bool& consumed)
{
    if (m_toolButtons.empty() || AnyTriggered(m_toolButtons))
        return;
    consumed = true;
    // The map's tool index under the point, negative outside every tool.
    const int32_t tool = m_toolsMap.Piece(point, int32_t(m_toolButtons.size()));
    if (tool < 0) {
        HideToolsPopup();
        HidePopupBackground();
        m_currentTool = kTools;
        RefreshButtons();
        return;
    }
    QueueClick(kItemClick);
    Script()
        .Call<&A7PaintingScene::RefreshButtons>(this, kItemRefresh)
        .Call<&A7Scene_CB::HideToolsPopup>(this, kItemHideTools)
        .Call<&A7Scene_CB::HidePopupBackground>(this, kItemHideBackdrop);
    // The size_t cast makes a negative m_tool fail the test as well as one past the list: -1
    // becomes the largest size_t.
    if (size_t(m_tool) < m_toolButtons.size())
        m_toolButtons[size_t(m_tool)]->SetState("Active");
    m_toolButtons[size_t(tool)]->SetState("Trigger");
    SelectTool(tool);
    // The HUD returns to Tools whether or not a tool was chosen.
    m_currentTool = kTools;
}

// Skipped when an earlier handler consumed the touch or a swatch is playing Trigger. A hit selects
// the swatch for the current tool (pattern for prismburst, glitter for glitter, else colour) and
// queues the closes; a miss closes the palette and backdrop at once.
void A7Scene_CB::TouchPalette(const dv::Vector2& point, bool& consumed)
{
    if (m_paletteButtons.empty() || consumed || AnyTriggered(m_paletteButtons))
        return;
    consumed = true;
    for (size_t j = 0; j < m_paletteButtons.size(); ++j) {
        if (!m_paletteButtons[j]->HitTest(point, true, true))
            continue;
        QueueClick(kItemClick);
        QueueRefresh();
        // The current choice chosen again is left "Active": no triggered button, so the palette
        // takes the next touch (and the picture does not) while the click plays.
        m_paletteButtons[j]->SetState("Trigger");
        const size_t current = size_t(GetColorBasedOnTool());
        if (current < m_paletteButtons.size())
            m_paletteButtons[current]->SetState("Active");
        if (m_tool == kPrismburst)
            SelectPattern(int(j));
        else if (m_tool == kGlitter)
            SelectGlitter(int(j));
        else
            SelectColor(int(j));
        Script()
            .Call<&A7Scene_CB::HidePallettePopup>(this, kItemHidePalette)
            .Call<&A7Scene_CB::HidePopupBackground>(this, kItemHideBackdrop);
        m_currentTool = kTools;
        return;
    }
    HidePopupBackground();
    HidePallettePopup();
    m_currentTool = kTools;
    RefreshButtons();
}

// The arrows' ids are the directions TurnPage reads: 0 back, 1 forward. The first enabled arrow
// under the point ends the touch.
bool A7Scene_CB::TouchArrows(const dv::Vector2& point)
{
    for (const auto& arrow : m_popupButtons) {
        if (!arrow->IsEnabled() || !arrow->HitTest(point, true, true))
            continue;
        QueueClick(kItemClick);
        TurnPage(int(arrow->m_id));
        return true;
    }
    return false;
}

// Returns true only for a locked sticker, which ends the touch with a dead click and, the first
// time, its narration. An open sticker queues the refresh and closes, holds its pressed look,
// becomes the selected sticker and makes Stickers the tool, yet returns false so the HUD loop
// still runs; consumed then keeps the touch from stamping.
bool A7Scene_CB::TouchStickers(const dv::Vector2& point, bool& consumed)
{
    if (m_stickerChoices.empty() || AnyTriggered(m_paletteButtons) || consumed)
        return false;
    consumed = true;
    for (size_t k = 0; k < m_stickerChoices.size(); ++k) {
        stamperInfo& choice = m_stickerChoices[k];
        if (!HotspotHolds(choice.animation.get(), point))
            continue;
        if (choice.locked) {
            QueueDeadClick(kItemClick);
            if (!m_lockedStickerNarrated) {
                m_lockedStickerNarrated = true;
                Script().StreamingSound(m_dialogue.cbLockedSticker, false, kNarration, kPriority,
                                        kItemClick);
            }
            return true;
        }
        QueueClick(kItemClick);
        Script()
            .Call<&A7PaintingScene::RefreshButtons>(this, kItemRefresh)
            .Call<&A7Scene_CB::HideStampersPopup>(this, kItemHideStickers)
            .Call<&A7Scene_CB::HidePopupBackground>(this, kItemHideBackdrop);
        choice.animation->Hold(dv::HashString(A7LevelDataTable::GetStamperData(choice.sticker)->pressedState), 0,
                               false, false);
        SelectStamper(int(k));
        m_currentTool = kStickers;
        return false;
    }
    // A touch that misses every sticker closes the pop-up and backdrop and drops back to Tools.
    HidePopupBackground();
    HideStampersPopup();
    m_currentTool = kTools;
    return false;
}

// A picture choice locks input until its queued closes have run, UnlockInput being the last call,
// and plays its click on kItemPlain, which StylusDown does not cut. The picture itself is set up
// at once by SelectPicture.
bool A7Scene_CB::TouchPictures(const dv::Vector2& point, bool& consumed)
{
    if (m_pictureChoices.empty() || consumed)
        return false;
    consumed = true;
    for (size_t k = 0; k < m_pictureChoices.size(); ++k) {
        pictureInfo& choice = m_pictureChoices[k];
        if (!HotspotHolds(choice.animation.get(), point))
            continue;
        if (choice.locked) {
            QueueDeadClick(kItemClick);
            if (!m_lockedPictureNarrated) {
                m_lockedPictureNarrated = true;
                Script().StreamingSound(m_dialogue.cbLockedPicture, false, kNarration, kPriority,
                                        kItemClick);
            }
            return true;
        }
        LockInput();
        QueueClick(kItemPlain);
        Script()
            .Call<&A7PaintingScene::RefreshButtons>(this, kItemRefresh)
            .Call<&A7Scene_CB::HidePicturesPopup>(this, kItemHidePictures)
            .Call<&A7Scene_CB::HidePopupBackground>(this, kItemHideBackdrop)
            .Call<&dvfw::ActivityScene::UnlockInput>(this);
        choice.animation->Hold(dv::HashString(A7LevelDataTable::GetCBPictureInfo(choice.picture)->pressedState), 0,
                               false, false);
        // SetupPicture clears the stamps and the undo record along with the old pieces.
        SelectPicture(int(k));
        m_currentTool = kTools;
        return true;
    }
    HidePopupBackground();
    HidePicturesPopup();
    m_currentTool = kTools;
    RefreshButtons();
    return false;
}

bool A7Scene_CB::TouchOverwrite(const dv::Vector2& point, bool& consumed)
{
    if (!m_overwritePopup)
        return false;
    consumed = true;
    // An answer being played out ends the touch: a second one must not save twice, nor open the
    // save pop-up that the answer's queued close would then leave in the drawing mode.
    if (m_pYesButton->IsTriggered() || m_pNoButton->IsTriggered())
        return true;
    // A touch on neither button dismisses the question and backdrop at once and lets the touch go
    // on to the HUD.
    const bool yes = m_pYesButton->HitTest(point, true, true);
    if (!yes && !m_pNoButton->HitTest(point, true, true)) {
        HideOverwritePopup();
        HidePopupBackground();
        return false;
    }
    (yes ? m_pYesButton : m_pNoButton)->SetState("Trigger");
    // LoadSave reads m_currentTool, so the yes makes it Save before the write.
    if (yes)
        m_currentTool = kSave;
    QueueClick(kItemClick);
    Script()
        .Call<&A7PaintingScene::HideOverwritePopup>(this)
        .Call<&A7Scene_CB::HidePopupBackground>(this, kItemHideBackdrop);
    // A no answers the question as a yes that writes does: either earns badge 13.
    if (yes)
        LoadSave(m_pendingSlot, true);
    else
        AwardLoadSaveBadge();
    // False lets the HUD loop test the touch; consumed stops it there after that.
    return false;
}

// Acts only while the slots are shown. A slot with a thumbnail is hit inside its rectangle from
// corner: a corner of (40, 60) with a 64 x 48 slot covers x 40 to 104 and y 60 to 108; a blank
// slot is hit by its sprite's hotspot. Any touch is consumed and closes the backdrop; a miss also
// closes the slots, and a hit goes to LoadSave, which closes them itself.
void A7Scene_CB::TouchSlots(const dv::Vector2& point, bool& consumed)
{
    if (!m_loadSavePopupOpen)
        return;
    const dv::Real width = A7LevelDataTable::GetLoadSaveSlotWidth();
    const dv::Real height = A7LevelDataTable::GetLoadSaveSlotHeight();
    int32_t chosen = -1;
    for (int slot = 0; slot < kSlotCount && chosen < 0 && !consumed; ++slot) {
        const SlotRecord& record = m_slots[slot];
        if (record.thumbnailShown &&
            Inside(point, dv::Rectangle{record.corner.x, record.corner.y, record.corner.x + width,
                                        record.corner.y + height}))
            chosen = slot;
    }
    for (size_t i = 0; i < m_blankSlots.size() && chosen < 0; ++i)
        if (HotspotHolds(m_blankSlots[i].animation.get(), point))
            chosen = m_blankSlots[i].slot;
    consumed = true;
    if (chosen >= 0)
        LoadSave(chosen, false);
    // Set after LoadSave, which reads m_currentTool to tell a save from a load.
    m_currentTool = kTools;
    HidePopupBackground();
    if (chosen < 0) {
        HideLoadSavePopup();
        RefreshButtons();
    }
}

// The old tool's button goes back to Active, refreshes queued before are cut so they cannot undo
// the new Trigger, the pressed button plays Trigger and a fresh refresh is queued behind the
// click.
void A7Scene_CB::PressHud(int32_t index, bool firstPress)
{
    if (dvfw::Button* current = GetHudButton(m_currentTool))
        current->SetState("Active");
    m_sequencer.TerminateItemID(kItemRefresh, true);
    GetHudButton(index)->SetState("Trigger");
    QueueRefresh();
    // Set before the pop-ups open: ShowLoadSavePopup reads it to tell load from save, and TurnPage
    // to tell pictures from stickers. Undo and New act at once and put it back to Tools.
    m_currentTool = index;
    const auto narrate = [this](const std::string& clip) {
        Script().StreamingSound(clip, false, kNarration, kPriority, kItemClick);
    };
    switch (index) {
    case kPages:
        // Once per visit, one of two clips chosen by the low bit of rand(): an odd value plays
        // clip 0.
        if (m_pagesNarrationPending) {
            m_pagesNarrationPending = false;
            narrate(m_dialogue.cbPagesButton[(std::rand() & 1) != 0 ? 0 : 1]);
        }
        ShowPicturesPopup();
        break;
    case kTools:
        if (firstPress)
            narrate(m_dialogue.cbToolsButton);
        ShowToolsPopup();
        break;
    case kColorPalette:
        if (firstPress)
            narrate(m_tool == kPrismburst ? m_dialogue.patternPalette : m_dialogue.colorPalette);
        ShowPallettePopup();
        break;
    case kStickers:
        if (firstPress)
            narrate(m_dialogue.cbStickersButton);
        ShowStampersPopup();
        break;
    case kUndo:
        if (firstPress)
            narrate(m_dialogue.cbUndoButton);
        m_currentTool = kTools;
        Undo();
        UpdatePicture();
        break;
    case kNewPic:
        if (firstPress)
            narrate(m_dialogue.newPicture);
        m_currentTool = kTools;
        ResetPicture();
        break;
    case kSave:
        // The save button's narration only once, then the save pop-up's narration on every press.
        if (m_saveNarrationPending) {
            m_saveNarrationPending = false;
            narrate(m_dialogue.saveButton);
        }
        narrate(m_dialogue.savePopup);
        ShowLoadSavePopup();
        break;
    case kLoad:
        if (firstPress)
            narrate(m_dialogue.loadPopup);
        ShowLoadSavePopup();
        break;
    default: break;
    }
}

// HUD and pop-ups

std::unique_ptr<dvfw::Button> A7Scene_CB::CreateButtonFromInfo(const buttonInfo* info)
{
    // Every pop-up button is made at the HUD's depth; info must not be null.
    return AddButton(*info, kButtonDepth);
}

// A queued close of the backdrop is cut so it cannot remove the one opened now, and any open
// backdrop is replaced. With arrows the page returns to 0 and every arrow is built, the first
// (back) arrow hidden on page 0.
void A7Scene_CB::ShowPopupBackground(bool palette, bool arrows)
{
    m_sequencer.TerminateItemID(kItemHideBackdrop, true);
    HidePopupBackground();
    A7PaintingScene::ShowPopupBackground(palette);
    if (!arrows)
        return;
    m_page = 0;
    for (int arrow = 0; arrow < A7_NUM_ARROWS; ++arrow)
        m_popupButtons.push_back(CreateButtonFromInfo(A7LevelDataTable::GetArrowButtonInfo(arrow)));
    m_popupButtons.front()->SetVisible(false);
}

void A7Scene_CB::HidePopupBackground()
{
    // The arrows belong to the backdrop and go with it.
    A7PaintingScene::HidePopupBackground();
    m_popupButtons.clear();
}

// Rebuilt from empty, and a close queued by an earlier choice is cut so it cannot remove the new
// buttons; the current tool shows Select.
void A7Scene_CB::ShowToolsPopup()
{
    HideToolsPopup();
    m_sequencer.TerminateItemID(kItemHideTools, true);
    ShowPopupBackground(false, false);
    for (int tool = 0; tool < A7_NUM_TOOLS; ++tool)
        m_toolButtons.push_back(CreateButtonFromInfo(A7LevelDataTable::GetCBToolButtonInfo(tool)));
    if (size_t(m_tool) < m_toolButtons.size())
        m_toolButtons[size_t(m_tool)]->SetState("Select");
}

void A7Scene_CB::HideToolsPopup() { m_toolButtons.clear(); }

void A7Scene_CB::ShowPallettePopup()
{
    HidePallettePopup();
    m_sequencer.TerminateItemID(kItemHidePalette, true);
    ShowPopupBackground(true, false);
    // The row table, count and selected index all follow the tool: patterns for prismburst,
    // glitters for glitter, colours otherwise, so the Select look lands on the choice
    // GetColorBasedOnTool reports.
    const buttonInfo* (*row)(int) = &A7LevelDataTable::GetCBColorButtonInfo;
    int32_t count = A7_NUM_COLORS;
    if (m_tool == kPrismburst) {
        row = &A7LevelDataTable::GetCBPatternButtonInfo;
        count = A7_NUM_PATTERNS;
    } else if (m_tool == kGlitter) {
        row = &A7LevelDataTable::GetCBGlitterButtonInfo;
        count = A7_NUM_GLITTERS;
    }
    const int32_t selected = GetColorBasedOnTool();
    for (int32_t i = 0; i < count; ++i) {
        m_paletteButtons.push_back(CreateButtonFromInfo(row(i)));
        m_paletteButtons.back()->SetState(i == selected ? "Select" : "Active");
    }
}

void A7Scene_CB::HidePallettePopup() { m_paletteButtons.clear(); }

void A7Scene_CB::ShowPicturesPopup()
{
    // The tools list is dropped first, then the backdrop opens with arrows and page 0 is built.
    HideToolsPopup();
    ShowPopupBackground(false, true);
    m_page = 0;
    SetupPicturePage();
}

void A7Scene_CB::ShowStampersPopup()
{
    HideToolsPopup();
    ShowPopupBackground(false, true);
    m_page = 0;
    SetupStamperPage();
}

// Builds the current page: picture i = page * kPicturesPerPage + j, stopping past the last
// picture; with 6 per page, page 2's second choice is picture 13. A picture at or past the free
// plus extra count is locked unless the "Unlock All Unlockables" setting is on, and shows its
// locked state.
void A7Scene_CB::SetupPicturePage()
{
    HidePicturesPopup();
    m_sequencer.TerminateItemID(kItemHidePictures, true);
    const int32_t available = kFreePictures + Extra(&GameSaveData::extraPictures);
    const bool all = SettingOn("Unlock All Unlockables");
    for (int32_t j = 0; j < kPicturesPerPage; ++j) {
        const int32_t i = m_page * kPicturesPerPage + j;
        if (i < 0 || i >= A7_CB_NUM_PICTURES)
            break;
        const pictureInfo_CB* row = A7LevelDataTable::GetCBPictureInfo(i);
        const bool locked = i >= available && !all;
        const dv::Vector3 at = BackgroundPoint(A7LevelDataTable::GetPicturePlacement(j));
        m_pictureChoices.push_back(
            {AddWorldSprite("A7_CB_PageChoiceButton", dv::Vector3(at.x, at.y, kChoiceDepth),
                            dv::HashString(locked ? row->lockedState : row->openState)),
             i, locked});
    }
}

// The sticker page, built the same way as the picture page from the sticker counts and table.
void A7Scene_CB::SetupStamperPage()
{
    HideStampersPopup();
    m_sequencer.TerminateItemID(kItemHideStickers, true);
    const int32_t available = kFreeStickers + Extra(&GameSaveData::extraStickers);
    const bool all = SettingOn("Unlock All Unlockables");
    for (int32_t j = 0; j < kStickersPerPage; ++j) {
        const int32_t i = m_page * kStickersPerPage + j;
        if (i < 0 || i >= A7_CB_NUM_STAMPERS)
            break;
        const stamperData* row = A7LevelDataTable::GetStamperData(i);
        const bool locked = i >= available && !all;
        const dv::Vector3 at = BackgroundPoint(A7LevelDataTable::GetStamperPlacement(j));
        m_stickerChoices.push_back(
            {AddWorldSprite("A7_CB_StickerChoiceButton", dv::Vector3(at.x, at.y, kChoiceDepth),
                            dv::HashString(locked ? row->lockedState : row->openState)),
             i, dv::Vector2(), locked});
    }
}

void A7Scene_CB::HidePicturesPopup() { m_pictureChoices.clear(); }

void A7Scene_CB::HideStampersPopup() { m_stickerChoices.clear(); }

// Direction 0 goes back, 1 forward; any other only updates the arrows. The page is clamped and its
// choices rebuilt only when it changed, by the list of the current tool, Stickers or Pages; with
// neither, lastPage stays -1. The back arrow hides on page 0 and the forward one once the page
// reaches lastPage.
void A7Scene_CB::TurnPage(int direction)
{
    const int32_t before = m_page;
    if (direction == 0)
        --m_page;
    else if (direction == 1)
        ++m_page;
    int32_t lastPage = -1;
    if (m_currentTool == kStickers) {
        m_page = std::clamp(m_page, 0, kStickerPages);
        if (m_page != before)
            SetupStamperPage();
        lastPage = kStickerPages - 1;
    } else if (m_currentTool == kPages) {
        m_page = std::clamp(m_page, 0, kPicturePages);
        if (m_page != before)
            SetupPicturePage();
        lastPage = kPicturePages - 1;
    }
    // Only when every arrow exists, that is while a backdrop with arrows is open.
    if (m_popupButtons.size() == size_t(A7_NUM_ARROWS)) {
        m_popupButtons[0]->SetVisible(m_page != 0);
        m_popupButtons[1]->SetVisible(m_page < lastPage);
    }
}

// The hint's flash: on, every open choice shows Prompt (the pressed look for stickers and
// pictures); off, each returns to Active or its open look and the current tool and swatch to
// Select. Locked stickers and pictures keep their locked look throughout.
void A7Scene_CB::FlashIcons(bool on)
{
    for (const auto& button : m_toolButtons)
        button->SetState(on ? "Prompt" : "Active");
    if (!on && size_t(m_tool) < m_toolButtons.size())
        m_toolButtons[size_t(m_tool)]->SetState("Select");
    for (const auto& button : m_paletteButtons)
        button->SetState(on ? "Prompt" : "Active");
    if (!on && size_t(GetColorBasedOnTool()) < m_paletteButtons.size())
        m_paletteButtons[size_t(GetColorBasedOnTool())]->SetState("Select");
    for (stamperInfo& choice : m_stickerChoices) {
        const stamperData* row = A7LevelDataTable::GetStamperData(choice.sticker);
        if (!choice.locked)
            choice.animation->Hold(dv::HashString(on ? row->pressedState : row->openState), 0, false, false);
    }
    for (pictureInfo& choice : m_pictureChoices) {
        const pictureInfo_CB* row = A7LevelDataTable::GetCBPictureInfo(choice.picture);
        if (!choice.locked)
            choice.animation->Hold(dv::HashString(on ? row->pressedState : row->openState), 0, false, false);
    }
}

// Selection

void A7Scene_CB::SelectTool(int tool)
{
    // An out-of-range tool leaves m_tool as it was, but the brush is still rebuilt.
    if (tool >= 0 && tool < A7_NUM_TOOLS) {
        m_tool = tool;
        Script().StreamingSound(m_dialogue.cbTool[tool], false, kNarration);
    }
    SetBackgroundTexture();
}

void A7Scene_CB::SelectColor(int index)
{
    // Each selection records its index for the current tool, speaks it and rebuilds the brush from
    // the tool and index.
    m_colorIndex = index;
    PlayColorSound();
    SetBackgroundTexture();
}

void A7Scene_CB::SelectPattern(int index)
{
    m_patternIndex = index;
    // One of four pattern narrations at random.
    Script().StreamingSound(m_dialogue.patternChosen[std::rand() % 4], false, kNarration);
    SetBackgroundTexture();
}

void A7Scene_CB::SelectGlitter(int index)
{
    m_glitterIndex = index;
    PlayGlitterSound();
    SetBackgroundTexture();
}

void A7Scene_CB::SelectStamper(int choice)
{
    if (choice >= 0 && size_t(choice) < m_stickerChoices.size())
        m_selectedSticker = m_stickerChoices[size_t(choice)].sticker;
}

void A7Scene_CB::SelectPicture(int choice)
{
    if (choice >= 0 && size_t(choice) < m_pictureChoices.size())
        SetupPicture(m_pictureChoices[size_t(choice)].picture);
}

int A7Scene_CB::GetColorBasedOnTool() const
{
    if (m_tool == kPrismburst)
        return m_patternIndex;
    return m_tool == kGlitter ? m_glitterIndex : m_colorIndex;
}

void A7Scene_CB::PlayColorSound()
{
    if (m_colorIndex >= 0 && m_colorIndex < A7_NUM_COLORS)
        Script().StreamingSound(m_dialogue.colorNames[m_colorIndex], false, kNarration);
}

void A7Scene_CB::PlayGlitterSound()
{
    // The third glitter is pink, and says so.
    constexpr int kPink = 6;
    // Glitters 0 and 1 have clips of their own, glitter 2 borrows a colour name and any other is
    // silent.
    if (m_glitterIndex >= 0 && m_glitterIndex < 2)
        Script().StreamingSound(m_dialogue.glitterNames[m_glitterIndex], false, kNarration);
    else if (m_glitterIndex == 2)
        Script().StreamingSound(m_dialogue.colorNames[kPink], false, kNarration);
}

void A7Scene_CB::SetBackgroundTexture()
{
    // The brush texture comes from the table by colour index and tool; a null name leaves the
    // canvas's texture as it was.
    if (const char* brush = A7LevelDataTable::GetBackground(GetColorBasedOnTool(), m_tool))
        m_canvas.SetDrawTexture(brush);
}

// The picture

void A7Scene_CB::SetupPicture(int picture)
{
    // A fresh picture: pieces and stamps dropped and undo and mask cleared. An out-of-range index
    // leaves the page with no pieces; a mask that does not load returns before the redraw and the
    // reminder restart. Each piece is a sprite of the picture's image held on its own sequence at
    // frame 0, the uncoloured frame; pieces past A7_MAX_PIECES are left out.
    ClearPicture();
    m_undo = UndoRecord();
    m_mask.Clear();
    if (picture >= 0 && picture < A7_CB_NUM_PICTURES) {
        m_pictureIndex = picture;
        const pictureInfo_CB* row = A7LevelDataTable::GetCBPictureInfo(picture);
        if (!m_mask.Load(row->mask)) {
            dv::AutomationPrintf("A7: the mask %s.tex is not there; the picture has no pieces", row->mask);
            return;
        }
        for (int32_t i = 0; i < row->pieceCount && i < A7_MAX_PIECES; ++i) {
            const uint32_t sequence = A7LevelDataTable::GetPieceNameHash(i);
            Sprite animation = NewSprite(row->image);
            animation->Hold(sequence, 0, false, false);
            m_pieces.push_back({std::move(animation), 0, 0, sequence});
        }
    }
    UpdatePicture();
    RestartReminder();
}

int A7Scene_CB::GetPieceFromMask(const dv::Vector2& point) const
{
    // The mask's piece under the point, negative when none; callers index m_pieces only with a
    // non-negative answer.
    return m_mask.Piece(point, int32_t(m_pieces.size()));
}

void A7Scene_CB::ClearPicture()
{
    m_pieces.clear();
    m_stamps.clear();
}

void A7Scene_CB::ResetPicture()
{
    // The New button: every piece back to frame 0, stamps removed, undo cleared; the picture and
    // its mask stay.
    m_undo = UndoRecord();
    for (pieceInfo& piece : m_pieces) {
        piece.frame = 0;
        piece.strokeCount = 0;
    }
    m_stamps.clear();
    UpdatePicture();
}

void A7Scene_CB::UpdatePicture()
{
    // Redraws the whole page: cleared to (1, 1, 1) at full alpha, every piece at its frame, then
    // each stamp that has left the world animation engine. A stamp still playing is shown by the
    // engine instead and joins the page when SettleStamps removes it.
    m_canvas.BeginPaint();
    m_canvas.Clear(dv::Vector3(dv::kRealOne, dv::kRealOne, dv::kRealOne), dv::kRealOne);
    for (pieceInfo& piece : m_pieces) {
        piece.animation->Hold(piece.sequence, piece.frame, false, false);
        m_canvas.DrawAnimation(dv::Vector3(dv::Real(), dv::Real(), kPieceDepth),
                               piece.animation.get(), dv::kRealOne);
    }
    for (stamperInfo& stamp : m_stamps)
        if (!m_worldAnimationEngine.HasAnimation(stamp.animation.get()))
            m_canvas.DrawAnimation(dv::Vector3(stamp.position, kStampDepth), stamp.animation.get(),
                                   dv::kRealOne);
    m_canvas.EndPaint();
}

void A7Scene_CB::UpdateStamps() { SettleStamps(false); }

void A7Scene_CB::SettleStamps(bool all)
{
    // Each stamp still in the world engine whose animation ended or stopped (playback speed 0), or
    // every one when all is set, is held on Idle frame 0 and removed; the page is redrawn once if
    // any settled.
    bool settled = false;
    for (stamperInfo& stamp : m_stamps) {
        dv::TileAnimation* animation = stamp.animation.get();
        if (!m_worldAnimationEngine.HasAnimation(animation) ||
            !(all || animation->IsAnimEnded() || animation->GetPlaybackSpeed() == dv::Real()))
            continue;
        animation->Hold(kIdle, 0, false, false);
        m_worldAnimationEngine.RemoveAnimation(animation);
        settled = true;
    }
    if (settled)
        UpdatePicture();
}

GameActivityScene::Sprite A7Scene_CB::MakeStamp(int32_t sticker, const dv::Vector3& at)
{
    // The sticker's stamp animation anchored at Origin and placed at the point; the caller adds it
    // to an engine or holds it.
    Sprite animation = NewSprite(A7LevelDataTable::GetStamperData(sticker)->stampAnim);
    animation->SetAnchor(kOrigin);
    animation->SetPosition(at);
    return animation;
}

void A7Scene_CB::AddStamp(const dv::Vector2& point)
{
    // Undo remembers the new stamp's place and sticker and, when the page already holds
    // kMaxStamps, the oldest stamp dropped for it: with a limit of 20, the 21st stamp drops the
    // first and undo keeps it. The new stamp plays Active in the world engine until SettleStamps
    // draws it into the page.
    m_undo.stamp = true;
    m_undo.droppedSticker = -1;
    if (int32_t(m_stamps.size()) >= kMaxStamps) {
        const stamperInfo& oldest = m_stamps.front();
        m_undo.droppedPosition = oldest.position;
        m_undo.droppedSticker = oldest.sticker;
        m_stamps.erase(m_stamps.begin());
    }
    Sprite animation = MakeStamp(m_selectedSticker, dv::Vector3(point, kStampDepth));
    m_worldAnimationEngine.AddAnimation(animation.get());
    animation->Play(kActive, 0);
    m_stamps.push_back({std::move(animation), m_selectedSticker, point, false});
    m_undo.lastStampPosition = point;
    m_undo.previous = m_selectedSticker;
    m_undo.stampUndone = false;
    Script().StreamingSound(A7LevelDataTable::GetStamperData(m_selectedSticker)->sound, true,
                            kClickCategory);
    UpdatePicture();
}

void A7Scene_CB::Undo()
{
    // Undo toggles: the first undo of a stamp removes the last one and returns the stamp it pushed
    // out to the front; a second puts the removed stamp back. For a piece, its frame and the saved
    // one are swapped, so undoing again redoes.
    if (m_undo.stamp && m_undo.stampUndone) {
        // Undo again: the stamp comes back where it was.
        const int32_t selected = m_selectedSticker;
        m_selectedSticker = m_undo.previous;
        AddStamp(m_undo.lastStampPosition);
        m_undo.stampUndone = false;
        m_selectedSticker = selected;
    } else if (m_undo.stamp) {
        if (!m_stamps.empty())
            m_stamps.pop_back();
        if (m_undo.droppedSticker >= 0) {
            Sprite animation =
                MakeStamp(m_undo.droppedSticker, dv::Vector3(m_undo.droppedPosition, kChoiceDepth));
            m_worldAnimationEngine.AddAnimation(animation.get());
            animation->Play(kIdle, 0);
            m_stamps.insert(m_stamps.begin(), {std::move(animation), m_undo.droppedSticker,
                                               m_undo.droppedPosition, false});
            m_undo.droppedSticker = -1;
        }
        m_undo.stampUndone = true;
    } else if (m_undo.piece >= 0 && size_t(m_undo.piece) < m_pieces.size()) {
        std::swap(m_pieces[size_t(m_undo.piece)].frame, m_undo.previous);
    }
}

void A7Scene_CB::StartStroke(const dv::Vector2& point)
{
    // Badge 8 for a glitter stroke.
    if (m_tool == kGlitter)
        Award(GameBadge::Badge8);
    A7PaintingScene::StartStroke(point);
    // The first stroke of a first visit schedules PlaySixty after kSixtyMs on its own sequencer.
    if (!m_sixtyScheduled && !m_sixtyDone) {
        m_sixtyScheduled = true;
        dvfw::SeqScript(m_sixtySequencer).Wait(int(kSixtyMs)).Call<&A7Scene_CB::PlaySixty>(this);
    }
    // Sample counts start over for every piece; the piece under the pen-down gets one.
    for (pieceInfo& piece : m_pieces)
        piece.strokeCount = 0;
    const int piece = GetPieceFromMask(point);
    if (piece >= 0)
        m_pieces[size_t(piece)].strokeCount = 1;
}

// Draws the textured segment at the width of the "Coloring Book Pen Thickness" setting, 7 with no
// settings; pressure is ignored. The piece under the end point gains a sample, and true moves the
// stroke's last point on.
bool A7Scene_CB::StrokeMoved(dv::Vector2 from, dv::Vector2 to, dv::Real /*pressure*/)
{
    const dv::Settings* settings = dv::Settings::s_pSettings;
    const dv::Real width(int32_t(settings != nullptr ? settings->GetU32Value("Coloring Book Pen Thickness") : 7));
    m_canvas.BeginPaint();
    m_canvas.DrawTexturedLine(dv::Vector3(from, dv::Real()), dv::Vector3(to, dv::Real()), width,
                              dv::kRealOne, false);
    m_canvas.EndPaint();
    const int piece = GetPieceFromMask(to);
    if (piece >= 0)
        ++m_pieces[size_t(piece)].strokeCount;
    return true;
}

void A7Scene_CB::StrokeEnded(dv::Vector2 at, eStrokeEnd end)
{
    // A stroke cut off colours nothing, as one lost to the prompts always did; its line goes
    // with the redraw, as a released stroke's does.
    if (end == eReleased) {
        // A released stroke samples its end point too, and the piece with the most samples takes
        // the frame of the current tool and colour; undo keeps that piece and its old frame.
        const int under = GetPieceFromMask(at);
        if (under >= 0)
            ++m_pieces[size_t(under)].strokeCount;
        // The counts stay until the next pen-down clears them.
        const int32_t winner =
            MostSampledPiece(m_pieces, &pieceInfo::strokeCount, SampleCounts::eKept);
        if (winner >= 0) {
            pieceInfo& piece = m_pieces[size_t(winner)];
            m_undo.stamp = false;
            m_undo.previous = piece.frame;
            m_undo.piece = winner;
            piece.frame = A7LevelDataTable::GetFrameOffset(m_tool, GetColorBasedOnTool());
        }
    }
    // The page is redrawn in every case, wiping the stroke's line, before the frame quiets the
    // loop.
    UpdatePicture();
    A7PaintingScene::StrokeEnded(at, end);
}

// Save slots

int32_t A7Scene_CB::Extra(uint32_t GameSaveData::*count)
{
    // The unlock count from the save data, capped at kExtraUnlocksMax; 0 with no save.
    const GameSaveGame* save = GameSaveGame::s_pSaveGame;
    return save != nullptr ? int32_t(std::min(save->Data().*count, kExtraUnlocksMax)) : 0;
}

const ColoringBookInfo* A7Scene_CB::UsedRecord(int slot)
{
    // The slot's record only when a save exists, the slot is in range, the record is used and its
    // picture is known; null otherwise.
    const GameSaveGame* save = GameSaveGame::s_pSaveGame;
    if (save == nullptr || slot < 0 || slot >= kSlotCount)
        return nullptr;
    const ColoringBookInfo& record = save->Data().coloringBook[slot];
    if (record.used == 0)
        return nullptr;
    // A picture this book does not have is no picture.
    if (record.picture < 0 || record.picture >= A7_CB_NUM_PICTURES) {
        dv::AutomationPrintf(
            "A7: colouring-book slot %d holds the unknown picture %d; it counts as empty", slot,
            int(record.picture));
        return nullptr;
    }
    return &record;
}

void A7Scene_CB::ShowLoadSavePopup()
{
    // Reads m_currentTool to tell load from save. A load skips slots with no record, leaving them
    // with no sprite and no rectangle so a touch there misses; a save shows every slot, and
    // hasPicture decides whether it asks before going over one. A slot with no thumbnail shown
    // gets a blank sprite. corner is the placement less half the slot: placement (100, 80) and a
    // 64 x 48 slot give (68, 56).
    HideLoadSavePopup();
    ShowPopupBackground(false, false);
    m_loadSavePopupOpen = true;
    const bool loading = m_currentTool == kLoad;
    const dv::Vector2 half(A7LevelDataTable::GetLoadSaveSlotWidth() / dv::Real(2),
                           A7LevelDataTable::GetLoadSaveSlotHeight() / dv::Real(2));
    for (int slot = 0; slot < kSlotCount; ++slot) {
        SlotRecord& record = m_slots[slot];
        // The record is the picture: a used one is offered, and asked about before it is saved
        // over, with or without its thumbnail. So is a picture on disk that no record names (the
        // save that held it was lost), when it reads.
        const bool used = UsedRecord(slot) != nullptr;
        record.thumbnailShown = false;
        if (!used && loading) {
            record.hasPicture = false;
            continue;
        }
        const std::string picture = A7LevelDataTable::GetColoringBookSaveName(slot);
        record.hasPicture =
            used || (dv::BackupFile::IsOnDisk(picture) && m_canvas.IsSaved(picture));
        const dv::Vector3 point = BackgroundPoint(A7LevelDataTable::GetLoadSavePlacement(slot));
        const std::string thumbnail = A7LevelDataTable::GetColoringBookThumbnailName(slot);
        // A missing thumbnail is logged only for a used record; a picture file that no record
        // names just shows a blank.
        if (record.hasPicture && ShowThumbnail(record, thumbnail) == eThumbnailMissing && used)
            dv::AutomationPrintf(
                "A7: the thumbnail %s is missing; colouring-book slot %d shows a blank",
                thumbnail.c_str(), slot);
        if (!record.thumbnailShown)
            m_blankSlots.push_back(
                {AddWorldSprite("A7_SaveSlot", dv::Vector3(point.x, point.y, kChoiceDepth),
                                kActive),
                 slot});
        record.corner = dv::Vector2(point.x, point.y) - half;
    }
}

void A7Scene_CB::HideLoadSavePopup()
{
    m_loadSavePopupOpen = false;
    m_blankSlots.clear();
}

void A7Scene_CB::LoadSave(int slot, bool confirmed)
{
    // saving: the tool is Save and the slot is in range. writes: a save that the yes confirmed, or
    // one onto a slot with no picture. The plain click plays here only when nothing is written and
    // no yes has clicked, since AnswerSave gives a write its own click; anything but a save earns
    // badge 13 at once.
    const bool saving = m_currentTool == kSave && slot >= 0 && slot < kSlotCount;
    // A save that writes is answered once its picture is on disk or not (AnswerSave); one that
    // asks first earns nothing until the question is answered.
    const bool writes = saving && (confirmed || !m_slots[slot].hasPicture);
    if (!writes && !confirmed)
        QueueClick(kItemPlain);
    if (!saving)
        AwardLoadSaveBadge();
    // A load rebuilds the page from the record: its picture, each piece's frame from 0 up to the
    // last glitter's frame offset (others logged and left at 0), and up to kMaxStamps stamps of
    // known stickers, settled at once.
    if (m_currentTool == kLoad) {
        if (const ColoringBookInfo* record = UsedRecord(slot)) {
            SetupPicture(record->picture);
            const int32_t lastFrame =
                A7LevelDataTable::GetFrameOffset(kGlitter, A7_NUM_GLITTERS - 1);
            for (size_t i = 0; i < m_pieces.size(); ++i) {
                const int32_t frame = record->pieceFrame[i];
                if (frame < 0 || frame > lastFrame)
                    dv::AutomationPrintf("A7: colouring-book slot %d gives piece %d the frame %d; "
                                         "it stays uncoloured",
                                         slot, int(i), int(frame));
                else
                    m_pieces[i].frame = frame;
            }
            const int32_t stamps = std::clamp(record->stampCount, 0, kMaxStamps);
            for (int32_t i = 0; i < stamps; ++i) {
                const int32_t sticker = record->stamperId[i];
                if (sticker < 0 || sticker >= A7_CB_NUM_STAMPERS) {
                    dv::AutomationPrintf(
                        "A7: colouring-book slot %d holds the unknown sticker %d; it is left out",
                        slot, int(sticker));
                    continue;
                }
                // Settled at once: drawn into the canvas, never played.
                Sprite animation =
                    MakeStamp(sticker, dv::Vector3(record->stampPos[i], kChoiceDepth));
                animation->Hold(kIdle, 0, false, false);
                m_stamps.push_back({std::move(animation), sticker, record->stampPos[i], false});
            }
            UpdatePicture();
        }
    } else if (saving && !writes) {
        AskOverwrite(slot);
        HideLoadSavePopup();
        return;
    } else if (writes) {
        SaveSlot(slot, confirmed);
    }
    QueueRefresh();
    HideLoadSavePopup();
}

void A7Scene_CB::SaveSlot(int slot, bool confirmed)
{
    // A sticker still playing is in the record: it goes into the page before the page is written.
    SettleStamps(true);
    const std::string thumbnail = A7LevelDataTable::GetColoringBookThumbnailName(slot);
    const bool saved = WritePicture(A7LevelDataTable::GetColoringBookSaveName(slot), thumbnail);
    AnswerSave(saved, confirmed);
    // The record is the colouring, and a load rebuilds the picture from it alone. A yes over a
    // picture whose write fails saves nothing, as its dead click says: the slot keeps its record,
    // which its picture and thumbnail, untouched, still show. Into a slot that held no picture
    // the colouring is kept whether or not its file is written, with its own thumbnail, never
    // one that an unreadable picture left there.
    if (saved || !confirmed)
        SaveRecord(slot);
    // A picture not on disk is not celebrated.
    if (!saved) {
        if (!confirmed)
            m_canvas.SaveThumbnail(thumbnail);
        return;
    }
    // A written save locks input until the celebration's last call unlocks it, and the reminder
    // stops so it does not talk over the praise.
    LockInput();
    StopReminder();
    Celebrate();
    QueueSavePraise();
}

// Replaces the slot's record in the save data with the picture index, each piece's frame and each
// stamp's sticker and place; false with no save.
bool A7Scene_CB::SaveRecord(int slot)
{
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    if (save == nullptr)
        return false;
    ColoringBookInfo record{};
    record.used = 1;
    record.picture = m_pictureIndex;
    record.pieceCount = int32_t(m_pieces.size());
    for (size_t i = 0; i < m_pieces.size(); ++i)
        record.pieceFrame[i] = m_pieces[i].frame;
    record.stampCount = int32_t(m_stamps.size());
    for (size_t i = 0; i < m_stamps.size(); ++i) {
        record.stamperId[i] = m_stamps[i].sticker;
        record.stampPos[i] = m_stamps[i].position;
    }
    save->Data().coloringBook[slot] = record;
    return true;
}

void A7Scene_CB::Celebrate()
{
    // rand() % 5 picks the clip and, through kCelebrationPip, its pip: k = 1 plays cbSaved[1] with
    // pip 3.
    const int k = std::rand() % 5;
    const int pip = kCelebrationPip[k];
    LoadPip(pip);
    // The reminder afresh: the slot's touch, let go under the lock, arms one.
    Script()
        .Anim(m_pips[pip].get(), kPopOn, false, kItemClick)
        .Anim(m_pips[pip].get(), kPopIdle, true, kItemClick)
        .StreamingSound(m_dialogue.cbSaved[k], false, kNarration, kPriority, kItemClick)
        .Anim(m_pips[pip].get(), kPopOff, false, kItemClick)
        .CallWith<&A7Scene_CB::HidePip>(this, pip, kItemClick)
        .Call<&GameActivityScene::RestartReminder>(this)
        .Call<&dvfw::ActivityScene::UnlockInput>(this);
}

// Pips and reminders

void A7Scene_CB::LoadPip(int pip)
{
    // Any sprite of the pip is released first; a new one shows at (160, 120) on its zero sequence,
    // and an index out of range leaves the pip empty.
    HidePip(pip);
    if (pip < 0 || pip >= kPipCount)
        return;
    m_pips[pip] =
        AddWorldSprite(kPipNames[pip], dv::Vector3(dv::Real(160), dv::Real(120), kPipDepth), kZero);
}

void A7Scene_CB::HidePip(int pip)
{
    if (pip >= 0 && pip < kPipCount)
        m_pips[pip].reset();
}

void A7Scene_CB::ClearPips()
{
    for (int pip : {2, 0, 1, 3, 4})
        HidePip(pip);
}

void A7Scene_CB::PlaySixty()
{
    // m_sixtyDone set here keeps StartStroke from scheduling the clip again.
    Script().StreamingSound(m_dialogue.cbSixty, false, kNarration);
    m_sixtyDone = true;
}

void A7Scene_CB::PressedHint()
{
    // The hint plays, the reminder restarts and input locks; the clip follows the first open
    // pop-up in order (tools, palette, stickers, load/save, overwrite question, pictures), else a
    // random hint. The pictures pop-up flashes with the load clip.
    m_questionManager.PlayHint();
    RestartReminder();
    LockInput();
    Script().StreamingSound(m_sfx.hintButton, false, kClickCategory);
    if (!m_toolButtons.empty())
        QueueFlashedClip(m_dialogue.cbToolsButton);
    else if (!m_paletteButtons.empty())
        QueueFlashedClip(m_tool == kPrismburst ? m_dialogue.patternPalette : m_dialogue.colorPalette);
    else if (!m_stickerChoices.empty())
        QueueFlashedClip(m_dialogue.cbStickersButton);
    else if (m_loadSavePopupOpen)
        Script().StreamingSound(m_currentTool == kSave ? m_dialogue.savePopup
                                                       : m_dialogue.loadPopup,
                                false, kNarration);
    else if (m_overwritePopup)
        Script().StreamingSound(m_dialogue.overwritePopup, false, kNarration);
    else if (!m_pictureChoices.empty())
        QueueFlashedClip(m_dialogue.loadPopup);
    else
        QueueRandomHint();
    // Input stays locked until the hint has been spoken.
    Script().Call<&dvfw::ActivityScene::UnlockInput>(this);
}

void A7Scene_CB::QueueFlashedClip(const std::string& clip)
{
    // Flash on, the clip, flash off in script order, so the icons flash for as long as the clip
    // plays.
    Script()
        .CallWith<&A7Scene_CB::FlashIcons>(this, true)
        .StreamingSound(clip, false, kNarration)
        .CallWith<&A7Scene_CB::FlashIcons>(this, false);
}

void A7Scene_CB::QueueRandomHint()
{
    // r = rand() % 4: 0 speaks the reminder; 1 to 3 prompt Pages, Stickers or Tools and speak
    // cbHints[r - 1], so r = 2 prompts Stickers with cbHints[1].
    const int r = std::rand() % 4;
    if (r == 0) {
        Script().StreamingSound(m_dialogue.cbReminder, false, kNarration);
        return;
    }
    // The random hint leaves the Select look of the stickers while stamping and of the tools at
    // rest alone.
    const int32_t buttons[] = {kPages, kStickers, kTools};
    const int32_t button = buttons[r - 1];
    const bool touchState = !(button == kStickers && m_currentTool == kStickers) &&
                            !(button == kTools && m_currentTool == kTools);
    dvfw::Button* hud = GetHudButton(button);
    if (touchState)
        Script().ButtonState(hud, "Prompt");
    Script().StreamingSound(m_dialogue.cbHints[r - 1], false, kNarration);
    if (touchState)
        Script().ButtonState(hud, "Active");
}

}  // namespace game
