#include "framework/world/FlyThroughDirector.h"

#include "engine/graphics/Screen.h"
#include "engine/input/Controller.h"
#include "engine/model/Camera3D.h"
#include "engine/model/Quaternion.h"
#include "tests/support/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace {

using dv::Real;
using dv::Vector2;
using dv::Vector3;
using dvfw::FlyThroughDirector;

const Vector3 kUp(Real(), Real(1), Real());

// Fixed-point turns are good to a few hundred raw units.
constexpr int32_t kTurnSlack = 300;

class FlyThroughDirectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_director.SetCamera(&m_camera);
        m_director.SetScreen(&m_screen);
        m_director.SetController(&m_controller);
    }

    // The buttons held: down in this frame and the one before.
    void Hold(uint32_t bits)
    {
        m_controller.UpdateButtons(bits, false);
        m_controller.UpdateButtons(bits, false);
    }
    // One frame of the stylus at the point: going down, or held down there.
    void Touch(Real x, Real y, bool wentDown = false)
    {
        m_screen.m_touchStates.resize(1);
        dv::Screen::MultiTouchState& touch = m_screen.m_touchStates.front();
        touch.down = true;
        touch.pressed = wentDown;
        touch.currentPosition = Vector2(x, y);
        m_director.HandleInput();
    }
    Vector3 ViewDirection() const { return -m_camera.m_transformable.m_zAxis; }

    dv::Camera3D       m_camera;
    dv::Screen         m_screen;
    dv::Controller     m_controller;
    FlyThroughDirector m_director;
};

TEST_F(FlyThroughDirectorTest, HeldButtonsMoveTheCameraAStepEachInItsOwnAxesOrTheWorldsWhileTheShoulderIsHeld)
{
    struct Case {
        const char* name;
        uint32_t    held;
        Vector3     steps;  // in the axes the moves are made in
    };
    const Case kCases[] = {
        {"up and down cancel", dv::kButtonUp | dv::kButtonDown, Vector3()},
        {"down backs off", dv::kButtonDown, Vector3(Real(), Real(), Real(1))},
        {"right and A", dv::kButtonRight | dv::kButtonA, Vector3(Real(1), Real(1), Real())},
        {"left and B", dv::kButtonLeft | dv::kButtonB, Vector3(Real(-1), Real(-1), Real())},
        {"right, in world axes", dv::kButtonRight | dv::kButtonLeftShoulder, Vector3(Real(1), Real(), Real())},
        {"the shoulder alone", dv::kButtonLeftShoulder, Vector3()},
    };
    for (const Case& c : kCases) {
        // Turned a quarter round, so that its own axes are not the world's.
        m_camera.SetPosition(Vector3());
        m_camera.SetRotation(dv::Quaternion(kUp, Real(90)));
        const dv::Transformable& axes = m_camera.m_transformable;
        const Vector3 expected = (c.held & dv::kButtonLeftShoulder) != 0
                                     ? c.steps
                                     : axes.m_xAxis * c.steps.x + axes.m_yAxis * c.steps.y + axes.m_zAxis * c.steps.z;
        Hold(c.held);
        m_director.HandleInput();
        EXPECT_TRUE(dvtest::Near(m_camera.m_transformable.m_position, expected, 4)) << c.name;
    }
    m_director.SetController(nullptr);
    m_director.HandleInput();
}

TEST_F(FlyThroughDirectorTest, ADownwardDragPitchesTheCameraToNinetyAndNoFurtherAndANewTouchNeverTurnsIt)
{
    Touch(Real(100), Real(50), true);
    EXPECT_EQ(ViewDirection(), Vector3(Real(), Real(), Real(-1)));
    Touch(Real(100), Real(250));  // 200 down
    EXPECT_TRUE(dvtest::Near(ViewDirection(), Vector3(Real(), Real(-1), Real()), kTurnSlack));
    Touch(Real(100), Real(350));  // held at 90
    EXPECT_TRUE(dvtest::Near(ViewDirection(), Vector3(Real(), Real(-1), Real()), kTurnSlack));
    Touch(Real(100), Real(340));  // 10 back up: 80, not 180
    EXPECT_TRUE(dvtest::Near(ViewDirection(), Vector3(Real(), dv::sin(Real(-80)), -dv::cos(Real(80))), kTurnSlack));

    // A new touch far away only marks where its drag starts.
    const Vector3 before = ViewDirection();
    Touch(Real(300), Real(10), true);
    EXPECT_EQ(ViewDirection(), before);
    Touch(Real(300), Real(10));
    EXPECT_EQ(ViewDirection(), before);
    m_screen.m_touchStates.front().down = false;
    m_screen.m_touchStates.front().currentPosition = Vector2(Real(), Real());
    m_director.HandleInput();
    EXPECT_EQ(ViewDirection(), before);
}

// Looking straight down, a sideways drag spins the view about the world's up in the default mode
// (still straight down) and about the camera's own up in local-rotation mode (tilting it 30).
TEST_F(FlyThroughDirectorTest, InLocalRotationModeADragTurnsTheCameraAboutItsOwnAxes)
{
    for (const bool local : {false, true}) {
        dv::Camera3D camera;
        m_director.SetCamera(&camera);
        m_director.SetLocalRotation(local);
        Touch(Real(100), Real(50), true);
        Touch(Real(100), Real(140));
        Touch(Real(130), Real(140));
        const Real y = -camera.m_transformable.m_zAxis.y;
        EXPECT_NEAR(y.ToFloat(), local ? -0.866f : -1.0f, 0.005f) << local;
    }
}

}  // namespace
