#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"
#include "engine/graphics/Screen.h"

#include <cstdint>
#include <string>

namespace dv {
class TileAnimation;
class Window;
}  // namespace dv

namespace dvfw {
class Button;
class Menu;
class Sequencer;
}  // namespace dvfw

namespace game {

// What the game's menus read of the controller, the touch panel and their art.
namespace MenuScreen {

// Where the named point of the sprite's current frame lies, at the depth given.
dv::Vector3 PointOf(const dv::TileAnimation& sprite, const char* point, dv::Real depth);

// Home or B among the triggered buttons: plays that button's click and calls the menu's Back;
// true when it did.
bool BackOnHomeOrB(dvfw::Menu& menu, uint32_t triggered);

}  // namespace MenuScreen

// How the menus end their scene.
namespace MenuScene {

// True while the screen fades or a transition plays; a menu's Back waits for neither.
bool IsChanging();
// Ends the current scene with the reason.
void End(uint32_t reason);
// The end of an activation: the back click and the back button's "Trigger" when back is given,
// else the select click (waited for); then the narration, when given and not "NONE", waited for
// or played as a copy that goes on while the scene fades; then the end of the scene with reason 2.
void QueueEnding(dvfw::Sequencer& sequencer, dvfw::Button* back, const std::string& selectClick,
                 const std::string* narration, uint32_t narrationCategory,
                 bool copyNarration = false);

}  // namespace MenuScene

}  // namespace game
