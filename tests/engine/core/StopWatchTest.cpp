/*
 * Checks that StopWatch adds time only while it is running and not paused, both when it uses the
 * step times passed to Update and when it reads a host clock. In host-clock mode, ManualHostClock
 * moves time forward explicitly between calls.
 */
#include "engine/core/StopWatch.h"

#include "tests/support/ManualHostClock.h"

#include <gtest/gtest.h>

namespace {

// Only the 30 ms and 12 ms steps count, giving 42. The paused step and the stopped step add no
// time, and they add no frames either.
TEST(StopWatch, CountsTheStepTimesOnlyWhileRunningAndNotPaused)
{
    dv::StopWatch watch;
    watch.Update(30);
    watch.SetPaused(true);
    watch.Update(500);
    watch.SetPaused(false);
    watch.SetRunning(false);
    watch.Update(500);
    watch.SetRunning(true);
    watch.Update(12);
    EXPECT_EQ(watch.GetElapsedMs(), 42u);
    EXPECT_EQ(watch.GetFrameCount(), 2u);

    watch.Reset();
    EXPECT_EQ(watch.GetElapsedMs(), 0u);
    EXPECT_EQ(watch.GetFrameCount(), 0u);
}

TEST(StopWatch, InHostClockModeCountsTheHostTimeBetweenStepsAndResetKeepsTheTotal)
{
    dvtest::ManualHostClock clock;
    clock.Step(100);
    // The true argument selects host-clock mode, so the 1 ms passed to Update is ignored and the
    // 250 ms of clock time since construction is counted instead.
    dv::StopWatch watch(true);
    clock.Step(250);
    watch.Update(1);
    EXPECT_EQ(watch.GetElapsedMs(), 250u);

    clock.Step(50);
    // After Reset the 50 ms stepped before it is not counted, but the earlier 250 stays, so the
    // total becomes 250 + 10 = 260. The frame count starts again from zero.
    watch.Reset();
    clock.Step(10);
    watch.Update(1);
    EXPECT_EQ(watch.GetElapsedMs(), 260u);
    EXPECT_EQ(watch.GetFrameCount(), 1u);
}

}  // namespace
