#pragma once

#include "engine/agent/AgentEngine.h"
#include "engine/agent/ContextPool.h"
#include "engine/agent/Scene.h"
#include "engine/core/Vector2.h"
#include "engine/graphics/AnimDataMap.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/PhysicsEngine.h"
#include "framework/scene/ActivityView.h"

#include <cstdint>

namespace dv {
class Controller;
}

namespace dvfw {

// The base of every playable activity: a small world of its own (world and HUD animation
// engines sharing one data cache, agents, physics with collision pools, a camera) shown through
// one view. Each frame it updates and draws them in a fixed order and turns the frame's buttons
// and touches into the handlers below, which derived scenes override.
class ActivityScene : public dv::Scene {
public:
    // flag: kept for derived scenes; this class never reads it.
    explicit ActivityScene(bool flag);
    // Agents go first, while every engine they reach still exists.
    ~ActivityScene() override;

    // Frame
    void Update(uint32_t ms) override;
    virtual void Draw(ActivityView& view);
    // False when paused or input-locked, so the next window is offered the input.
    virtual bool HandleInput(ActivityView& view);

    // Life
    void Enter() override {}
    void Leave() override {}
    void Pause() override { dv::Scene::Pause(); }
    void Resume() override { dv::Scene::Resume(); }
    void LockInput() override;
    void UnlockInput() override;

    // Locks of the pad and the stylus; the buttons stay open.
    virtual void LockDPad(bool lock) { m_dPadLocked = lock; }
    virtual bool DPadLocked() const { return m_dPadLocked; }
    virtual void LockStylus(bool lock) { m_stylusLocked = lock; }
    virtual bool StylusLocked() const { return m_stylusLocked; }

    // Contexts
    dv::AgentContext* GetAgentContext() override { return &m_agentContext; }
    dv::AnimationContext* GetAnimationContext() override { return &m_worldAnimationContext; }
    dv::PhysicsContext* GetPhysicsContext() override { return &m_physicsContext; }
    dv::ContextPool* GetContextPool() override { return &m_contextPool; }

    // Views: the one view, whatever the index.
    uint32_t GetNumViews() const override { return 1; }
    dv::Window* GetView(uint32_t /*index*/) override { return &m_view; }

    // Handlers, empty here. The pad flags are left, right, up, down; positions are virtual pixels.
    virtual void PressedA() {}
    virtual void PressedB() {}
    virtual void PressedLeftShoulder() {}
    virtual void PressedRightShoulder() {}
    virtual void PressedDpad(bool /*left*/, bool /*right*/, bool /*up*/, bool /*down*/) {}
    virtual void HeldDpad(bool /*left*/, bool /*right*/, bool /*up*/, bool /*down*/) {}
    virtual void StylusDown(dv::Vector2 /*position*/) {}
    virtual void StylusUp(dv::Vector2 /*position*/) {}
    virtual void StylusHeld(dv::Vector2 /*position*/) {}
    virtual void PressedHint() {}
    virtual void PressedPause() {}
    virtual void PressedMenu() {}

    // Physics: off until a derived scene sets it up; once on it stays on.
    virtual void SetupPhysics() { m_physicsOn = true; }
    virtual void TearDownPhysics();
    virtual void PrePhysics() {}
    virtual void PostPhysics() {}

    bool IsPhysicsOn() const { return m_physicsOn; }
    bool GetFlag() const { return m_flag; }

protected:
    // The agents' way to the engines: the pool holds the four contexts below.
    dv::ContextPool      m_contextPool;
    dv::AgentContext     m_agentContext;
    dv::AnimationContext m_worldAnimationContext;
    dv::AnimationContext m_hudAnimationContext;
    dv::PhysicsContext   m_physicsContext;

    // The engine outlives the pool map, whose destruction takes its pools out of the engine.
    dv::PhysicsEngine    m_physicsEngine;
    dv::CollisionPoolMap m_collisionPoolMap;
    dv::AnimDataMap      m_animDataMap;
    dv::AnimationEngine  m_worldAnimationEngine;
    dv::AnimationEngine  m_hudAnimationEngine;
    dv::AgentEngine      m_agentEngine;
    bool                 m_physicsOn = false;
    bool                 m_stylusLocked = false;
    bool                 m_dPadLocked = false;
    bool                 m_flag;
    ActivityView         m_view;

private:
    // The developer's shortcut exits: a long touch let go in a top corner, or a shoulder held
    // and the pad pressed toward it.
    void HandleCheatExits(const dv::Controller& controller);
    void HandleDPad(const dv::Controller& controller);
    void HandleStylus(const ActivityView& view);
};

}  // namespace dvfw
