/*
 * Keeps one factory per element type id and sends each level element to the factory registered for
 * its type. Register and UnRegister keep the map current, and CreateAgent looks the factory up by
 * the entry's typeId before handing it the whole request. Whatever factories are still in the map
 * when the manager goes are deleted with it.
 */
#include "engine/agent/AgentFactoryManager.h"

#include "engine/core/AutomationPrintf.h"

namespace dv {

AgentFactoryManager::~AgentFactoryManager()
{
    // Deletes each factory registered under an id at that moment; a factory replaced earlier is no
    // longer in the map.
    for (const auto& entry : m_factories)
        delete entry.second;
}

void AgentFactoryManager::Register(AgentFactory* factory)
{
    // A null factory is ignored.
    if (factory != nullptr)
        m_factories[factory->GetElementTypeId()] = factory;
}

void AgentFactoryManager::UnRegister(AgentFactory* factory)
{
    if (factory == nullptr)
        return;
    const auto found = m_factories.find(factory->GetElementTypeId());
    // Another factory under the same id stays registered.
    if (found != m_factories.end() && found->second == factory)
        m_factories.erase(found);
}

Agent* AgentFactoryManager::CreateAgent(AgentEntry* entry, const AgentStyle* style, const AttributeList& attributes)
{
    if (entry == nullptr)
        return nullptr;
    AgentFactory* factory = GetFactory(entry->typeId);
    if (factory == nullptr) {
        // The entry and its attributes are left alone, and the caller gets null.
        AutomationPrintf("No agent factory for element type: %u", entry->typeId);
        return nullptr;
    }
    return factory->CreateAgent(entry, style, attributes);
}

AgentFactory* AgentFactoryManager::GetFactory(uint32_t typeId) const
{
    const auto found = m_factories.find(typeId);
    return found != m_factories.end() ? found->second : nullptr;
}

}  // namespace dv
