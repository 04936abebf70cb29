/*
 * Stores the spawn id from its level key and passes every other key to Entity.
 */
#include "framework/world/SpawnPoint.h"

namespace dvfw {

bool SpawnPoint::HandleAction(uint32_t key, uint32_t value)
{
    if (key == kKeySpawnId) {
        m_spawnId = value;
        return true;
    }
    return dv::Entity::HandleAction(key, value);
}

}  // namespace dvfw
