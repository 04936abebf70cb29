/*
 * Tests Path, read from whitespace-separated text: a point count, six values per point (position x
 * and y, vector x and y, scalar, cumulative length), then a trigger count and pairs of length and
 * id. Interpolate turns t into a distance along the arc length, finds the segment by halving, and
 * blends the four outputs; it also sends eTriggerPassed to listeners for each trigger crossed
 * since the previous call. The GetParameter functions turn speed and time into t through the
 * host's frame period. Malformed text must stop the reading and leave a path that still
 * interpolates.
 */
#include "engine/core/Path.h"

#include "engine/core/GameHost.h"
#include "tablet/DebugHox.h"
#include "tablet/KernelHox.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using dv::Path;
using dv::Real;
using dv::Vector2;

namespace {

// Builds a Real from its raw word, for values that must be exact to the bit.
Real Raw(int32_t r) { return Real::FromRaw(r); }

// Points at cumulative lengths 0, 10.0 and 30.0, each with its own vector and scalar.
constexpr const char* kThreePoints =
    "3\n"
    "0 0   1 2   4 0\n"
    "10 0  3 2   6 10\n"
    "10 20 5 -2  10 30\n"
    "0\n";

Path Load(const std::string& text)
{
    Path path;
    std::istringstream in(text);
    path.Initialise(in);
    return path;
}

struct State {
    Vector2 position, vector;
    Real scalar, length;

    // Compares all four outputs, so a test sees each one that Interpolate writes.
    bool operator==(const State& o) const
    {
        return position == o.position && vector == o.vector && scalar == o.scalar && length == o.length;
    }
};

State At(Path& path, Real t)
{
    // Filled with junk first, so that every output is seen to be written.
    State s{{Real(-7), Real(-7)}, {Real(-7), Real(-7)}, Real(-7), Real(-7)};
    path.Interpolate(t, s.position, s.vector, s.scalar, s.length);
    return s;
}

// Records the id of each event in the order received and fails on any event that is not
// eTriggerPassed.
class TriggerLog : public dv::EventListener<Path> {
public:
    void OnEventOccurred(Path*, const dv::EventData* data) override
    {
        EXPECT_EQ(data->type, Path::eTriggerPassed);
        ids.push_back(data->data);
    }
    std::vector<uint32_t> ids;
};

}  // namespace

TEST(Path, ArcLengthIsTheLastCumulativeLength)
{
    EXPECT_EQ(Load(kThreePoints).GetArcLength(), Real(30));
    // A path with no points has an arc length of zero.
    EXPECT_EQ(Path().GetArcLength(), Real(0));
}

TEST(Path, InterpolatesWithinTheSegmentFoundByHalving)
{
    Path path = Load(kThreePoints);
    const State first{{Real(0), Real(0)}, {Real(1), Real(2)}, Real(4), Real(0)};
    const State last{{Real(10), Real(20)}, {Real(5), Real(-2)}, Real(10), Real(30)};
    // d = 15.0 lies in the segment from 10.0 to 30.0 with f = 0.25 + 1/30 (raw 16384 + 2184).
    const State middle{{Real(10), Raw(371360)}, {Raw(233744), Raw(56800)}, Raw(467488), Raw(1026720)};
    struct Case { Real t; State state; };
    // t below 0 gives the first point and t above 1 the last; t = 0.5 is a distance of 15.0.
    const Case kCases[] = {
        {Real(0), first}, {Real(-1), first}, {Real(1), last}, {Real(2), last}, {Real(0.5), middle},
    };
    for (const Case& c : kCases) {
        EXPECT_TRUE(At(path, c.t) == c.state) << c.t.ToFloat();
        // The one-argument form must give the same position as the full form.
        EXPECT_EQ(path.Interpolate(c.t), c.state.position) << c.t.ToFloat();
    }
}

TEST(Path, TheAddedReciprocalCanCarryTheFractionPastTheSegmentEnd)
{
    Path path = Load(kThreePoints);
    // t just below 1/3: d is just below 10.0, in the first segment, where f passes 1.0.
    const Vector2 p = path.Interpolate(Raw(21845));
    // x beyond 10 shows the fraction carried past 1 pushes the point past the segment's end at x =
    // 10.
    EXPECT_GT(p.x, Real(10));
    EXPECT_EQ(p.y, Real(0));
}

TEST(Path, MalformedTextReadsUpToTheFirstBadValueAndInterpolationEnds)
{
    struct Case { const char* what; const char* text; size_t points; size_t triggers; bool debugLine; };
    // A negative count reads as zero but reading goes on, so "-3 1 5 7" gives one trigger from the
    // rest. A missing or non-numeric value ends the reading, keeps what was read and writes a
    // debug line. Lengths that do not start at zero or do not rise are kept without a line.
    const Case kCases[] = {
        {"empty", "", 0, 0, false},
        {"negative point count", "-3 1 5 7", 0, 1, false},
        {"negative trigger count", "1 0 0 0 0 0 0 -5", 1, 0, false},
        {"truncated point", "2 0 0 0 0 0 0 10 0 0 0", 1, 0, true},
        {"non-numeric value", "2 0 0 0 0 0 0 x 0 0 0 0 10", 1, 0, true},
        {"huge point count", "2000000000 0 0 0 0 0 0", 1, 0, true},
        {"truncated trigger", "1 0 0 0 0 0 0 2 5 1 9", 1, 1, true},
        {"first length past zero", "3 0 0 0 0 0 5  1 1 0 0 0 8  2 2 0 0 0 10 0", 3, 0, false},
        {"lengths out of order", "4 0 0 0 0 0 0  1 0 0 0 0 40  2 0 0 0 0 5  3 0 0 0 0 20 0", 4, 0, false},
        {"equal lengths", "3 0 0 0 0 0 7  5 5 0 0 0 7  9 9 0 0 0 7 0", 3, 0, false},
        {"one point past zero", "1 4 4 0 0 0 10 0", 1, 0, false},
    };
    for (const Case& c : kCases) {
        Tovarin::Kessa::CDebugHox::StartCapture();
        Path path = Load(c.text);
        const std::vector<std::string> lines = Tovarin::Kessa::CDebugHox::StopCapture();
        EXPECT_EQ(path.GetSplinePoints().size(), c.points) << c.what;
        EXPECT_EQ(path.GetTriggerPoints().size(), c.triggers) << c.what;
        EXPECT_EQ(!lines.empty(), c.debugLine) << c.what;
        // Sweeps t from -0.5 to 1.5 in steps of 1/16; each malformed path must interpolate over
        // the whole range without fault.
        for (int32_t t = -0x8000; t <= 0x18000; t += 0x1000)
            path.Interpolate(Raw(t));
    }
}

TEST(Path, APathWithoutPointsInterpolatesToZero)
{
    // A negative point count and no triggers: every output reads as zero.
    Path path = Load("-1 0");
    const State zero{};
    EXPECT_TRUE(At(path, Real(0.5)) == zero);
    EXPECT_EQ(path.Interpolate(Real(1)), Vector2());
}

TEST(Path, TriggersChangeNothingInTheInterpolatedValues)
{
    Path plain = Load(kThreePoints);
    // Drops the trailing "0" trigger count and adds two triggers, at lengths 5 and 20.
    Path triggered = Load(std::string(kThreePoints, std::string(kThreePoints).size() - 2) + "2 5 7 20 9\n");
    ASSERT_EQ(triggered.GetTriggerPoints().size(), 2u);
    // Sweeps t from -0.25 to 1.25 in steps of 1/32.
    for (int32_t t = -0x4000; t <= 0x14000; t += 0x0800)
        EXPECT_TRUE(At(plain, Raw(t)) == At(triggered, Raw(t))) << t;
}

TEST(Path, PassingATriggerFiresItsIdOnceInEitherDirection)
{
    // Two points spanning lengths 0 to 30, then triggers at lengths 0, 5 and 20 with ids 4, 7 and
    // 9.
    Path path = Load("2 0 0 0 0 0 0  30 0 0 0 0 30  3 0 4 5 7 20 9\n");
    TriggerLog log;
    path.AddListener(&log);
    struct Step { Real t; std::vector<uint32_t> fired; };
    const Step kSteps[] = {
        {Real(0), {4}},         // a trigger at the start fires on the first check
        {Real(0), {}},
        {Real(0.5), {7}},       // d = 15.0
        {Real(0.5), {}},
        {Real(1), {9}},
        {Real(0.1), {7, 9}},    // back to d = 3.0
        {Real(0), {4}},
    };
    for (const Step& step : kSteps) {
        log.ids.clear();
        path.Interpolate(step.t);
        EXPECT_EQ(log.ids, step.fired) << step.t.ToFloat();
    }
    // log is destroyed before path, so it is taken off the listener list first.
    path.RemoveListener(&log);
}

class PathTimingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Tovarin::Kessa::CKernelHox::SetManualClock(true);
        dv::GameHost::Create();
    }
    void TearDown() override
    {
        dv::GameHost::Destroy();
        Tovarin::Kessa::CKernelHox::SetManualClock(false);
    }
};

TEST_F(PathTimingTest, ParametersFollowSpeedTimesTimeOverFramePeriodAndLength)
{
    const Path path = Load(kThreePoints);
    struct Case { uint8_t multiplier; Real speed; Real time; int32_t constant, ease, sudden; };
    const Case kCases[] = {
        // At s = 0 the eased curve starts at (1.1 - 1.0) / 2, not 0.
        {1, Real(1), Real(0), 0, 3276, -3276},
        // 1092 raw seconds per frame: speed x time of 32760 raw is 30 frames, the whole path.
        {1, Real(1), Raw(32760), 0x10000, 68812, 62260},
        {1, Real(1), Raw(16380), 0x8000, 36044, 29492},
        {1, Real(1), Real(0.25), 32776, -1, -1},
        {2, Real(1), Real(0.25), 16388, -1, -1},
        {2, Real(2), Raw(16380), 0x8000, 36044, 29492},
    };
    for (const Case& c : kCases) {
        // The multiplier scales the frame period: with 2, a quarter second gives 16388 rather than
        // 32776, and doubling the speed undoes it.
        dv::GameHost::s_pGameHost->m_frameMultiplier = c.multiplier;
        EXPECT_EQ(path.GetParameterAtConstantSpeed(c.speed, c.time).raw, c.constant) << c.time.raw;
        // An ease of -1 marks cases checked only at constant speed.
        if (c.ease < 0)
            continue;
        EXPECT_EQ(path.GetParameterWithEaseInOut(c.speed, c.time).raw, c.ease) << c.time.raw;
        EXPECT_EQ(path.GetParameterWithSuddenInOut(c.speed, c.time).raw, c.sudden) << c.time.raw;
    }
}

TEST(Path, WithoutAHostClockTheFrameIsOneSixtieth)
{
    // A sixtieth of a second is 1092 raw, so the result equals the hosted case with a multiplier
    // of 1.
    ASSERT_EQ(dv::GameHost::s_pGameHost, nullptr);
    EXPECT_EQ(Load(kThreePoints).GetParameterAtConstantSpeed(Real(1), Real(0.25)).raw, 32776);
}
