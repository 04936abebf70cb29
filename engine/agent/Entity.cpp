/*
 * Stores the run attribute on the entity and hands every other key to Agent.
 */
#include "engine/agent/Entity.h"

namespace dv {

bool Entity::HandleAction(uint32_t key, uint32_t value)
{
    if (key == kAttributeRun) {
        m_run = static_cast<int32_t>(value);
        return true;
    }
    return Agent::HandleAction(key, value);
}

}  // namespace dv
