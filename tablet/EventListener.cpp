/*
 * Decides which event types a listener accepts, from the types given at construction.
 */
#include "tablet/EventListener.h"

namespace Tovarin {
namespace Kessa {

IEventListener::IEventListener(const tEventType* pTypes, uint32_t count)
{
    // A null pointer leaves the list empty whatever count is, so nothing matches.
    if (pTypes != nullptr)
        m_types.assign(pTypes, pTypes + count);
}

bool IEventListener::ListensTo(tEventType type) const
{
    for (tEventType wanted : m_types) {
        if (wanted == type)
            return true;
        // A group value has zero low bits, so 0x00010000 matches 0x00010005, which masks to
        // 0x00010000.
        const bool isGroup = (wanted & ~kEventGroupMask) == 0;
        if (isGroup && (type & kEventGroupMask) == wanted)
            return true;
    }
    return false;
}

}  // namespace Kessa
}  // namespace Tovarin
