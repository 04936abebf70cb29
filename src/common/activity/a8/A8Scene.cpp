/*
 * Runs the gallery room, where a saved picture hangs in a frame and the child chooses the
 * flooring, the frame and the wall colour. The constructor reads the three choices from the save
 * and lists the picture paths. Enter builds the sprites and queues narration, Update drives the
 * script and the reminder, and Leave empties the script before releasing the sprites. A touch
 * picks a row of the open pop-up, flips pictures with the arrows, or opens a pop-up. A chosen row
 * is applied through the script after its click and written back to the save.
 */
#include "src/common/activity/a8/A8Scene.h"

#include "engine/core/BackupFile.h"
#include "engine/core/Hash.h"
#include "engine/core/Rectangle.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/RenderUtils.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/platform/TabletDevice.h"
#include "framework/scene/SeqScript.h"
#include "framework/ui/Button.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameSceneManager.h"
#include "src/common/GameSoundManager.h"
#include "src/common/activity/a7/A7FreeDrawScene.h"
#include "src/common/activity/a7/A7LevelDataTable.h"
#include "src/common/activity/a8/A8LevelDataTable.h"

#include <GLES/gl.h>

#include <cstdlib>

namespace game {

namespace {

constexpr uint32_t kHotspot = dv::HashString("Hotspot0");
constexpr uint32_t kClickCategory = GameSoundManager::kDeadClick;
constexpr uint32_t kNarration = GameSoundManager::kNarration;
constexpr uint32_t kPriority = dvfw::SeqScript::kSoundPriority;

constexpr auto kCanvasPixelFormat = dv::PixelFormat::eRGB565;
constexpr auto kCanvasTextureFormat = dv::TextureFormat::eRGB;
// Only the top-left part of this 512 x 256 canvas holds the picture, hence the U and V limits
// below.
constexpr uint32_t kCanvasWidth = 512;
constexpr uint32_t kCanvasHeight = 256;
// The picture is the top-left 320 x 180 of the canvas texture.
const dv::Real kPictureU = dv::Real::FromRaw(0xA000);  // 0.625
const dv::Real kPictureV = dv::Real::FromRaw(0xB400);  // 0.703125
const dv::Real kFarPlane(-1000);

// Depths: a smaller one is in front.
const dv::Real kFlooringDepth(12);
const dv::Real kFrameDepth(11);
const dv::Real kBackDepth(11);
const dv::Real kHudDepth(10);
const dv::Real kButtonDepth(9);
// An integer, unlike the other depths, because CanvasDraw passes it on as an integer depth.
constexpr uint32_t kPictureDepth = 8;
const dv::Real kPopupDepth(7);
const dv::Real kChoiceDepth(6);

// Every third visit is praised.
constexpr uint32_t kPraiseEvery = 3;
// Compared with TabletDevice::GetPlatformType to pick the second pair of praise clips.
constexpr int32_t kPraisePlatformType = 2;

using RowOf = const roomChoice* (*)(int index);

// The table of a mode, and how many rows it has; none for any other mode.
RowOf ModeTable(int mode, int& count)
{
    // The count is set on every path, so the caller never reads an unset value.
    switch (mode) {
    case A8Scene::kFloorChoice: count = A8_NUM_FLOORS; return &A8LevelDataTable::GetFloorButton;
    case A8Scene::kColorChoice: count = A8_NUM_COLORS; return &A8LevelDataTable::GetColorButton;
    case A8Scene::kFrameChoice: count = A8_NUM_FRAMES; return &A8LevelDataTable::GetFrameButton;
    default: count = 0; return nullptr;
    }
}

}  // namespace

CanvasQuad A8Scene::s_canvasQuad;

A8Scene::A8Scene(bool firstVisit)
    : GameActivityScene(firstVisit, "A8_Background"),
      m_firstVisit(firstVisit),
      m_canvas(kCanvasPixelFormat, kCanvasTextureFormat)
{
    // The canvas is initialized before ListPictures below, which already queries it with IsSaved.
    m_canvas.Initialize(kCanvasWidth, kCanvasHeight);

    const dv::Vector3 back = BackgroundPoint("BackButton");
    // Keeps the back button's point but gives it the room's back depth.
    m_pBackButton->SetPosition(dv::Vector3(back.x, back.y, kBackDepth));

    // Without a save, the room keeps its default choices and lists no pictures, so no arrows are
    // made and nothing is drawn in the frame.
    if (const GameSaveGame* save = GameSaveGame::s_pSaveGame) {
        const GameSaveData& data = save->Data();
        // The save's words are stored unchecked; the table getters clamp them when they are shown.
        m_floor = int32_t(data.galleryFloor);
        m_wallColor = int32_t(data.galleryColor);
        m_frame = int32_t(data.galleryFrame);
        ListPictures(*save);
    }
}

void A8Scene::ListPictures(const GameSaveGame& save)
{
    struct Slot {
        std::string path;
        bool        named;
    };
    // The colouring book's pictures first, then the free-draw tools'. A slot word no tool writes
    // names no picture, as in the tools, and is named.
    std::vector<Slot> slots;
    // Slot order sets browsing order: before filtering, with N save slots, colouring-book slot k
    // is entry k and free-draw slot k is entry N+k.
    for (int slot = 0; slot < A7_NUM_SAVE_SLOTS; ++slot)
        slots.push_back({A7LevelDataTable::GetColoringBookSaveName(slot),
                         save.Data().coloringBook[slot].used != 0});
    for (int slot = 0; slot < A7_NUM_SAVE_SLOTS; ++slot)
        slots.push_back({A7LevelDataTable::GetFreeDrawSaveName(slot),
                         A7FreeDrawScene::SlotTool(slot) != A7_FREEDRAW_MODE_NONE});
    for (const Slot& slot : slots)
        if (slot.named)
            m_paths.push_back(slot.path);
    // Then, in the same order, the pictures on disk that nothing names (the save that named them
    // was lost), as the tools offer them: those that read, none there saying nothing. They come
    // after the named ones, which keep their places. A guest keeps no pictures.
    if (save.IsGuest())
        return;
    // Only slots left out above are tested, so a path is never listed twice.
    for (const Slot& slot : slots)
        if (!slot.named && dv::BackupFile::IsOnDisk(slot.path) && m_canvas.IsSaved(slot.path))
            m_paths.push_back(slot.path);
}

// Life

void A8Scene::Enter()
{
    GameActivityScene::Enter();
    SetupLevel();
    ArmReminder();
}

void A8Scene::Update(uint32_t ms)
{
    GameActivityScene::Update(ms);
    m_questionManager.Update(ms);
    UpdateScript(ms);
    UpdateReminder(ms);
}

void A8Scene::Leave()
{
    GameActivityScene::Leave();
    // Queued choices and reminders call into the room released below.
    m_sequencer.Empty();
    StopReminder();
    // Releases the room sprites; CleanupChoices then drops the pop-up and its rows.
    ClearLevel();
    CleanupChoices();
}

void A8Scene::SetupLevel()
{
    // Each sprite is placed at its named point of the background, at its own depth, and held on
    // its starting sequence.
    m_hudBackground = AddRoomSprite("A7_HUDBackground", "HudBG", kHudDepth, "Idle");
    // The frame and the flooring start on the sequences of the saved choices; SetupVisuals below
    // also sets the wall.
    m_frameAnimation = AddRoomSprite("A8_Frames", "Frame", kFrameDepth,
                                     A8LevelDataTable::GetFrameButton(m_frame)->sequence);
    m_flooring = AddRoomSprite("A8_Flooring", "Flooring", kFlooringDepth,
                               A8LevelDataTable::GetFloorButton(m_floor)->sequence);
    m_floorButton = AddRoomSprite("A8_FlooringButton", "FlooringButton", kButtonDepth, "Active");
    m_colorButton = AddRoomSprite("A8_ColorButton", "ColorButton", kButtonDepth, "Active");
    m_frameButton = AddRoomSprite("A8_FrameButton", "FrameButton", kButtonDepth, "Active");
    // Arrows are made only when there is more than one picture; Hit and HoldOn treat their null
    // pointers as absent, so a single picture shows with no flipping.
    if (m_paths.size() > 1) {
        m_leftArrow = AddRoomSprite("A8_LeftArrow", "LeftButton", kButtonDepth, "Active");
        m_rightArrow = AddRoomSprite("A8_RightArrow", "RightButton", kButtonDepth, "Active");
    }
    SetupVisuals();

    // On a first visit all three buttons wait in Select while the intro plays; HighlightButton,
    // queued after it, returns them to Active and marks the button of any open pop-up.
    if (m_firstVisit) {
        for (dv::TileAnimation* button :
             {m_colorButton.get(), m_floorButton.get(), m_frameButton.get()})
            HoldOn(button, "Select");
        Script()
            .StreamingSound(m_dialogue.intro, false, kNarration)
            .Call<&A8Scene::HighlightButton>(this);
    }

    if (GameSaveGame* save = GameSaveGame::s_pSaveGame) {
        // The counter is kept modulo three in the save: from 0 it reads 1, 2, then 0, and a visit
        // that brings it to 0 plays a praise clip.
        uint32_t& visits = save->Data().galleryVisits;
        visits = (visits + 1) % kPraiseEvery;
        if (visits == 0) {
            const bool platform2 = dvfw::TabletDevice::GetPlatformType() == kPraisePlatformType;
            const std::string* pair = platform2 ? m_dialogue.thirdVisitPlatform2 : m_dialogue.thirdVisit;
            Script().StreamingSound(pair[std::rand() % 2], false, kNarration);
        }
    }

    // Shows the picture at m_pictureIndex; GetPainting ignores an index outside the list.
    if (!m_paths.empty())
        GetPainting();
}

void A8Scene::SetupVisuals()
{
    HoldOn(m_background.get(), A8LevelDataTable::GetColorButton(m_wallColor)->sequence);
    HoldOn(m_flooring.get(), A8LevelDataTable::GetFloorButton(m_floor)->sequence);
    HoldOn(m_frameAnimation.get(), A8LevelDataTable::GetFrameButton(m_frame)->sequence);
}

void A8Scene::ClearLevel()
{
    for (Sprite* sprite : {&m_hudBackground, &m_frameAnimation, &m_flooring, &m_floorButton,
                           &m_colorButton, &m_frameButton, &m_leftArrow, &m_rightArrow})
        sprite->reset();
    m_paths.clear();
}

// Pictures

void A8Scene::GetPainting()
{
    // An empty list or a stale index returns at once and leaves m_pictureShown as it was.
    if (m_pictureIndex < 0 || size_t(m_pictureIndex) >= m_paths.size())
        return;
    const std::string& path = m_paths[size_t(m_pictureIndex)];
    // An unreadable picture must not leave the one before it on the wall under the new index.
    // The canvas names a damaged one. Looking at a picture repairs nothing: a file passed over
    // for its twin is mended when a tool opens it.
    m_pictureShown = m_canvas.View(path);
}

void A8Scene::Draw(dvfw::ActivityView& view)
{
    dvfw::ActivityScene::Draw(view);
    // Nothing extra is drawn without pictures, without a readable one, or before the frame exists;
    // the base Draw has already drawn the room.
    if (m_paths.empty() || !m_pictureShown || m_frameAnimation == nullptr)
        return;
    // The picture is drawn under an orthographic projection, with the model-view matrix pushed and
    // popped around it, so whatever CanvasDraw does to that matrix is undone afterwards.
    dv::ApplyOrthographicProjection(&view, dv::Real(), kFarPlane);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    CanvasDraw(kPictureDepth);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void A8Scene::CanvasDraw(uint32_t z)
{
    const dv::GLTexture* page = m_canvas.GetCurrentPage();
    if (page == nullptr || m_frameAnimation == nullptr)
        return;
    // The frame's Hotspot0 rectangle on its current sequence sets where the picture goes and how
    // large it is, so each frame style places the picture itself.
    const dv::Rectangle r = m_frameAnimation->GetRect(kHotspot, -1, dv::AnimFile::kCurrentSequence);
    // Only the picture's fraction of the texture (U by V) is stretched over the rectangle's width
    // and height.
    s_canvasQuad.Draw(*page, r.x0.ToInt(), r.y0.ToInt(), int32_t(z), r.x1 - r.x0, r.y1 - r.y0, kPictureU, kPictureV);
}

// Choices

void A8Scene::SetupChoices(int mode)
{
    // The mode is set before CleanupChoices, so the HighlightButton call inside it already marks
    // the new mode's button.
    m_mode = mode;
    CleanupChoices();
    // The pop-up background is added even for an unknown mode, which then returns with no rows.
    m_popupBackground = AddRoomSprite("A7_PopUp", "PopUpBG", kPopupDepth, "Idle");
    int count = 0;
    const RowOf row = ModeTable(mode, count);
    if (row == nullptr)
        return;
    // The row of the current choice is held on Trigger; for example, with m_wallColor 2 the third
    // colour row shows Trigger and the other six show Active.
    const int32_t current = mode == kFloorChoice ? m_floor : mode == kColorChoice ? m_wallColor : m_frame;
    for (int i = 0; i < count; ++i) {
        const roomChoice* choice = row(i);
        m_choices.push_back(AddRoomSprite(choice->animName, choice->pointName, kChoiceDepth,
                                          i == current ? "Trigger" : "Active"));
    }
    HighlightButton();
}

void A8Scene::CleanupChoices()
{
    // HighlightButton follows m_mode, so when a mode is left set its button stays in Select after
    // the rows are gone.
    HighlightButton();
    m_popupBackground.reset();
    m_choices.clear();
}

void A8Scene::HighlightButton()
{
    for (dv::TileAnimation* button :
         {m_frameButton.get(), m_floorButton.get(), m_colorButton.get()})
        HoldOn(button, "Active");
    // Any other mode, kNoChoice included, selects no button, and HoldOn skips the null.
    dv::TileAnimation* selected = m_mode == kFloorChoice   ? m_floorButton.get()
                                  : m_mode == kColorChoice ? m_colorButton.get()
                                  : m_mode == kFrameChoice ? m_frameButton.get()
                                                           : nullptr;
    HoldOn(selected, "Select");
}

void A8Scene::MakeChoice(int index)
{
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    // The chosen row goes both to the room and to the save; the index is the row position passed
    // from StylusDown.
    if (m_mode == kFloorChoice) {
        m_floor = index;
        if (save != nullptr)
            save->Data().galleryFloor = uint32_t(index);
    } else if (m_mode == kFrameChoice) {
        m_frame = index;
        if (save != nullptr)
            save->Data().galleryFrame = uint32_t(index);
    } else if (m_mode == kColorChoice) {
        m_wallColor = index;
        if (save != nullptr)
            save->Data().galleryColor = uint32_t(index);
    }
    // The mode is cleared before SetupVisuals and CleanupChoices, so all three buttons return to
    // Active; the badge is awarded on every choice.
    m_mode = kNoChoice;
    SetupVisuals();
    if (GameSceneManager* manager = GameSceneManager::Instance())
        manager->AwardBadge(GameBadge::Badge24);
    CleanupChoices();
}

// Input

void A8Scene::StylusDown(dv::Vector2 point)
{
    // The base class handles the touch first; a touch on the back button goes no further here.
    GameActivityScene::StylusDown(point);
    if (m_pBackButton->HitTest(point, true, true))
        return;
    HoldReminder();
    // Ends any queued click or button narration tagged kItemClick before this touch queues its
    // own.
    m_sequencer.TerminateItemID(kItemClick, true);

    bool choiceHit = false;
    if (!m_choices.empty()) {
        // Stops at the first row hit, so when rows overlap the earlier one in the list wins.
        for (size_t i = 0; i < m_choices.size() && !choiceHit; ++i) {
            if (!Hit(m_choices[i].get(), point))
                continue;
            choiceHit = true;
            // Input stays locked until the script reaches UnlockInput, after the click and
            // MakeChoice, so a second touch cannot choose twice.
            LockInput();
            for (const Sprite& choice : m_choices)
                HoldOn(choice.get(), "Active");
            HoldOn(m_choices[i].get(), "Trigger");
            // The reminder afresh behind the click: the touch, let go under the lock, arms one.
            Script()
                .StreamingSound(m_sfx.menuSelect, false, kClickCategory, kPriority, kItemClick)
                .CallWith<&A8Scene::MakeChoice>(this, int(i))
                .Call<&dvfw::ActivityScene::UnlockInput>(this)
                .Call<&GameActivityScene::RestartReminder>(this);
        }
        // A touch beside the rows closes the pop-up and is then tested against the arrows and
        // buttons like any other touch.
        if (!choiceHit)
            CleanupChoices();
    }

    // The else chain handles one control per touch; the dead click plays only when neither a row
    // nor a control was hit.
    if (Hit(m_rightArrow.get(), point)) {
        FlipPicture(m_rightArrow.get(), 1);
    } else if (Hit(m_leftArrow.get(), point)) {
        FlipPicture(m_leftArrow.get(), -1);
    } else if (Hit(m_floorButton.get(), point)) {
        PressChoiceButton(kFloorChoice, m_floorButton.get(), m_floorPressed,
                          m_dialogue.floorButton);
    } else if (Hit(m_colorButton.get(), point)) {
        PressChoiceButton(kColorChoice, m_colorButton.get(), m_colorPressed,
                          m_dialogue.colorButton);
    } else if (Hit(m_frameButton.get(), point)) {
        PressChoiceButton(kFrameChoice, m_frameButton.get(), m_framePressed,
                          m_dialogue.frameButton);
    } else if (!choiceHit) {
        Script().StreamingSound(m_sfx.deadClick, false, kClickCategory, kPriority, kItemClick);
    }
}

void A8Scene::FlipPicture(dv::TileAnimation* arrow, int32_t step)
{
    const int32_t count = int32_t(m_paths.size());
    HoldOn(arrow, "Trigger");
    // Adding count before the modulo keeps the index non-negative: with 3 pictures, index 0 and
    // step -1 give (0 - 1 + 3) % 3 = 2. Arrows exist only with two or more pictures, so count is
    // never zero here.
    m_pictureIndex = (m_pictureIndex + step + count) % count;
    GetPainting();
    // The arrow shows Trigger until its click has played; then both arrows rest on Active.
    Script()
        .StreamingSound(m_sfx.menuSelect, false, kClickCategory, kPriority, kItemClick)
        .Call<&A8Scene::RestArrows>(this);
}

void A8Scene::RestArrows()
{
    HoldOn(m_leftArrow.get(), "Active");
    HoldOn(m_rightArrow.get(), "Active");
}

void A8Scene::PressChoiceButton(int mode, dv::TileAnimation* button, bool& firstPress, const std::string& clip)
{
    // SetupChoices holds the mode's button on Select; here it is held on Trigger until the click
    // ends, and HighlightButton then restores Select.
    SetupChoices(mode);
    HoldOn(button, "Trigger");
    Script()
        .StreamingSound(m_sfx.menuSelect, false, kClickCategory, kPriority, kItemClick)
        .Call<&A8Scene::HighlightButton>(this);
    // Each button narrates only on its first press for this scene object, tracked by the flag
    // passed by reference.
    if (!firstPress) {
        firstPress = true;
        Script().StreamingSound(clip, false, kNarration, kPriority, kItemClick);
    }
}

// Reminders: 10 s after the last touch, then every 30 s.

void A8Scene::AppendReminder(dvfw::SeqScript& script)
{
    // When the frame pop-up is open, its button is held on Select at once rather than waiting for
    // the script.
    if (m_mode == kFrameChoice && !m_choices.empty())
        HoldFrameButton(true);
    // The frame button is highlighted for the length of the reminder clip and returned to Active
    // after it; ContinueReminder then schedules the next reminder.
    script.CallWith<&A8Scene::HoldFrameButton>(this, true)
        .StreamingSound(m_dialogue.reminder, false, kNarration)
        .CallWith<&A8Scene::HoldFrameButton>(this, false)
        .Call<&GameActivityScene::ContinueReminder>(this);
}

void A8Scene::HoldFrameButton(bool select)
{
    HoldOn(m_frameButton.get(), select ? "Select" : "Active");
}

// Helpers

GameActivityScene::Sprite A8Scene::AddRoomSprite(const char* name, const char* point,
                                                 dv::Real depth, const char* heldOn)
{
    const dv::Vector3 at = BackgroundPoint(point);
    // The background point gives x and y; the depth is the room's own.
    return AddWorldSprite(name, dv::Vector3(at.x, at.y, depth), dv::HashString(heldOn));
}

void A8Scene::HoldOn(dv::TileAnimation* animation, const char* sequence)
{
    // Null is ignored, so optional sprites such as the arrows need no checks where they are used.
    if (animation != nullptr)
        animation->Hold(dv::HashString(sequence), 0, false, false);
}

bool A8Scene::Hit(const dv::TileAnimation* animation, const dv::Vector2& point)
{
    if (animation == nullptr)
        return false;
    const dv::Rectangle r = animation->GetRect(kHotspot, -1, dv::AnimFile::kCurrentSequence);
    // Inclusive on all four edges of the Hotspot0 rectangle of the current sequence; a null sprite
    // is never hit.
    return r.x0 <= point.x && point.x <= r.x1 && r.y0 <= point.y && point.y <= r.y1;
}

}  // namespace game
