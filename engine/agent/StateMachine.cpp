/*
 * Keeps states in a map keyed by id, tracks one current state, and forwards enter, exit and update
 * calls to that state; states are deleted at destruction only when ownership was set.
 */
#include "engine/agent/StateMachine.h"

namespace dv {

StateMachine::~StateMachine()
{
    if (!m_ownsStates)
        return;
    for (const auto& entry : m_states)
        delete entry.second;
}

void StateMachine::AddState(StateBase* state)
{
    if (state != nullptr)
        m_states[state->GetId()] = state;
}

StateBase* StateMachine::RemoveState(uint32_t id)
{
    const auto found = m_states.find(id);
    if (found == m_states.end())
        return nullptr;
    StateBase* state = found->second;
    m_states.erase(found);
    return state;
}

void StateMachine::DeleteState(uint32_t id)
{
    StateBase* state = RemoveState(id);
    // Cleared before the delete so the machine never keeps a freed current state; an unknown id
    // gives null, and deleting null does nothing.
    if (state == m_pCurrent)
        m_pCurrent = nullptr;
    delete state;
}

StateBase* StateMachine::GetState(uint32_t id) const
{
    const auto found = m_states.find(id);
    return found != m_states.end() ? found->second : nullptr;
}

void StateMachine::InitStateMachine(StateBase* state)
{
    if (state == nullptr)
        return;
    m_pCurrent = state;
    state->OnEnter();
}

void StateMachine::SwitchToState(uint32_t id)
{
    if (m_pCurrent != nullptr && m_pCurrent->GetId() == id)
        return;
    StateBase* target = GetState(id);
    // An unknown id returns before OnExit, so the current state stays entered.
    if (target == nullptr)
        return;
    if (m_pCurrent != nullptr)
        m_pCurrent->OnExit();
    m_pCurrent = target;
    target->OnEnter();
}

void StateMachine::Update(uint32_t ms)
{
    if (m_pCurrent != nullptr)
        m_pCurrent->OnUpdate(ms);
}

}  // namespace dv
