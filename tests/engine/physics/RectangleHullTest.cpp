/*
 * Checks the rectangle hull: widths and heights kept halved on the raw fixed-point word, setters
 * that mark the projection dirty, intervals on an arbitrary axis, re-initialising a default-built
 * hull, and a table of ray cases against a 4 x 4 box.
 */
#include "engine/physics/RectangleHull.h"

#include "tests/support/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace {

using dv::Real;
using dv::Vector3;

TEST(RectangleHull, SizesAreStoredHalvedOnTheRawWord)
{
    dv::Particle particle = dvtest::ParticleAt(0, 0);
    // A raw width of 5 halves to 2 raw, so the width read back is 4 raw and the odd raw unit is
    // lost.
    dv::RectangleHull hull(&particle, Real::FromRaw(5), 6, 0, 0, nullptr, nullptr, 10);
    EXPECT_EQ(hull.GetHalfWidth(), Real::FromRaw(2));
    EXPECT_EQ(hull.GetWidth(), Real::FromRaw(4));
    EXPECT_EQ(hull.GetHeight(), Real(6));

    hull.m_projectionDirty = false;
    hull.SetWidth(10);
    EXPECT_TRUE(hull.m_projectionDirty);
    hull.m_projectionDirty = false;
    hull.SetHeight(2);
    EXPECT_TRUE(hull.m_projectionDirty);
    // At the origin a width of 10 spans -5 to 5, and a height of 2 reaches y 1.
    EXPECT_EQ(hull.GetProjectionX().min, Real(-5));
    EXPECT_EQ(hull.GetProjectionY().max, Real(1));
}

TEST(RectangleHull, ProjectionOnAnAxisIgnoresItsOwnAxes)
{
    auto solid = dvtest::MakeRectangle(3, 4, 4, 2);
    const dv::Interval diagonal = solid->hull->getProjection(dv::Vector2(Real(0.6), Real(0.8)));
    // centre 1.8 + 3.2 = 5, extent 0.6 * 2 + 0.8 * 1 = 2
    EXPECT_NEAR(diagonal.min.ToFloat(), 3.0, 0.001);
    EXPECT_NEAR(diagonal.max.ToFloat(), 7.0, 0.001);
}

TEST(RectangleHull, InitializeResetsSizesAndAxes)
{
    dv::Particle particle = dvtest::ParticleAt(0, 0);
    dv::RectangleHull hull;
    hull.Initialize(&particle, 8, 4, 0, 1, nullptr, nullptr, 6);
    EXPECT_EQ(hull.GetRight(), Real(4));
    // Top is the negative half height, -4 / 2, and a depth of 6 keeps a half depth of 3.
    EXPECT_EQ(hull.GetTop(), Real(-2));
    EXPECT_EQ(hull.m_halfDepth, Real(3));
    EXPECT_TRUE(hull.IsAABB());
    EXPECT_TRUE(hull.m_projectionDirty);
}

// A box of 4 x 4 at the origin, 10 deep.
const dvtest::RayCase kRays[] = {
    {"ThroughGivesTheFaceOnTheOriginsSide", {-10, 0, 0}, {10, 0, 0}, true, {-2, 0, 0}},
    {"ASlantedSegmentCrossesTheNearFace", {-4, -3, 0}, {4, 5, 0}, true, {-2, -1, 0}},
    {"StartingInsideGivesTheFaceItStartsNextTo", {1, 0, 0}, {10, 0, 0}, true, {2, 0, 0}},
    {"MissingTheFaceTriesTheNextAxis", {-3, -10, 0}, {1, 10, 0}, true, {-Real(1.4), -2, 0}},
    {"BoxesApartIsNoHit", {-10, 10, 0}, {10, 10, 0}, false, {}},
    {"OutsideTheDepthIsNoHit", {-10, 0, 20}, {10, 0, 20}, false, {}},
    {"AZeroLengthSegmentIsNoHit", {0, 0, 0}, {0, 0, 0}, false, {}},
};

class RectangleRay : public ::testing::TestWithParam<dvtest::RayCase> {};

TEST_P(RectangleRay, FindsTheFirstFaceCrossed)
{
    auto solid = dvtest::MakeRectangle(0, 0, 4, 4);
    EXPECT_TRUE(dvtest::RayMeets(*solid->hull, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Cases, RectangleRay, ::testing::ValuesIn(kRays),
                         [](const ::testing::TestParamInfo<dvtest::RayCase>& info) { return info.param.name; });

}  // namespace
