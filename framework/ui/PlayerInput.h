#pragma once

#include "engine/graphics/Screen.h"

#include <cstdint>

namespace dv {
class Window;
}

namespace dvfw {

// What menus, prompts and scenes read of player 1 this frame.

// The buttons triggered this frame (dv::kButton... bits); 0 without input.
uint32_t TriggeredButtons();
// The first touch record of the screen (or of the window's screen), the only one the game reads;
// null without a screen or a record.
const dv::Screen::MultiTouchState* FirstTouch(const dv::Screen* screen);
const dv::Screen::MultiTouchState* FirstTouch(const dv::Window& window);

}  // namespace dvfw
