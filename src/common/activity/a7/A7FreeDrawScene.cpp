#include "src/common/activity/a7/A7FreeDrawScene.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/BackupFile.h"
#include "engine/core/Hash.h"
#include "engine/core/Rectangle.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/scene/SeqScript.h"
#include "framework/ui/Button.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameSceneManager.h"
#include "src/common/GameSoundManager.h"
#include "src/common/PlayClipCopy.h"

#include <cstdlib>

namespace game {

namespace {

constexpr uint32_t kHotspot = dv::HashString("Hotspot0");
constexpr uint32_t kEraseAnim = dv::HashString("Anim");
constexpr uint32_t kClickCategory = GameSoundManager::kDeadClick;
constexpr uint32_t kNarration = GameSoundManager::kNarration;
constexpr uint32_t kPriority = dvfw::SeqScript::kSoundPriority;
// Every third save of a visit is praised.
// A colourless tool's idle hint: the new picture, the eraser or the introduction.
constexpr int kIdleHintChoices = 3;

const dv::Real kEraseDepth(1);
const dv::Real kSlotDepth(11);
const dv::Real kPaletteDepth(10);

bool Inside(const dv::Vector2& point, dv::Real x0, dv::Real y0, dv::Real x1, dv::Real y1)
{
    return x0 <= point.x && point.x <= x1 && y0 <= point.y && point.y <= y1;
}

}  // namespace

A7FreeDrawScene::A7FreeDrawScene(const Tool& tool, CanvasQuad& quad, bool firstVisit)
    : A7PaintingScene(tool.frame, quad, firstVisit), m_tool(tool)
{
}

A7FreeDrawScene::~A7FreeDrawScene()
{
    // Queued items may point at the erase animation and the pop-ups released below.
    m_sequencer.Empty();
    HidePalette();
    HideLoadSavePopup();
}

void A7FreeDrawScene::Enter()
{
    A7PaintingScene::Enter();
    GameSceneManager* manager = GameSceneManager::Instance();
    if (m_tool.badge >= 0 && manager != nullptr)
        manager->AwardBadge(GameBadge::eGameBadge(m_tool.badge));
    Script().Wait(int(kIntroDelayMs)).StreamingSound(m_dialogue.freeDrawIntro, true, kNarration);
    ArmReminder();

    // All four tools wipe their board with this one animation.
    m_eraseAnimation = NewSprite("A7_PR_EraseAnim");
    m_worldAnimationEngine.AddAnimation(m_eraseAnimation.get());
    m_eraseAnimation->SetPosition(dv::Vector3(dv::Real(), dv::Real(), kEraseDepth));
    m_eraseAnimation->Hold(dv::HashString("Idle"), 0, false, false);
}

// Touch steps

void A7FreeDrawScene::BeginTouch(const dv::Vector2& point, bool everyClick)
{
    A7PaintingScene::StylusDown(point);
    HoldReminder();
    m_sequencer.TerminateItemID(kItemClick, everyClick);
}

bool A7FreeDrawScene::TouchBackButton(const dv::Vector2& point)
{
    if (!m_pBackButton->HitTest(point, true, true))
        return false;
    if (m_firstVisit) {
        m_firstVisit = false;
        PlayClipCopy(m_dialogue.backButton, kNarration);
    }
    return true;
}

bool A7FreeDrawScene::TouchOverwritePopup(const dv::Vector2& point, Touch& touch)
{
    if (!m_overwritePopup)
        return true;
    // An answer being played out: a second touch must not save twice.
    if (m_pYesButton->IsTriggered() || m_pNoButton->IsTriggered())
        return false;
    touch.handled = true;
    const bool yes = m_pYesButton->HitTest(point, true, true);
    if (!yes && !m_pNoButton->HitTest(point, true, true)) {
        HideOverwritePopup();
        return true;
    }
    (yes ? m_pYesButton : m_pNoButton)->SetState("Trigger");
    if (yes)
        m_currentTool = m_layout.saveIndex;
    QueueClick(kItemClick);
    Script().Call<&A7PaintingScene::HideOverwritePopup>(this);
    // A no answers the question as a yes that writes does: either earns badge 13.
    if (yes)
        LoadSave(m_pendingSlot, true);
    else
        AwardLoadSaveBadge();
    return true;
}

void A7FreeDrawScene::TouchLoadSavePopup(const dv::Vector2& point, Touch& touch)
{
    if (!m_loadSavePopupOpen)
        return;
    const dv::Real width = A7LevelDataTable::GetLoadSaveSlotWidth();
    const dv::Real height = A7LevelDataTable::GetLoadSaveSlotHeight();
    for (int slot = 0; slot < kSlotCount && !touch.handled; ++slot) {
        const SlotRecord& record = m_slots[slot];
        if (record.thumbnailShown && Inside(point, record.corner.x, record.corner.y,
                                            record.corner.x + width, record.corner.y + height)) {
            LoadSave(slot, false);
            touch.handled = true;
        }
    }
    // LoadSave closes the pop-up, and with it the blank slots: the walk ends at its first hit.
    for (size_t i = 0; i < m_blankSlots.size() && !touch.handled; ++i) {
        const dv::Rectangle r = m_blankSlots[i].animation->GetRect(kHotspot, -1, dv::AnimFile::kCurrentSequence);
        if (Inside(point, r.x0, r.y0, r.x1, r.y1)) {
            LoadSave(m_blankSlots[i].slot, false);
            touch.handled = true;
        }
    }
    if (!touch.handled) {
        HideLoadSavePopup();
        touch.handled = true;
    }
    m_currentTool = m_layout.drawingTool;
    QueueRefresh();
}

bool A7FreeDrawScene::TouchHud(const dv::Vector2& point, Touch& touch, bool reselectTool)
{
    for (int32_t i = 0; i < int32_t(m_hud.size()); ++i) {
        HudEntry& entry = m_hud[size_t(i)];
        if (!entry.button->HitTest(point, true, true))
            continue;
        const bool reselect = reselectTool && touch.handled && i == m_layout.drawingTool;
        // A guest's Save and Load show disabled and take no touch.
        if ((i == m_currentTool && !reselect) || !entry.button->IsEnabled()) {
            QueueDeadClick(kItemClick);
            return false;
        }
        QueueClick(kItemClick);
        touch.firstPress = !entry.firstPress;
        entry.firstPress = true;
        touch.chosen = i;
    }
    return true;
}

void A7FreeDrawScene::FinishTouch(const dv::Vector2& point, const Touch& touch)
{
    if (touch.chosen >= 0)
        ChooseHudButton(touch.chosen, touch.firstPress);
    else if (!touch.handled)
        StartStroke(point);
}

void A7FreeDrawScene::ChooseHudButton(int32_t index, bool firstPress)
{
    GetHudButton(index)->SetState("Trigger");
    m_sequencer.TerminateItemID(kItemRefresh, true);
    QueueRefresh();
    if (m_currentTool >= 0 && m_currentTool != index)
        GetHudButton(m_currentTool)->SetState("Active");
    m_eraser = false;
    m_currentTool = index;
    HudAction(index, firstPress);
}

void A7FreeDrawScene::HudAction(int32_t index, bool firstPress)
{
    if (index == kNewPicture) {
        NewPicture();
    } else if (index == m_layout.drawingTool) {
        if (firstPress)
            Script().StreamingSound(m_dialogue.marker[m_tool.id - 1], false, kNarration, kPriority,
                                    kItemClick);
        SetBackgroundTexture();
    } else if (index == m_layout.eraserIndex) {
        if (firstPress)
            Script().StreamingSound(m_dialogue.eraser, false, kNarration, kPriority, kItemClick);
        m_eraser = true;
    } else if (index == m_layout.saveIndex) {
        if (m_saveNarrationPending) {
            m_saveNarrationPending = false;
            Script().StreamingSound(m_dialogue.saveButton, false, kNarration, kPriority,
                                    kItemClick);
        }
        Script().StreamingSound(m_dialogue.savePopup, !m_tool.popupNarrationWaited, kNarration,
                                kPriority, kItemClick);
        ShowLoadSavePopup();
    } else if (index == m_layout.loadIndex) {
        if (firstPress)
            Script().StreamingSound(m_dialogue.loadPopup, !m_tool.popupNarrationWaited, kNarration,
                                    kPriority, kItemClick);
        ShowLoadSavePopup();
    }
}

// Palette

void A7FreeDrawScene::ShowPalette(const buttonInfo* (*row)(int buttonID), int32_t count)
{
    HidePalette();
    ShowPopupBackground(true);
    for (int32_t i = 0; i < count; ++i)
        m_colorButtons.push_back(AddButton(*row(i), kPaletteDepth));
}

void A7FreeDrawScene::HidePalette()
{
    // A closed palette owns no backdrop: another pop-up's may be showing.
    if (m_colorButtons.empty())
        return;
    HidePopupBackground();
    m_colorButtons.clear();
}

// New picture

void A7FreeDrawScene::NewPicture()
{
    if (m_newPictureShowPending) {
        m_newPictureShowPending = false;
        NewPictureShow();
    } else {
        ClearImage();
    }
    m_currentTool = m_layout.drawingTool;
    QueueRefresh();
}

void A7FreeDrawScene::NewPictureShow()
{
    LockInput();
    m_sequencer.TerminateItemID(kItemRefresh, true);
    // The reminder afresh at the end: the button's touch, let go under the lock, arms one.
    Script()
        .StreamingSound(m_dialogue.newPicture, false, kNarration)
        .StreamingSound(m_a7Sfx.eraseExplosion, true, kClickCategory)
        .Anim(m_eraseAnimation.get(), kEraseAnim, true)
        .Wait(int(kShowClearMs))
        .Call<&A7PaintingScene::ClearImage>(this)
        .Wait(int(kShowUnlockMs))
        .Call<&dvfw::ActivityScene::UnlockInput>(this)
        .Call<&GameActivityScene::RestartReminder>(this);
}

// Load/save pop-up

int32_t A7FreeDrawScene::SlotTool(int slot)
{
    const GameSaveGame* save = GameSaveGame::s_pSaveGame;
    return save != nullptr ? int32_t(save->Data().freeDrawSlotTool[slot]) : A7_FREEDRAW_MODE_NONE;
}

bool A7FreeDrawScene::SlotHasPicture(int slot) const
{
    return slot >= 0 && slot < kSlotCount && m_slots[slot].hasPicture;
}

void A7FreeDrawScene::ShowLoadSavePopup()
{
    HideLoadSavePopup();
    ShowPopupBackground(false);
    m_loadSavePopupOpen = true;
    const bool loading = m_currentTool == m_layout.loadIndex;
    const dv::Vector2 half(A7LevelDataTable::GetLoadSaveSlotWidth() / dv::Real(2),
                           A7LevelDataTable::GetLoadSaveSlotHeight() / dv::Real(2));
    for (int slot = 0; slot < kSlotCount; ++slot) {
        SlotRecord& record = m_slots[slot];
        const int32_t tool = SlotTool(slot);
        record.hasPicture = false;
        record.thumbnailShown = false;
        // Saving offers every slot. Loading offers the tool's own pictures and those no slot word
        // names (the save that named them was lost: any tool may open them), shows the other
        // tools' as blanks, and leaves out a slot with no picture.
        const bool named = tool != A7_FREEDRAW_MODE_NONE;
        if (tool == m_tool.id || !named || !loading)
            OfferPicture(slot, loading, named);
        if (loading && !named && !record.hasPicture)
            continue;
        const dv::Vector3 point = BackgroundPoint(A7LevelDataTable::GetLoadSavePlacement(slot));
        if (!record.thumbnailShown)
            m_blankSlots.push_back(
                {AddWorldSprite("A7_SaveSlot", dv::Vector3(point.x, point.y, kSlotDepth),
                                dv::HashString(A7LevelDataTable::GetLoadSlotForTool(tool))),
                 slot});
        record.corner = dv::Vector2(point.x, point.y) - half;
    }
}

void A7FreeDrawScene::OfferPicture(int slot, bool loading, bool named)
{
    SlotRecord& record = m_slots[slot];
    const std::string picture = A7LevelDataTable::GetFreeDrawSaveName(slot);
    const std::string thumbnail = A7LevelDataTable::GetFreeDrawThumbnailName(slot);
    // A picture the slot word does not name (the save that named it was lost) is one only when
    // it reads; none there is an empty slot, and says nothing.
    if (!named && !dv::BackupFile::IsOnDisk(picture))
        return;
    const eThumbnail found = ShowThumbnail(record, thumbnail);
    // A picture to load must read, and so must one no slot word names. One that a save may go
    // over is asked about whenever it may be good: its thumbnail is whole, or it reads.
    if ((loading || !named || found != eThumbnailShown) && !m_canvas.IsSaved(picture)) {
        if (named)
            NameMissingPicture(picture);
        record.thumbnailShown = false;
        return;
    }
    record.hasPicture = true;
    if (found == eThumbnailShown)
        return;
    if (found == eThumbnailMissing)
        dv::AutomationPrintf("A7: the thumbnail %s is missing; it is made again from %s",
                             thumbnail.c_str(), picture.c_str());
    if (RebuildThumbnail(picture, thumbnail))
        ShowThumbnail(record, thumbnail);
}

void A7FreeDrawScene::NameMissingPicture(const std::string& picture)
{
    if (!dv::BackupFile::IsOnDisk(picture))
        dv::AutomationPrintf("A7: the picture %s is missing", picture.c_str());
}

void A7FreeDrawScene::HideLoadSavePopup()
{
    HidePopupBackground();
    m_loadSavePopupOpen = false;
    m_blankSlots.clear();
}

void A7FreeDrawScene::LoadSave(int slot, bool confirmed)
{
    const bool inRange = slot >= 0 && slot < kSlotCount;
    const bool saving = m_currentTool == m_layout.saveIndex;
    const bool loading = m_currentTool == m_layout.loadIndex;
    // A save that writes is answered once its picture is on disk or not (AnswerSave), a load once
    // its picture has read or not (LoadPicture); a save that asks first earns nothing until the
    // question is answered.
    const bool writes = saving && inRange && (confirmed || !m_slots[slot].hasPicture);
    if (!inRange || (!saving && !loading))
        AwardLoadSaveBadge();
    if (!inRange) {
        HideLoadSavePopup();
        return;
    }
    if (loading) {
        LoadPicture(slot, confirmed);
    } else if (saving && !writes) {
        QueueClick(kItemPlain);
        AskOverwrite(slot);
        HideLoadSavePopup();
        return;
    } else if (writes) {
        SavePicture(slot, confirmed);
    }
    HideLoadSavePopup();
}

void A7FreeDrawScene::LoadPicture(int slot, bool confirmed)
{
    // A blank offers nothing to load: the dead click answers it, and the choice earns the badge.
    if (!m_slots[slot].hasPicture) {
        AwardLoadSaveBadge();
        QueueDeadClick(kItemPlain);
        return;
    }
    // A picture that no longer reads leaves the page as it was, and loads nothing: it earns
    // nothing and must not sound as if it had.
    const std::string picture = A7LevelDataTable::GetFreeDrawSaveName(slot);
    if (!m_canvas.Load(picture)) {
        NameMissingPicture(picture);
        QueueDeadClick(kItemPlain);
        return;
    }
    AwardLoadSaveBadge();
    if (!confirmed)
        QueueClick(kItemPlain);
}

void A7FreeDrawScene::SavePicture(int slot, bool confirmed)
{
    const bool saved = WritePicture(A7LevelDataTable::GetFreeDrawSaveName(slot),
                                    A7LevelDataTable::GetFreeDrawThumbnailName(slot));
    AnswerSave(saved, confirmed);
    // The slot is the tool's only once its picture is on disk: a slot word over a failed write
    // would offer a picture that is not there.
    if (!saved)
        return;
    if (GameSaveGame* save = GameSaveGame::s_pSaveGame)
        save->Data().freeDrawSlotTool[slot] = uint32_t(m_tool.id);
    QueueSavePraise();
}

// Hints

void A7FreeDrawScene::BeginHint()
{
    m_questionManager.PlayHint();
    RestartReminder();
    LockInput();
    Script().StreamingSound(m_sfx.hintButton, false, kClickCategory);
}

void A7FreeDrawScene::EndHint()
{
    // Input stays locked until the hint has been spoken.
    Script().Call<&dvfw::ActivityScene::UnlockInput>(this);
}

bool A7FreeDrawScene::QueuePopupHint()
{
    if (m_loadSavePopupOpen) {
        const bool saving = m_currentTool == m_layout.saveIndex;
        Script().StreamingSound(saving ? m_dialogue.savePopup : m_dialogue.loadPopup, false,
                                kNarration);
        return true;
    }
    if (m_overwritePopup) {
        Script().StreamingSound(m_dialogue.overwritePopup, false, kNarration);
        return true;
    }
    return false;
}

void A7FreeDrawScene::QueueButtonHint(int32_t index, const std::string& clip)
{
    dvfw::Button* button = GetHudButton(index);
    Script()
        .ButtonState(button, "Select")
        .StreamingSound(clip, false, kClickCategory)
        .ButtonState(button, "Active");
}

void A7FreeDrawScene::IdleHint(bool introCopy)
{
    BeginHint();
    const int r = std::rand();
    if (!QueuePopupHint()) {
        const int choice = m_eraser ? 0 : r % kIdleHintChoices;
        if (choice == 0)
            QueueButtonHint(kNewPicture, m_dialogue.hintNewPicture);
        else if (choice == 1)
            QueueButtonHint(m_layout.eraserIndex, m_dialogue.hintEraser);
        else
            Script().StreamingSound(m_dialogue.freeDrawIntro, introCopy, kClickCategory);
    }
    EndHint();
}

}  // namespace game
