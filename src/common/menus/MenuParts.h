#pragma once

#include "engine/input/Controller.h"
#include "src/common/MenuButton.h"
#include "src/common/PlayClipCopy.h"
#include "src/common/ShellClips.h"

#include <cstdint>
#include <string>

namespace game {

// Sound categories the menus play in.
namespace MenuSound {
constexpr uint32_t kNarration = 1;  // ducks the music
constexpr uint32_t kClick = 7;
constexpr uint32_t kButton = 8;
constexpr uint32_t kEffect = 10;  // the select click
}  // namespace MenuSound

// Controller bits that only click before the base menu navigates.
constexpr uint32_t kPadAndShoulders = dv::kButtonUp | dv::kButtonDown | dv::kButtonLeft | dv::kButtonRight |
                                      dv::kButtonLeftShoulder | dv::kButtonRightShoulder;

// The clip id that stands for no clip in the menus' records.
inline bool IsClip(const std::string& clip) { return clip != "NONE"; }

// Reads a bool setting; false while there are no settings.
bool SettingOn(const char* name);

}  // namespace game
