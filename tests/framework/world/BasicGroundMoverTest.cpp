/*
 * Checks the ground mover's two static helpers: clamping each component of a vector to its sign,
 * and comparing two points by their distance against a tolerance.
 */
#include "framework/world/BasicGroundMover.h"

#include <gtest/gtest.h>

namespace {

using dv::Real;
using dv::Vector3;

TEST(BasicGroundMover, DirectionsAreClampedToUnitStepsAndPointsAreEqualWithinTheTolerance)
{
    Vector3 v(Real(0.25), Real(-40), Real());
    dvfw::BasicGroundMover::ClampToDirValues(v);
    EXPECT_EQ(v, Vector3(Real(1), Real(-1), Real()));
    const Vector3 origin;
    // The point (1.2, 1.6) lies exactly 2 from the origin and counts as equal, while (1.2, 1.7)
    // lies about 2.08 away and does not.
    EXPECT_TRUE(dvfw::BasicGroundMover::TolerablyEqual(origin, Vector3(Real(1.2), Real(1.6), Real()), Real(2)));
    EXPECT_FALSE(dvfw::BasicGroundMover::TolerablyEqual(origin, Vector3(Real(1.2), Real(1.7), Real()), Real(2)));
}

}  // namespace
