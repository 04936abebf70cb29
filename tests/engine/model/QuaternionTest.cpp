/*
 * Checks the 16.16 fixed-point quaternion by exact raw component values and against matrices and
 * transformed vectors. It covers the default identity, construction from an axis and angle or from
 * two directions, Hamilton's product, and the inverse, conjugate and pure parts.
 */
#include "engine/model/Quaternion.h"

#include "engine/model/Matrix4.h"
#include "tests/engine/model/ModelTestUtil.h"

#include <gtest/gtest.h>

using dv::Quaternion;
using dv::Real;
using dvtest::V;

namespace {

// Compares raw fixed-point values exactly, so any check made through this helper allows no
// rounding.
void ExpectRaw(const Quaternion& q, int32_t x, int32_t y, int32_t z, int32_t w)
{
    EXPECT_EQ(q.x.raw, x);
    EXPECT_EQ(q.y.raw, y);
    EXPECT_EQ(q.z.raw, z);
    EXPECT_EQ(q.w.raw, w);
}

}  // namespace

TEST(QuaternionTest, DefaultIsTheIdentityRotation)
{
    ExpectRaw(Quaternion(), 0, 0, 0, 0x10000);
    dv::Matrix4 m;
    Quaternion().ToMatrix(m);
    EXPECT_TRUE(dvtest::Near(m, dvtest::Identity(), 0));
}

TEST(QuaternionTest, NinetyDegreesAboutYUsesTheSineTableAtFortyFive)
{
    // Half of 90 degrees is 45, and sin 45 = cos 45 ≈ 0.70711; times 0x10000 that rounds to 46341,
    // so y and w both hold 46341.
    ExpectRaw(Quaternion(V(0, 1, 0), Real(90)), 0, 46341, 0, 46341);
    // The axis is not normalised.
    ExpectRaw(Quaternion(V(0, 2, 0), Real(90)), 0, 92682, 0, 46341);
}

TEST(QuaternionTest, TransformAgreesWithTheRowsOfToMatrix)
{
    const Quaternion q(V(0, 1, 0), Real(90));
    EXPECT_TRUE(dvtest::Near(q.Transform(V(1, 0, 0)), V(0, 0, -1), 4));
    dv::Matrix4 m;
    q.ToMatrix(m);
    // Row i of the matrix equals the image of basis vector i, so rows 0 and 2 must match the
    // transformed x and z axes.
    EXPECT_TRUE(dvtest::Near(m.GetRow(0), q.Transform(V(1, 0, 0)), 4));
    EXPECT_TRUE(dvtest::Near(m.GetRow(2), q.Transform(V(0, 0, 1)), 4));
}

TEST(QuaternionTest, FromEqualDirectionsIsTheIdentity)
{
    ExpectRaw(Quaternion(V(1, 0, 0), V(1, 0, 0)), 0, 0, 0, 0x10000);
    // A quarter turn between perpendicular unit vectors.
    const Quaternion q(V(1, 0, 0), V(0, 1, 0));
    EXPECT_TRUE(dvtest::Near(q.Transform(V(1, 0, 0)), V(0, 1, 0), 4));
}

TEST(QuaternionTest, ProductIsHamiltons)
{
    const Quaternion i(dv::kRealOne, Real(), Real(), Real());
    const Quaternion j(Real(), dv::kRealOne, Real(), Real());
    // Components go in x, y, z, w order, so i * j = k and j * i = -k, which shows the product does
    // not commute; i * i = -1 lands in w.
    ExpectRaw(i * j, 0, 0, 0x10000, 0);
    ExpectRaw(j * i, 0, 0, -0x10000, 0);
    ExpectRaw(i * i, 0, 0, 0, -0x10000);

    // Two quarter turns make a half turn.
    const Quaternion quarter(V(0, 0, 1), Real(90));
    EXPECT_TRUE(dvtest::Near((quarter * quarter).Transform(V(1, 0, 0)), V(-1, 0, 0), 8));
}

TEST(QuaternionTest, InverseOfAUnitQuaternionIsItsConjugate)
{
    const Quaternion q(V(0, 0, 1), Real(60));
    const Quaternion inverse = q.Inverse();
    const Quaternion conjugate = q.Conjugate();
    EXPECT_NEAR(inverse.x.raw, conjugate.x.raw, 2);
    EXPECT_NEAR(inverse.z.raw, conjugate.z.raw, 2);
    EXPECT_NEAR(inverse.w.raw, conjugate.w.raw, 2);
    ExpectRaw(q.Pure(), q.x.raw, q.y.raw, q.z.raw, 0);
    EXPECT_EQ(q.GetAxis(), V(0, 0, 0));
    EXPECT_EQ(q.GetAngle(), Real());
}
