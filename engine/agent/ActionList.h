#pragma once

#include <cstdint>

namespace dv {

struct AgentContext;

// One HandleAction call to make on the agent at an index of a container.
struct Action {
    uint32_t agentIndex;
    uint32_t key;
    int32_t  value;
};

// A run of actions that level data carries and an arena executes. The actions are not owned.
struct ActionList {
    ActionList() = default;
    ActionList(AgentContext* context, uint32_t actionCount, Action* actions)
        : pContext(context), count(actionCount), pActions(actions)
    {
    }

    AgentContext* pContext = nullptr;
    uint32_t      count = 0;
    Action*       pActions = nullptr;
};

}  // namespace dv
