#pragma once

#include "engine/agent/AgentFactory.h"
#include "engine/core/Hash.h"

namespace dv {

// Builds the reference points of level data.
class RefPointFactory : public AgentFactory {
public:
    static constexpr uint32_t kElementTypeId = HashString("RefPoint");

    // Null when the entry's scene gives no context pool.
    Agent* CreateAgent(AgentEntry* entry, const AgentStyle* style, const AttributeList& attributes) override;
    uint32_t GetElementTypeId() const override { return kElementTypeId; }
};

}  // namespace dv
