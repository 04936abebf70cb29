/*
 * Deletes every agent still held, after applying queued requests, and passes PrepareForUnload to
 * each agent.
 */
#include "engine/agent/AgentEngine.h"

namespace dv {

AgentEngine::~AgentEngine()
{
    DestroyAllAgents();
}

void AgentEngine::PrepareForUnload()
{
    for (size_t i = 0; i < m_agents.size(); ++i)
        m_agents[i]->PrepareForUnload();
}

}  // namespace dv
