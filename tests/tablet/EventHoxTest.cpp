/*
 * The CEventHox listener registry is shared by the class. A listener registered through one
 * temporary object is counted by GetListenerCount and receives touches sent with DeliverTouch.
 * Registration refuses null and repeated listeners, and unregistering a listener that was never
 * registered fails with -1.
 */
#include "tablet/EventHox.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Tovarin::Kessa;

namespace {

struct Recorder : CEventListener {
    explicit Recorder(std::vector<int>* log, int tag) : m_log(log), m_tag(tag) {}
    // Logs tag * 1000 + x, so listener 2 seeing x = 5 logs 2005, which shows who saw which touch.
    void OnTouchEvent(const tTouchData& data) override { m_log->push_back(m_tag * 1000 + data.x); }
    std::vector<int>* m_log;
    int               m_tag;
};

tTouchData Sample(uint16_t x)
{
    tTouchData d = {};
    d.touchState = 100;
    d.x = x;
    return d;
}

}  // namespace

TEST(EventHox, RegistrationRefusesNullDuplicatesAndStrangers)
{
    std::vector<int> log;
    Recorder a(&log, 1);
    CEventHox events;
    // The registry is shared, so counts are checked against this baseline rather than against
    // zero.
    const size_t before = CEventHox::GetListenerCount();

    EXPECT_EQ(events.RegisterEventListener(nullptr, 0), -1);
    EXPECT_EQ(events.UnregisterEventListener(&a), -1);
    EXPECT_EQ(events.RegisterEventListener(&a, 7), 0);
    // A second registration of the same listener fails even with other flags, and the flags stay
    // 7.
    EXPECT_EQ(events.RegisterEventListener(&a, 0), -1);
    EXPECT_EQ(CEventHox::GetListenerCount(), before + 1);
    EXPECT_EQ(CEventHox::GetListenerFlags(&a), 7u);

    EXPECT_EQ(events.UnregisterEventListener(&a), 0);
    EXPECT_FALSE(CEventHox::IsRegistered(&a));
    EXPECT_EQ(CEventHox::GetListenerCount(), before);
}

TEST(EventHox, DeliversToRegisteredListenersInOrderAndStopsAfterUnregistering)
{
    std::vector<int> log;
    Recorder a(&log, 1);
    Recorder b(&log, 2);
    ASSERT_EQ(CEventHox().RegisterEventListener(&a, 0), 0);
    ASSERT_EQ(CEventHox().RegisterEventListener(&b, 0), 0);

    CEventHox::DeliverTouch(Sample(5));
    CEventHox().UnregisterEventListener(&a);
    CEventHox::DeliverTouch(Sample(6));
    CEventHox().UnregisterEventListener(&b);
    CEventHox::DeliverTouch(Sample(7));

    // The first touch reaches a and then b in registration order, only b sees the second, and
    // nobody sees the third.
    EXPECT_EQ(log, (std::vector<int>{1005, 2005, 2006}));
}
