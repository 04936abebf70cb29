/*
 * Tests StateMachine, which keeps states by id and has at most one current state. A switch calls
 * OnExit on the old state and then OnEnter on the new one, while Init enters without exiting. Each
 * LoggedState writes its hooks into the shared log, and Take drains the log so each check sees
 * only the newest lines. The per-state transition lists are tested on their own; SwitchToState
 * does not consult them. A machine deletes its states only when it is set to own them.
 */
#include "engine/agent/StateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

struct Owner : dv::RTTIBase {};

// A state that logs its hooks as "<id> enter", "<id> exit", "<id> update <ms>", "<id> deleted".
class LoggedState : public dv::StateBase {
public:
    // The log is held by reference and must outlive the state.
    LoggedState(dv::RTTIBase& owner, uint32_t id, Lines& log) : StateBase(owner, id), m_log(log) {}
    ~LoggedState() override { Note("deleted"); }

    void OnEnter() override { Note("enter"); }
    void OnExit() override { Note("exit"); }
    void OnUpdate(uint32_t ms) override { Note("update " + std::to_string(ms)); }

private:
    // m_id is the id given to StateBase, so each log line starts with the state's id.
    void Note(const std::string& what) { m_log.push_back(std::to_string(m_id) + " " + what); }

    Lines& m_log;
};

class StateMachineTest : public ::testing::Test {
protected:
    Lines Take()
    {
        Lines taken;
        // Swapping empties m_log, so the next Take starts from nothing.
        taken.swap(m_log);
        return taken;
    }

    Owner         m_owner;
    Lines         m_log;
    // The states are declared after m_log so their references are valid. m_machine is declared
    // last, so it is destroyed first, while the states it borrows still exist.
    LoggedState   m_one{m_owner, 1, m_log};
    LoggedState   m_two{m_owner, 2, m_log};
    LoggedState   m_three{m_owner, 3, m_log};
    dv::StateMachine m_machine;
};

TEST_F(StateMachineTest, SwitchesByIdWithExitThenEnterAndIgnoresTheCurrentAndUnknownIds)
{
    m_machine.AddState(&m_one);
    m_machine.AddState(&m_two);
    // Id 3 is in m_two's transition list but never registered, so switching to it later does
    // nothing.
    m_two.AddTransition(3);
    m_machine.InitStateMachine(1);
    m_machine.Update(16);
    EXPECT_EQ(Take(), (Lines{"1 enter", "1 update 16"}));

    struct Case {
        const char* name;
        uint32_t id;
        Lines log;
    };
    // The cases run in order, each starting from where the previous one left off: 1 to 2, then 2
    // again, then back to 1, then an unknown 3 that leaves 1 current.
    const Case kCases[] = {
        {"a registered id", 2, {"1 exit", "2 enter"}},
        {"the current id: no exit, no re-entry", 2, {}},
        {"an id outside the current transition list still switches", 1, {"2 exit", "1 enter"}},
        {"an id naming no state", 3, {}},
    };
    for (const Case& c : kCases) {
        m_machine.SwitchToState(c.id);
        EXPECT_EQ(Take(), c.log) << c.name;
    }
    EXPECT_EQ(m_machine.GetCurrentState(), &m_one);
}

TEST_F(StateMachineTest, InitEntersWithoutExitingAndUnknownIdsChangeNothing)
{
    m_machine.AddState(&m_one);
    m_machine.Update(5);  // no current state yet
    m_machine.SwitchToState(1);  // from none: enters
    m_machine.InitStateMachine(&m_two);  // no exit of the state before
    // Ids 7 here and in the next line name no state, so neither call logs anything or changes the
    // current state.
    m_machine.ExecuteStateOnEnter(7);
    m_machine.InitStateMachine(7);
    EXPECT_EQ(Take(), (Lines{"1 enter", "2 enter"}));
    EXPECT_EQ(m_machine.GetCurrentState(), &m_two);
}

TEST_F(StateMachineTest, RegistrationReplacesByIdAndRemovalLeavesTheCurrentState)
{
    LoggedState other(m_owner, 1, m_log);
    m_machine.AddState(&m_one);
    // other has id 1 too, so it replaces m_one.
    m_machine.AddStateIfAbsent(&other);  // replaces, as AddState does
    EXPECT_EQ(m_machine.GetState(1), &other);
    EXPECT_EQ(m_machine.DispatchState(1), &other);

    m_machine.InitStateMachine(1);
    // Removal returns the state and leaves it current, so the Update below still reaches it.
    EXPECT_EQ(m_machine.RemoveState(1), &other);
    EXPECT_FALSE(m_machine.ContainsState(1));
    EXPECT_EQ(m_machine.RemoveState(1), nullptr);
    EXPECT_EQ(m_machine.GetCurrentState(), &other);
    m_machine.Update(1);
    EXPECT_EQ(Take(), (Lines{"1 enter", "1 update 1"}));
}

TEST_F(StateMachineTest, TransitionListsHoldEachIdOnce)
{
    m_one.AddTransition(2);
    // The second add is ignored, so a single RemoveTransition clears id 2.
    m_one.AddTransition(2);
    m_one.AddTransition(3);
    EXPECT_TRUE(m_one.IsValidTransition(2));
    m_one.RemoveTransition(2);
    EXPECT_FALSE(m_one.IsValidTransition(2));
    EXPECT_TRUE(m_one.IsValidTransition(3));
    m_one.RemoveTransition(9);  // absent: nothing
    m_one.ClearAllTransitions();
    EXPECT_FALSE(m_one.IsValidTransition(3));
}

TEST_F(StateMachineTest, OnlyAnOwningMachineDeletesItsStates)
{
    {
        dv::StateMachine borrowing;
        borrowing.AddState(&m_one);
        // The borrowing machine's destruction logs no deletion of m_one.
        borrowing.InitStateMachine(1);
    }
    EXPECT_EQ(Take(), (Lines{"1 enter"}));

    {
        dv::StateMachine owning;
        owning.SetOwnsStates(true);
        owning.AddState(new LoggedState(m_owner, 9, m_log));
        owning.AddState(new LoggedState(m_owner, 4, m_log));
        owning.AddState(new LoggedState(m_owner, 6, m_log));
        owning.InitStateMachine(6);
        // Deleting the current state leaves the machine without one, not with a dangling one.
        owning.DeleteState(6);
        owning.Update(1);
        owning.DeleteState(5);
    }
    // The remaining states are deleted as 4 and then 9, in id order rather than the 9, 4 order in
    // which they were added.
    EXPECT_EQ(Take(), (Lines{"6 enter", "6 deleted", "4 deleted", "9 deleted"}));
}

}  // namespace
