/*
 * Keeps a state's transition ids in a vector searched linearly, with each id at most once.
 */
#include "engine/agent/StateBase.h"

#include <algorithm>

namespace dv {

void StateBase::AddTransition(uint32_t id)
{
    if (!IsValidTransition(id))
        m_transitions.push_back(id);
}

void StateBase::RemoveTransition(uint32_t id)
{
    // Only the first match is erased; AddTransition keeps ids unique, so it is the only one.
    const auto found = std::find(m_transitions.begin(), m_transitions.end(), id);
    if (found != m_transitions.end())
        m_transitions.erase(found);
}

bool StateBase::IsValidTransition(uint32_t id) const
{
    return std::find(m_transitions.begin(), m_transitions.end(), id) != m_transitions.end();
}

}  // namespace dv
