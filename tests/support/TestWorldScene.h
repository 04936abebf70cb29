#pragma once

#include "engine/agent/AgentEngine.h"
#include "engine/agent/ContextPool.h"
#include "engine/graphics/AnimDataMap.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/PhysicsEngine.h"
#include "framework/world/WorldScene.h"
#include "framework/world/WorldSceneView.h"

#include <cstdint>

namespace dvtest {

// The view of the test world: draws through its scene and hands it the input.
class TestWorldView : public dvfw::WorldSceneView {
public:
    explicit TestWorldView(dvfw::WorldScene& scene);
    void Draw() override { m_scene.Draw(*this); }
    bool HandleInput() override { return m_scene.HandleInput(*this); }
};

// A concrete world scene as a level-based title would write one, for the tests and the level
// fuzz harness: its own engines in the context pool (world and HUD animations over one data
// cache, physics with a pool map, agents), one view on the current screen (when there is one),
// the framework's five level-agent factories, and a count of LevelComplete calls. Load starts
// nothing: tests call LoadLevel and the arena operations themselves.
class TestWorldScene : public dvfw::WorldScene {
public:
    TestWorldScene();
    // Unloads the level while the engines still exist.
    ~TestWorldScene() override;

    uint32_t GetNumViews() const override { return 1; }
    dv::Window* GetView(uint32_t /*index*/) override { return &m_view; }
    void Load() override {}
    void LevelComplete() override { ++m_levelCompletes; }
    // Each factory once, whatever the number of loads.
    void RegisterFactories() override;

    // One frame as a world scene runs it: animations, agents, the loaded arenas' entities around
    // one physics step, the camera.
    void Step(uint32_t ms);

    // The engines come first: the view and the level go before them.
    dv::PhysicsEngine    m_physicsEngine;
    dv::CollisionPoolMap m_pools;
    dv::AnimDataMap      m_animData;
    dv::AnimationEngine  m_worldAnimations;
    dv::AnimationEngine  m_hudAnimations;
    dv::AgentEngine      m_agents;
    dv::AgentContext     m_agentContext{&m_agents};
    dv::AnimationContext m_worldContext{&m_worldAnimations, &m_animData};
    dv::AnimationContext m_hudContext{&m_hudAnimations, &m_animData};
    dv::PhysicsContext   m_physicsContext{&m_physicsEngine, &m_pools};
    TestWorldView        m_view;
    int                  m_levelCompletes = 0;
};

}  // namespace dvtest
