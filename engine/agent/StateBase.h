#pragma once

#include "engine/core/NoCopy.h"
#include "engine/core/RTTI.h"

#include <cstdint>
#include <vector>

namespace dv {

// One state of a state machine, stored there under its id (as a rule a name hash). It keeps the
// ids it may go to for owners that ask; the machine itself switches to any registered state.
class StateBase : public RTTIBase, public NoCopy {
public:
    static constexpr TypeInfo typeInfo = MakeTypeInfo("StateBase", RTTIBase::typeInfo);

    StateBase(RTTIBase& owner, uint32_t id) : m_pOwner(&owner), m_id(id) {}
    // An owning machine deletes its states through this interface.
    ~StateBase() override = default;

    // Types
    const TypeInfo* GetTypeInfo() const override { return &typeInfo; }

    // Hooks
    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void OnUpdate(uint32_t /*ms*/) {}

    // Transitions: each id once, in order of addition.
    virtual void AddTransition(uint32_t id);
    virtual void RemoveTransition(uint32_t id);
    virtual bool IsValidTransition(uint32_t id) const;
    virtual void ClearAllTransitions() { m_transitions.clear(); }

    uint32_t GetId() const { return m_id; }

protected:
    RTTIBase*             m_pOwner;
    uint32_t              m_id;
    std::vector<uint32_t> m_transitions;
};

}  // namespace dv
