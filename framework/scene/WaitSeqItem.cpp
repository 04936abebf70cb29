/*
 * Counts frame steps up to the wait's duration, then reports done.
 */
#include "framework/scene/WaitSeqItem.h"

namespace dvfw {

bool WaitSeqItem::Update(uint32_t ms)
{
    m_elapsed += ms;
    return m_elapsed < m_duration;
}

}  // namespace dvfw
