#pragma once

#include "engine/agent/AgentFactory.h"
#include "engine/core/Hash.h"

namespace dvfw {

// The factories of the framework's level agents, each keyed by the hash of its element name.
// A factory takes the context pool from the entry's scene, builds the agent, places it at the
// entry's position (not a sound agent), makes the arena holding the entry's container its parent,
// applies the style and then the element's attributes (which win), and initialises it: an enabled
// volume enters the physics world there. The arena adds the agent to itself. An entry without a
// scene gives no agent.

// "Sound" elements: sound agents.
class SoundAgentFactory : public dv::AgentFactory {
public:
    static constexpr uint32_t kElementTypeId = dv::HashString("Sound");
    dv::Agent* CreateAgent(dv::AgentEntry* entry, const dv::AgentStyle* style, const dv::AttributeList& attributes) override;
    uint32_t GetElementTypeId() const override { return kElementTypeId; }
};

// "SpawnPoint" elements.
class SpawnPointFactory : public dv::AgentFactory {
public:
    static constexpr uint32_t kElementTypeId = dv::HashString("SpawnPoint");
    dv::Agent* CreateAgent(dv::AgentEntry* entry, const dv::AgentStyle* style, const dv::AttributeList& attributes) override;
    uint32_t GetElementTypeId() const override { return kElementTypeId; }
};

// "Volume" elements: volumes of pool id 0 (until their "pool" attribute), owning their hulls.
class VolumeFactory : public dv::AgentFactory {
public:
    static constexpr uint32_t kElementTypeId = dv::HashString("Volume");
    dv::Agent* CreateAgent(dv::AgentEntry* entry, const dv::AgentStyle* style, const dv::AttributeList& attributes) override;
    uint32_t GetElementTypeId() const override { return kElementTypeId; }
};

// "VolumeTrigger" elements, which know the world scene and the arena.
class VolumeTriggerFactory : public dv::AgentFactory {
public:
    static constexpr uint32_t kElementTypeId = dv::HashString("VolumeTrigger");
    dv::Agent* CreateAgent(dv::AgentEntry* entry, const dv::AgentStyle* style, const dv::AttributeList& attributes) override;
    uint32_t GetElementTypeId() const override { return kElementTypeId; }
};

// "Widget" elements: no agent, ever.
class WidgetFactory : public dv::AgentFactory {
public:
    static constexpr uint32_t kElementTypeId = dv::HashString("Widget");
    dv::Agent* CreateAgent(dv::AgentEntry* /*entry*/, const dv::AgentStyle* /*style*/,
                           const dv::AttributeList& /*attributes*/) override
    {
        return nullptr;
    }
    uint32_t GetElementTypeId() const override { return kElementTypeId; }
};

}  // namespace dvfw
