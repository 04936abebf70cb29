/*
 * Checks host::FrameTimes from both sides: percentiles taken by nearest rank over frames added in
 * any order, with its one-line summary, and the list of frames over a limit, each returned with
 * its 1-based number, its running time and its black flag.
 */
#include "host/FrameTimes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using std::chrono::milliseconds;

// Nearest rank over sorted times: three frames sort to 1, 5, 9, so 50% takes rank ceil(1.5) = 2,
// which is 5 ms, and 1% takes rank 1, which is 1 ms.
TEST(FrameTimes, PercentilesAreTheNearestRanksOfTheFramesTimes)
{
    host::FrameTimes none;
    EXPECT_EQ(none.Percentile(50), 0.0);

    host::FrameTimes three;  // in no order
    for (int ms : {5, 1, 9})
        three.Add(milliseconds(ms));
    host::FrameTimes hundred;
    // Added from slowest to fastest, so Percentile must sort rather than rely on the order of
    // arrival.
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

// A frame exactly at the limit is not over it; each keeps its number, how long of it the host ran
// and whether it was black.
TEST(FrameTimes, SlowFramesAreThoseOverTheLimitInOrderWithTheirNumbers)
{
    host::FrameTimes times;
    const struct {
        int ms;
        int running;
        bool black;
    } kFrames[] = {{5, 5, false}, {120, 100, true}, {33, 30, false}, {34, 2, false}, {1, 1, true}};
    for (const auto& frame : kFrames)
        times.Add(milliseconds(frame.ms), milliseconds(frame.running), frame.black);

    struct Case {
        double limit;
        std::vector<size_t> numbers;
        std::vector<bool> black;
    };
    // At 33 only frames 2 (120 ms) and 4 (34 ms) count, frame 3 being equal; at 120 none does.
    const Case kCases[] = {
        {33, {2, 4}, {true, false}},
        {0, {1, 2, 3, 4, 5}, {false, true, false, false, true}},
        {120, {}, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.limit);
        std::vector<size_t> numbers;
        std::vector<bool> black;
        for (const host::FrameTimes::Frame& frame : times.Over(c.limit)) {
            numbers.push_back(frame.number);
            black.push_back(frame.black);
            // Numbers start at 1, hence the minus one to index kFrames.
            EXPECT_DOUBLE_EQ(frame.milliseconds, kFrames[frame.number - 1].ms);
            EXPECT_DOUBLE_EQ(frame.running, kFrames[frame.number - 1].running);
        }
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(black, c.black);
    }
}

}  // namespace
