#pragma once

#include "engine/agent/AgentStyle.h"
#include "engine/agent/AttributeList.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace dv {

class Agent;
class AgentContainer;
class Scene;

// One level element as a factory receives it.
struct AgentEntry {
    uint32_t        typeId;          // the key of the factory map
    uint32_t        styleId;         // resolved to a style by the caller
    uint32_t        attributeCount;  // the element's attribute pairs
    Vector3         position;        // whole units from the level; z is 0
    Scene*          pScene;          // the scene loading the level
    AgentContainer* pContainer;      // the container that will hold the agent
};

// Builds one kind of agent from level elements of its type id.
class AgentFactory {
public:
    // The factory manager deletes the factories it holds through this interface.
    virtual ~AgentFactory() = default;

    // A new, initialised agent not yet in any container, or null.
    virtual Agent* CreateAgent(AgentEntry* entry, const AgentStyle* style, const AttributeList& attributes) = 0;
    virtual uint32_t GetElementTypeId() const = 0;
};

}  // namespace dv
