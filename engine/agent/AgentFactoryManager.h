#pragma once

#include "engine/agent/AgentFactory.h"
#include "engine/core/NoCopy.h"

#include <cstdint>
#include <map>

namespace dv {

// The factories of a scene's level elements by element type id. It owns the factories
// registered with it and deletes them with itself.
class AgentFactoryManager : public NoCopy {
public:
    AgentFactoryManager() = default;
    ~AgentFactoryManager() override;

    // Factories
    // A factory registered earlier under the same id is replaced and handed back to its
    // registrar, not deleted.
    virtual void Register(AgentFactory* factory);
    // Forgets the factory without deleting it; nothing when it is not the one registered.
    virtual void UnRegister(AgentFactory* factory);

    // Agents: null, with a debug line, for an element type nobody registered.
    virtual Agent* CreateAgent(AgentEntry* entry, const AgentStyle* style, const AttributeList& attributes);

    AgentFactory* GetFactory(uint32_t typeId) const;

private:
    std::map<uint32_t, AgentFactory*> m_factories;
};

}  // namespace dv
