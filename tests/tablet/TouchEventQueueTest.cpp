/*
 * Checks the touch queue. Injected panel samples reach every registered queue as tTouchData
 * records, oldest first, stamped from the kernel clock. Poll adds a record for a held touch only
 * when the queue is empty. A full queue merges moves but keeps releases, and records injected from
 * another thread arrive complete and in order.
 */
#include "tablet/TouchEventQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "tablet/KernelHox.h"

using namespace Tovarin::Kessa;

namespace {

class TouchEventQueueTest : public ::testing::Test {
protected:
    // Freezes the manual clock at 2345 ms, resets the shared panel and registers the queue;
    // TearDown undoes all three so no panel or clock state leaks between tests.
    void SetUp() override
    {
        CKernelHox::SetManualClock(true);
        CKernelHox::SetManualTime(2345);
        CTouchEventQueue::ResetPanel();
        ASSERT_EQ(CEventHox().RegisterEventListener(&m_queue, 0), 0);
    }
    void TearDown() override
    {
        CEventHox().UnregisterEventListener(&m_queue);
        CTouchEventQueue::ResetPanel();
        CKernelHox::SetManualClock(false);
    }

    // Pops every waiting record in order, leaving the queue empty.
    std::vector<tTouchData> Drain()
    {
        std::vector<tTouchData> out;
        tTouchData d;
        while (m_queue.PopFront(d))
            out.push_back(d);
        return out;
    }

    CTouchEventQueue m_queue;
};

}  // namespace

TEST_F(TouchEventQueueTest, PressMoveReleaseArriveOldestFirstWithTheirLayout)
{
    CTouchEventQueue::InjectPress(10, 20, 250);
    CTouchEventQueue::InjectMove(30, 40);
    CKernelHox::AdvanceManualTime(1000);
    CTouchEventQueue::InjectRelease();

    const std::vector<tTouchData> r = Drain();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].touchState, 250);
    EXPECT_EQ(r[0].x, 10);
    EXPECT_EQ(r[0].y, 20);
    EXPECT_EQ(r[1].touchState, 250);  // a move keeps the pressure
    EXPECT_EQ(r[1].x, 30);
    EXPECT_EQ(r[1].y, 40);
    EXPECT_EQ(r[2].touchState, 0);    // released where it was last
    EXPECT_EQ(r[2].x, 30);
    EXPECT_EQ(r[2].y, 40);
    // 2345 ms splits into 2 s and 345000 microseconds; after the 1000 ms advance, the release is
    // stamped at 3 s.
    EXPECT_EQ(r[0].timeSeconds, 2u);
    EXPECT_EQ(r[0].timeMicroseconds, 345000u);
    EXPECT_EQ(r[2].timeSeconds, 3u);
}

TEST_F(TouchEventQueueTest, HeldTouchReportsOncePerPollOnlyWhenNothingIsWaiting)
{
    CTouchEventQueue::InjectPress(5, 6);
    m_queue.Poll();
    EXPECT_EQ(m_queue.GetCount(), 1u);  // the press itself is this frame's record
    Drain();

    // Two polls with an empty queue give only one held record: the first adds it, and the second
    // finds it waiting.
    m_queue.Poll();
    m_queue.Poll();
    const std::vector<tTouchData> held = Drain();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].touchState, CTouchEventQueue::kDefaultPressure);
    EXPECT_EQ(held[0].x, 5);
    EXPECT_EQ(held[0].y, 6);

    CTouchEventQueue::InjectRelease();
    Drain();
    m_queue.Poll();
    // After the release no touch is held, so polling adds nothing.
    EXPECT_TRUE(m_queue.IsEmpty());
}

TEST_F(TouchEventQueueTest, UnregisteredQueueCollectsNothing)
{
    CTouchEventQueue other;
    CTouchEventQueue::InjectPress(1, 1);
    // other was never registered, so it stays empty while the registered queue receives the press.
    other.Poll();
    EXPECT_TRUE(other.IsEmpty());
    EXPECT_EQ(m_queue.GetCount(), 1u);
}

TEST_F(TouchEventQueueTest, PanelRefusesImpossibleSamples)
{
    // A move or release with nothing pressed is dropped.
    CTouchEventQueue::InjectMove(1, 1);
    CTouchEventQueue::InjectRelease();
    EXPECT_TRUE(m_queue.IsEmpty());

    // Out-of-range coordinates clamp to the last pixel, 319 and 239, and pressure 0 is raised to
    // 1.
    CTouchEventQueue::InjectPress(999, 999, 0);
    const std::vector<tTouchData> r = Drain();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].touchState, 1);  // 0 would read as "not pressed"
    EXPECT_EQ(r[0].x, 319);
    EXPECT_EQ(r[0].y, 239);
}

TEST_F(TouchEventQueueTest, FullQueueMergesMovesButKeepsEveryRelease)
{
    CTouchEventQueue::InjectPress(0, 0);
    for (uint16_t i = 0; i < 2 * CTouchEventQueue::kCapacity; ++i)
        CTouchEventQueue::InjectMove(i % 300, 1);
    CTouchEventQueue::InjectRelease();

    const std::vector<tTouchData> r = Drain();
    // The release is kept even though the moves filled the queue, giving kCapacity + 1 records.
    ASSERT_EQ(r.size(), CTouchEventQueue::kCapacity + 1);
    // The record just before the release carries the last injected x, (2 * kCapacity - 1) % 300,
    // so merging keeps the newest position.
    EXPECT_EQ(r[r.size() - 2].x, (2 * CTouchEventQueue::kCapacity - 1) % 300);
    EXPECT_EQ(r.back().touchState, 0);
}

TEST_F(TouchEventQueueTest, RecordsFilledFromAnotherThreadAllArriveInOrder)
{
    constexpr uint16_t kCount = 200;
    // Injects from a second thread while the main thread drains, so pushes and pops run at the
    // same time.
    std::thread tablet([] {
        for (uint16_t i = 0; i < kCount; ++i) {
            tTouchData d = {};
            d.touchState = 1;
            d.x = i;
            CTouchEventQueue::InjectRecord(d);
        }
    });
    std::vector<uint16_t> seen;
    tTouchData d;
    // Keeps polling until all 200 records arrive, yielding whenever the queue is empty.
    while (seen.size() < kCount) {
        if (m_queue.PopFront(d))
            seen.push_back(d.x);
        else
            std::this_thread::yield();
    }
    tablet.join();
    for (uint16_t i = 0; i < kCount; ++i)
        EXPECT_EQ(seen[i], i);
}
