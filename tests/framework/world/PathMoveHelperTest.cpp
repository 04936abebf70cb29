#include "framework/world/PathMoveHelper.h"

#include "engine/core/Path.h"
#include "tests/framework/world/WorldCharacters.h"
#include "tests/support/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using dv::Real;
using dv::Vector2;
using dv::Vector3;
using dvfw::PathMoveHelper;

// Level text of a path: a count, then x y vx vy scalar length per point, then no triggers.
dv::Path ReadPath(const std::string& text)
{
    dv::Path path;
    std::istringstream in(text);
    path.Initialise(in);
    return path;
}

// From (0, 0) to (1000, 0) in 100 segments, with the scalar s all along. (The path's fraction
// carries one segment's share of a unit more per step: a hundredth here.)
std::string Straight(int scalar)
{
    std::string text = "101";
    for (int x = 0; x <= 1000; x += 10)
        text += "  " + std::to_string(x) + " 0 1 0 " + std::to_string(scalar) + " " + std::to_string(x);
    return text + "  0";
}

constexpr Real kStepSlack = Real::FromRaw(1000);  // 0.015

class PathMoveHelperTest : public dvtest::WorldCharacters {
protected:
    // One update, after which the walker stands on the target.
    const Vector3& Walk(PathMoveHelper& helper, dvfw::PlatformerCharacter& walker)
    {
        helper.Update(33);
        walker.SetPosition(helper.GetTargetPosition());
        return helper.GetTargetPosition();
    }
};

TEST_F(PathMoveHelperTest, TheWalkerApproachesTheStartASpeedAStepThenFollowsThePathToItsEndAndStays)
{
    dv::Path path = ReadPath(Straight(0));
    dvfw::PlatformerCharacter& walker = Character(Real(-50), Real(-5));
    PathMoveHelper helper(&walker);
    helper.SetOffset(Vector2(Real(), Real(5)));
    helper.Reset();
    helper.SetPath(&path);
    helper.SetSpeed(Real(8));

    // Normalising leaves a few thousandths per step.
    EXPECT_TRUE(dvtest::Near(Walk(helper, walker), Vector3(Real(-42), Real(-5), Real()), 2000));
    for (int update = 2; update <= 6; ++update)
        Walk(helper, walker);
    EXPECT_TRUE(helper.IsApproaching());
    EXPECT_TRUE(dvtest::Near(walker.GetPosition(), Vector3(Real(-2), Real(-5), Real()), 2000));
    // Within a step: following starts in the same update, a quarter of the speed in.
    const Vector3 first = Walk(helper, walker);
    EXPECT_LE(dv::Abs(first.x - Real(2)), kStepSlack);
    EXPECT_EQ(first.y, Real(-5));
    EXPECT_FALSE(helper.IsApproaching());

    int updates = 0;
    Real lastX = walker.GetPosition().x;
    for (; updates < 1000 && !helper.IsFinished(); ++updates) {
        const Real x = Walk(helper, walker).x;
        EXPECT_GT(x, lastX);
        lastX = x;
    }
    EXPECT_TRUE(helper.IsFinished());
    const Vector3 end(Real(1000), Real(-5), Real());
    EXPECT_EQ(walker.GetPosition(), end);
    for (int update = 0; update < 3; ++update)
        EXPECT_EQ(Walk(helper, walker), end);
}

// The first step follows from the state Reset leaves, scalar 0; the second reads the path's.
TEST_F(PathMoveHelperTest, EachStepAdvancesAQuarterOfTheSpeedOnALevelPathAndTheWholeSpeedAtNinety)
{
    struct Case {
        int  scalar;
        Real step;
    };
    for (const Case& c : {Case{0, Real(2)}, Case{45, Real(5)}, Case{90, Real(8)}, Case{-90, Real(8)}}) {
        dv::Path path = ReadPath(Straight(c.scalar));
        dvfw::PlatformerCharacter& walker = Character(Real(), Real());
        PathMoveHelper helper(&walker);
        helper.Reset();
        helper.SetPath(&path);
        helper.SetSpeed(Real(8));
        const Real first = Walk(helper, walker).x;
        EXPECT_LE(dv::Abs(first - Real(2)), kStepSlack) << c.scalar;
        const Real second = Walk(helper, walker).x;
        EXPECT_LE(dv::Abs(second - first - c.step), kStepSlack) << c.scalar;
    }
}

TEST_F(PathMoveHelperTest, APathOfNoLengthIsFinishedAtOnceAndWithoutAPathNothingMoves)
{
    dvfw::PlatformerCharacter& walker = Character(Real(5), Real(5));
    PathMoveHelper helper(&walker);
    helper.Reset();
    helper.SetSpeed(Real(8));
    helper.Update(33);
    EXPECT_EQ(helper.GetTargetPosition(), Vector3());
    EXPECT_EQ(helper.GetCurveParameter(), Real(1));

    dv::Path point = ReadPath("1  5 5 1 0 0 0  0");
    helper.SetPath(&point);
    EXPECT_EQ(helper.GetCurveParameter(), Real(1));
    helper.Update(33);
    EXPECT_TRUE(helper.IsFinished());
    EXPECT_EQ(helper.GetTargetPosition(), Vector3(Real(5), Real(5), Real()));
}

}  // namespace
