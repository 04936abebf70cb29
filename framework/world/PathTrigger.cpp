/*
 * Claims the path-id key itself and passes every other key to Volume.
 */
#include "framework/world/PathTrigger.h"

namespace dvfw {

bool PathTrigger::HandleAction(uint32_t key, uint32_t value)
{
    if (key == kKeyPathId) {
        m_pathId = value;
        return true;
    }
    return Volume::HandleAction(key, value);
}

}  // namespace dvfw
