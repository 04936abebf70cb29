/*
 * Runs a painting screen of the art studio, set up from a Layout that gives the HUD rows, the
 * drawing-tool and save indices, the blank colour and the reminder line. The constructor builds
 * the HUD and starts the drawing and erasing loops muted; a stroke goes StartStroke, StrokeMoved
 * per segment, then StrokeEnded, which raise and lower the loop volume and switch the tablet's
 * touch mode. Draw shows the canvas page through the given CanvasQuad and, while the load/save
 * pop-up is open, each slot's thumbnail. Clicks, praise and HUD refreshes are queued on the
 * scene's script; picture files go through the canvas.
 */
#include "src/common/activity/a7/A7PaintingScene.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Hash.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/RenderUtils.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/graphics/Window.h"
#include "framework/platform/TabletDevice.h"
#include "framework/scene/SeqScript.h"
#include "framework/ui/Button.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameSceneManager.h"
#include "src/common/GameSoundManager.h"
#include "src/common/activity/CanvasQuad.h"

#include <GLES/gl.h>

namespace game {

namespace {

constexpr uint32_t kConfirmation = dv::HashString("Confirmation");
constexpr uint32_t kIdle = dv::HashString("Idle");
constexpr uint32_t kPriority = dvfw::SeqScript::kSoundPriority;

// The canvas is 16-bit RGB565 shown as an RGB texture; the slot thumbnails take the same texture
// format in the constructor.
constexpr auto kCanvasPixelFormat = dv::PixelFormat::eRGB565;
constexpr auto kCanvasTextureFormat = dv::TextureFormat::eRGB;
constexpr uint32_t kCanvasWidth = 512;
constexpr uint32_t kCanvasHeight = 256;
constexpr uint32_t kCanvasDepth = 29;
// The studio's clicks, dead or not, play in the dead click's category.
constexpr uint32_t kClickCategory = GameSoundManager::kDeadClick;
// Loops are never stopped, only set between kLoopOn and kLoopOff, so a stroke's sound starts
// without reloading its clip.
constexpr uint32_t kLoopOn = 100;
// Every third save of a visit is praised, in the words of platform type 2 where it runs.
constexpr int32_t kPraiseEvery = 3;
constexpr int32_t kPraisePlatformType = 2;
constexpr uint32_t kLoopOff = 0;
const dv::Real kFarPlane(-1000);

// Depths: a smaller one is in front.
const dv::Real kBackdropDepth(11);
// The HUD is in front of its backdrop and of the pop-up backdrops, which share kBackdropDepth; the
// overwrite question and its buttons are nearer still.
const dv::Real kHudDepth(10);
const dv::Real kOverwriteDepth(4);
const dv::Real kOverwriteButtonDepth(3);

// A thumbnail fills 80 x 60 texels of its 128 x 64 texture; a slot shows its top 80 x 45.
const dv::Vector2 kThumbnailUv(dv::Real::FromRaw(0xA000), dv::Real::FromRaw(0xB400));  // 0.625, 0.703125

}  // namespace

// m_savingDisabled is set here from the save game: with none, or a guest, RefreshButtons disables
// HUD buttons from saveIndex on.
A7PaintingScene::A7PaintingScene(const Layout& layout, CanvasQuad& quad, bool firstVisit)
    : GameActivityScene(firstVisit, layout.background),
      m_layout(layout),
      m_quad(quad),
      m_currentTool(layout.drawingTool),
      m_questionManager(layout.sceneId),
      m_canvas(kCanvasPixelFormat, kCanvasTextureFormat),
      m_firstVisit(firstVisit),
      m_savingDisabled(GameSaveGame::s_pSaveGame == nullptr || GameSaveGame::s_pSaveGame->IsGuest()),
      m_drawingLoop(true),
      m_erasingLoop(true)
{
    m_canvas.Initialize(kCanvasWidth, kCanvasHeight);

    const dv::Vector3 hud = BackgroundPoint("HUD");
    m_hudBackground =
        AddWorldSprite("A7_HUDBackground", dv::Vector3(hud.x, hud.y, kBackdropDepth), kIdle);

    const dv::Vector3 back = BackgroundPoint("Back");
    m_pBackButton->SetPosition(dv::Vector3(back.x, back.y, kHudDepth));

    // m_hud keeps the layout's row order, so m_currentTool and saveIndex are positions in it.
    m_hud.resize(size_t(layout.hudCount));
    for (int32_t i = 0; i < layout.hudCount; ++i) {
        m_hud[size_t(i)].button = AddButton(*layout.hudRow(i), kHudDepth);
        if (i == m_currentTool)
            m_hud[size_t(i)].button->SetState("Select");
    }

    for (SlotRecord& slot : m_slots)
        slot.thumbnail.Initialize(kCanvasTextureFormat);

    // The loops run silently from here on; a stroke turns its own up.
    const auto startSilently = [](dv::MemorySound& loop, const std::string& clip) {
        loop.Load(clip);
        loop.SetLoop(true);
        loop.Play();
        loop.SetVolume(kLoopOff);
    };
    startSilently(m_drawingLoop, m_sfx.drawingLoop);
    // A layout with no eraser never loads the erasing loop.
    if (layout.eraserIndex >= 0)
        startSilently(m_erasingLoop, m_a7Sfx.erasing);

    // B and Home offer to save the picture, unless there is nowhere to save it.
    m_exitPrompt = false;
    m_savePrompt = !m_savingDisabled;
    RefreshButtons();
}

A7PaintingScene::~A7PaintingScene()
{
    // A scene left under a stroke leaves the panel's drawing mode too.
    StopStroke();
    // Queued items may point at the pop-ups, buttons and sprites released with the members.
    m_sequencer.Empty();
}

// Frame

void A7PaintingScene::Update(uint32_t ms)
{
    // A paused scene advances neither its script nor its reminder timer.
    if (IsPaused())
        return;
    GameActivityScene::Update(ms);
    UpdateScript(ms);
    UpdateReminder(ms);
}

void A7PaintingScene::Draw(dvfw::ActivityView& view)
{
    dvfw::ActivityScene::Draw(view);
    // The canvas and thumbnails draw after the scene's sprites, in an orthographic projection
    // between depth 0 and kFarPlane.
    dv::ApplyOrthographicProjection(&view, dv::Real(), kFarPlane);
    glMatrixMode(GL_MODELVIEW);
    // Pushed so the canvas and thumbnail draws leave the model-view matrix as the frame had it;
    // popped at the end.
    glPushMatrix();
    CanvasDraw(0, 0, kCanvasDepth, dv::kRealOne);
    if (m_loadSavePopupOpen) {
        const dv::Vector2 size(A7LevelDataTable::GetLoadSaveSlotWidth(), A7LevelDataTable::GetLoadSaveSlotHeight());
        for (SlotRecord& slot : m_slots) {
            if (!slot.thumbnailShown)
                continue;
            // Each shown slot fills 60 x 52 from its corner, with texture coordinates from 0 to
            // kThumbnailUv.
            dv::DrawTexture(slot.thumbnail, dv::Vector3(slot.corner, m_layout.thumbnailDepth),
                            dv::Vector3(slot.corner + size, m_layout.thumbnailDepth), dv::Vector2(), kThumbnailUv);
        }
    }
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void A7PaintingScene::CanvasDraw(uint32_t x, uint32_t y, uint32_t z, dv::Real scale)
{
    if (const dv::GLTexture* page = m_canvas.GetCurrentPage())
        m_quad.Draw(*page, int32_t(x), int32_t(y), int32_t(z), scale);
}

// Strokes

void A7PaintingScene::StartStroke(const dv::Vector2& point)
{
    // The undo copy is taken once per stroke, before its first segment paints.
    m_canvas.CacheUndo();
    BeginStroke(point);
    (m_eraser ? m_erasingLoop : m_drawingLoop).SetVolume(kLoopOn);
    dvfw::TabletDevice::SetTouchMode(dvfw::TabletDevice::eTouchDrawing);
}

bool A7PaintingScene::StrokeMoved(dv::Vector2 from, dv::Vector2 to, dv::Real pressure)
{
    // Width follows the pressure of each segment, so one stroke can widen and narrow.
    const dv::Real width = A7LevelDataTable::GetBrushThickness(pressure);
    const dv::Vector3 start(from, dv::Real());
    const dv::Vector3 end(to, dv::Real());
    m_canvas.BeginPaint();
    // The eraser lays the layout's blank colour as a plain line; other tools draw the canvas's
    // current texture.
    if (m_eraser)
        m_canvas.DrawLine(start, end, width, m_layout.blankColour, dv::kRealOne, false);
    else
        m_canvas.DrawTexturedLine(start, end, width, dv::kRealOne, false);
    m_canvas.EndPaint();
    return true;
}

void A7PaintingScene::StrokeEnded(dv::Vector2 /*at*/, eStrokeEnd /*end*/)
{
    // Both loops are muted, whichever one the stroke raised.
    m_erasingLoop.SetVolume(kLoopOff);
    m_drawingLoop.SetVolume(kLoopOff);
    dvfw::TabletDevice::SetTouchMode(dvfw::TabletDevice::eTouchNormal);
}

void A7PaintingScene::ClearImage()
{
    m_canvas.BeginPaint();
    // Clearing paints blankColour, the colour the eraser lays down, so erased and cleared areas
    // match.
    m_canvas.Clear(m_layout.blankColour, dv::kRealOne);
    m_canvas.EndPaint();
}

// Input the scenes leave to the frame

void A7PaintingScene::PressedA() { AnswerNotStylus(m_sequencer, kClickThenRequest); }

void A7PaintingScene::PressedDpad(bool /*left*/, bool /*right*/, bool /*up*/, bool /*down*/)
{
    AnswerNotStylus(m_sequencer, kClickThenRequest);
}

void A7PaintingScene::PressedB() { OfferExit(); }

// HideOverwritePopup hands the selection back to the drawing tool, so the save button is selected
// only after it.
void A7PaintingScene::SavePopup()
{
    HideOverwritePopup();
    m_currentTool = m_layout.saveIndex;
    RefreshButtons();
    Script().StreamingSound(m_dialogue.savePopup, true, GameSoundManager::kNarration);
    ShowLoadSavePopup();
}

// Pop-ups

void A7PaintingScene::ShowOverwritePopup()
{
    HideOverwritePopup();
    // The question reuses the exit pop-up's animation, held on its Confirmation sequence.
    m_overwritePopup = NewSprite("ExitPopUp");
    m_worldAnimationEngine.AddAnimation(m_overwritePopup.get());
    m_overwritePopup->SetPosition(dv::Vector3(dv::Real(), dv::Real(), kOverwriteDepth));
    m_overwritePopup->Hold(kConfirmation, 0, false, false);

    // Button points are read from the pop-up's current sequence, so Hold must come before them.
    const auto place = [this](const char* point) {
        const dv::Vector3 at =
            m_overwritePopup->GetPoint(dv::HashString(point), -1, dv::AnimFile::kCurrentSequence);
        return NewButton(point, dv::Vector3(at.x, at.y, kOverwriteButtonDepth));
    };
    m_pYesButton = place("YesButton");
    m_pNoButton = place("NoButton");
}

void A7PaintingScene::AskOverwrite(int32_t slot)
{
    Script().StreamingSound(m_dialogue.overwritePopup, true, GameSoundManager::kNarration);
    // The slot waits in m_pendingSlot for the answer to the question.
    m_pendingSlot = slot;
    ShowOverwritePopup();
}

void A7PaintingScene::HideOverwritePopup()
{
    m_overwritePopup.reset();
    m_pNoButton.reset();
    m_pYesButton.reset();
    m_currentTool = m_layout.drawingTool;
    RefreshButtons();
}

void A7PaintingScene::ShowPopupBackground(bool palette)
{
    // One backdrop at a time, whatever pop-up had the last one.
    HidePopupBackground();
    const dv::Vector3 at = BackgroundPoint(palette ? "PaletteHUD" : "PopUpHUD");
    m_popupBackground = AddWorldSprite(palette ? "A7_PaletteBackground" : "A7_PopUp",
                                       dv::Vector3(at.x, at.y, kBackdropDepth), kIdle);
}

void A7PaintingScene::HidePopupBackground() { m_popupBackground.reset(); }

// Reminder

void A7PaintingScene::AppendReminder(dvfw::SeqScript& script)
{
    // reminder is a member pointer into the dialogue lines, so each layout picks its own clip;
    // when it ends the script continues the reminder cycle.
    script.StreamingSound(m_dialogue.*m_layout.reminder, false, GameSoundManager::kNarration)
        .Call<&GameActivityScene::ContinueReminder>(this);
}

// HUD

void A7PaintingScene::RefreshButtons()
{
    // The current tool is always Select; below saveIndex a button is Active; from saveIndex on it
    // is disabled when saving is. With saveIndex 3 of 5 buttons, 3 and 4 are disabled.
    for (int32_t i = 0; i < int32_t(m_hud.size()); ++i) {
        dvfw::Button* button = m_hud[size_t(i)].button.get();
        if (i == m_currentTool)
            button->SetState("Select");
        else if (i < m_layout.saveIndex)
            button->SetState("Active");
        else if (m_savingDisabled)
            button->Disable();
        else
            button->SetState("Active");
    }
}

void A7PaintingScene::QueueRefresh()
{
    // Queued, so the refresh comes in script order after the items queued before it.
    Script().Call<&A7PaintingScene::RefreshButtons>(this, kItemRefresh);
}

dvfw::Button* A7PaintingScene::GetHudButton(int32_t index) const
{
    return index >= 0 && index < int32_t(m_hud.size()) ? m_hud[size_t(index)].button.get()
                                                       : nullptr;
}

// Building blocks

std::unique_ptr<dvfw::Button> A7PaintingScene::AddButton(const buttonInfo& row, dv::Real depth)
{
    const dv::Vector3 at = BackgroundPoint(row.pointName);
    // The row's id becomes the button's id.
    return NewButton(row.animName, dv::Vector3(at.x, at.y, depth), true, uint32_t(row.id));
}

void A7PaintingScene::QueueClick(uint32_t id)
{
    Script().StreamingSound(m_sfx.menuSelect, false, kClickCategory, kPriority, id);
}

void A7PaintingScene::QueueDeadClick(uint32_t id)
{
    Script().StreamingSound(m_sfx.deadClick, false, kClickCategory, kPriority, id);
}

void A7PaintingScene::AwardLoadSaveBadge()
{
    if (GameSceneManager* manager = GameSceneManager::Instance())
        manager->AwardBadge(GameBadge::Badge13);
}

// A failed save awards nothing; a saved one awards Badge13.
void A7PaintingScene::AnswerSave(bool saved, bool confirmed)
{
    if (!saved) {
        // After the yes's click too: a failed overwrite must not sound like one that happened.
        QueueDeadClick(kItemPlain);
        return;
    }
    AwardLoadSaveBadge();
    // A yes to the overwrite question has clicked already.
    if (!confirmed)
        QueueClick(kItemPlain);
}

void A7PaintingScene::QueueSavePraise()
{
    // From 0 the counter runs 1, 2, 0 and praises only on 0: the third, sixth and ninth save.
    m_saveCounter = (m_saveCounter + 1) % kPraiseEvery;
    if (m_saveCounter != 0)
        return;
    const bool platform2 = dvfw::TabletDevice::GetPlatformType() == kPraisePlatformType;
    Script().StreamingSound(platform2 ? m_dialogue.savePraisePlatform2 : m_dialogue.savePraise,
                            false, GameSoundManager::kNarration);
}

// Picture files

bool A7PaintingScene::WritePicture(const std::string& picture, const std::string& thumbnail)
{
    // The canvas names a file it cannot write.
    if (!m_canvas.Save(picture))
        return false;
    // Thumbnail and gallery copies follow the picture; their results do not change the return.
    m_canvas.SaveThumbnail(thumbnail);
    m_canvas.SaveToGallery(true);
    return true;
}

bool A7PaintingScene::RebuildThumbnail(const std::string& picture,
                                       const std::string& thumbnail) const
{
    // Read as a question, aside from the page being drawn: a picture no one opened is not
    // repaired, and only its thumbnail is written.
    return m_canvas.SaveThumbnailOf(picture, thumbnail);
}

A7PaintingScene::eThumbnail A7PaintingScene::ShowThumbnail(SlotRecord& slot,
                                                           const std::string& thumbnail)
{
    // Cleared first, so a missing or unreadable thumbnail leaves the slot blank in Draw.
    slot.thumbnailShown = false;
    if (!dv::FileSystem::FileExists(thumbnail.c_str()))
        return eThumbnailMissing;
    slot.thumbnailShown = m_canvas.LoadThumbnail(thumbnail, slot.thumbnail);
    return slot.thumbnailShown ? eThumbnailShown : eThumbnailDamaged;
}

}  // namespace game
