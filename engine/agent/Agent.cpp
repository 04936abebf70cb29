#include "engine/agent/Agent.h"

#include "engine/agent/AgentEngine.h"
#include "engine/agent/ContextPool.h"

namespace dv {

Agent::Agent(ContextPool& pool) : m_pContextPool(&pool) {}

Agent::~Agent()
{
    Enable(false);
}

void Agent::Init()
{
    // No guard against a second Init: it runs EnableImpl again.
    m_initialised = true;
    if (m_enabled)
        EnableImpl();
}

void Agent::Deinit()
{
    m_initialised = false;
    if (m_enabled)
        DisableImpl();
}

void Agent::Enable(bool enable)
{
    if (enable == m_enabled)
        return;
    m_enabled = enable;
    if (!m_initialised)
        return;
    if (enable)
        EnableImpl();
    else
        DisableImpl();
}

void Agent::Destroy()
{
    if (!m_valid)
        return;
    m_valid = false;

    // Copied now: after the hand-over below this agent may be gone.
    const std::list<Listener*> listeners(GetListeners());
    if (m_pParent != nullptr) {
        m_pParent->OnChildDestroyed(this);
        NotifyDestroyed(listeners);
        return;
    }

    const AgentContext* context = m_pContextPool->pAgentContext;
    AgentEngine* engine = context != nullptr ? context->pAgentEngine : nullptr;
    if (engine == nullptr || engine->IsUpdating()) {
        // Queued (or nobody to delete it): the agent outlives this call.
        if (engine != nullptr)
            engine->DestroyAgent(this);
        NotifyDestroyed(listeners);
        return;
    }

    // An idle engine deletes the agent at once, so its listeners hear of it first.
    NotifyDestroyed(listeners);
    engine->DestroyAgent(this);
}

void Agent::NotifyDestroyed(const std::list<Listener*>& listeners)
{
    const EventData event{0, 0};
    for (Listener* listener : listeners)
        listener->OnEventOccurred(this, &event);
}

bool Agent::HandleAction(uint32_t key, uint32_t value)
{
    switch (key) {
    case kAttributeId:
        m_name = value;
        return true;
    case kAttributeIndex:
        SetIndex(value);
        return true;
    case kAttributeEnable:
        Enable(value != 0);
        return true;
    default:
        return false;
    }
}

}  // namespace dv
