#include "engine/agent/AgentContainer.h"

#include "engine/agent/Entity.h"
#include "engine/graphics/Animation.h"

#include <algorithm>

namespace dv {

namespace {

void EraseAll(std::vector<Agent*>& agents, Agent* agent)
{
    agents.erase(std::remove(agents.begin(), agents.end(), agent), agents.end());
}

Agent* TakeFirst(std::vector<Agent*>& agents)
{
    Agent* first = agents.front();
    agents.erase(agents.begin());
    return first;
}

}  // namespace

AgentContainer::AgentContainer(Agent* owner, uint32_t capacity) : m_pOwner(owner)
{
    // Reserved up front so that a scene's first agents cause no reallocation.
    m_agents.reserve(capacity);
    m_addQueue.reserve(capacity);
    m_destroyQueue.reserve(capacity);
    m_removeQueue.reserve(capacity);
}

AgentContainer::~AgentContainer() = default;

void AgentContainer::Update(uint32_t ms)
{
    if (!m_paused) {
        m_updating = true;
        // By index, the end read again at every step.
        for (size_t i = 0; i < m_agents.size(); ++i) {
            Agent* agent = m_agents[i];
            if (agent->IsEnabled())
                agent->Update(ms);
        }
        m_updating = false;
    }
    ProcessQueues();
}

void AgentContainer::AddAgent(Agent* agent)
{
    if (agent == nullptr)
        return;
    if (m_updating)
        m_addQueue.push_back(agent);
    else
        DoAddAgent(agent);
}

void AgentContainer::RemoveAgent(Agent* agent)
{
    if (agent == nullptr)
        return;
    if (m_updating)
        m_removeQueue.push_back(agent);
    else
        DoRemoveAgent(agent);
}

void AgentContainer::DestroyAgent(Agent* agent)
{
    if (agent == nullptr)
        return;
    if (!m_updating) {
        DoDestroyAgent(agent);
        return;
    }
    // Queued once: a second entry would delete the agent twice.
    if (std::find(m_destroyQueue.begin(), m_destroyQueue.end(), agent) == m_destroyQueue.end())
        m_destroyQueue.push_back(agent);
}

void AgentContainer::ProcessQueues()
{
    // One request at a time from the front: what a request sets off (a Deinit that destroys
    // another agent at once) may change the queues.
    while (!m_removeQueue.empty())
        DoRemoveAgent(TakeFirst(m_removeQueue));
    while (!m_destroyQueue.empty())
        DoDestroyAgent(TakeFirst(m_destroyQueue));
    while (!m_addQueue.empty())
        DoAddAgent(TakeFirst(m_addQueue));
}

void AgentContainer::DestroyAllAgents()
{
    ProcessQueues();
    // Taken from the front one at a time, as a deleted agent may destroy or add others.
    while (!m_agents.empty()) {
        Agent* agent = TakeFirst(m_agents);
        Detach(agent);
        ForgetQueued(agent);
        delete agent;
    }
}

void AgentContainer::DeinitAllAgents()
{
    ProcessQueues();
    for (size_t i = 0; i < m_agents.size(); ++i)
        m_agents[i]->Deinit();
}

void AgentContainer::RemoveAllAgents()
{
    m_agents.clear();
    m_addQueue.clear();
    m_destroyQueue.clear();
    m_removeQueue.clear();
}

Agent* AgentContainer::GetAgentById(uint32_t index) const
{
    // Level data names agents by index: one past the list finds nothing.
    return index < m_agents.size() ? m_agents[index] : nullptr;
}

Agent* AgentContainer::GetAgentByName(uint32_t name) const
{
    return GetAgentByName(m_agents, name);
}

Agent* AgentContainer::GetAgentByName(const std::vector<Agent*>& agents, uint32_t name) const
{
    for (Agent* agent : agents) {
        if (agent->GetName() == name)
            return agent;
    }
    return nullptr;
}

bool AgentContainer::ContainsAgent(Agent* agent) const
{
    return std::find(m_agents.begin(), m_agents.end(), agent) != m_agents.end();
}

Entity* AgentContainer::FindEntityAtPoint(const Vector2& point) const
{
    for (Agent* agent : m_agents) {
        if (agent == nullptr || !agent->IsA(Entity::typeInfo) || !agent->IsEnabled())
            continue;
        Entity* entity = static_cast<Entity*>(agent);
        const Animation* animation = entity->GetAnimation();
        if (animation != nullptr && animation->HitTest(point))
            return entity;
    }
    return nullptr;
}

void AgentContainer::DoAddAgent(Agent* agent)
{
    if (ContainsAgent(agent))
        return;
    m_agents.push_back(agent);
    agent->SetParent(m_pOwner);
    agent->AddListener(this);
}

void AgentContainer::DoRemoveAgent(Agent* agent)
{
    const auto found = std::find(m_agents.begin(), m_agents.end(), agent);
    if (found == m_agents.end())
        return;
    m_agents.erase(found);
    Detach(agent);
}

void AgentContainer::DoDestroyAgent(Agent* agent)
{
    DoRemoveAgent(agent);
    // A queued addition would hold, and a queued removal or destruction reach, freed memory.
    ForgetQueued(agent);
    agent->Deinit();
    delete agent;
}

void AgentContainer::Detach(Agent* agent)
{
    agent->SetParent(nullptr);
    agent->RemoveListener(this);
}

void AgentContainer::ForgetQueued(Agent* agent)
{
    EraseAll(m_addQueue, agent);
    EraseAll(m_removeQueue, agent);
    EraseAll(m_destroyQueue, agent);
}

}  // namespace dv
