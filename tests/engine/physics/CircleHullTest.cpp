/*
 * Checks a circle hull's stepped resizing and its segment intersection through parameterized
 * cases. Resize cases make a circle, ask for a target radius, then call update repeatedly and
 * compare the radius after each call. A separate test checks an explicit step, the projection
 * dirty flag and the width and height that follow from the radius. Ray cases run segments against
 * a radius-2 circle at the origin and expect either the nearer crossing within the segment or no
 * hit.
 */
#include "engine/physics/CircleHull.h"

#include "tests/support/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using dv::Real;
using dv::Vector3;

// One resize scenario: the starting radius, the requested target, and whether a resize is still
// under way after the last expected update.
struct ResizeCase {
    const char*       name;
    Real              radius;
    Real              target;
    std::vector<Real> radii;  // after each update
    bool              resizing;
};

// With no step given, the cases expect 0.5 per update. Going from 10 to 11 passes 10.5, lands on
// 11 and stays there. Going from 10 to 12 is only at 11.5 after three updates, so it is still
// resizing.
const ResizeCase kResizes[] = {
    {"GrowsAStepThenSnaps", 10, 11, {Real(10.5), 11, 11}, false},
    {"ShrinksAStepThenSnaps", 11, 10, {Real(10.5), 10}, false},
    {"WithinAStepSnapsAtOnce", 10, Real(10.25), {Real(10.25)}, false},
    {"AtTheTargetShrinksFirstThenComesBack", 10, 10, {Real(9.5), 10}, false},
    {"FarTargetsTakeManySteps", 10, 12, {Real(10.5), 11, Real(11.5)}, true},
};

class CircleResize : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(CircleResize, MovesTheRadiusByItsStep)
{
    const ResizeCase& c = GetParam();
    auto solid = dvtest::MakeCircle(0, 0, c.radius);
    auto& circle = static_cast<dv::CircleHull&>(*solid->hull);
    circle.resizeTo(c.target);
    for (Real expected : c.radii) {
        // The flag is cleared before each update, so every step starts from the state that the
        // second test checks a resize step sets.
        circle.m_projectionDirty = false;
        circle.update();
        EXPECT_EQ(circle.GetRadius(), expected);
    }
    EXPECT_EQ(circle.IsResizing(), c.resizing);
}

INSTANTIATE_TEST_SUITE_P(Cases, CircleResize, ::testing::ValuesIn(kResizes),
                         [](const ::testing::TestParamInfo<ResizeCase>& info) { return info.param.name; });

TEST(CircleHull, ResizingMarksTheProjectionDirtyAndAStepCanBeGiven)
{
    auto solid = dvtest::MakeCircle(0, 0, 10);
    auto& circle = static_cast<dv::CircleHull&>(*solid->hull);
    circle.m_projectionDirty = false;
    circle.update();
    EXPECT_FALSE(circle.m_projectionDirty);
    // A step of 2 moves 10 to 12 in one update, so width and height are the diameter, 24.
    circle.resizeTo(14, 2);
    circle.update();
    EXPECT_TRUE(circle.m_projectionDirty);
    EXPECT_EQ(circle.GetRadius(), Real(12));
    EXPECT_EQ(circle.GetWidth(), Real(24));
    EXPECT_EQ(circle.GetHeight(), Real(24));
}

// A circle of radius 2 at the origin.
const dvtest::RayCase kRays[] = {
    {"ThroughGivesTheEntry", {-10, 0, 0}, {10, 0, 0}, true, {-2, 0, 0}},
    {"BackwardsGivesTheOtherEntry", {10, 0, 0}, {-10, 0, 0}, true, {2, 0, 0}},
    {"StartingInsideGivesTheExit", {0, 0, 0}, {10, 0, 0}, true, {2, 0, 0}},
    {"EndingInsideGivesTheEntry", {-10, 0, 0}, {1, 0, 0}, true, {-2, 0, 0}},
    {"TangentGivesTheTouchingPoint", {-10, 2, 5}, {10, 2, 5}, true, {0, 2, 0}},
    {"ATangentBeyondTheSegmentIsNoHit", {-10, 2, 0}, {-5, 2, 0}, false, {}},
    {"StoppingShortIsNoHit", {-10, 0, 0}, {-3, 0, 0}, false, {}},
    {"PassingByIsNoHit", {-10, 3, 0}, {10, 3, 0}, false, {}},
    {"AZeroLengthSegmentIsNoHit", {1, 1, 0}, {1, 1, 0}, false, {}},
    {"ALongSegmentStillFindsTheCircle", {-150, 0, 0}, {150, 0, 0}, true, {-2, 0, 0}},
    {"ALongSegmentOffTheCentre", {-300, 1, 0}, {300, 1, 0}, true, {-Real(1.7320508), 1, 0}},
};

class CircleRay : public ::testing::TestWithParam<dvtest::RayCase> {};

TEST_P(CircleRay, FindsTheNearerCrossingOnTheSegment)
{
    // At y = 1 the crossing is at x = −√(4 − 1) ≈ −1.7320508. The tangent case expects z 0 even
    // though its segment runs at z 5.
    auto solid = dvtest::MakeCircle(0, 0, 2);
    EXPECT_TRUE(dvtest::RayMeets(*solid->hull, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Cases, CircleRay, ::testing::ValuesIn(kRays),
                         [](const ::testing::TestParamInfo<dvtest::RayCase>& info) { return info.param.name; });

}  // namespace
