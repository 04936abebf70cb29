/*
 * Tests that the factory manager hands each level entry to the factory registered for its element
 * type id, and what it does with unknown ids, null entries, replaced and unregistered factories.
 * NoteFactory logs each build and its own deletion, so the log shows which factory built and which
 * ones the manager deleted when it went. CDebugHox capture checks the warning text the manager
 * writes. The RefPointFactory tests build through a scene whose context pool is the test world's,
 * or none, and check what the built agent holds.
 */
#include "engine/agent/AgentFactoryManager.h"

#include "engine/agent/RefPoint.h"
#include "engine/agent/RefPointFactory.h"
#include "engine/agent/Scene.h"
#include "tablet/DebugHox.h"
#include "tests/engine/agent/TestAgents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Tovarin::Kessa::CDebugHox;

// Pins the factory's type id, so changing it fails to compile.
static_assert(dv::RefPointFactory::kElementTypeId == 0x7b57f60c, "the RefPoint element of level files");

// A factory of one element type that notes what it built and when it is deleted.
class NoteFactory : public dv::AgentFactory {
public:
    // The log is held by reference and must outlive the factory, which the test keeps by declaring
    // it outside the manager's scope.
    NoteFactory(uint32_t typeId, std::vector<std::string>& log, std::string name)
        : m_typeId(typeId), m_log(log), m_name(std::move(name))
    {
    }
    ~NoteFactory() override { m_log.push_back(m_name + " deleted"); }

    dv::Agent* CreateAgent(dv::AgentEntry*, const dv::AgentStyle*, const dv::AttributeList&) override
    {
        m_log.push_back(m_name + " built");
        // Always null, so the test reads the log, not the result, to see which factory ran.
        return nullptr;
    }
    uint32_t GetElementTypeId() const override { return m_typeId; }

private:
    uint32_t                  m_typeId;
    std::vector<std::string>& m_log;
    std::string               m_name;
};

// A scene whose agents are built on the test world's pool.
class PoolScene : public dv::Scene {
public:
    // The pool may be null, to test the factory's refusal.
    explicit PoolScene(dv::ContextPool* pool) : m_pPool(pool) {}
    dv::ContextPool* GetContextPool() override { return m_pPool; }
    uint32_t GetNumViews() const override { return 0; }
    dv::Window* GetView(uint32_t) override { return nullptr; }

private:
    dv::ContextPool* m_pPool;
};

dv::AgentEntry Entry(uint32_t typeId, dv::Scene* scene = nullptr)
{
    // The position, (12, -3, 0), is what the built RefPoint is expected to take; the scene
    // defaults to none.
    return dv::AgentEntry{typeId, 0, 0, dv::Vector3(dv::Real(12), dv::Real(-3), dv::Real()), scene, nullptr};
}

TEST(AgentFactoryManager, PicksTheFactoryByTypeIdAndCreatesNothingForAnUnknownOne)
{
    std::vector<std::string> log;
    {
        dv::AgentFactoryManager manager;
        NoteFactory* first = new NoteFactory(5, log, "first");
        NoteFactory* second = new NoteFactory(5, log, "second");
        NoteFactory* other = new NoteFactory(6, log, "other");
        manager.Register(first);
        manager.Register(other);
        manager.Register(second);  // replaces first, which goes back to its registrar
        dv::AgentEntry five = Entry(5);
        dv::AgentEntry seven = Entry(7);

        manager.CreateAgent(&five, nullptr, dv::AttributeList());
        CDebugHox::StartCapture();
        // An unknown id writes one warning and creates nothing; a null entry creates nothing and
        // writes no warning, as the single captured line shows.
        EXPECT_EQ(manager.CreateAgent(&seven, nullptr, dv::AttributeList()), nullptr);
        EXPECT_EQ(manager.CreateAgent(nullptr, nullptr, dv::AttributeList()), nullptr);
        EXPECT_EQ(CDebugHox::StopCapture(), (std::vector<std::string>{"No agent factory for element type: 7\n"}));

        manager.UnRegister(first);  // not the one registered under 5: nothing
        EXPECT_EQ(manager.GetFactory(5), second);
        manager.UnRegister(other);
        // After UnRegister no factory is found for 6, and unregistering it again changes nothing.
        EXPECT_EQ(manager.GetFactory(6), nullptr);
        manager.UnRegister(other);
        // The manager no longer owns first or other, so the test deletes them.
        delete first;
        delete other;
    }
    // The manager deleted the one factory it still held, through the interface.
    EXPECT_EQ(log, (std::vector<std::string>{"second built", "first deleted", "other deleted", "second deleted"}));
}

TEST(RefPointFactory, BuildsAnInitialisedPointOnTheScenesPoolWithStyleThenAttributes)
{
    dvtest::AgentWorld world;
    PoolScene scene(&world.pool);
    dv::AgentFactoryManager manager;
    // The manager owns the registered factory from here on.
    manager.Register(new dv::RefPointFactory());
    const dv::KeyValuePair styled[] = {{dv::kAttributeId, 1}, {dv::kAttributeIndex, 3}};
    const dv::KeyValuePair own[] = {{dv::kAttributeId, 2}};
    const dv::AgentStyle style(styled, 2, 11);
    dv::AgentEntry entry = Entry(dv::RefPointFactory::kElementTypeId, &scene);

    // Style is applied before the element's own attributes, so id 2 replaces the styled 1 while
    // the styled index 3 stays.
    std::unique_ptr<dv::Agent> agent(manager.CreateAgent(&entry, &style, dv::AttributeList(own, 1)));
    ASSERT_NE(agent, nullptr);
    ASSERT_TRUE(agent->IsA(dv::RefPoint::typeInfo));
    EXPECT_EQ(static_cast<dv::RefPoint*>(agent.get())->GetPosition(), entry.position);
    EXPECT_EQ(agent->GetName(), 2u);
    EXPECT_EQ(agent->GetIndex(), 3u);
    EXPECT_TRUE(agent->IsInitialised());
    // The factory only builds and initialises, so the agent is owned here by the unique_ptr.
    EXPECT_EQ(world.engine.GetNumAgents(), 0u);  // the caller adds it

    // With no style and no attributes the name keeps its starting 0.
    std::unique_ptr<dv::Agent> unstyled(manager.CreateAgent(&entry, nullptr, dv::AttributeList()));
    EXPECT_EQ(unstyled->GetName(), 0u);
}

TEST(RefPointFactory, ASceneWithoutAPoolOrNoSceneGetsNoAgent)
{
    dv::RefPointFactory factory;
    PoolScene poolless(nullptr);
    dv::AgentEntry withoutPool = Entry(factory.GetElementTypeId(), &poolless);
    dv::AgentEntry withoutScene = Entry(factory.GetElementTypeId());
    // A scene without a pool, no scene and no entry each give null.
    EXPECT_EQ(factory.CreateAgent(&withoutPool, nullptr, dv::AttributeList()), nullptr);
    EXPECT_EQ(factory.CreateAgent(&withoutScene, nullptr, dv::AttributeList()), nullptr);
    EXPECT_EQ(factory.CreateAgent(nullptr, nullptr, dv::AttributeList()), nullptr);
}

}  // namespace
