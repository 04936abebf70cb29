/*
 * Checks Camera3D against hand-derived numbers: the default projection, the view frustum built
 * from it, how that frustum follows moves and turns, the cached yaw and pitch, and the static
 * current-camera pointer. The Utility3D helpers the camera depends on (yaw, pitch, look-at) are
 * checked directly. A screen fixture reads matrices back from GL to see what ApplyProjection,
 * ApplyView and ApplyPerspectiveProjection leave loaded. All values are 16.16 fixed point, so
 * tolerances are given either as floats or as raw units of 1/65536.
 */
#include "engine/model/Camera3D.h"

#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/Window.h"
#include "engine/model/Utility3D.h"
#include "tests/engine/model/ModelTestUtil.h"
#include "tests/support/ScreenFixture.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

using dv::Camera3D;
using dv::Quaternion;
using dv::Real;
using dvtest::Near;
using dvtest::V;

namespace {

// Builds an axis-aligned box from its two corners through Box::Set, so each case can be written
// inline.
dv::Box MakeBox(const dv::Vector3& min, const dv::Vector3& max)
{
    dv::Box box;
    box.Set(min, max);
    return box;
}

}  // namespace

TEST(Camera3DTest, DefaultProjectionIsTheSymmetricFortyFiveDegreePerspective)
{
    const Camera3D camera;
    // With a 45 degree field of view and a square aspect, both focal terms are 1 / tan(22.5) =
    // 2.4142.
    EXPECT_NEAR(camera.m_projection.m[0].ToFloat(), 2.4142, 0.001);
    EXPECT_NEAR(camera.m_projection.m[5].ToFloat(), 2.4142, 0.001);
    // These two agree with near 1 and far 1000: (f + n) / (n - f) = 1001 / -999 = -1.002 and 2fn /
    // (n - f) = 2000 / -999 = -2.002, the same planes the next test probes around z = -1 and z =
    // -1000.
    EXPECT_NEAR(camera.m_projection.m[10].ToFloat(), -1.002, 0.001);
    EXPECT_EQ(camera.m_projection.m[11], -dv::kRealOne);
    EXPECT_NEAR(camera.m_projection.m[14].ToFloat(), -2.002, 0.001);
    EXPECT_EQ(camera.m_projection.m[15], Real());
}

TEST(Camera3DTest, DefaultFrustumSeesAheadAndNotBehindOrBeyond)
{
    const Camera3D camera;
    struct Case {
        dv::Vector3 point;
        bool        inside;
    };
    // At z = -10 the side planes are 10 x tan(22.5) = 4.14 from the axis, so x = 3 is inside while
    // x = 5 and y = -5 are outside; -999 and -1001 bracket the far plane, and a point exactly on
    // the near plane counts as inside.
    const Case kCases[] = {
        {V(0, 0, -10), true},   {V(0, 0, 10), false},  {V(0, 0, -1), true},  // on the near plane
        {V(0, 0, -0.99), false}, {V(0, 0, -999), true}, {V(0, 0, -1001), false},
        {V(3, 0, -10), true},   {V(5, 0, -10), false}, {V(0, -5, -10), false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(camera.m_frustum.ContainsPoint(c.point), c.inside) << ::testing::PrintToString(c.point);
}

TEST(Camera3DTest, SpheresAndBoxesAreTestedPlaneByPlane)
{
    const Camera3D camera;
    const dv::Frustum& f = camera.m_frustum;
    // The centre lies 0.5 behind the near plane, the radius is 1.
    EXPECT_TRUE(f.ContainsSphere(V(0, 0, -0.5), Real(1)));
    EXPECT_FALSE(f.ContainsSphere(V(0, 0, 0.5), Real(1)));

    // The first box lies wholly between z = -20 and -10, well within the side planes; the second
    // lies behind the camera. Unlike ContainsPoint, which accepts z = -1, the box test rejects the
    // flat box below.
    EXPECT_TRUE(f.ContainsAxisAlignedBox(MakeBox(V(-1, -1, -20), V(1, 1, -10))));
    EXPECT_FALSE(f.ContainsAxisAlignedBox(MakeBox(V(-1, -1, 5), V(1, 1, 10))));
    // Corners lying on the near plane do not pass it.
    EXPECT_FALSE(f.ContainsAxisAlignedBox(MakeBox(V(-0.1, -0.1, -1), V(0.1, 0.1, -1))));
}

TEST(Camera3DTest, TheFrustumFollowsEveryMoveAndTurn)
{
    Camera3D camera;
    // Moving to z = 20 carries the frustum along: (0, 0, 10) is 10 units ahead and (0, 0, 25) is 5
    // behind.
    camera.SetPosition(V(0, 0, 20));
    EXPECT_TRUE(camera.m_frustum.ContainsPoint(V(0, 0, 10)));
    EXPECT_FALSE(camera.m_frustum.ContainsPoint(V(0, 0, 25)));

    // Looking along -z of the turned axes: the z axis is now +x, so the camera looks along -x.
    camera.SetRotation(Quaternion(V(0, 1, 0), Real(90)));
    EXPECT_TRUE(camera.m_frustum.ContainsPoint(V(-10, 0, 20)));
    // After the turn, (0, 0, 10) lies 10 to the side at zero depth, so it drops out.
    EXPECT_FALSE(camera.m_frustum.ContainsPoint(V(0, 0, 10)));

    camera.MoveLocal(V(0, 0, -30));  // forward: to x = -30
    // Positions are compared within 16 raw units because the rotated local offset picks up
    // fixed-point error.
    EXPECT_TRUE(Near(camera.m_transformable.m_position, V(-30, 0, 20), 16));
    // From x = -30 looking along -x, (-10, 0, 20) is now 20 units behind.
    EXPECT_FALSE(camera.m_frustum.ContainsPoint(V(-10, 0, 20)));

    // MoveWorld adds the offset along world axes whatever the rotation, and the point 10 ahead at
    // the new height is inside.
    camera.MoveWorld(V(0, 5, 0));
    EXPECT_TRUE(Near(camera.m_transformable.m_position, V(-30, 5, 20), 16));
    EXPECT_TRUE(camera.m_frustum.ContainsPoint(V(-40, 5, 20)));
}

TEST(Camera3DTest, TurnsCacheYawAndPitchAndClearRotationZeroesThem)
{
    Camera3D camera;
    // A 90 degree turn about y points the z axis along +x, which reads as a yaw of 90.
    camera.SetRotation(Quaternion(V(0, 1, 0), Real(90)));
    EXPECT_NEAR(camera.m_yaw.ToFloat(), 90.0, 0.05);
    EXPECT_NEAR(camera.m_pitch.ToFloat(), 0.0, 0.05);
    // Tipped back about x: the z axis turns down, so the view rises.
    camera.SetRotation(Quaternion(V(1, 0, 0), Real(30)));
    // SetRotation replaces the previous turn rather than adding to it, so yaw falls back to 0.
    EXPECT_NEAR(camera.m_yaw.ToFloat(), 0.0, 0.05);
    EXPECT_NEAR(camera.m_pitch.ToFloat(), 30.0, 0.05);
    // ClearRotation restores the unturned axes as well as zeroing the cached angles.
    camera.ClearRotation();
    EXPECT_EQ(camera.m_yaw, Real());
    EXPECT_EQ(camera.m_pitch, Real());
    EXPECT_EQ(camera.m_transformable.m_zAxis, V(0, 0, 1));
}

TEST(Camera3DTest, TheFirstCameraBecomesCurrentUntilItGoes)
{
    // The pointer is static, so this holds only if every Camera3D made by earlier tests in the
    // process has been destroyed.
    ASSERT_EQ(Camera3D::sm_pCurrentCamera, nullptr);
    {
        Camera3D first;
        Camera3D second;
        // Constructing the second camera leaves the current one as it was.
        EXPECT_EQ(Camera3D::sm_pCurrentCamera, &first);
    }
    // Once both are destroyed the pointer is null again rather than left pointing at a dead
    // camera.
    EXPECT_EQ(Camera3D::sm_pCurrentCamera, nullptr);
}

TEST(Camera3DTest, FrustumFromAMatrixTakesItsPlanesFromTheColumns)
{
    // The columns of the transposed projection are the projection's rows: the classic planes.
    // (Not the far plane: its normal, 0.002 long before normalising, is lost in 16.16.)
    const Camera3D camera;
    dv::Matrix4 rows;
    // Frustum::Set reads one plane per column, so passing the transpose hands it the projection's
    // rows.
    camera.m_projection.Transpose(rows);
    dv::Frustum f;
    f.Set(rows);
    for (const dv::Vector3& p : {V(0, 0, -10), V(0, 0, 10), V(0, 0, -0.5), V(3, 0, -10), V(5, 0, -10)})
        EXPECT_EQ(f.ContainsPoint(p), camera.m_frustum.ContainsPoint(p)) << ::testing::PrintToString(p);
    // The near plane comes out with normal (0, 0, -1) within 64 raw units and d = -1.
    EXPECT_TRUE(Near(f.m_planes[dv::Frustum::eNear].m_normal, V(0, 0, -1), 64));
    EXPECT_NEAR(f.m_planes[dv::Frustum::eNear].m_d.ToFloat(), -1.0, 0.01);
    // The plane's point is the one nearest the origin.
    EXPECT_TRUE(Near(f.m_planes[dv::Frustum::eNear].m_point, V(0, 0, -1), 700));
}

TEST(Utility3DTest, YawRunsFromPlusZThroughPlusXRoundToThreeSixty)
{
    struct Case {
        dv::Vector3 v;
        double      degrees;
    };
    // Yaw grows from +z towards +x, so the four axes give quarter turns in order.
    const Case kCases[] = {{V(0, 0, 1), 0}, {V(1, 0, 0), 90}, {V(0, 0, -1), 180}, {V(-1, 0, 0), 270}};
    for (const Case& c : kCases)
        EXPECT_NEAR(dv::GetVectorYaw(c.v).ToFloat(), c.degrees, 0.01) << ::testing::PrintToString(c.v);
    // Straight ahead along +z is exactly zero, not a value near 360.
    EXPECT_EQ(dv::GetVectorYaw(V(0, 0, 1)), Real());
}

TEST(Utility3DTest, PitchTakesTheHorizontalExtentFromTheLargerComponentAlone)
{
    struct Case {
        dv::Vector3 v;
        double      degrees;
    };
    // The horizontal extent is max(|x|, |z|), not their hypotenuse: for (2, 1, 1) it is 2, giving
    // atan(1 / 2) = 26.565 degrees; for (0, -1, 1) it is 1 with y negative, giving -45.
    const Case kCases[] = {
        {V(0, 1, 0), 90}, {V(1, 1, 0), 45}, {V(0, -1, 1), -45},
        {V(1, 1, 1), 45},  // |z| is not below |x|: (0, 1, 1) is used, not the 35.3 of the whole vector
        {V(2, 1, 1), 26.565},
    };
    for (const Case& c : kCases)
        EXPECT_NEAR(dv::GetVectorPitch(c.v).ToFloat(), c.degrees, 0.02) << ::testing::PrintToString(c.v);
}

TEST(Utility3DTest, LookAtRowsAreSideUpAndBackward)
{
    dv::Real m[16];
    // An eye at the origin looking down -z with +y up is the unturned view, so the matrix is the
    // identity within 2 raw units.
    dv::CreateLookAtMatrix(m, V(0, 0, 0), V(0, 0, -5), V(0, 1, 0));
    const dv::Matrix4 matrix(m);
    EXPECT_TRUE(Near(matrix, dvtest::Identity(), 2));

    // Looking along +x from (3, 3, 3): the side row is forward x up = (0, 0, 1) and the backward
    // row is -x.
    dv::CreateLookAtMatrix(m, V(3, 3, 3), V(13, 3, 3), V(0, 1, 0));
    const dv::Matrix4 along(m);
    // Normalising a length of 10 in 16.16 loses a few raw units.
    EXPECT_TRUE(Near(along.GetRow(0), V(0, 0, 1), 8));
    EXPECT_TRUE(Near(along.GetRow(1), V(0, 1, 0), 8));
    EXPECT_TRUE(Near(along.GetRow(2), V(-1, 0, 0), 8));
    // The translation portion stays zero even though the eye is away from the origin.
    EXPECT_EQ(along.GetTranslationPortion(), V(0, 0, 0));
}

// Projections read back from GL with the screen's orientation.
class Camera3DProjectionTest : public dvtest::ScreenFixture {
protected:
    // glGetFixedv writes sixteen GLfixed values straight into the matrix, which relies on each
    // Real being laid out as its raw 16.16 value and on Matrix4 being column-major like GL.
    static dv::Matrix4 Read(GLenum which)
    {
        dv::Matrix4 m;
        glGetFixedv(which, reinterpret_cast<GLfixed*>(m.m));
        return m;
    }
};

TEST_F(Camera3DProjectionTest, ScreenOrientationTurnsTheLoadedProjection)
{
    const Camera3D camera;
    glMatrixMode(GL_PROJECTION);
    // Upright, the matrix read back is exactly the camera's projection.
    camera.ApplyProjection();
    EXPECT_TRUE(Near(Read(GL_PROJECTION_MATRIX), camera.m_projection, 0));

    // Upside down, x and y flip sign (within 2 raw units) while the depth term is untouched.
    dv::ScreenManager::Get()->m_orientation = dv::Screen::eUpsideDown;
    camera.ApplyProjection();
    const dv::Matrix4 turned = Read(GL_PROJECTION_MATRIX);
    EXPECT_NEAR(turned.m[0].raw, -camera.m_projection.m[0].raw, 2);
    EXPECT_NEAR(turned.m[5].raw, -camera.m_projection.m[5].raw, 2);
    EXPECT_EQ(turned.m[10], camera.m_projection.m[10]);
    // The orientation lives on the shared ScreenManager, so it is put back for later tests.
    dv::ScreenManager::Get()->m_orientation = dv::Screen::eUpright;
}

TEST_F(Camera3DProjectionTest, ApplyViewMultipliesByWorldToLocal)
{
    Camera3D camera;
    camera.SetPosition(V(1, 2, 3));
    glMatrixMode(GL_MODELVIEW);
    // Loading the identity first makes the read-back equal to exactly what ApplyView multiplies
    // in.
    glLoadIdentity();
    camera.ApplyView();
    EXPECT_TRUE(Near(Read(GL_MODELVIEW_MATRIX), camera.m_transformable.m_worldToLocal, 0));
}

TEST_F(Camera3DProjectionTest, PerspectiveForAWindowUsesItsAspectAndLeavesTheModelView)
{
    class View : public dv::Window {
    public:
        void Draw() override {}
    } window;
    window.SetSize(dv::Vector2(Real(320), Real(240)));
    window.SetScreen(dv::ScreenManager::Get());
    // Field of view 90, near 1 and far 100 on a 320 x 240 window give an aspect of 4 / 3.
    dv::ApplyPerspectiveProjection(&window, Real(90), Real(1), Real(100));

    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    // The call leaves GL_MODELVIEW selected, so callers can go straight on to set the view.
    EXPECT_EQ(mode, GL_MODELVIEW);
    // glFrustum with top = near x tan 45 = 1 and right = top x 4 / 3.
    const dv::Matrix4 m = Read(GL_PROJECTION_MATRIX);
    // m[0] = near / right = 1 / (4 / 3) = 0.75 and m[5] = near / top = 1.
    EXPECT_NEAR(m.m[0].ToFloat(), 0.75, 0.001);
    EXPECT_NEAR(m.m[5].ToFloat(), 1.0, 0.001);
    EXPECT_EQ(m.m[11], -dv::kRealOne);
}
