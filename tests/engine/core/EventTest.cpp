/*
 * Exercises the listener list an event source keeps. A source type derives from dv::EventSource of
 * itself, listeners register with AddListener, and FireEvent hands the source pointer and the
 * caller's data record to each listener in turn. Recorder logs its tag on every call, and its
 * optional action lets a test add or remove listeners in the middle of a delivery. The cases show
 * that the set of listeners is fixed when FireEvent starts, so changes made during delivery take
 * effect only at the next event.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A source type as the engine's classes use it: it owns an event source of itself.
class Button : public dv::EventSource<Button> {};

// Records every event and runs an optional action inside OnEventOccurred.
class Recorder : public dv::EventListener<Button> {
public:
    explicit Recorder(std::vector<int>* log, int tag) : m_log(log), m_tag(tag) {}

    // Logging comes before the action, so a listener that removes itself is still recorded for the
    // event under way.
    void OnEventOccurred(Button* source, const dv::EventData* data) override
    {
        m_log->push_back(m_tag);
        m_lastSource = source;
        m_lastData = data;
        if (m_action)
            m_action();
    }

    std::vector<int>*     m_log;
    int                   m_tag;
    std::function<void()> m_action;
    Button*               m_lastSource = nullptr;
    const dv::EventData*  m_lastData = nullptr;
};

class EventTest : public ::testing::Test {
protected:
    // Fires from the button itself with a fixed two-word record; tests that compare the record's
    // address build their own record instead.
    void Fire()
    {
        const dv::EventData data{4, 7};
        m_button.FireEvent(&m_button, &data);
    }

    std::vector<int> m_log;
    Button           m_button;
    Recorder         m_a{&m_log, 1};
    Recorder         m_b{&m_log, 2};
    Recorder         m_c{&m_log, 3};
};

TEST_F(EventTest, DeliversToEveryListenerInRegistrationOrder)
{
    m_button.AddListener(&m_b);
    m_button.AddListener(&m_a);
    m_button.AddListener(&m_c);
    const dv::EventData data{4, 7};
    m_button.FireEvent(&m_button, &data);
    EXPECT_EQ(m_log, (std::vector<int>{2, 1, 3}));
    // The caller's record itself is handed on, not a copy.
    EXPECT_EQ(m_a.m_lastData, &data);
    EXPECT_EQ(m_a.m_lastSource, &m_button);
}

TEST_F(EventTest, ListenerRemovingItselfDoesNotDisturbDelivery)
{
    m_button.AddListener(&m_a);
    m_button.AddListener(&m_b);
    m_button.AddListener(&m_c);
    m_b.m_action = [this] { m_button.RemoveListener(&m_b); };
    Fire();
    EXPECT_EQ(m_log, (std::vector<int>{1, 2, 3}));
    m_log.clear();
    Fire();
    // Once b has removed itself, the next event reaches only a and c.
    EXPECT_EQ(m_log, (std::vector<int>{1, 3}));
}

TEST_F(EventTest, ListenerRemovedByAnEarlierOneStillGetsTheEventUnderWay)
{
    m_button.AddListener(&m_a);
    m_button.AddListener(&m_b);
    m_a.m_action = [this] { m_button.RemoveListener(&m_b); };
    Fire();
    EXPECT_EQ(m_log, (std::vector<int>{1, 2}));
}

TEST_F(EventTest, ListenerAddedDuringDeliveryGetsOnlyLaterEvents)
{
    m_button.AddListener(&m_a);
    m_a.m_action = [this] {
        m_button.AddListener(&m_b);
        // The action clears itself, so the second Fire only logs and does not add b a second time.
        m_a.m_action = nullptr;
    };
    Fire();
    EXPECT_EQ(m_log, (std::vector<int>{1}));
    m_log.clear();
    Fire();
    EXPECT_EQ(m_log, (std::vector<int>{1, 2}));
}

TEST_F(EventTest, DuplicatesAreCalledTwiceAndRemovedOneAtATime)
{
    m_button.AddListener(&m_a);
    m_button.AddListener(&m_b);
    m_button.AddListener(&m_a);
    Fire();
    EXPECT_EQ(m_log, (std::vector<int>{1, 2, 1}));

    // With a, b, a registered, one removal drops the first a, which leaves b then a, as the next
    // log shows.
    m_button.RemoveListener(&m_a);
    m_button.RemoveListener(&m_c);  // not listening: no change
    m_log.clear();
    Fire();
    EXPECT_EQ(m_log, (std::vector<int>{2, 1}));
}

// A longer record that begins with the two words, as the orientation event passes.
struct OrientationEvent {
    dv::EventData head;
    uint32_t      orientation;
};

TEST_F(EventTest, LongerRecordReachesTheListenerWhole)
{
    uint32_t seen = 0;
    m_button.AddListener(&m_a);
    // The cast back to OrientationEvent relies on head being its first member, so the address
    // handed on is also the address of the whole record.
    m_a.m_action = [this, &seen] { seen = reinterpret_cast<const OrientationEvent*>(m_a.m_lastData)->orientation; };
    const OrientationEvent event{{9, 0}, 3};
    m_button.FireEvent(&m_button, &event.head);
    EXPECT_EQ(seen, 3u);
    EXPECT_EQ(m_a.m_lastData->type, 9u);
}

}  // namespace
