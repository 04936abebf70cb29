#include "host/FrameTimes.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using std::chrono::milliseconds;

TEST(FrameTimes, PercentilesAreTheNearestRanksOfTheFramesTimes)
{
    host::FrameTimes none;
    EXPECT_EQ(none.Percentile(50), 0.0);

    host::FrameTimes three;  // in no order
    for (int ms : {5, 1, 9})
        three.Add(milliseconds(ms));
    host::FrameTimes hundred;
    for (int ms = 100; ms >= 1; --ms)
        hundred.Add(milliseconds(ms));

    struct Case {
        const host::FrameTimes& times;
        unsigned                percent;
        double                  ms;
    };
    const Case kCases[] = {
        {three, 50, 5}, {three, 99, 9}, {three, 100, 9}, {three, 1, 1},
        {hundred, 50, 50}, {hundred, 99, 99}, {hundred, 100, 100}, {hundred, 1, 1},
    };
    for (const Case& c : kCases)
        EXPECT_DOUBLE_EQ(c.times.Percentile(c.percent), c.ms) << c.times.Count() << " frames, " << c.percent << "%";
    EXPECT_EQ(hundred.Summary(), "frame time: median 50.00 ms, 99th percentile 99.00 ms, worst 100.00 ms over 100 frames");
}

}  // namespace
