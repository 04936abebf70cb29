#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>

namespace dv {
class AnimationEngine;
class TileAnimData;
class TileAnimation;
}  // namespace dv

namespace dvfw {
class Button;
class Menu;
}  // namespace dvfw

namespace game {

// A button standing at a named point of a background, on animation data only it uses. Menus,
// prompts, windows and activities hold theirs in one array indexed by an enum; it deletes the
// button, which takes its sprite out of the engine, then the data, so it must go before the
// engine does.
struct MenuButton {
    dvfw::Button* button = nullptr;
    dv::TileAnimData* data = nullptr;

    MenuButton() = default;
    ~MenuButton();
    MenuButton(const MenuButton&) = delete;
    MenuButton& operator=(const MenuButton&) = delete;

    // Loads the data and places the button's "Origin" at the background's point of that name in
    // its current frame (at the origin without a background), at the depth, in the engine, with
    // its id; an enabled button shows "Active", a disabled one "Inactive".
    void Create(dv::AnimationEngine& engine, const dv::TileAnimation* background,
                const char* animName, const char* point, dv::Real depth, uint32_t id, bool enabled);
    // The same on a menu's background and engine.
    void Create(dvfw::Menu& menu, const char* animName, const char* point, dv::Real depth,
                uint32_t id, bool enabled);
};

// Registers a menu's button with its pad neighbours; the shoulders follow left and right.
void LinkButton(dvfw::Menu& menu, dvfw::Button* button, dvfw::Button* up, dvfw::Button* down,
                dvfw::Button* left, dvfw::Button* right);

}  // namespace game
