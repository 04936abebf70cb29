/*
 * The dry-erase marker scene: the shared free-draw scene, built from this tool's description, plus
 * a pop-up of eight marker colours. A touch passes down a chain of steps: back button, colour
 * pop-up, overwrite pop-up, load/save pop-up, HUD and then the base scene's stroke handling, and
 * any step may end it there. Choosing a colour sets the marker texture for that colour, closes the
 * pop-up and makes the marker the current tool again. A hint points at the colour pop-up while it
 * is open, then at any other open pop-up, and otherwise at a HUD button or the introduction.
 */
#include "src/common/activity/a7/A7Scene_DE.h"

#include "framework/scene/SeqScript.h"
#include "framework/ui/Button.h"
#include "src/common/GameSoundManager.h"

#include <cstdlib>

namespace game {

namespace {

constexpr uint32_t kClickCategory = GameSoundManager::kDeadClick;
constexpr uint32_t kNarration = GameSoundManager::kNarration;
constexpr uint32_t kPriority = dvfw::SeqScript::kSoundPriority;
// The idle hint's choices: the new picture, the eraser, the palette or the introduction.
constexpr int kHintChoices = 4;

// The HUD indices handed to the base scene are this class's constants, so its marker, eraser, save
// and load handling follows the order of the DE button table.
const A7FreeDrawScene::Tool kDryEraseMarker = {
    {GameScene::A7_DE, "A7_DE_Background", &A7LevelDataTable::GetDEHudButtonInfo, A7_DE_NUM_BUTTONS,
     A7Scene_DE::kMarker, A7Scene_DE::kEraser, A7Scene_DE::kSave, A7Scene_DE::kLoad,
     dv::Vector3(dv::kRealOne, dv::kRealOne, dv::kRealOne), &A7Dialogue::freeDrawIntro, dv::kRealOne},
    A7_FREEDRAW_DRY_ERASE,
    GameBadge::Badge10,
    false,
};

}  // namespace

// One canvas quad serves every instance of this scene.
CanvasQuad A7Scene_DE::s_canvasQuad;

// The texture is set before the board is cleared, so the first strokes use the marker texture of
// kFirstColor with m_brushKind 1.
A7Scene_DE::A7Scene_DE(bool firstVisit) : A7FreeDrawScene(kDryEraseMarker, s_canvasQuad, firstVisit)
{
    SetBackgroundTexture();
    ClearImage();
}

A7Scene_DE::~A7Scene_DE()
{
    // Queued script items are dropped before the pop-up's buttons are released, so none of them
    // runs against a button that no longer exists.
    m_sequencer.Empty();
    HideColorsPopup();
}

// Input

void A7Scene_DE::StylusDown(dv::Vector2 point)
{
    BeginTouch(point, true);
    if (TouchBackButton(point))
        return;
    Touch touch;
    TouchColorsPopup(point, touch);
    // The pop-up steps return false when the touch ends there, so the chain goes on only while
    // they return true.
    if (!TouchOverwritePopup(point, touch))
        return;
    TouchLoadSavePopup(point, touch);
    // After a pop-up has closed, a touch on the marker chooses it again.
    if (!TouchHud(point, touch, true))
        return;
    FinishTouch(point, touch);
}

void A7Scene_DE::TouchColorsPopup(const dv::Vector2& point, Touch& touch)
{
    if (m_colorButtons.empty())
        return;
    // While the pop-up is open it claims every touch, so later steps treat this touch as already
    // handled.
    touch.handled = true;
    for (size_t i = 0; i < m_colorButtons.size(); ++i) {
        if (!m_colorButtons[i]->HitTest(point, true, true))
            continue;
        // The colour applies at once, the pop-up closes and its name follows the click: a choice
        // left waiting behind the click would make the marker current again under a pop-up
        // opened meanwhile, and a save chosen there would save nothing.
        QueueClick(kItemClick);
        SelectColor(int(i));
        return;
    }
    // A touch outside every colour closes the pop-up and makes the marker current again, with the
    // colour unchanged.
    HideColorsPopup();
    m_currentTool = kMarker;
    QueueRefresh();
}

void A7Scene_DE::HudAction(int32_t index, bool firstPress)
{
    if (index != kColorPalette) {
        A7FreeDrawScene::HudAction(index, firstPress);
        return;
    }
    // The button's narration plays only on the first press, but the pop-up opens on every press.
    if (firstPress)
        Script().StreamingSound(m_dialogue.colorPaletteButton, false, kNarration, kPriority,
                                kItemClick);
    ShowColorsPopup();
}

void A7Scene_DE::PressedHint()
{
    BeginHint();
    // The random value is drawn on every hint, even when an open pop-up means it goes unused.
    const int r = std::rand();
    if (!m_colorButtons.empty()) {
        Script()
            .CallWith<&A7Scene_DE::HighlightColors>(this, true)
            .StreamingSound(m_dialogue.colorPalette, false, kClickCategory)
            .CallWith<&A7Scene_DE::HighlightColors>(this, false);
    } else if (!QueuePopupHint()) {
        // With the eraser current, the hint always suggests a new picture. Otherwise r % 4 picks
        // the hint: for example r = 7 gives 3, the introduction.
        const int choice = m_eraser ? 0 : r % kHintChoices;
        if (choice == 0)
            QueueButtonHint(kNewPicture, m_dialogue.hintNewPicture);
        else if (choice == 1)
            QueueButtonHint(kEraser, m_dialogue.hintEraser);
        else if (choice == 2)
            QueueButtonHint(kColorPalette, m_dialogue.hintColorPalette);
        else
            Script().StreamingSound(m_dialogue.freeDrawIntro, true, kClickCategory);
    }
    EndHint();
}

// Brush and colours

void A7Scene_DE::SetBackgroundTexture()
{
    // When the table has no texture for this colour and brush kind, the canvas keeps the texture
    // it had.
    if (const char* brush = A7LevelDataTable::GetBackground(m_colorIndex, m_brushKind))
        m_canvas.SetDrawTexture(brush);
}

void A7Scene_DE::ShowColorsPopup()
{
    // Closing first means opening the pop-up twice never leaves two sets of buttons.
    HideColorsPopup();
    ShowPalette(&A7LevelDataTable::GetCBColorButtonInfo, A7_NUM_COLORS);
    for (size_t i = 0; i < m_colorButtons.size(); ++i)
        m_colorButtons[i]->SetState(int32_t(i) == m_colorIndex ? "Select" : "Active");
}

void A7Scene_DE::HideColorsPopup()
{
    HidePalette();
}

void A7Scene_DE::HighlightColors(bool on)
{
    for (const auto& button : m_colorButtons)
        button->SetState(on ? "Trigger" : "Active");
}

void A7Scene_DE::SelectColor(int index)
{
    // The pop-up closes before the new colour's name and texture are set, and the marker becomes
    // the current tool whatever tool was current before.
    HideColorsPopup();
    m_colorIndex = index;
    PlayColorSound();
    SetBackgroundTexture();
    m_currentTool = kMarker;
    QueueRefresh();
}

void A7Scene_DE::PlayColorSound()
{
    // An index outside the colour table plays no name.
    if (m_colorIndex >= 0 && m_colorIndex < A7_NUM_COLORS)
        Script().StreamingSound(m_dialogue.colorNames[m_colorIndex], false, kNarration);
}

}  // namespace game
