#pragma once

#include <cstdint>

namespace dv {
class Scene;
}

namespace game {

// Builds the cut-scene of a scene id (9, 10, 25 to 37, 40 to 43, 46, 47) for the current wing,
// with its skippable flag and first hold set; null for any other id.
dv::Scene* CreateNisScene(uint32_t sceneId, int32_t wing);

}  // namespace game
