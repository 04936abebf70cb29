#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"
#include "engine/graphics/Screen.h"

#include <cstdint>
#include <string>

namespace dv {
class TileAnimData;
class TileAnimation;
class Window;
}  // namespace dv

namespace dvfw {
class Button;
class Menu;
}  // namespace dvfw

namespace game {

// What the game's menus share: controller bits, the first touch, clicks played as copies and
// buttons placed at the background's points.
namespace MenuTools {

// Controller bits, as triggered in a frame.
constexpr uint32_t kPadUp = 0x1;
constexpr uint32_t kPadDown = 0x2;
constexpr uint32_t kPadRight = 0x4;
constexpr uint32_t kPadLeft = 0x8;
constexpr uint32_t kPad = kPadUp | kPadDown | kPadRight | kPadLeft;
constexpr uint32_t kA = 0x10;
constexpr uint32_t kB = 0x20;
constexpr uint32_t kShoulders = 0x40 | 0x80;
constexpr uint32_t kHome = 0x100;
constexpr uint32_t kHint = 0x200;

// Clips and sounds the menus name directly.
constexpr const char* kNone = "NONE";  // no clip
constexpr const char* kBackSfx = "L_Vorn_BackSfx_6";
constexpr const char* kHomeSfx = "h_Vorn_HomeSfx_6";
constexpr const char* kDefaultClickSfx = "L_Vorn_DefaultClickSfx_6";
constexpr const char* kHintSfx = "h_Vorn_HintButtonSfx_6";

// Sound categories of the game sound manager.
constexpr uint32_t kNarration = 1;
constexpr uint32_t kClicks = 7;
constexpr uint32_t kMenuSounds = 8;
constexpr uint32_t kEffects = 10;
constexpr uint32_t kPriority = 100;

// Buttons of player 0 triggered this frame; 0 without input.
uint32_t TriggeredButtons();
// The first touch record of the window's screen, or null when there is none.
const dv::Screen::MultiTouchState* FirstTouch(const dv::Window& window);
// Plays a copy of the named clip in the category; the copy plays on after this returns.
void PlayCopy(const std::string& name, uint32_t category);
inline bool IsClip(const std::string& name) { return name != kNone; }

// Where the named point of a sprite's current frame lies, at the given depth.
dv::Vector3 PointOf(const dv::TileAnimation& sprite, const char* point, dv::Real depth);

// A menu's button and the animation data it alone uses, deleted button first.
struct OwnedButton {
    // Loads the data and creates the button in the menu's engine at the background's point.
    void Create(dvfw::Menu& menu, const char* data, const char* point, dv::Real depth, uint32_t id);
    void Destroy();

    dvfw::Button*     button = nullptr;
    dv::TileAnimData* data = nullptr;
};

// A sprite of the menu's own (not a button) on data it owns, anchored at "Origin" and placed at
// the point, in the menu's engine; deleted before its data.
struct OwnedSprite {
    void Create(dvfw::Menu& menu, dv::TileAnimData* ownedData, const dv::Vector3& position, bool anchored);
    void Destroy(dvfw::Menu& menu);

    dv::TileAnimation* sprite = nullptr;
    dv::TileAnimData*  data = nullptr;
};

}  // namespace MenuTools
}  // namespace game
