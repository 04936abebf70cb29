/*
 * Tests TargetDirector, which keeps a Camera3D behind a Transformable target. Each Update turns
 * the camera's yaw toward the target's heading the short way round. The step is the remaining gap
 * times 4 per second of elapsed time, capped at the whole gap, so the camera never overshoots. The
 * camera is then placed at the target plus the offset along the camera's own axes. GetCameraDir
 * gives a level unit direction and the offset in world terms, and Draw shows the offset, the
 * direction and the heading as red, green and blue lines. With no target set, Update and Draw do
 * nothing.
 */
#include "framework/world/TargetDirector.h"

#include "engine/model/Camera3D.h"
#include "engine/model/Quaternion.h"
#include "engine/model/Transformable.h"
#include "engine/model/Utility3D.h"
#include "tests/support/GLFixture.h"
#include "tests/support/PhysicsWorld.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

namespace {

using dv::Real;
using dv::Vector3;
using dvfw::TargetDirector;
using namespace dvtest::palette;

const Vector3 kUp(Real(), Real(1), Real());

// Headings and turns are good to a few hundredths of a degree.
void ExpectDegrees(Real actual, float expected, const char* what)
{
    // A tolerance of 0.05 degrees.
    EXPECT_NEAR(actual.ToFloat(), expected, 0.05f) << what;
}

// Turns the target by the heading in degrees about +y.
void Face(dv::Transformable& target, Real heading) { target.SetRotation(dv::Quaternion(kUp, heading)); }

TEST(TargetDirector, TheCameraTurnsToTheTargetsHeadingTheShortWayAtItsTurnRateWithoutOvershooting)
{
    dv::Camera3D camera;
    camera.SetPosition(Vector3(Real(1), Real(2), Real(3)));
    dv::Transformable target;
    TargetDirector director;
    director.SetCamera(&camera);
    director.Update(1000);  // no target: untouched
    // The position is compared exactly: with no target, nothing may move.
    EXPECT_EQ(camera.m_transformable.m_position, Vector3(Real(1), Real(2), Real(3)));

    director.SetTarget(&target);
    Face(target, Real(10));
    // Reading the heading back from the z axis confirms the convention Face uses.
    ExpectDegrees(dv::GetVectorYaw(target.m_zAxis), 10, "the target's heading");
    director.Update(1000);  // 40 of a turn of 10: all of it
    ExpectDegrees(camera.m_yaw, 10, "caught up");

    Face(target, Real(350));
    director.Update(100);  // -20 to go: 4 x 0.1 of it
    // From 10 to 350 the short way is -20; 100 ms gives 0.4 of it, -8, which leaves 2.
    ExpectDegrees(camera.m_yaw, 2, "through 0, a first step");
    director.Update(100);  // -12 to go
    // From 2 there is -12 to go; 0.4 of it is -4.8, giving -2.8, which wraps to 357.2.
    ExpectDegrees(camera.m_yaw, 357.2f, "past 0");
    director.Update(1000);
    // 1000 ms asks for 4 times the gap; the cap stops it on 350.
    ExpectDegrees(camera.m_yaw, 350, "caught up again");
}

TEST(TargetDirector, WithNoTimePassedTheYawStaysButTheCameraIsPlacedBehindTheTargetAgain)
{
    dv::Camera3D camera;
    dv::Transformable target;
    Face(target, Real(30));
    TargetDirector director;
    director.SetCamera(&camera);
    director.SetTarget(&target);
    director.SetCameraOffset(Vector3(Real(), Real(2), Real(6)));
    director.Update(1000);
    const Real yaw = camera.m_yaw;

    target.SetPosition(Vector3(Real(5), Real(1), Real(7)));
    Face(target, Real(90));
    director.Update(0);
    // Zero milliseconds make a zero turn, but the position is still recomputed.
    EXPECT_EQ(camera.m_yaw, yaw);
    const dv::Transformable& axes = camera.m_transformable;
    // The offset (0, 2, 6) is applied along the camera's own y and z axes, not the world's.
    EXPECT_TRUE(dvtest::Near(axes.m_position, target.m_position + axes.m_yAxis * Real(2) + axes.m_zAxis * Real(6), 8));
}

TEST(TargetDirector, TheCameraDirectionIsLevelAndUnitEvenForATargetStraightAbove)
{
    struct Case {
        const char* name;
        bool        target;
        Vector3     targetPosition;
        Real        heading;
        Vector3     offset;
        Vector3     cameraPosition;
        Vector3     direction;
        Vector3     worldOffset;
    };
    // A default-built Real is zero.
    const Real zero;
    // Straight above and on the camera there is no level part, so the direction falls back to -z.
    // For (3, 5, 4) the height is dropped and (3, 4) / 5 gives (0.6, 0.8). Heading 90 turns the
    // offset (0, 0, 2) into (2, 0, 0). With no target, the offset is returned unchanged.
    const Case kCases[] = {
        {"straight above", true, Vector3(zero, Real(10), zero), zero, Vector3(), Vector3(), Vector3(zero, zero, Real(-1)), Vector3()},
        {"on the camera", true, Vector3(), zero, Vector3(), Vector3(), Vector3(zero, zero, Real(-1)), Vector3()},
        {"up and away", true, Vector3(Real(3), Real(5), Real(4)), zero, Vector3(), Vector3(), Vector3(Real(0.6), zero, Real(0.8)), Vector3()},
        {"the offset turned with the target", true, Vector3(), Real(90), Vector3(zero, zero, Real(2)), Vector3(),
         Vector3(Real(1), zero, zero), Vector3(Real(2), zero, zero)},
        {"no target: the offset from the camera", false, Vector3(), zero, Vector3(zero, Real(4), Real(-3)),
         Vector3(zero, zero, Real(2)), Vector3(zero, zero, Real(-1)), Vector3(zero, Real(4), Real(-3))},
    };
    for (const Case& c : kCases) {
        dv::Camera3D camera;
        camera.SetPosition(c.cameraPosition);
        dv::Transformable target;
        target.SetPosition(c.targetPosition);
        Face(target, c.heading);
        TargetDirector director;
        director.SetCamera(&camera);
        director.SetTarget(c.target ? &target : nullptr);
        director.SetCameraOffset(c.offset);
        Vector3 direction, offset;
        director.GetCameraDir(direction, offset);
        EXPECT_TRUE(dvtest::Near(direction, c.direction, 16)) << c.name;
        EXPECT_TRUE(dvtest::Near(offset, c.worldOffset, 16)) << c.name;
    }
}

class TargetDirectorDrawTest : public dvtest::GLFixture {};

// In a projection of 40 pixels a unit centred on the screen: the target at the centre facing +x,
// the offset 2 up, the camera 2 along +x.
TEST_F(TargetDirectorDrawTest, DrawsTheOffsetTheCameraDirectionAndTheHeadingInRedGreenAndBlue)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // glOrthox takes fixed-point arguments, so each Real is passed as its raw value. 8 units
    // across 320 pixels gives the 40 pixels a unit.
    glOrthox(Real(-4).raw, Real(4).raw, Real(-3).raw, Real(3).raw, Real(-10).raw, Real(10).raw);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    dv::Camera3D camera;
    camera.SetPosition(Vector3(Real(2), Real(), Real()));
    dv::Transformable target;
    target.SetPosition(Vector3(Real(0.0125), Real(0.0125), Real()));  // half a pixel in: off the pixel edges
    Face(target, Real(90));
    TargetDirector director;
    director.SetCamera(&camera);
    director.SetCameraOffset(Vector3(Real(), Real(2), Real()));
    director.Draw();  // no target: nothing
    // No target: not one pixel of any of the three colours.
    EXPECT_EQ(Capture().Count(kRed) + Capture().Count(kGreen) + Capture().Count(kBlue), 0);

    director.SetTarget(&target);
    director.Draw();
    const dvtest::Frame frame = Capture();
    EXPECT_TRUE(frame.IsFilled(160, 45, 161, 115, kRed));    // up
    EXPECT_TRUE(frame.IsFilled(125, 119, 155, 120, kGreen));  // toward -x
    EXPECT_TRUE(frame.IsFilled(165, 119, 195, 120, kBlue));  // toward +x
    // The offset is 2 units long, hence about 80 red pixels. The direction and the heading are one
    // unit each, hence about 40.
    EXPECT_NEAR(frame.Count(kRed), 80, 2);
    EXPECT_NEAR(frame.Count(kGreen), 40, 2);
    EXPECT_NEAR(frame.Count(kBlue), 40, 2);
}

}  // namespace
