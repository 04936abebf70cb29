/*
 * Checks that a Transformable keeps its position, its three axes and its two matrices in step.
 * Each test calls a setter, a rotation or a move and then reads the fields back, and ExpectInverse
 * asserts that localToWorld times worldToLocal stays near identity. The last test runs under a GL
 * fixture and reads back the fixed-point model-view matrix after ApplyTransformation.
 */
#include "engine/model/Transformable.h"

#include "tests/engine/model/ModelTestUtil.h"
#include "tests/support/GLFixture.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

using dv::Quaternion;
using dv::Real;
using dv::Transformable;
using dvtest::Near;
using dvtest::V;

namespace {

// A quarter turn about the y axis; under SetRotation it sends x to (0, 0, -1) and z to (1, 0, 0),
// as the tests below expect.
const Quaternion kQuarterAboutY(V(0, 1, 0), Real(90));

// The two matrices stay inverse to each other.
void ExpectInverse(const Transformable& t, int32_t tolerance)
{
    // Rotated transforms are checked with a nonzero tolerance, while the fresh transform is
    // compared with 0.
    EXPECT_TRUE(Near(t.m_localToWorld * t.m_worldToLocal, dvtest::Identity(), tolerance));
}

}  // namespace

TEST(TransformableTest, StartsAtTheOriginWithTheWorldAxes)
{
    const Transformable t;
    EXPECT_EQ(t.m_position, V(0, 0, 0));
    EXPECT_EQ(t.m_xAxis, V(1, 0, 0));
    EXPECT_EQ(t.m_yAxis, V(0, 1, 0));
    EXPECT_EQ(t.m_zAxis, V(0, 0, 1));
    EXPECT_TRUE(Near(t.m_localToWorld, dvtest::Identity(), 0));
    EXPECT_TRUE(Near(t.m_worldToLocal, dvtest::Identity(), 0));
}

TEST(TransformableTest, SetPositionPutsOppositeTranslationsInTheTwoMatrices)
{
    Transformable t;
    t.SetPosition(V(1, 2, 3));
    EXPECT_EQ(t.m_localToWorld.GetTranslationPortion(), V(1, 2, 3));
    // The inverse of a pure translation by (1, 2, 3) is the translation by (-1, -2, -3).
    EXPECT_EQ(t.m_worldToLocal.GetTranslationPortion(), V(-1, -2, -3));
}

TEST(TransformableTest, SetRotationTakesTheImagesOfTheAxes)
{
    Transformable t;
    t.SetRotation(kQuarterAboutY);
    EXPECT_TRUE(Near(t.m_xAxis, V(0, 0, -1), 4));
    EXPECT_TRUE(Near(t.m_yAxis, V(0, 1, 0), 4));
    EXPECT_TRUE(Near(t.m_zAxis, V(1, 0, 0), 4));
    ExpectInverse(t, 8);

    // ClearRotation must restore the exact world axes, so these compare without tolerance.
    t.ClearRotation();
    EXPECT_EQ(t.m_xAxis, V(1, 0, 0));
    EXPECT_EQ(t.m_zAxis, V(0, 0, 1));
}

TEST(TransformableTest, RotateLocalTurnsTheOppositeWayToSetRotation)
{
    Transformable t;
    t.RotateLocal(kQuarterAboutY);
    EXPECT_TRUE(Near(t.m_xAxis, V(0, 0, 1), 4));
    EXPECT_TRUE(Near(t.m_zAxis, V(-1, 0, 0), 4));

    // SetRotation of the conjugate gives the same axes, so from rest RotateLocal turns by the
    // inverse of the quaternion it is given.
    Transformable conjugate;
    conjugate.SetRotation(kQuarterAboutY.Conjugate());
    EXPECT_TRUE(Near(t.m_xAxis, conjugate.m_xAxis, 4));
    EXPECT_TRUE(Near(t.m_zAxis, conjugate.m_zAxis, 4));

    Transformable world;
    // From rest RotateWorld lands where RotateLocal does, sending x to (0, 0, 1).
    world.RotateWorld(kQuarterAboutY);
    EXPECT_TRUE(Near(world.m_xAxis, V(0, 0, 1), 4));
    ExpectInverse(world, 8);
}

TEST(TransformableTest, MoveLocalFollowsTheObjectsAxesAndMoveWorldTheWorlds)
{
    Transformable t;
    t.SetPosition(V(1, 2, 3));
    t.SetRotation(kQuarterAboutY);
    // After the rotation the local z axis is world (1, 0, 0), so a local step of (0, 0, 1) takes
    // (1, 2, 3) to (2, 2, 3); the world step after it only adds 1 to z.
    t.MoveLocal(V(0, 0, 1));
    EXPECT_TRUE(Near(t.m_position, V(2, 2, 3), 4));
    t.MoveWorld(V(0, 0, 1));
    EXPECT_TRUE(Near(t.m_position, V(2, 2, 4), 4));
    ExpectInverse(t, 8);
    // The axes are untouched by moves.
    EXPECT_TRUE(Near(t.m_zAxis, V(1, 0, 0), 4));
}

class TransformableDrawTest : public dvtest::GLFixture {};

TEST_F(TransformableDrawTest, ApplyTransformationMultipliesTheModelViewByLocalToWorld)
{
    Transformable t;
    t.SetRotation(kQuarterAboutY);
    t.SetPosition(V(5, -6, 7));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // A known shift is loaded first, to show that ApplyTransformation multiplies onto the current
    // matrix instead of replacing it; Real(1).raw is the fixed-point one that glTranslatex takes.
    glTranslatex(Real(1).raw, 0, 0);
    t.ApplyTransformation();

    dv::Matrix4 read;
    // The model-view matrix is read as GLfixed values straight into the Matrix4's element array.
    glGetFixedv(GL_MODELVIEW_MATRIX, reinterpret_cast<GLfixed*>(read.m));
    dv::Matrix4 shift;
    shift.CreateTranslation(V(1, 0, 0));
    EXPECT_TRUE(Near(read, shift * t.m_localToWorld, 2));
}
