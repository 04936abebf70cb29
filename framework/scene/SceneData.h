#pragma once

#include <cstddef>
#include <cstdint>

namespace dvfw {

// The reason a scene ends with. 0 to 6 select the scene table row's next entry of that index;
// 7 ends the scene at once, without a change.
namespace ExitReason {
enum eExitReason : uint32_t {
    eExit = 0,         // the game's menus going back, leaving through the exit prompt
    eQuit = 1,         // the settings scene, the application's exit
    eFinished = 2,     // a menu's activation, a cut-scene's end, some answer right
    eNoneRight = 3,    // an activity left without any right answer
    eOther = 4,
    eBack = 5,         // a framework menu's Back
    ePlayAgain = 6,
    eImmediate = 7,
};
constexpr uint32_t kNextCount = 7;  // the reasons that have a next entry
}  // namespace ExitReason

// One scene table row: the scene and where each exit reason leads. Game tables are arrays of it.
struct SceneData {
    uint32_t id;                            // 0 is never a scene
    char     name[32];                      // zero-terminated
    uint32_t next[ExitReason::kNextCount];  // next scene id for reasons 0 to 6; 0 = no entry
    uint32_t defaultNext;                   // used when the reason's entry is 0; 0 = none
};
static_assert(sizeof(SceneData) == 68, "a scene table row is 17 words");
static_assert(offsetof(SceneData, next) == 36 && offsetof(SceneData, defaultNext) == 64, "row layout");

}  // namespace dvfw
