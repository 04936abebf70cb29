/*
 * Tests how the agent engine and plain containers hold, update, remove and delete agents, above
 * all when agents change the engine from inside its own update walk. The fixture makes
 * LoggedAgents that write their update, disable and deletion hooks to one shared log, initialises
 * them and optionally hands them to the world's engine. Step moves the frame counter, clears the
 * log and runs one update, so update callbacks can branch on the frame. Each test compares the
 * lines taken from the log, and the held list, with the order the engine is expected to keep.
 */
#include "engine/agent/AgentEngine.h"

#include "tests/engine/agent/TestAgents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using dvtest::AgentLog;
using dvtest::AgentWorld;
using dvtest::LoggedAgent;
using Lines = std::vector<std::string>;

// A world whose agents are made here, initialised, and optionally held by the engine.
class AgentEngineTest : public ::testing::Test {
protected:
    // Agents are made with new because the engine deletes what it holds; one made with held false
    // belongs to whoever adds or deletes it later. Init runs before adding, so its "enable" line
    // is in the log until the next Take.
    LoggedAgent* Make(const std::string& name, bool held = true)
    {
        LoggedAgent* agent = new LoggedAgent(m_world->pool, m_log, name);
        agent->Init();
        if (held)
            m_world->engine.AddAgent(agent);
        return agent;
    }

    // Names held agents in index order through GetAgentById; the cast is only right while every
    // held agent is a LoggedAgent, so the test that holds a Plain agent never calls it.
    Lines Held() const
    {
        Lines names;
        for (uint32_t i = 0; i < m_world->engine.GetNumAgents(); ++i)
            names.push_back(static_cast<LoggedAgent*>(m_world->engine.GetAgentById(i))->Name());
        return names;
    }

    void Step()
    {
        // Incremented before the update, so callbacks see frame 1 during the first Step.
        ++m_frame;
        // Drops the lines of Init and earlier steps, so what is taken after Step holds only this
        // update.
        m_log.Take();
        m_world->engine.Update(33);
    }

    AgentLog                    m_log;
    // Held through a pointer so a test can reset the world, and with it the engine, and then read
    // what the engine deleted; m_log is declared first, so it outlives the world and can still
    // take those lines.
    std::unique_ptr<AgentWorld> m_world = std::make_unique<AgentWorld>();
    int                         m_frame = 0;
};

TEST_F(AgentEngineTest, AgentsAddRemoveAndDestroyEachOtherAndThemselvesDuringUpdate)
{
    LoggedAgent* a = Make("A");
    LoggedAgent* b = Make("B");
    LoggedAgent* c = Make("C");
    LoggedAgent* d = Make("D");
    LoggedAgent* e = Make("E", false);
    LoggedAgent* f = Make("F", false);
    dv::AgentEngine& engine = m_world->engine;

    // Frame 1 adds E and destroys B from inside the walk; frame 2 destroys A itself, which must
    // still be updated and then deleted after the walk.
    a->onUpdate = [&](LoggedAgent& self) {
        if (m_frame == 1) {
            engine.AddAgent(e);
            b->Destroy();  // B is still updated this frame: it stays listed until the walk ends
        }
        if (m_frame == 2)
            self.Destroy();
    };
    b->onUpdate = [&](LoggedAgent& self) { self.Destroy(); };  // already destroyed: nothing
    c->onUpdate = [&](LoggedAgent&) {
        if (m_frame != 1)
            return;
        engine.RemoveAgent(d);  // removal runs before addition: D stays held, at the end
        engine.AddAgent(d);
        engine.AddAgent(e);  // queued twice, held once
    };
    d->onUpdate = [&](LoggedAgent&) {
        if (m_frame != 1)
            return;
        engine.AddAgent(f);  // added and destroyed in one update: deleted once, never held
        f->Destroy();
        engine.DestroyAgent(f);
    };

    Step();
    // Every agent listed at the start of the walk is updated, B included; B and F are disabled and
    // deleted only after the walk, in the order they were destroyed.
    EXPECT_EQ(m_log.Take(), (Lines{"A update", "B update", "C update", "D update", "B disable", "B deleted",
                                   "F disable", "F deleted"}));
    // B is gone; E, queued by A, comes before D, which C removed and queued again after it, and
    // C's second queuing of E adds nothing.
    EXPECT_EQ(Held(), (Lines{"A", "C", "E", "D"}));
    // The engine listens to each agent it holds; E queued twice and D removed and re-added must
    // each end with exactly one listener.
    EXPECT_EQ(e->GetListeners().size(), 1u);
    EXPECT_EQ(d->GetListeners().size(), 1u);

    Step();
    // E, added after the first walk, is updated now; A destroys itself during its own update and
    // is deleted only once the walk ends.
    EXPECT_EQ(m_log.Take(), (Lines{"A update", "C update", "E update", "D update", "A disable", "A deleted"}));
    EXPECT_EQ(Held(), (Lines{"C", "E", "D"}));

    // The engine deletes what it holds without Deinit.
    m_world.reset();
    // Only C, E and D remain to delete; the loop then checks that no agent, including B and F
    // destroyed mid-walk, was deleted twice.
    EXPECT_EQ(m_log.Take(), (Lines{"C deleted", "E deleted", "D deleted"}));
    for (const char* name : {"A", "B", "C", "D", "E", "F"})
        EXPECT_EQ(m_log.Deletions(name), 1) << name;
}

TEST_F(AgentEngineTest, AnAgentAddedDuringUpdateIsHeldAfterItButNotUpdatedInIt)
{
    LoggedAgent* a = Make("A");
    LoggedAgent* late = Make("Late", false);
    a->onUpdate = [&](LoggedAgent&) {
        m_world->engine.AddAgent(late);
        EXPECT_FALSE(m_world->engine.ContainsAgent(late));  // queued additions do not count
    };
    Step();
    EXPECT_EQ(m_log.Take(), (Lines{"A update"}));
    // The queued agent becomes held once the walk ends, yet it is not updated in the same frame.
    EXPECT_TRUE(m_world->engine.ContainsAgent(late));
    // Being held by the engine gives no parent; only a container built with an owner does.
    EXPECT_EQ(late->GetParent(), nullptr);
}

TEST_F(AgentEngineTest, DisabledAgentsStayHeldWithoutUpdates)
{
    Make("A")->Enable(false);
    Make("B");
    // Drops the enable and disable lines that Init and Enable(false) wrote.
    m_log.Take();
    Step();
    EXPECT_EQ(m_log.Take(), (Lines{"B update"}));
    EXPECT_EQ(Held(), (Lines{"A", "B"}));
}

TEST_F(AgentEngineTest, AnIdleEngineDeletesADestroyedAgentAfterItsListenersHeardIt)
{
    LoggedAgent* a = Make("A");
    dvtest::AgentEventLog listener(m_log, "L");
    a->AddListener(&listener);
    m_log.Take();

    a->Destroy();
    // With no walk running, Destroy finishes at once: listeners hear first, then the disable hook,
    // then deletion, and the engine holds nothing when Destroy returns.
    EXPECT_EQ(m_log.Take(), (Lines{"L heard 0 invalid", "A disable", "A deleted"}));
    EXPECT_EQ(m_world->engine.GetNumAgents(), 0u);
}

TEST_F(AgentEngineTest, AFreeAgentDestroyedDuringUpdateIsDeletedAfterTheWalk)
{
    LoggedAgent* a = Make("A");
    LoggedAgent* free = Make("Free", false);
    dvtest::AgentEventLog listener(m_log, "L");
    free->AddListener(&listener);
    a->onUpdate = [&](LoggedAgent&) { free->Destroy(); };
    m_log.Take();
    Step();
    // An agent the engine does not hold is still disabled and deleted when destroyed during an
    // update, after its listeners hear it.
    EXPECT_EQ(m_log.Take(), (Lines{"A update", "L heard 0 invalid", "Free disable", "Free deleted"}));
}

// A container whose owner is the parent of what it holds, as an arena is.
TEST_F(AgentEngineTest, DestroyOfAParentedAgentTellsTheParentAndListenersOnce)
{
    LoggedAgent* owner = Make("P", false);
    dv::AgentContainer container(owner);
    LoggedAgent* child = Make("A", false);
    container.AddAgent(child);
    dvtest::AgentEventLog listener(m_log, "L");
    child->AddListener(&listener);
    m_log.Take();

    child->Destroy();
    child->Destroy();
    // The parent is told before the listeners, and the second Destroy adds no lines.
    EXPECT_EQ(m_log.Take(), (Lines{"P lost A", "L heard 0 invalid"}));
    EXPECT_TRUE(container.ContainsAgent(child));  // the parent decides what becomes of it
    EXPECT_EQ(child->GetParent(), owner);

    // Only the container's own DestroyAgent disables and deletes the child; the owner, held by
    // nothing, is deleted by the test.
    container.DestroyAgent(child);
    EXPECT_EQ(m_log.Take(), (Lines{"A disable", "A deleted"}));
    delete owner;
}

TEST_F(AgentEngineTest, AnAgentWithoutParentOrAgentEngineIsOnlyMarkedAndReported)
{
    dv::ContextPool bare{1, nullptr, nullptr, nullptr, nullptr, nullptr};
    LoggedAgent agent(bare, m_log, "A");
    dvtest::AgentEventLog listener(m_log, "L");
    agent.AddListener(&listener);
    // The agent lives on the stack, which works only because with no parent and no engine Destroy
    // marks it invalid and tells listeners without deleting it.
    agent.Destroy();
    EXPECT_FALSE(agent.IsValid());
    EXPECT_EQ(m_log.Take(), (Lines{"L heard 0 invalid"}));
}

// Raises the updating flag around requests, as an arena does while it loads.
class LoadingContainer : public dv::AgentContainer {
public:
    LoadingContainer() : AgentContainer(nullptr) {}
    void QueueAdd(dv::Agent* agent)
    {
        // While the flag is raised AddAgent queues the agent instead of holding it, as the check
        // right after QueueAdd shows.
        m_updating = true;
        AddAgent(agent);
        m_updating = false;
    }
};

TEST_F(AgentEngineTest, APausedContainerStillAppliesItsQueues)
{
    LoadingContainer container;
    std::unique_ptr<LoggedAgent> a(Make("A", false));
    container.Pause();
    container.QueueAdd(a.get());
    EXPECT_FALSE(container.ContainsAgent(a.get()));
    m_log.Take();
    // A paused container still moves its queue into the held list but updates nothing.
    container.Update(33);
    EXPECT_TRUE(container.ContainsAgent(a.get()));
    EXPECT_TRUE(m_log.Take().empty());
    container.Resume();
    container.Update(33);
    EXPECT_EQ(m_log.Take(), (Lines{"A update"}));
    // Detaches the container as listener before the unique_ptr deletes the agent.
    container.RemoveAgent(a.get());
    EXPECT_TRUE(a->GetListeners().empty());
}

TEST_F(AgentEngineTest, DestroyAllAgentsAddsQueuedAgentsFirstThenDeletesAllWithoutDeinit)
{
    LoadingContainer* container = new LoadingContainer();
    LoggedAgent* a = Make("A", false);
    container->AddAgent(a);
    container->QueueAdd(Make("Queued", false));
    m_log.Take();
    container->DestroyAllAgents();
    // Deletions come without disable lines, so no Deinit runs; the queued agent is added first and
    // deleted after A.
    EXPECT_EQ(m_log.Take(), (Lines{"A deleted", "Queued deleted"}));
    EXPECT_EQ(container->GetNumAgents(), 0u);
    delete container;
}

TEST_F(AgentEngineTest, LookupsByIndexAndName)
{
    LoggedAgent* a = Make("A");
    LoggedAgent* b = Make("B");
    LoggedAgent* c = Make("C");
    a->HandleAction(dv::kAttributeId, 7);
    b->HandleAction(dv::kAttributeId, 9);
    c->HandleAction(dv::kAttributeId, 9);
    const dv::AgentEngine& engine = m_world->engine;

    // Names come from the id attribute; with two agents named 9 the lookup returns the one held
    // earlier.
    EXPECT_EQ(engine.GetAgentByName(9), b);  // the earlier of two
    EXPECT_EQ(engine.GetAgentByName(8), nullptr);
    EXPECT_EQ(engine.GetAgentById(2), c);
    // Level data names agents by index: one past the list finds nothing.
    EXPECT_EQ(engine.GetAgentById(3), nullptr);
    // The largest index also finds nothing.
    EXPECT_EQ(engine.GetAgentById(UINT32_MAX), nullptr);
}

TEST_F(AgentEngineTest, FindEntityAtPointTakesTheFirstEnabledEntityWhoseDrawableIsHit)
{
    // A plain agent: not an entity, so never found.
    class Plain : public dv::Agent {
    public:
        using Agent::Agent;
        void Update(uint32_t) override {}
    };
    // The cases expect both squares to take x 7 and only the right one x 12, so at 7 First, added
    // before Second, wins, and Off, earlier still but disabled, is passed over.
    dvtest::HitSquare left(0, 0, 10);
    dvtest::HitSquare right(5, 0, 10);
    // Held first of all, so the search has to skip a non-entity before reaching the entities.
    m_world->engine.AddAgent(new Plain(m_world->pool));
    LoggedAgent* bare = Make("Bare");  // no drawable
    LoggedAgent* off = Make("Off");
    off->m_pAnimation = &left;
    off->Enable(false);
    LoggedAgent* first = Make("First");
    first->m_pAnimation = &left;
    LoggedAgent* second = Make("Second");
    second->m_pAnimation = &right;
    (void)bare;

    struct Case {
        int x, y;
        LoggedAgent* found;
    };
    const Case kCases[] = {{2, 2, first}, {7, 2, first}, {12, 2, second}, {20, 2, nullptr}, {2, 12, nullptr}};
    for (const Case& c : kCases)
        EXPECT_EQ(m_world->engine.FindEntityAtPoint(dv::Vector2(dv::Real(c.x), dv::Real(c.y))), c.found)
            << c.x << "," << c.y;
}

TEST_F(AgentEngineTest, DeinitAllAgentsKeepsThemHeld)
{
    Make("A");
    Make("B");
    m_log.Take();
    m_world->engine.DeinitAllAgents();
    // Disable hooks run in held order, and no deletion follows.
    EXPECT_EQ(m_log.Take(), (Lines{"A disable", "B disable"}));
    EXPECT_EQ(Held(), (Lines{"A", "B"}));
}

TEST_F(AgentEngineTest, RemoveAllAgentsForgetsWithoutDetaching)
{
    std::unique_ptr<LoggedAgent> a(Make("A", false));
    dv::AgentContainer container(nullptr);
    container.AddAgent(a.get());
    container.RemoveAllAgents();
    EXPECT_EQ(container.GetNumAgents(), 0u);
    // The caller detaches what it forgot before the container goes.
    EXPECT_EQ(a->GetListeners().size(), 1u);
    // The agent still lists the container as listener after RemoveAllAgents, and the container is
    // destroyed before the agent at the end of the test.
    a->RemoveListener(&container);
}

}  // namespace
