#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/input/Controller.h"

#include <cstdint>
#include <string>

namespace dv {
class TileAnimData;
}

namespace dvfw {
class Button;
class Menu;
class Sequencer;
}  // namespace dvfw

namespace game {

// Sound categories the menus play in.
namespace MenuSound {
constexpr uint32_t kNarration = 1;  // ducks the music
constexpr uint32_t kClick = 7;
constexpr uint32_t kButton = 8;
constexpr uint32_t kEffect = 10;  // the select click
constexpr uint32_t kPriority = 100;
}  // namespace MenuSound

// Controller bits that only click before the base menu navigates.
constexpr uint32_t kPadAndShoulders = dv::kButtonUp | dv::kButtonDown | dv::kButtonLeft | dv::kButtonRight |
                                      dv::kButtonLeftShoulder | dv::kButtonRightShoulder;

// The clip id that stands for no clip in the menus' records.
inline bool IsClip(const std::string& clip) { return clip != "NONE"; }

// A menu's button with the animation data only it uses. The menu owns both and deletes the
// button before its data.
// Deleted with its owner, before the menu's own parts: the button takes its animation out of the
// menu's engine as it goes.
struct MenuButton {
    dvfw::Button*     button = nullptr;
    dv::TileAnimData* data = nullptr;

    MenuButton() = default;
    ~MenuButton();
    MenuButton(const MenuButton&) = delete;
    MenuButton& operator=(const MenuButton&) = delete;

    // Loads the data and places the button's "Origin" at the background's point of that name in
    // the current frame, at the depth, with its id; an enabled button shows "Active", a disabled
    // one "Inactive".
    void Create(dvfw::Menu& menu, const char* animName, const char* point, dv::Real depth, uint32_t id,
                bool enabled);
};

// A button press's sound: a copy that its category owns, so nothing waits for it.
void PlayCopy(const std::string& clip, uint32_t category);

// Queues a clip at the menus' priority, waited for or played as a copy; "NONE" queues nothing.
void QueueClip(dvfw::Sequencer& sequencer, const std::string& clip, uint32_t category, bool wait, uint32_t id = 0);

// Reads a bool setting; false while there are no settings.
bool SettingOn(const char* name);

}  // namespace game
