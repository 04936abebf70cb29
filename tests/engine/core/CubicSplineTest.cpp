#include "engine/core/CubicSpline.h"

#include "tests/support/GLFixture.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

using dv::CubicSpline;
using dv::Real;
using dv::Vector3;
using dvtest::Frame;
using dvtest::Rgba;
using namespace dvtest::palette;

namespace {

Vector3 V(double x, double y, double z = 0) { return Vector3(Real(x), Real(y), Real(z)); }

}  // namespace

TEST(CubicSpline, OpenTwoPointCurveHasTangentsOfThreeChords)
{
    const Vector3 points[] = {V(0, 0), V(1, 0)};
    CubicSpline spline;
    spline.Initialize(points, 2, false);
    ASSERT_EQ(spline.GetSegmentCount(), 1u);
    ASSERT_EQ(spline.GetPointCount(), 2u);
    EXPECT_EQ(spline.GetSegment(0).D, V(3, 0));
    EXPECT_EQ(spline.GetSegment(1).D, V(3, 0));
    EXPECT_EQ(spline.GetSegment(0).C, V(-6, 0));
    EXPECT_EQ(spline.GetSegment(0).E, V(4, 0));
    // The last record of an open curve starts no segment.
    EXPECT_EQ(spline.GetSegment(1).C, Vector3());
    EXPECT_EQ(spline.GetSegment(1).E, Vector3());
    EXPECT_EQ(spline.GetPosition(0, Real(0.5)), V(0.5, 0));
}

TEST(CubicSpline, TangentsUseTheNeighboursOrTheEndChords)
{
    const Vector3 points[] = {V(0, 0), V(2, 4), V(6, 4, 1), V(10, 0)};
    struct Case { bool closed; Vector3 tangents[4]; };
    const Case kCases[] = {
        {false, {V(6, 12), V(18, 12, 3), V(24, -12), V(12, -12, -3)}},
        {true, {V(-24, 12), V(18, 12, 3), V(24, -12), V(-18, -12, -3)}},
    };
    for (const Case& c : kCases) {
        CubicSpline spline;
        spline.Initialize(points, 4, c.closed);
        EXPECT_EQ(spline.GetSegmentCount(), c.closed ? 4u : 3u);
        EXPECT_EQ(spline.IsClosed(), c.closed);
        for (uint32_t i = 0; i < 4; ++i)
            EXPECT_EQ(spline.GetSegment(i).D, c.tangents[i]) << "closed " << c.closed << " point " << i;
    }
}

TEST(CubicSpline, EverySegmentRunsFromItsPointToTheNext)
{
    const Vector3 points[] = {V(0, 0), V(20.5, 4), V(6, 40, 1.25)};
    for (bool closed : {false, true}) {
        CubicSpline spline;
        spline.Initialize(points, 3, closed);
        for (uint32_t s = 0; s < spline.GetSegmentCount(); ++s) {
            EXPECT_EQ(spline.GetPosition(s, Real(0)), points[s]);
            EXPECT_EQ(spline.GetPosition(s, Real(1)), points[(s + 1) % 3]) << "closed " << closed << " segment " << s;
        }
    }
}

TEST(CubicSpline, InitializesOnceAndNeedsTwoPoints)
{
    const Vector3 first[] = {V(0, 0), V(1, 0)};
    const Vector3 second[] = {V(5, 5), V(6, 6), V(7, 7)};
    CubicSpline spline;
    spline.Initialize(first, 2, false);
    spline.Initialize(second, 3, true);
    EXPECT_EQ(spline.GetPointCount(), 2u);
    EXPECT_EQ(spline.GetSegment(1).P, V(1, 0));

    CubicSpline tooShort;
    tooShort.Initialize(second, 1, false);
    tooShort.Initialize(nullptr, 3, false);
    EXPECT_EQ(tooShort.GetSegmentCount(), 0u);
    EXPECT_EQ(tooShort.GetPointCount(), 0u);
    tooShort.Draw(4);  // nothing to draw, and no GL call is made
}

namespace {

// An arch in virtual pixels; its tangents cross the curve only at the points themselves.
const Vector3 kArch[] = {V(100, 160), V(160, 100), V(220, 160)};

// How many pixels of c lie within radius of the pixel holding (x, y).
int CountNear(const Frame& frame, Real x, Real y, int radius, Rgba c)
{
    int count = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            count += frame.At(x.ToInt() + dx, y.ToInt() + dy) == c ? 1 : 0;
    return count;
}

class CubicSplineDrawTest : public dvtest::GLFixture {};

}  // namespace

TEST_F(CubicSplineDrawTest, OpenCurveIsRedAlongItsVerticesWithWhitePointsAndGreenTangents)
{
    CubicSpline spline;
    spline.Initialize(kArch, 3, false);
    spline.Draw(8);
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    const Frame frame = Capture();

    // Vertices j / 9 of each segment, away from the tangent lines.
    struct Vertex { uint32_t segment; int j; };
    const Vertex kVertices[] = {{0, 2}, {0, 3}, {0, 4}, {1, 4}, {1, 5}, {1, 6}};
    for (const Vertex& v : kVertices) {
        const Vector3 p = spline.GetPosition(v.segment, Real(v.j) / Real(9));
        EXPECT_GT(CountNear(frame, p.x, p.y, 1, kRed), 0) << "segment " << v.segment << " vertex " << v.j;
    }
    for (const Vector3& p : kArch)
        EXPECT_GT(CountNear(frame, p.x, p.y, 2, kWhite), 0) << p.x.ToInt() << ", " << p.y.ToInt();
    // On the tangent lines P - D to P + D, well away from the curve.
    struct Sample { uint32_t point; double along; };
    const Sample kTangents[] = {{0, -0.15}, {1, 0.3}, {1, -0.3}, {2, 0.15}};
    for (const Sample& s : kTangents) {
        const dv::CubicSpline::Segment& record = spline.GetSegment(s.point);
        const Vector3 p = record.P + record.D * Real(s.along);
        EXPECT_GT(CountNear(frame, p.x, p.y, 1, kGreen), 0) << "tangent " << s.point;
    }
    // Under the arch nothing is drawn.
    EXPECT_EQ(frame.At(160, 130), kClear);
}

TEST_F(CubicSplineDrawTest, ClosedCurveWithOneStepEndsWhereItBegan)
{
    CubicSpline spline;
    spline.Initialize(kArch, 3, true);
    spline.Draw(1);
    const Frame frame = Capture();

    // The strip is P0, mid 0, P1, mid 1, P2, mid 2, P0: its last stretch closes the loop.
    const Vector3 mid2 = spline.GetPosition(2, Real(0.5));
    EXPECT_EQ(mid2, V(160, 205));
    EXPECT_GT(CountNear(frame, mid2.x, mid2.y, 1, kRed), 0);
    const Vector3 closing = V(130, 182.5);  // halfway from mid 2 back to P0
    EXPECT_GT(CountNear(frame, closing.x, closing.y, 1, kRed), 0);
}

TEST_F(CubicSplineDrawTest, NoStepsDrawsTheChordsThroughThePointsOnly)
{
    CubicSpline spline;
    spline.Initialize(kArch, 3, true);
    spline.Draw(0);
    const Frame frame = Capture();

    EXPECT_GT(CountNear(frame, Real(130), Real(130), 1, kRed), 0);
    EXPECT_GT(CountNear(frame, Real(190), Real(130), 1, kRed), 0);
    // One vertex per point, even when closed: no chord back from the last point to the first.
    EXPECT_EQ(CountNear(frame, Real(160), Real(160), 2, kRed), 0);
}
