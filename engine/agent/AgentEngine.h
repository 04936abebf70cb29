#pragma once

#include "engine/agent/AgentContainer.h"

namespace dv {

// The agent container a scene owns: it has no owner agent, agents reach it through the agent
// context of their context pool, and deleting it deletes every agent it still holds.
class AgentEngine : public AgentContainer {
public:
    AgentEngine() : AgentContainer(nullptr) {}
    ~AgentEngine() override;

    // Unloading
    void PrepareForUnload();
    void OutputDebugInformation() const {}
};

}  // namespace dv
