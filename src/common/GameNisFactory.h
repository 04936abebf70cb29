#pragma once

#include <cstdint>

namespace dv {
class Scene;
}

namespace game {

// Builds the cut-scene of a scene id for the current wing, with its skippable flag and first
// hold set; null for an id that is no cut-scene.
dv::Scene* CreateNisScene(uint32_t sceneId, int32_t wing);
// Whether CreateNisScene builds a scene for the id.
bool BuildsNisScene(uint32_t sceneId);

}  // namespace game
