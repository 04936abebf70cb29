/*
 * Tests the Sequencer queue and its built-in item kinds. The queue runs one item at a time and
 * starts the next only at the next update. It covers insertion at each position, removal by id,
 * emptying, including from inside a running item, and each item's Initialize, Update, Terminate
 * and delete. Probe records each lifecycle event in a shared log. Step returns only what one
 * update logged, and Drain recovers the queue order from the names logged at start.
 */
#include "framework/scene/Sequencer.h"

#include "framework/scene/CheckBoolFunctionSeqItem.h"
#include "framework/scene/ClassCheckBoolFuncSeqItem.h"
#include "framework/scene/ClassFunc.h"
#include "framework/scene/ClassFuncSeqItem.h"
#include "framework/scene/ClassFuncSeqItemWithParam.h"
#include "framework/scene/ConditionalFunctionSeqItem.h"
#include "framework/scene/ConditionallySequenceSeqItem.h"
#include "framework/scene/FunctionSeqItem.h"
#include "framework/scene/WaitSeqItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using dvfw::Sequencer;
using dvfw::SequencerItem;
using Log = std::vector<std::string>;

// An item that writes what happens to it into a log: "A init", "A update", "A terminate",
// "A deleted". It keeps running for `updates` updates; a hook may run inside Update.
class Probe : public SequencerItem {
public:
    // The id defaults to 0, so HasSeqID(0) in the function-item test counts every probe-free item
    // left in the queue.
    Probe(std::string name, Log& log, int updates = 1, uint32_t id = 0)
        : SequencerItem(id), m_name(std::move(name)), m_log(log), m_updatesLeft(updates)
    {
    }
    ~Probe() override { m_log.push_back(m_name + " deleted"); }

    void Initialize() override
    {
        m_log.push_back(m_name + " init");
        // Cancelling here makes the sequencer delete the item at once, with no Update or
        // Terminate.
        if (m_cancel)
            Cancel();
    }
    bool Update(uint32_t /*ms*/) override
    {
        m_log.push_back(m_name + " update");
        if (m_onUpdate)
            m_onUpdate();
        // With updates = 2 the first call returns true and the second returns false, which ends
        // the item in its second update.
        return --m_updatesLeft > 0;
    }
    void Terminate() override
    {
        m_log.push_back(m_name + " terminate");
        SequencerItem::Terminate();
    }

    bool                  m_cancel = false;
    std::function<void()> m_onUpdate;

private:
    std::string m_name;
    // The log is held by reference and written in the destructor, so it must outlive every
    // sequencer that owns probes.
    Log&        m_log;
    int         m_updatesLeft;
};

// Steps the sequencer and returns what the step logged.
Log Step(Sequencer& sequencer, Log& log, uint32_t ms = 33)
{
    // Clearing first makes the returned copy hold only this update's lines.
    log.clear();
    sequencer.Update(ms);
    return log;
}

// The queue order as the names the probes log when started.
Log Drain(Sequencer& sequencer, Log& log)
{
    Log order;
    while (!sequencer.IsEmpty()) {
        for (const std::string& line : Step(sequencer, log)) {
            // Matches lines ending in " init". The length check keeps a bare " init" out, and "A
            // init" (6 characters) yields "A".
            if (line.size() > 5 && line.compare(line.size() - 5, 5, " init") == 0)
                order.push_back(line.substr(0, line.size() - 5));
        }
    }
    return order;
}

TEST(Sequencer, RunsItemsOneAtATimeAndStartsTheNextOnlyAtTheNextUpdate)
{
    Log log;
    Sequencer sequencer;
    sequencer.AppendItem(new Probe("A", log, 2));
    sequencer.AppendItem(new Probe("B", log, 1));

    EXPECT_EQ(Step(sequencer, log), (Log{"A init", "A update"}));
    // A's second update returns false, so A is terminated and deleted. B is not started in the
    // same update.
    EXPECT_EQ(Step(sequencer, log), (Log{"A update", "A terminate", "A deleted"}));
    EXPECT_EQ(Step(sequencer, log), (Log{"B init", "B update", "B terminate", "B deleted"}));
    EXPECT_TRUE(sequencer.IsEmpty());
    // Updating an empty queue logs nothing.
    EXPECT_EQ(Step(sequencer, log), Log{});
}

TEST(Sequencer, AnItemCancelledInItsInitializeIsDeletedWithoutUpdateOrTerminate)
{
    Log log;
    Sequencer sequencer;
    Probe* cancelled = new Probe("A", log);
    cancelled->m_cancel = true;
    sequencer.AppendItem(cancelled);
    sequencer.AppendItem(new Probe("B", log));

    // A is deleted in the update that started it. B must wait for the next update to start.
    EXPECT_EQ(Step(sequencer, log), (Log{"A init", "A deleted"}));
    EXPECT_EQ(Step(sequencer, log), (Log{"B init", "B update", "B terminate", "B deleted"}));
}

TEST(Sequencer, ThreeCallItemsInARowTakeThreeUpdates)
{
    struct Counter {
        void Bump() { ++calls; }
        int calls = 0;
    } counter;
    Sequencer sequencer;
    for (int i = 0; i < 3; ++i)
        sequencer.AppendItem(new dvfw::ClassFuncSeqItem(&dvfw::ClassFunc<Counter, &Counter::Bump>, &counter));

    // Each call item finishes in the update that starts it, so one call happens per update.
    for (int frame = 1; frame <= 3; ++frame) {
        sequencer.Update(33);
        EXPECT_EQ(counter.calls, frame);
    }
    EXPECT_TRUE(sequencer.IsEmpty());
}

TEST(Sequencer, AWaitCountsTheFrameItStartsInAndEndsWhenItsDurationIsReached)
{
    struct Case {
        uint32_t duration, step, updates;
    };
    // The first update's ms already counts. For example, 100 ms in steps of 33 reaches 33, 66, 99,
    // then 132 and ends on the fourth update, while 99 ms ends on the third. A step of 0 never
    // accumulates, so 0 here means still waiting at the cap of 50.
    const Case cases[] = {
        {0, 33, 1}, {100, 33, 4}, {99, 33, 3}, {33, 33, 1}, {34, 33, 2}, {1000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " ms in steps of " << c.step);
        Sequencer sequencer;
        sequencer.AppendItem(new dvfw::WaitSeqItem(c.duration));
        uint32_t updates = 0;
        for (; updates < 50 && !sequencer.IsEmpty(); ++updates)
            sequencer.Update(c.step);
        EXPECT_EQ(updates, c.updates == 0 ? 50u : c.updates);
    }
}

TEST(Sequencer, PrependPutsAnItemFirstUnlessTheHeadIsRunning)
{
    Log log;
    {
        Sequencer sequencer;
        // Prepend on an empty queue simply makes the item the only one.
        sequencer.Prepend(new Probe("A", log));
        EXPECT_EQ(Drain(sequencer, log), (Log{"A"}));
    }
    {
        Sequencer sequencer;
        sequencer.AppendItem(new Probe("A", log));
        sequencer.AppendItem(new Probe("B", log));
        // The head has not started yet, so P goes in front of it.
        sequencer.Prepend(new Probe("P", log));
        EXPECT_EQ(Drain(sequencer, log), (Log{"P", "A", "B"}));
    }
    {
        Sequencer sequencer;
        sequencer.AppendItem(new Probe("A", log, 2));
        sequencer.AppendItem(new Probe("B", log));
        Step(sequencer, log);  // A runs
        // A is running, so P goes right after it, ahead of B.
        sequencer.Prepend(new Probe("P", log));
        EXPECT_EQ(Step(sequencer, log), (Log{"A update", "A terminate", "A deleted"}));
        EXPECT_EQ(Drain(sequencer, log), (Log{"P", "B"}));
    }
}

TEST(Sequencer, InsertsBeforeAndAfterAPositionAndAppendsAfterTheEnd)
{
    Log log;
    Sequencer sequencer;
    SequencerItem* items[] = {new Probe("A", log), new Probe("C", log)};
    sequencer.AppendItems(items, 2);
    // Lands after A. Inserting before Begin below makes "0" the new head.
    sequencer.InsertAfter(sequencer.Begin(), new Probe("B", log));
    sequencer.InsertBefore(sequencer.Begin(), new Probe("0", log));
    // Both uses of End put the item at the back, so D and then E follow C.
    sequencer.InsertAfter(sequencer.End(), new Probe("D", log));
    sequencer.InsertBefore(sequencer.End(), new Probe("E", log));
    EXPECT_EQ(Drain(sequencer, log), (Log{"0", "A", "B", "C", "D", "E"}));
}

TEST(Sequencer, TerminateItemIdRemovesTheFirstOrEveryMatchAndTerminatesOnlyStartedOnes)
{
    struct Case {
        bool     all;
        uint32_t id;
        bool     removed;
        Log      logged;
        Log      left;
    };
    // The queue: A (id 7, running), B (id 5), C (id 7), D (id 7).
    const Case cases[] = {
        {false, 7, true, {"A terminate", "A deleted"}, {"B", "C", "D"}},
        {true, 7, true, {"A terminate", "A deleted", "C deleted", "D deleted"}, {"B"}},
        {false, 5, true, {"B deleted"}, {"C", "D"}},
        {true, 9, false, {}, {"B", "C", "D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << (c.all ? " all" : " first"));
        Log log;
        Sequencer sequencer;
        sequencer.AppendItem(new Probe("A", log, 2, 7));
        sequencer.AppendItem(new Probe("B", log, 1, 5));
        sequencer.AppendItem(new Probe("C", log, 1, 7));
        sequencer.AppendItem(new Probe("D", log, 1, 7));
        // The first step starts A, so A is the running head when the removal happens.
        Step(sequencer, log);
        // A, C and D carry id 7. Nothing carries 9.
        EXPECT_EQ(sequencer.HasSeqID(7), 3u);
        EXPECT_EQ(sequencer.HasSeqID(9), 0u);

        log.clear();
        // Only the running A logs "terminate". Unstarted matches are just deleted.
        EXPECT_EQ(sequencer.TerminateItemID(c.id, c.all), c.removed);
        EXPECT_EQ(log, c.logged);
        EXPECT_EQ(Drain(sequencer, log), c.left);  // a surviving A runs on without a new start
    }
    Sequencer empty;
    // On an empty queue there is nothing to match, so the call returns false.
    EXPECT_FALSE(empty.TerminateItemID(0, true));
}

TEST(Sequencer, EmptyTerminatesTheRunningHeadButNotItemsThatNeverStarted)
{
    Log log;
    {
        Sequencer sequencer;
        sequencer.AppendItem(new Probe("A", log, 5));
        sequencer.AppendItem(new Probe("B", log));
        Step(sequencer, log);
        log.clear();
        sequencer.Empty();
        // The running A is terminated before deletion. The unstarted B is only deleted.
        EXPECT_EQ(log, (Log{"A terminate", "A deleted", "B deleted"}));
        EXPECT_TRUE(sequencer.IsEmpty());

        // The queue is usable again after Empty. C is left running so that the sequencer's
        // destructor handles it.
        sequencer.AppendItem(new Probe("C", log, 5));
        Step(sequencer, log);
        log.clear();
    }
    EXPECT_EQ(log, (Log{"C terminate", "C deleted"}));  // the destructor empties the queue
}

TEST(Sequencer, AnItemMayEmptyOrCancelItsOwnSequencerWhileItRuns)
{
    Log log;
    Sequencer sequencer;
    Probe* head = new Probe("A", log, 3, 4);
    // The running item removes itself from inside its own Update. The step shows A's terminate and
    // delete, and B is not started in that step.
    head->m_onUpdate = [&] { sequencer.TerminateItemID(4, true); };
    sequencer.AppendItem(head);
    sequencer.AppendItem(new Probe("B", log));
    EXPECT_EQ(Step(sequencer, log), (Log{"A init", "A update", "A terminate", "A deleted"}));

    Probe* emptier = new Probe("C", log, 3);
    emptier->m_onUpdate = [&] {
        sequencer.AppendItem(new Probe("D", log));
        sequencer.Empty();
    };
    // B is still unstarted, so C goes in front of it.
    sequencer.Prepend(emptier);
    // C's Update appends D, then empties the queue. C is terminated and the unstarted B and D are
    // deleted. C itself is deleted last, after its Update has returned.
    EXPECT_EQ(Step(sequencer, log), (Log{"C init", "C update", "C terminate", "B deleted", "D deleted", "C deleted"}));
    EXPECT_TRUE(sequencer.IsEmpty());
}

TEST(Sequencer, ACheckItemRunsWhileItsFunctionHoldsOrWithInvertUntilItDoes)
{
    struct Flag {
        bool Get() { ++polls; return value; }
        bool value = false;
        int  polls = 0;
    };
    // A free-function trampoline that calls Flag::Get on the object passed beside it.
    auto check = &dvfw::ClassReturnFunc<Flag, &Flag::Get>;

    Flag flag;
    Sequencer untilTrue;
    // With true the item runs until Get returns true. Three false polls keep it, and the fourth
    // poll, after the flag flips, ends it, which is why polls is 4.
    untilTrue.AppendItem(new dvfw::ClassCheckBoolFuncSeqItem(check, &flag, true));
    for (int i = 0; i < 3; ++i)
        untilTrue.Update(33);
    EXPECT_FALSE(untilTrue.IsEmpty());
    flag.value = true;
    untilTrue.Update(33);
    EXPECT_TRUE(untilTrue.IsEmpty());
    EXPECT_EQ(flag.polls, 4);

    Sequencer whileTrue;
    // With false the item runs while Get returns true. It survives the first poll and ends on the
    // first false.
    whileTrue.AppendItem(new dvfw::ClassCheckBoolFuncSeqItem(check, &flag, false));
    whileTrue.Update(33);
    EXPECT_FALSE(whileTrue.IsEmpty());
    flag.value = false;
    whileTrue.Update(33);
    EXPECT_TRUE(whileTrue.IsEmpty());
}

TEST(Sequencer, CallTrampolinesReachVirtualOverridesAndPassTheirParameter)
{
    struct Base {
        virtual ~Base() = default;
        virtual void Hit() { log.push_back("base"); }
        void Take(int value) { log.push_back("took " + std::to_string(value)); }
        Log log;
    };
    struct Derived : Base {
        void Hit() override { log.push_back("derived"); }
    } object;

    Sequencer sequencer;
    // The trampoline names Base::Hit but is called on a Derived, so the override runs.
    sequencer.AppendItem(new dvfw::ClassFuncSeqItem(&dvfw::ClassFunc<Base, &Base::Hit>, &object));
    sequencer.AppendItem(new dvfw::ClassFuncSeqItemWithParam<int>(&dvfw::ClassFuncWithParam<Base, int, &Base::Take>,
                                                                   &object, 42));
    // Call items ignore the elapsed time. Two updates run the two items, one each.
    sequencer.Update(0);
    sequencer.Update(0);
    EXPECT_EQ(object.log, (Log{"derived", "took 42"}));
}

TEST(Sequencer, FunctionItemsCallChooseAndPollAndAnEmptyFunctionEndsQuietly)
{
    Log calls;
    bool ready = false;
    Sequencer sequencer;
    sequencer.AppendItem(new dvfw::FunctionSeqItem([&] { calls.push_back("function"); }));
    sequencer.AppendItem(new dvfw::ConditionalFunctionSeqItem([] { return false; }, [&] { calls.push_back("yes"); },
                                                              [&] { calls.push_back("no"); }));
    sequencer.AppendItem(new dvfw::CheckBoolFunctionSeqItem([&] { return ready; }));
    // A function item built from an empty boost::function ends without calling anything.
    sequencer.AppendItem(new dvfw::FunctionSeqItem(boost::function<void()>()));
    // An empty condition counts as false, so the no branch runs.
    sequencer.AppendItem(new dvfw::ConditionalFunctionSeqItem({}, {}, [&] { calls.push_back("empty is false"); }));
    sequencer.AppendItem(new dvfw::CheckBoolFunctionSeqItem(boost::function<bool()>()));

    // Updates 1 and 2 run the function and the "no" branch. Updates 3 to 5 poll the check, which
    // still returns false.
    for (int i = 0; i < 5; ++i)
        sequencer.Update(33);
    EXPECT_EQ(calls, (Log{"function", "no"}));
    // Four items remain: the polling check and the three built from empty functions, all with id
    // 0.
    EXPECT_EQ(sequencer.HasSeqID(0), 4u);  // the check polls on
    ready = true;
    // The check ends on update 6. The empty function, the empty conditional (which calls "no") and
    // the empty check end on updates 7 to 9.
    for (int i = 0; i < 4; ++i)
        sequencer.Update(33);
    EXPECT_EQ(calls, (Log{"function", "no", "empty is false"}));
    EXPECT_TRUE(sequencer.IsEmpty());
}

TEST(Sequencer, AConditionalSequenceRunsTheChosenItemAndDeletesTheOther)
{
    struct Case {
        bool condition;
        bool withTrueItem;
        Log  logged;
    };
    const Case cases[] = {
        // The other item goes at once; the chosen one runs its two updates inside.
        {true, true, {"F deleted", "T init", "T update", "|", "T update", "T terminate", "T deleted", "|"}},
        {false, true, {"T deleted", "F init", "F update", "|", "F update", "F terminate", "F deleted", "|"}},
        // Nothing to run on the chosen side: the item ends and deletes both.
        {true, false, {"F deleted", "|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.condition << c.withTrueItem);
        Log log;
        Sequencer sequencer;
        // A null true side means there is nothing to run when the condition holds.
        SequencerItem* ifTrue = c.withTrueItem ? new Probe("T", log, 2) : nullptr;
        sequencer.AppendItem(new dvfw::ConditionallySequenceSeqItem([&] { return c.condition; }, ifTrue,
                                                                    new Probe("F", log, 2)));
        while (!sequencer.IsEmpty()) {
            sequencer.Update(33);
            log.push_back("|");
        }
        EXPECT_EQ(log, c.logged);
    }
}

}  // namespace
