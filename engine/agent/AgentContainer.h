#pragma once

#include "engine/agent/Agent.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"

#include <cstdint>
#include <vector>

namespace dv {

class Entity;

// A list of agents updated once a frame in list order. Additions, removals and destructions asked
// for while it walks the list wait in queues until the walk ends (removals, then destructions,
// then additions), so the list never changes under the loop. It holds agents without owning them,
// except that destroying an agent deletes it. A held agent's parent is the container's owner, and
// the container is one of the agent's listeners.
class AgentContainer : public EventListener<Agent> {
public:
    explicit AgentContainer(Agent* owner, uint32_t capacity = 10);
    // Leaves the agents alone.
    virtual ~AgentContainer();

    // Events
    void OnEventOccurred(Agent* /*source*/, const EventData* /*data*/) override {}
    virtual void OnChildDestroyed(Agent* /*child*/) {}

    // Frame
    virtual void Pause() { m_paused = true; }
    virtual void Resume() { m_paused = false; }
    // Updates the enabled agents unless paused, then applies the queues (also while paused).
    virtual void Update(uint32_t ms);
    bool IsPaused() const { return m_paused; }
    bool IsUpdating() const { return m_updating; }

    // Requests: queued while updating, applied at once otherwise.
    void AddAgent(Agent* agent);
    void RemoveAgent(Agent* agent);
    void DestroyAgent(Agent* agent);
    void ProcessQueues();

    // Whole list
    // Deletes every agent without Deinit, after applying the queues.
    void DestroyAllAgents();
    void DeinitAllAgents();
    // Forgets agents and queues alone: the agents keep their parent and this listener.
    void RemoveAllAgents();

    // Queries
    // Null when the index is not below the number held.
    virtual Agent* GetAgentById(uint32_t index) const;
    virtual Agent* GetAgentByName(uint32_t name) const;
    virtual bool ContainsAgent(Agent* agent) const;
    uint32_t GetNumAgents() const { return static_cast<uint32_t>(m_agents.size()); }
    // The agent that holds this container (an arena), made the parent of every agent held; null
    // for a scene's agent engine.
    Agent* GetOwner() const { return m_pOwner; }
    // The first enabled entity whose drawable is hit by the point, or null.
    Entity* FindEntityAtPoint(const Vector2& point) const;

protected:
    // What the requests do once applied.
    virtual void DoAddAgent(Agent* agent);
    virtual void DoRemoveAgent(Agent* agent);
    virtual void DoDestroyAgent(Agent* agent);
    // The first agent of the list with that name, or null.
    virtual Agent* GetAgentByName(const std::vector<Agent*>& agents, uint32_t name) const;

    std::vector<Agent*> m_agents;
    std::vector<Agent*> m_addQueue;
    std::vector<Agent*> m_destroyQueue;
    std::vector<Agent*> m_removeQueue;
    Agent*              m_pOwner;
    bool                m_paused = false;
    bool                m_updating = false;

private:
    void Detach(Agent* agent);
    void ForgetQueued(Agent* agent);
};

}  // namespace dv
