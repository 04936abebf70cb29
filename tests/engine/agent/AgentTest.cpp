/*
 * Unit tests of one agent's own state: its starting values, when Init, Deinit and Enable reach the
 * enable and disable hooks, which attribute keys HandleAction takes, and how a style and an
 * attribute list apply in turn. Compile-time checks require virtual destructors on the types
 * deleted through base pointers and pin the hashed keys. Table tests make a fresh LoggedAgent and
 * log per case, so no case sees another's lines.
 */
#include "engine/agent/Agent.h"

#include "engine/agent/AgentContainer.h"
#include "engine/agent/AgentEngine.h"
#include "engine/agent/AgentFactory.h"
#include "engine/agent/AgentFactoryManager.h"
#include "engine/agent/AgentStyle.h"
#include "engine/agent/AttributeList.h"
#include "engine/agent/Entity.h"
#include "engine/agent/RefPoint.h"
#include "engine/agent/Scene.h"
#include "engine/agent/StateBase.h"
#include "engine/agent/StateMachine.h"
#include "tests/engine/agent/TestAgents.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace {

using dvtest::AgentLog;
using dvtest::LoggedAgent;
using Lines = std::vector<std::string>;

// Everything that is deleted through a base pointer.
static_assert(std::has_virtual_destructor<dv::Agent>::value, "agents are deleted by their containers");
static_assert(std::has_virtual_destructor<dv::AgentContainer>::value, "arenas are deleted as containers");
static_assert(std::has_virtual_destructor<dv::AgentFactory>::value, "the manager deletes its factories");
static_assert(std::has_virtual_destructor<dv::AgentFactoryManager>::value, "scenes may derive managers");
static_assert(std::has_virtual_destructor<dv::StateBase>::value, "an owning machine deletes its states");
static_assert(std::has_virtual_destructor<dv::StateMachine>::value, "owners may derive machines");
static_assert(std::has_virtual_destructor<dv::Scene>::value, "scenes are deleted by their manager");

// The keys level files store.
static_assert(dv::kAttributeId == 0x597832, "id");
// The HandleAction test hashes "id", "index", "enable" and "run" with HashString and expects them
// handled, so these constants must match those hashes.
static_assert(dv::kAttributeIndex == 0xfa9159d, "index");
static_assert(dv::kAttributeEnable == 0xfb7573ac, "enable");
static_assert(dv::kAttributeRun == 0xb88a75a, "run");

class AgentTest : public ::testing::Test {
protected:
    dvtest::AgentWorld m_world;
    AgentLog           m_log;
    // Declared last, so it is built from the world's pool and the log and destroyed before either.
    LoggedAgent        m_agent{m_world.pool, m_log, "A"};
};

TEST_F(AgentTest, StartsEnabledValidUninitialisedUnnamedAndUnindexed)
{
    EXPECT_TRUE(m_agent.IsEnabled());
    EXPECT_TRUE(m_agent.IsValid());
    EXPECT_FALSE(m_agent.IsInitialised());
    EXPECT_EQ(m_agent.GetName(), 0u);
    // The largest index and a run of -1 stand for none set.
    EXPECT_EQ(m_agent.GetIndex(), UINT32_MAX);
    EXPECT_EQ(m_agent.GetRun(), -1);
    EXPECT_EQ(m_agent.GetParent(), nullptr);
    EXPECT_TRUE(m_agent.IsA(dv::Agent::typeInfo));
    // LoggedAgent is an Entity as well as an Agent, not a RefPoint.
    EXPECT_TRUE(m_agent.IsA(dv::Entity::typeInfo));
    EXPECT_FALSE(m_agent.IsA(dv::RefPoint::typeInfo));
}

TEST_F(AgentTest, EnableReachesTheHooksOnlyWhileInitialisedAndOnAChange)
{
    struct Case {
        const char* name;
        std::vector<const char*> steps;  // "init", "deinit", "on", "off"
        Lines log;
    };
    const Case kCases[] = {
        {"init runs EnableImpl", {"init"}, {"A enable"}},
        {"enabling an enabled agent calls nothing", {"init", "on"}, {"A enable"}},
        {"disabled before Init: Init calls nothing", {"off", "init"}, {}},
        {"then enabling calls EnableImpl", {"off", "init", "on"}, {"A enable"}},
        {"a second Init enables again", {"init", "init"}, {"A enable", "A enable"}},
        {"deinit of an enabled agent", {"init", "deinit"}, {"A enable", "A disable"}},
        {"deinit of a disabled agent", {"init", "off", "deinit"}, {"A enable", "A disable"}},
        {"enable after deinit only stores", {"init", "deinit", "off", "on"}, {"A enable", "A disable"}},
    };
    for (const Case& c : kCases) {
        AgentLog log;
        LoggedAgent agent(m_world.pool, log, "A");
        // Each step is copied into a std::string so it can be compared with literals.
        for (const std::string step : c.steps) {
            if (step == "init")
                agent.Init();
            else if (step == "deinit")
                agent.Deinit();
            else
                agent.Enable(step == "on");
        }
        EXPECT_EQ(log.Take(), c.log) << c.name;
    }
}

TEST_F(AgentTest, HandleActionTakesTheAgentAndEntityKeys)
{
    struct Case {
        const char* key;
        uint32_t value;
        bool startEnabled;
        bool handled;
        uint32_t name, index;
        bool enabled;
        int32_t run;
    };
    const Case kCases[] = {
        {"id", 0x1234, true, true, 0x1234, UINT32_MAX, true, -1},
        {"index", 5, true, true, 0, 5, true, -1},
        {"enable", 0, true, true, 0, UINT32_MAX, false, -1},
        {"enable", 2, false, true, 0, UINT32_MAX, true, -1},  // any non-zero value enables
        {"run", 0xFFFFFFFE, true, true, 0, UINT32_MAX, true, -2},
        {"speed", 3, true, false, 0, UINT32_MAX, true, -1},
    };
    for (const Case& c : kCases) {
        LoggedAgent agent(m_world.pool, m_log, "A");
        agent.Enable(c.startEnabled);
        EXPECT_EQ(agent.HandleAction(dv::HashString(c.key), c.value), c.handled) << c.key;
        EXPECT_EQ(agent.GetName(), c.name) << c.key;
        EXPECT_EQ(agent.GetIndex(), c.index) << c.key;
        EXPECT_EQ(agent.IsEnabled(), c.enabled) << c.key << " " << c.value;
        EXPECT_EQ(agent.GetRun(), c.run) << c.key;
    }
}

TEST_F(AgentTest, AttributeListsApplyInOrderAndTheElementsOwnWinOverItsStyle)
{
    const dv::KeyValuePair styled[] = {{dv::kAttributeId, 1}, {dv::kAttributeIndex, 3}};
    const dv::KeyValuePair own[] = {{dv::kAttributeId, 2}, {dv::kAttributeId, 4}, {dv::HashString("colour"), 9}};
    const dv::AgentStyle style(styled, 2, 7);
    const dv::AttributeList attributes(own, 3);

    style.Apply(&m_agent);
    attributes.Apply(&m_agent);
    // Pairs apply in order, so the later id 4 replaces both the styled 1 and the earlier 2.
    EXPECT_EQ(m_agent.GetName(), 4u);  // the last pair of the list wins too
    EXPECT_EQ(m_agent.GetIndex(), 3u);

    // FindAttribute returns the first matching pair, not the one that won when applied.
    EXPECT_EQ(attributes.FindAttribute(dv::kAttributeId), &own[0]);
    EXPECT_EQ(attributes.FindAttribute(dv::HashString("colour")), &own[2]);
    EXPECT_EQ(attributes.FindAttribute(dv::kAttributeIndex), nullptr);
    EXPECT_EQ(dv::AttributeList(own, 0).FindAttribute(dv::kAttributeId), nullptr);
    EXPECT_EQ(dv::AttributeList().FindAttribute(dv::kAttributeId), nullptr);
    // Applying an empty list has no expectation; it must simply return.
    dv::AttributeList().Apply(&m_agent);
}

}  // namespace
