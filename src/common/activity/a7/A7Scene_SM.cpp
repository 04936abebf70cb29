#include "src/common/activity/a7/A7Scene_SM.h"

#include "engine/core/Hash.h"
#include "engine/core/Settings.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/ui/Button.h"
#include "src/common/GameSoundManager.h"

#include <cstdlib>

namespace game {

namespace {

constexpr uint32_t kNarration = GameSoundManager::kNarration;
constexpr uint32_t kPriority = dvfw::SeqScript::kSoundPriority;
constexpr uint32_t kOrigin = dv::HashString("Origin");
// Each pattern's sequence holds at least three frames; a stamp shows one of them.
constexpr int kStampFrames = 3;
constexpr int kPatternClips = 4;
const dv::Real kStampDepth(2);

const A7FreeDrawScene::Tool kStampMarker = {
    {GameScene::A7_SM, "A7_SM_Background", &A7LevelDataTable::GetSMHudButtonInfo, A7_SM_NUM_BUTTONS,
     A7Scene_SM::kMarker, A7Scene_SM::kEraser, A7Scene_SM::kSave, A7Scene_SM::kLoad,
     dv::Vector3(dv::kRealOne, dv::kRealOne, dv::kRealOne), &A7Dialogue::freeDrawIntro, dv::kRealOne},
    A7_FREEDRAW_STAMP_MARKER,
    -1,
    false,
};

dv::Real EraserWidth()
{
    const dv::Settings* settings = dv::Settings::s_pSettings;
    return dv::Real(int32_t(settings != nullptr ? settings->GetU32Value("Coloring Book Pen Thickness")
                                                : A7Scene_SM::kDefaultEraserWidth));
}

}  // namespace

CanvasQuad A7Scene_SM::s_canvasQuad;

A7Scene_SM::A7Scene_SM(bool firstVisit) : A7FreeDrawScene(kStampMarker, s_canvasQuad, firstVisit)
{
    // One stamp animation serves every stamp, so that a stroke allocates nothing.
    m_stamp = NewSprite("A7_SM_StampPatterns");
    ClearImage();
}

// Input

void A7Scene_SM::StylusDown(dv::Vector2 point)
{
    BeginTouch(point, true);
    if (TouchBackButton(point))
        return;
    Touch touch;
    TouchPatternPopup(point, touch);
    if (!TouchOverwritePopup(point, touch))
        return;
    // A touch that finds the load/save pop-up open does nothing else.
    if (IsLoadSavePopupOpen()) {
        TouchLoadSavePopup(point, touch);
        return;
    }
    if (!TouchHud(point, touch, false))
        return;
    FinishTouch(point, touch);
}

void A7Scene_SM::TouchPatternPopup(const dv::Vector2& point, Touch& touch)
{
    if (m_colorButtons.empty())
        return;
    for (size_t i = 0; i < m_colorButtons.size(); ++i) {
        if (!m_colorButtons[i]->HitTest(point, true, true))
            continue;
        QueueClick(kItemClick);
        QueueRefresh();
        // The pop-up closes and the pattern changes at once; its clip follows the click.
        SelectColor(int(i));
        m_currentTool = kMarker;
        touch.handled = true;
        return;
    }
    // A touch beside the pop-up closes it and goes on: on the board it stamps.
    HideColorsPopup();
    m_currentTool = kMarker;
    QueueRefresh();
}

void A7Scene_SM::HudAction(int32_t index, bool firstPress)
{
    if (index != kPatternPalette) {
        A7FreeDrawScene::HudAction(index, firstPress);
        return;
    }
    if (firstPress)
        Script().StreamingSound(m_dialogue.patternPalette, false, kNarration, kPriority,
                                kItemClick);
    ShowColorsPopup();
}

void A7Scene_SM::PressedHint()
{
    IdleHint(true);
}

// Stamps

void A7Scene_SM::DrawStamp(const dv::Vector2& point)
{
    const int r = std::rand();
    const char* sequence = A7LevelDataTable::GetStampMarkerFrames(m_pattern);
    m_stamp->Hold(dv::HashString(sequence), r % kStampFrames, false, false);
    m_stamp->SetAnchor(kOrigin);
    m_canvas.DrawAnimation(dv::Vector3(point, kStampDepth), m_stamp.get(), dv::kRealOne);
}

void A7Scene_SM::StartStroke(const dv::Vector2& point)
{
    A7FreeDrawScene::StartStroke(point);
    if (m_eraser)
        return;
    m_canvas.BeginPaint();
    DrawStamp(point);
    m_canvas.EndPaint();
}

bool A7Scene_SM::StrokeMoved(dv::Vector2 from, dv::Vector2 to, dv::Real /*pressure*/)
{
    // Measured from the last stamp: the last point stays until the next stamp.
    if (!m_eraser && from.separation(to) <= dv::Real(kStampSpacing))
        return false;
    m_canvas.BeginPaint();
    if (m_eraser)
        m_canvas.DrawLine(dv::Vector3(from, dv::Real()), dv::Vector3(to, dv::Real()), EraserWidth(),
                          m_layout.blankColour, dv::kRealOne, false);
    else
        DrawStamp(to);
    m_canvas.EndPaint();
    return true;
}

// Pattern pop-up

void A7Scene_SM::ShowColorsPopup()
{
    // No pattern is marked: the pop-up shows the three alike.
    ShowPalette(&A7LevelDataTable::GetStampMarkerButtonInfo, A7_NUM_STAMP_MARKERS);
}

void A7Scene_SM::HideColorsPopup()
{
    HidePalette();
}

void A7Scene_SM::SelectColor(int index)
{
    HideColorsPopup();
    m_pattern = index;
    PlayColorSound();
}

void A7Scene_SM::PlayColorSound()
{
    Script().StreamingSound(m_dialogue.patternChosen[std::rand() % kPatternClips], false,
                            kNarration);
}

}  // namespace game
