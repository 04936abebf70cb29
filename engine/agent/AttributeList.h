#pragma once

#include <cstdint>

namespace dv {

class Agent;

// One level attribute: the name hash of its key and its 32-bit value.
struct KeyValuePair {
    uint32_t key;
    uint32_t value;
};

// A view of a run of attribute pairs held by someone else (a level's pair array, a static table).
struct AttributeList {
    AttributeList() = default;
    AttributeList(const KeyValuePair* pairs, uint32_t count) : m_pPairs(pairs), m_count(count) {}

    // Hands every pair in order to the agent's HandleAction; what it handles is its own business.
    void Apply(Agent* agent) const;
    // The first pair with the key, or null.
    const KeyValuePair* FindAttribute(uint32_t key) const;

    // Public fields: level readers fill them directly.
    const KeyValuePair* m_pPairs = nullptr;
    uint32_t            m_count = 0;
};

}  // namespace dv
