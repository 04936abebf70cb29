#pragma once

#include <cstdint>

namespace dvfw {

// The sound types of a sound's type field, which the rules' type filters compare.
namespace FrameworkSoundType {
enum eFrameworkSoundType : uint32_t {
    Default = 0,
    BackgroundMusic = 1,
    Death = 2,
    VoiceOver = 3,
    Action = 4,
    Interaction = 5,
    Jump = 6,
    Damage = 7,
    HUD = 8,
    Menu = 9,
    Ambient = 10,
    Last = 10,  // the last type, Ambient itself
};
}  // namespace FrameworkSoundType

}  // namespace dvfw
