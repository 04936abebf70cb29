/*
 * Shared helpers for the menus: reading a sprite's named point, leaving a menu on Home or B, and
 * ending a scene through the scene manager and transition singletons. PointOf places buttons and
 * icons. BackOnHomeOrB is the first check in a menu's HandleInput. QueueEnding scripts the last
 * clips and then the scene end on a menu's sequencer, so the scene ends only after the queued
 * clips have run.
 */
#include "src/common/menus/MenuScreen.h"

#include "engine/core/Hash.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/graphics/Window.h"
#include "engine/input/Controller.h"
#include "framework/scene/SceneManager.h"
#include "framework/scene/ScreenTransition.h"
#include "framework/scene/SeqScript.h"
#include "framework/ui/Button.h"
#include "framework/ui/Menu.h"
#include "src/common/GameScene.h"
#include "src/common/menus/MenuParts.h"

namespace game {
namespace MenuScreen {

dv::Vector3 PointOf(const dv::TileAnimation& sprite, const char* point, dv::Real depth)
{
    const dv::Vector3 at =
        sprite.GetPoint(dv::HashString(point), -1, dv::AnimFile::kCurrentSequence);
    // Only x and y come from the sprite; z is replaced so each caller picks its own drawing depth.
    return dv::Vector3(at.x, at.y, depth);
}

bool BackOnHomeOrB(dvfw::Menu& menu, uint32_t triggered)
{
    if ((triggered & (dv::kButtonMenu | dv::kButtonB)) == 0)
        return false;
    // When Home and B are both triggered, the Home clip wins; the click is a copy, so it keeps
    // playing while the menu goes back.
    PlayClipCopy((triggered & dv::kButtonMenu) != 0 ? ShellClip::kHome : ShellClip::kBack,
                 MenuSound::kButton);
    menu.Back();
    return true;
}

}  // namespace MenuScreen

namespace MenuScene {

bool IsChanging()
{
    // With no transition object there is nothing to wait for, so this reports false.
    return dvfw::ScreenTransition::sm_pInstance != nullptr &&
           dvfw::ScreenTransition::sm_pInstance->IsFadedOrTransitioning();
}

void End(uint32_t reason)
{
    // With no scene manager there is no scene to end, and the call does nothing.
    if (dvfw::SceneManager::sm_pInstance != nullptr)
        dvfw::SceneManager::sm_pInstance->DoneScene(
            static_cast<dvfw::ExitReason::eExitReason>(reason));
}

void QueueEnding(dvfw::Sequencer& sequencer, dvfw::Button* back, const std::string& selectClick,
                 const std::string* narration, uint32_t narrationCategory, bool copyNarration)
{
    dvfw::SeqScript script(sequencer);
    if (back != nullptr) {
        // A copy: the back click does not hold the scene.
        script.StreamingSound(ShellClip::kBack, true, MenuSound::kButton);
        back->SetState("Trigger");
    } else {
        script.StreamingSound(selectClick, false, MenuSound::kEffect);
    }
    if (narration != nullptr && IsClip(*narration))
        script.StreamingSound(*narration, copyNarration, narrationCategory);
    script.EndScene(dvfw::ExitReason::eFinished, kSceneEndId);
}

}  // namespace MenuScene
}  // namespace game
