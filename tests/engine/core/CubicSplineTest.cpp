#include "engine/core/CubicSpline.h"

#include <gtest/gtest.h>

using dv::CubicSpline;
using dv::Real;
using dv::Vector3;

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
