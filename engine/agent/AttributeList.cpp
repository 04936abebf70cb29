/*
 * Applies a borrowed run of key-value pairs to an agent in order, so a later pair for a key
 * overrides an earlier one, and finds the first pair with a key.
 */
#include "engine/agent/AttributeList.h"

#include "engine/agent/Agent.h"

namespace dv {

void AttributeList::Apply(Agent* agent) const
{
    if (agent == nullptr || m_pPairs == nullptr)
        return;
    // A count of zero hands nothing over.
    for (uint32_t i = 0; i < m_count; ++i)
        agent->HandleAction(m_pPairs[i].key, m_pPairs[i].value);
}

const KeyValuePair* AttributeList::FindAttribute(uint32_t key) const
{
    if (m_pPairs == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < m_count; ++i) {
        if (m_pPairs[i].key == key)
            return &m_pPairs[i];
    }
    return nullptr;
}

}  // namespace dv
