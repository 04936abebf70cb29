/*
 * Checks the polygon hull that hangs a list of centred points on one particle: how it is built,
 * the edge normals and distances it derives from the winding, and the x interval it keeps while
 * the particle rests. It also covers the intervals it keeps along other polygons' normals, ray
 * hits on its edges and its static segment intersection helper. Most cases build a solid through
 * the dvtest helpers, whose particle is solid->first, and cast its hull back to PolyHull to reach
 * the polygon getters. Ray and line cases come from named tables fed to parameterised suites.
 */
#include "engine/physics/PolyHull.h"

#include "tests/support/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using dv::Real;
using dv::Vector2;
using dv::Vector3;

using Points = std::vector<Vector2>;

TEST(PolyHull, TakesCentredPointsAndLeavesTheParticleWhereItsCreatorPutIt)
{
    dv::Particle particle = dvtest::ParticleAt(100, 50, 3);
    particle.m_previousPosition = Vector3(99, 50, 3);
    const Points points = {{-2, -3}, {2, -3}, {2, 3}, {-2, 3}};
    dv::PolyHull polygon(&particle, points, 0, 1, nullptr, nullptr, 256);
    // The points stay offsets from the particle, which is neither moved nor fixed, and each
    // interval adds the point extents to its position: x min is 100 - 2 = 98 and y max is 50 + 3 =
    // 53.
    EXPECT_EQ(particle.m_position, Vector3(100, 50, 3));
    EXPECT_EQ(particle.m_previousPosition, Vector3(99, 50, 3));
    EXPECT_FALSE(particle.m_fixed);
    EXPECT_EQ(polygon.GetPoints(), points);
    EXPECT_EQ(polygon.GetProjectionX().min, Real(98));
    EXPECT_EQ(polygon.GetProjectionY().max, Real(53));
}

TEST(PolyHull, EdgeNormalsAndDistancesFollowTheWinding)
{
    // The expected values pair normal i with the edge from vertex i - 1 to vertex i, and distance
    // i is that normal dotted with vertex i: the edge (-2, -2) to (2, -2) gives (0, -1), and (0,
    // -1) . (2, -2) = 2.
    auto clockwise = dvtest::MakePolygon({{2, -2}, {2, 2}, {-2, 2}, {-2, -2}});
    const auto& forward = static_cast<const dv::PolyHull&>(*clockwise->hull);
    EXPECT_EQ(forward.GetNormals(), (Points{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}));
    EXPECT_EQ(forward.GetDistances(), (std::vector<Real>{2, 2, 2, 2}));

    // Reversing the order turns every normal toward the centre and makes every distance negative:
    // the edge (2, -2) to (-2, -2) gives (0, 1), and (0, 1) . (-2, -2) = -2.
    auto reversed = dvtest::MakePolygon({{-2, -2}, {-2, 2}, {2, 2}, {2, -2}});
    const auto& backward = static_cast<const dv::PolyHull&>(*reversed->hull);
    EXPECT_EQ(backward.GetNormals(), (Points{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}));
    EXPECT_EQ(backward.GetDistances(), (std::vector<Real>{-2, -2, -2, -2}));
}

TEST(PolyHull, TheXIntervalIsCachedWhileTheParticleRests)
{
    auto solid = dvtest::MakeSquare(0, 0, 2);
    dv::AbstractHull& hull = *solid->hull;
    EXPECT_EQ(hull.GetProjectionX().max, Real(2));
    // With both the moved and dirty flags cleared, the hull returns its kept interval, so moving x
    // to 10 still reads max 2; setting m_moved again forces a fresh one, 10 + 2 = 12.
    solid->first.m_moved = false;
    hull.m_projectionDirty = false;
    solid->first.m_position.x = 10;
    EXPECT_EQ(hull.GetProjectionX().max, Real(2));
    solid->first.m_moved = true;
    EXPECT_EQ(hull.GetProjectionX().max, Real(12));
}

// The extents kept along other polygons' normals: more axes than are kept, so that kept ones
// are replaced, each asked twice, and the last ones again once the particle has moved.
TEST(PolyHull, ProjectionsOntoOtherNormalsMatchGetProjection)
{
    auto solid = dvtest::MakePolygon({{0, 2}, {-Real(1.7320508), -1}, {Real(1.7320508), -1}, {0, -3}});
    const auto& polygon = static_cast<const dv::PolyHull&>(*solid->hull);
    std::vector<Vector2> axes;
    for (int i = 1; i <= 11; ++i)
        axes.push_back(Vector2(Real(1) / Real(i), -Real(0.25) * Real(i)));
    axes.push_back(polygon.GetNormals()[1]);
    const std::size_t firstAsked[] = {0, 6, 0};
    for (std::size_t first : firstAsked) {
        for (std::size_t i = first; i < axes.size(); ++i) {
            // getProjection computes the interval afresh and is the reference that the kept
            // interval must match on both asks.
            const dv::Interval fresh = polygon.getProjection(axes[i]);
            for (int ask = 0; ask < 2; ++ask) {
                const dv::Interval kept = polygon.ProjectOntoOtherNormal(axes[i]);
                EXPECT_EQ(kept.min, fresh.min) << i;
                EXPECT_EQ(kept.max, fresh.max) << i;
            }
        }
        // Moving the particle after each pass makes any interval kept from before the move stale,
        // so the next pass shows that it is refreshed.
        solid->first.m_position += Vector3(Real(3.5), -7, 0);
    }
}

struct RayCase {
    Points          outline;
    dvtest::RayCase ray;
};

const Points kSquare = {{2, -2}, {2, 2}, {-2, 2}, {-2, -2}};
// The vertices lie 2 from the centre; a ray along y = 1 meets the edge (0, 2) to (-1.7320508, -1)
// a third of the way down, at x = -1.7320508 / 3 = -0.5773503, the point expected in the tip case.
const Points kTriangle = {{0, 2}, {-Real(1.7320508), -1}, {Real(1.7320508), -1}};

const RayCase kRays[] = {
    {kSquare, {"ThroughGivesTheFirstEdgeInVertexOrder", {-5, 0, 3}, {5, 0, 3}, true, {2, 0, 0}}},
    {kSquare, {"EndingOnAnEdgeIsAHit", {-5, 0, 0}, {-2, 0, 0}, true, {-2, 0, 0}}},
    {kSquare, {"StartingOnAnEdgeIsAHit", {-2, 0, 0}, {-5, 0, 0}, true, {-2, 0, 0}}},
    {kSquare, {"StoppingShortIsNoHit", {-5, 0, 0}, {-3, 0, 0}, false, {}}},
    {kSquare, {"ParallelToAnEdgeOutsideIsNoHit", {-5, 3, 0}, {5, 3, 0}, false, {}}},
    {kTriangle, {"ATriangleCrossedNearItsTipIsHit", {-2, 1, 0}, {2, 1, 0}, true, {-Real(0.5773503), 1, 0}}},
    {kSquare, {"ALongSegmentStillFindsTheEdge", {-300, 1, 0}, {300, 1, 0}, true, {2, 1, 0}}},
    {kSquare, {"OutsideTheDepthIsNoHit", {-5, 0, 50}, {5, 0, 50}, false, {}}},
};

class PolygonRay : public ::testing::TestWithParam<RayCase> {};

TEST_P(PolygonRay, FindsAnEdgeCrossedWithinTheSegment)
{
    auto solid = dvtest::MakePolygon(GetParam().outline);
    EXPECT_TRUE(dvtest::RayMeets(*solid->hull, GetParam().ray));
}

INSTANTIATE_TEST_SUITE_P(Cases, PolygonRay, ::testing::ValuesIn(kRays),
                         [](const ::testing::TestParamInfo<RayCase>& info) { return info.param.ray.name; });

TEST(PolyHull, TheRayBoxFollowsTheParticle)
{
    auto solid = dvtest::MakeSquare(0, 0, 2);
    Vector3 point;
    ASSERT_TRUE(solid->hull->intersectsRay({-5, 0, 0}, {5, 0, 0}, point));
    // After the move the square spans x 18 to 22, so the old ray misses, and the new one reports x
    // 22, the edge that comes first in vertex order.
    solid->MoveBy(Vector3(20, 0, 0));
    EXPECT_FALSE(solid->hull->intersectsRay({-5, 0, 0}, {5, 0, 0}, point));
    EXPECT_TRUE(solid->hull->intersectsRay({16, 0, 0}, {24, 0, 0}, point));
    EXPECT_EQ(point, Vector3(22, 0, 0));
}

struct LineCase {
    const char* name;
    Vector2     a1, a2, b1, b2;
    bool        hit;
    Vector2     point;
};

const LineCase kLines[] = {
    {"CrossingSegmentsMeetWhereTheyCross", {0, 0}, {4, 4}, {0, 4}, {4, 0}, true, {2, 2}},
    {"CollinearOverlapGivesTheMiddleOfTheFirst", {0, 0}, {4, 0}, {2, 0}, {6, 0}, true, {2, 0}},
    {"ParallelSegmentsDoNotMeet", {0, 0}, {4, 0}, {0, 1}, {4, 1}, false, {}},
    {"LinesCrossingOutsideTheSegmentsDoNotMeet", {0, 0}, {1, 1}, {0, 4}, {4, 0}, false, {}},
    {"TouchingAtAnEndMeets", {0, 0}, {2, 2}, {2, 2}, {4, 0}, true, {2, 2}},
};

class LineIntersect : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineIntersect, FindsTheCommonPoint)
{
    LineCase c = GetParam();
    // Starting out away from every point in the table shows that a miss still writes out, as the
    // default-built point that the table expects.
    Vector2 out(9, 9);
    EXPECT_EQ(dv::PolyHull::LineIntersect(c.a1, c.a2, c.b1, c.b2, out), c.hit);
    EXPECT_EQ(out, c.point);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineIntersect, ::testing::ValuesIn(kLines),
                         [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

}  // namespace
