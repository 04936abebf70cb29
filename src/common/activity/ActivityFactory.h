#pragma once

#include <cstdint>

namespace dv {
class Scene;
}

namespace game {

// What the scene manager gives an activity: whether its id was not built before in this run of
// the program, whether the story is being played, and the current wing (0 Blue to 4 Yellow, 5 the
// mystery and gallery).
struct ActivityArgs {
    bool    firstVisit;
    bool    storyMode;
    int32_t wing;
};

// Builds the activity of a scene id (12 to 24), or null for any other id.
dv::Scene* CreateActivity(uint32_t sceneId, const ActivityArgs& args);
// Whether CreateActivity builds a scene for the id.
bool BuildsActivity(uint32_t sceneId);

}  // namespace game
