/*
 * The glow-marker scene: the shared free-draw scene with the Lumacove tool, whose touches pass the
 * back button, overwrite pop-up, load/save pop-up and HUD before reaching the base stroke
 * handling. Its brush always uses the one glow texture, and its hint is the base scene's idle
 * hint.
 */
#include "src/common/activity/a7/A7Scene_LC.h"

namespace game {

namespace {

const A7FreeDrawScene::Tool kLumacove = {
    {GameScene::A7_LC, "A7_LC_Background", &A7LevelDataTable::GetLCHudButtonInfo, A7_LC_NUM_BUTTONS,
     A7Scene_LC::kMarker, A7Scene_LC::kEraser, A7Scene_LC::kSave, A7Scene_LC::kLoad,
     dv::Vector3(dv::Real(), dv::kRealOne, dv::Real()), &A7Dialogue::freeDrawIntro, dv::kRealOne},
    A7_FREEDRAW_LUMACOVE,
    GameBadge::Badge9,
    false,
};

}  // namespace

CanvasQuad A7Scene_LC::s_canvasQuad;

A7Scene_LC::A7Scene_LC(bool firstVisit) : A7FreeDrawScene(kLumacove, s_canvasQuad, firstVisit)
{
    SetBackgroundTexture();
    ClearImage();
}

void A7Scene_LC::StylusDown(dv::Vector2 point)
{
    BeginTouch(point, true);
    if (TouchBackButton(point))
        return;
    Touch touch;
    // Returns false when the overwrite pop-up ends the touch.
    if (!TouchOverwritePopup(point, touch))
        return;
    TouchLoadSavePopup(point, touch);
    // No exception for the glow marker: after a pop-up made it current, its button is dead.
    if (!TouchHud(point, touch, false))
        return;
    FinishTouch(point, touch);
}

void A7Scene_LC::PressedHint()
{
    IdleHint(true);
}

void A7Scene_LC::SetBackgroundTexture()
{
    // The texture does not depend on any colour, so setting it again changes nothing.
    m_canvas.SetDrawTexture("A7_LC_Glow");
}

}  // namespace game
