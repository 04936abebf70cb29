#pragma once

#include "engine/agent/Entity.h"
#include "engine/agent/StateBase.h"
#include "engine/agent/StateMachine.h"

namespace dv {
class TileAnimData;
}

namespace dvfw {

class DecorationBase;

// Animated scenery driven by a state machine. A derived decoration points m_ppStates at its
// states (the first is the initial one), adds them to m_stateMachine and calls Initialize. It
// has no position of its own and takes the Entity keys only.
class DecorationBase : public dv::Entity {
public:
    static constexpr dv::TypeInfo typeInfo = dv::MakeTypeInfo("DecorationBase", dv::Entity::typeInfo);

    // The data is not kept: derived decorations build their sprites from it.
    DecorationBase(dv::ContextPool& pool, dv::TileAnimData* /*data*/) : dv::Entity(pool) {}

    // Types
    const dv::TypeInfo* GetTypeInfo() const override { return &typeInfo; }

    // Enters the first state; nothing before the states are set.
    virtual void Initialize();
    void Update(uint32_t /*ms*/) override {}

    void SetPosition(const dv::Vector3& /*position*/) override {}
    dv::Vector3 GetPosition() const override { return dv::Vector3(); }
    dv::StateMachine& GetStateMachine() { return m_stateMachine; }

protected:
    dv::StateMachine m_stateMachine;
    dv::StateBase**  m_ppStates = nullptr;  // the derived class's states; not owned
};

// A state of a decoration.
class DecorationState : public dv::StateBase {
public:
    DecorationState(DecorationBase& decoration, uint32_t id) : dv::StateBase(decoration, id), m_pDecoration(&decoration) {}

    // A hook for the decoration's animation ending; nothing here.
    virtual void OnAnimationEnded() {}

protected:
    DecorationBase* m_pDecoration;
};

// A state that plays one animation: it starts with the animation named like the state, and a
// new animation re-enters the state so that a derived state restarts with it.
class DecorationPlayingState : public DecorationState {
public:
    DecorationPlayingState(DecorationBase& decoration, uint32_t id) : DecorationState(decoration, id), m_animationId(id) {}

    virtual void SetAnimation(uint32_t id);
    virtual void SetHorizontalFlip(bool flip) { m_horizontalFlip = flip; }
    virtual bool GetHorizontalFlip() const { return m_horizontalFlip; }
    uint32_t GetAnimation() const { return m_animationId; }

protected:
    uint32_t m_animationId;
    bool     m_horizontalFlip = false;
};

}  // namespace dvfw
