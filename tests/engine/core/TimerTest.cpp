/*
 * Checks Timer, which counts a period down by the milliseconds given to Update and calls the
 * callback with the user data and id when the count runs out. The constructor takes the period, a
 * repeat flag, the callback, the user data, the id and whether the timer starts running. The tests
 * read m_remaining and m_running directly to see the state after each update.
 */
#include "engine/core/Timer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using dv::Real;
using dv::Timer;

struct Firing {
    void*         data;
    unsigned long id;
};

// The user data is the vector of firings itself, so each firing records which data pointer and id
// the timer passed in.
void Record(void* data, unsigned long id)
{
    static_cast<std::vector<Firing>*>(data)->push_back({data, id});
}

struct Case {
    const char*   label;
    Real          period;
    bool          repeat;
    unsigned long ms;
    size_t        firings;
    // The remaining time as raw 16.16 bits, so 0x10000 is one whole second.
    int32_t       remaining;  // raw
    bool          running;
};

// 999 ms becomes 0.999 s truncated to 65470 raw, which leaves 65536 - 65470 = 66. A repeating
// timer given 2500 ms fires once and reloads the full period, without carrying over the extra
// time. A one-shot timer ends at 0 and stops.
const Case kCases[] = {
    {"short of the period", Real(1), true, 999, 0, 66, true},
    {"exactly the period", Real(1), true, 1000, 1, 0x10000, true},
    {"repeating fires once for two periods", Real(1), true, 2500, 1, 0x10000, true},
    {"one-shot fires once and stops", Real(1), false, 2500, 1, 0, false},
    {"span beyond the 16-bit limit still fires", Real(1), false, 40000, 1, 0, false},
    {"zero period fires on update 0", Real(), false, 0, 1, 0, false},
};

TEST(Timer, UpdateFiresWhenTheCountdownRunsOut)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        std::vector<Firing> firings;
        Timer timer(c.period, c.repeat, &Record, &firings, 7, true);
        timer.Update(c.ms);
        ASSERT_EQ(firings.size(), c.firings);
        if (!firings.empty()) {
            EXPECT_EQ(firings[0].id, 7u);
        }
        EXPECT_EQ(timer.m_remaining.raw, c.remaining);
        EXPECT_EQ(timer.m_running != 0, c.running);
    }
}

// The timer is built with running set to false, so even 5000 ms leaves the full period and fires
// nothing.
TEST(Timer, StoppedTimerDoesNotCount)
{
    std::vector<Firing> firings;
    Timer timer(Real(1), true, &Record, &firings, 0, false);
    timer.Update(5000);
    EXPECT_TRUE(firings.empty());
    EXPECT_EQ(timer.m_remaining, Real(1));
}

TEST(Timer, ZeroMillisecondsFireATimerWithNothingLeft)
{
    std::vector<Firing> firings;
    Timer timer(Real(2), true, &Record, &firings, 0, true);
    // Zeroing the remaining time directly makes Update(0) fire the callback and reload the 2 s
    // period.
    timer.m_remaining = Real();
    timer.Update(0);
    EXPECT_EQ(firings.size(), 1u);
    EXPECT_EQ(timer.m_remaining, Real(2));
}

TEST(Timer, ThirtyFramesOfThirtyThreeMillisecondsFallShortOfOneSecond)
{
    // 33 ms is 0.033 s truncated to 16.16: 31 frames are needed to pass 1.0 s.
    std::vector<Firing> firings;
    // 33 ms is 2162 raw: 30 frames reach 64860, short of 65536, while 31 frames reach 67022. The
    // 100-frame cap ends the loop if the timer never fires.
    Timer timer(Real(1), true, &Record, &firings, 0, true);
    int frames = 0;
    while (firings.empty() && frames < 100) {
        timer.Update(33);
        ++frames;
    }
    EXPECT_EQ(frames, 31);
}

// Without a callback a one-shot timer still runs out and stops.
TEST(Timer, MissingCallbackStillRunsTheCycle)
{
    Timer timer(Real(1), false, nullptr, nullptr, 0, true);
    timer.Update(1000);
    EXPECT_EQ(timer.m_running, 0);
}

}  // namespace
