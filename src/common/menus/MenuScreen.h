#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"
#include "engine/graphics/Screen.h"

#include <cstdint>

namespace dv {
class TileAnimation;
class Window;
}  // namespace dv

namespace game {

// What the game's menus read of the controller, the touch panel and their art.
namespace MenuScreen {

// Player 0's buttons triggered this frame (dv::kButton... bits); 0 without input.
uint32_t TriggeredButtons();
// The first touch record of the window's screen, or null when there is none.
const dv::Screen::MultiTouchState* FirstTouch(const dv::Window& window);
// Where the named point of the sprite's current frame lies, at the depth given.
dv::Vector3 PointOf(const dv::TileAnimation& sprite, const char* point, dv::Real depth);

}  // namespace MenuScreen

// Sounds of the menus' buttons, named directly rather than through a record.
namespace MenuClick {
constexpr const char* kBack = "L_Vorn_BackSfx_6";
constexpr const char* kHome = "h_Vorn_HomeSfx_6";
constexpr const char* kDefault = "L_Vorn_DefaultClickSfx_6";
constexpr const char* kHint = "h_Vorn_HintButtonSfx_6";
}  // namespace MenuClick

}  // namespace game
