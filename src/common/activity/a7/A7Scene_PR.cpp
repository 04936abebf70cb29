#include "src/common/activity/a7/A7Scene_PR.h"

#include "framework/ui/Button.h"

#include <cstdlib>

namespace game {

namespace {

// The brush kind whose "colours" are the pattern pictures.
constexpr int kPatternKind = 2;

const A7FreeDrawScene::Tool kPrismburst = {
    {GameScene::A7_PR, "A7_PR_Background", &A7LevelDataTable::GetPRHudButtonInfo, A7_PR_NUM_BUTTONS,
     A7Scene_PR::kMarker, A7Scene_PR::kEraser, A7Scene_PR::kSave, A7Scene_PR::kLoad,
     dv::Vector3(dv::Real(), dv::Real(), dv::Real()), &A7Dialogue::freeDrawIntro, dv::kRealOne},
    A7_FREEDRAW_PRISMBURST,
    GameBadge::Badge11,
    true,
};

}  // namespace

CanvasQuad A7Scene_PR::s_canvasQuad;

A7Scene_PR::A7Scene_PR(bool firstVisit) : A7FreeDrawScene(kPrismburst, s_canvasQuad, firstVisit)
{
    SetBackgroundTexture();
    ClearImage();
}

void A7Scene_PR::StylusDown(dv::Vector2 point)
{
    // Only the first waiting click or narration gives way to the touch.
    BeginTouch(point, false);
    if (TouchBackButton(point))
        return;
    // The HUD comes first: the current tool's button is dead whatever pop-up is open.
    Touch touch;
    if (!TouchHud(point, touch, false))
        return;
    if (!TouchOverwritePopup(point, touch))
        return;
    TouchLoadSavePopup(point, touch);
    // The marker chosen as a pop-up made it current again shows "Active" until the refresh.
    const bool chosenIsCurrent = touch.chosen >= 0 && touch.chosen == m_currentTool;
    FinishTouch(point, touch);
    if (chosenIsCurrent)
        GetHudButton(touch.chosen)->SetState("Active");
}

void A7Scene_PR::PressedHint()
{
    IdleHint(false);
}

void A7Scene_PR::SetBackgroundTexture()
{
    if (m_pattern >= 0)
        return;
    m_pattern = std::rand() % A7_NUM_PATTERNS;
    if (const char* pattern = A7LevelDataTable::GetBackground(m_pattern, kPatternKind))
        m_canvas.SetDrawTexture(pattern);
}

}  // namespace game
