/*
 * Wires the scene's own contexts into its context pool and runs one frame in the order a world
 * scene needs. The level-agent factories are registered only once, however many loads happen.
 */
#include "tests/support/TestWorldScene.h"

#include "engine/graphics/ScreenManager.h"
#include "framework/world/Arena.h"
#include "framework/world/LevelAgentFactories.h"

namespace dvtest {

namespace {

template <typename Factory>
void RegisterOnce(dv::AgentFactoryManager& manager)
{
    // The check is keyed on the element type id, so a later RegisterFactories call for a reload
    // registers nothing new.
    if (manager.GetFactory(Factory::kElementTypeId) == nullptr)
        manager.Register(new Factory());
}

}  // namespace

TestWorldView::TestWorldView(dvfw::WorldScene& scene) : dvfw::WorldSceneView(scene)
{
    if (dv::Screen* screen = dv::ScreenManager::Get())
        SetScreen(screen);
}

TestWorldScene::TestWorldScene()
    : dvfw::WorldScene(7), m_physicsEngine(dv::kRealOne, 825), m_pools(m_physicsEngine), m_view(*this)
{
    // The pool holds pointers to the member contexts, which live exactly as long as the scene.
    m_contextPool.pAgentContext = &m_agentContext;
    m_contextPool.pAnimationContext = &m_worldContext;
    m_contextPool.pHudAnimationContext = &m_hudContext;
    m_contextPool.pPhysicsContext = &m_physicsContext;
}

TestWorldScene::~TestWorldScene() { UnloadLevel(); }

void TestWorldScene::RegisterFactories()
{
    RegisterOnce<dvfw::SoundAgentFactory>(m_factoryManager);
    RegisterOnce<dvfw::SpawnPointFactory>(m_factoryManager);
    RegisterOnce<dvfw::VolumeFactory>(m_factoryManager);
    RegisterOnce<dvfw::VolumeTriggerFactory>(m_factoryManager);
    RegisterOnce<dvfw::WidgetFactory>(m_factoryManager);
}

void TestWorldScene::Step(uint32_t ms)
{
    m_worldAnimations.Update(ms);
    m_agents.Update(ms);
    // The current and the next arena both get the pre-physics and post-physics passes around the
    // single physics step; each pass is skipped for an arena that is null.
    for (dvfw::Arena* arena : {GetCurrentArena(), GetNextArena()}) {
        if (arena != nullptr)
            arena->PrePhysics();
    }
    m_physicsEngine.step(1);
    for (dvfw::Arena* arena : {GetCurrentArena(), GetNextArena()}) {
        if (arena != nullptr)
            arena->PostPhysics();
    }
    m_view.Update(ms);
    dvfw::WorldScene::Update(ms);
}

}  // namespace dvtest
