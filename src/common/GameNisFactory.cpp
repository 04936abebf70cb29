#include "src/common/GameNisFactory.h"

namespace game {

// Replaced by the cut-scene classes' factory when they land.
dv::Scene* CreateNisScene(uint32_t /*sceneId*/, int32_t /*wing*/) { return nullptr; }

}  // namespace game
