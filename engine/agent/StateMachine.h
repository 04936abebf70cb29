#pragma once

#include "engine/agent/StateBase.h"
#include "engine/core/NoCopy.h"

#include <cstdint>
#include <map>

namespace dv {

// A finite-state machine over states registered by id. It does not own its states unless told
// to (SetOwnsStates), as they are normally members of the owner. Ids that name no state are
// ignored: switching or entering one changes nothing.
class StateMachine : public NoCopy {
public:
    StateMachine() = default;
    ~StateMachine() override;

    // States
    // Both store the state under its id, replacing (not deleting) any state stored there before.
    void AddState(StateBase* state);
    void AddStateIfAbsent(StateBase* state) { AddState(state); }
    // Taken out, not deleted; the current state stays current.
    StateBase* RemoveState(uint32_t id);
    // Deleted; a deleted current state leaves the machine without one.
    void DeleteState(uint32_t id);
    StateBase* GetState(uint32_t id) const;
    bool ContainsState(uint32_t id) const { return GetState(id) != nullptr; }
    StateBase* DispatchState(uint32_t id) const { return GetState(id); }
    void SetOwnsStates(bool owns) { m_ownsStates = owns; }

    // Running
    // Makes the state current and enters it; the previous state is not exited.
    void InitStateMachine(StateBase* state);
    void InitStateMachine(uint32_t id) { InitStateMachine(GetState(id)); }
    void ExecuteStateOnEnter(StateBase* state) { InitStateMachine(state); }
    void ExecuteStateOnEnter(uint32_t id) { InitStateMachine(id); }
    // Exits the current state and enters the one of that id, whatever the transition lists say;
    // nothing for the current id.
    void SwitchToState(uint32_t id);
    void Update(uint32_t ms);
    StateBase* GetCurrentState() const { return m_pCurrent; }

private:
    StateBase*                     m_pCurrent = nullptr;
    std::map<uint32_t, StateBase*> m_states;
    bool                           m_ownsStates = false;
};

}  // namespace dv
