/*
 * Tests the camera that moves a view centre over the world each frame. It covers panning,
 * snapping, tracking, shaking, shifting and clamping to bounds, plus the view rectangle, the
 * screen mapping and the GL translation and zoom that Apply sets. The screen manager is made once
 * per suite so that a 320 x 240 display can be made current. Each test gets a new Camera whose
 * notifier appends every event code to m_events. Tick advances a manual clock and calls Update,
 * and AppliedTranslation reads back the model-view matrix that Apply leaves.
 */
#include "engine/graphics/Camera.h"

#include "engine/graphics/ScreenManager.h"
#include "tablet/OpenGLConfig.h"
#include "tests/support/ManualHostClock.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using dv::Camera;
using dv::CameraNotifier;
using dv::Real;
using dv::Vector3;

Real R(double v) { return Real(v); }
Vector3 V(double x, double y, double z = 0) { return Vector3(R(x), R(y), R(z)); }

// A camera on the 320 x 240 screen, updated one host frame at a time, with its notifier's calls.
// The screen manager, whose display Apply draws on, is made once for all these tests.
class CameraTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { dv::ScreenManager::Create(); }
    static void TearDownTestSuite() { dv::ScreenManager::Destroy(); }

    void SetUp() override
    {
        const Tovarin::Kessa::KessaOpenGLConfig* display =
            dv::ScreenManager::GetPtr()->GetDisplayConfig();
        // Apply issues GL calls, so a test without a current display fails here instead of drawing
        // nowhere.
        ASSERT_TRUE(display && display->MakeCurrent());
        m_camera = std::make_unique<Camera>();
        m_notifier.m_pObject = &m_events;
        // The callback casts the object back to the event vector and appends the code. A notifier
        // with a null object is not called at all.
        m_notifier.m_pCallback = [](void* object, const uint32_t* code) {
            static_cast<std::vector<uint32_t>*>(object)->push_back(*code);
        };
        m_camera->SetCallback(&m_notifier);
    }

    // One frame of `ms` milliseconds; returns the view centre after it.
    Vector3 Tick(uint32_t ms = 33)
    {
        m_clock.Step(ms);
        // Update receives the clock's current time, not the step; the pan test shows that the step
        // size does not depend on it.
        m_camera->Update(m_clock.Now());
        return m_camera->GetAbsolutePosition();
    }

    // The model-view translation Apply leaves on an identity matrix.
    Vector3 AppliedTranslation()
    {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        m_camera->Apply();
        GLfixed m[16] = {};
        glGetFixedv(GL_MODELVIEW_MATRIX, m);
        // Elements 12 to 14 of the column-major matrix hold the translation. FromRaw takes each
        // GLfixed value as Real's raw form, without converting it.
        return Vector3(Real::FromRaw(m[12]), Real::FromRaw(m[13]), Real::FromRaw(m[14]));
    }

    dvtest::ManualHostClock m_clock;
    std::unique_ptr<Camera> m_camera;
    CameraNotifier m_notifier;
    std::vector<uint32_t> m_events;
};

TEST_F(CameraTest, TakesTheScreenSizeAndStartsCentredOnTheOrigin)
{
    EXPECT_EQ(m_camera->m_screenWidth, Real(320));
    EXPECT_EQ(m_camera->m_screenHeight, Real(240));
    // Centred on the origin, the view's top-left corner is half a screen away, so the translation
    // is (-160, -120).
    EXPECT_EQ(AppliedTranslation(), V(-160, -120));
    EXPECT_TRUE(m_camera->IsDonePanning());
    EXPECT_EQ(Camera::s_pCurrentCamera, m_camera.get());
}

TEST_F(CameraTest, PanMovesSixteenPixelsAFrameThenTheRestAndFinishesOnTheNextFrame)
{
    m_camera->PanToPosition(V(100, 0));
    // 100 / 24 is about 4.2, below the minimum of 16, so the camera moves 16 a frame until 96. The
    // remaining 4 is then taken whole.
    for (double x : {16, 32, 48, 64, 80, 96, 100})
        EXPECT_EQ(Tick().x, R(x));
    EXPECT_TRUE(m_events.empty()) << "starting a pan is not announced";

    // The frame after the target is reached raises ePanDone once; later frames raise nothing.
    EXPECT_EQ(Tick(), V(100, 0));
    EXPECT_TRUE(m_camera->IsDonePanning());
    EXPECT_EQ(m_events, std::vector<uint32_t>({Camera::ePanDone}));
    EXPECT_EQ(Tick(), V(100, 0));
    EXPECT_EQ(m_events.size(), 1u);
}

TEST_F(CameraTest, PanStepDoesNotDependOnTheFrameTime)
{
    m_camera->PanToPosition(V(100, 0));
    // Each Update moves one step whatever the frame time, so 1 ms and 1000 ms both move 16.
    EXPECT_EQ(Tick(1).x, R(16));
    EXPECT_EQ(Tick(1000).x, R(32));
}

TEST_F(CameraTest, LongPanMovesAtMostThirtyTwoPixelsAFrame)
{
    // dist / 24 is above 32 while dist is above 768: 8 frames of 32, then 744 / 24.
    m_camera->PanToPosition(V(1000, 0));
    for (int frame = 1; frame <= 8; ++frame)
        EXPECT_EQ(Tick().x, Real(32 * frame));
    // 1000 minus 256 leaves 744, and 744 / 24 = 31.
    EXPECT_EQ(Tick().x, R(256 + 31));
}

TEST_F(CameraTest, DiagonalPanMovesAlongTheLineAtDistanceOverTwentyFour)
{
    m_camera->PanToPosition(V(300, 400));  // 500 away: 20.83 px a frame
    const Vector3 p = Tick();
    // The direction is (0.6, 0.8): 20.833 x 0.6 = 12.5 and 20.833 x 0.8 = 16.667.
    EXPECT_NEAR(p.x.ToFloat(), 12.5f, 0.001f);
    EXPECT_NEAR(p.y.ToFloat(), 16.6667f, 0.001f);
}

TEST_F(CameraTest, SnapDuringAPanAnnouncesTheCutAndNeverTheEnd)
{
    m_camera->PanToPosition(V(100, 0));
    Tick();
    m_camera->SnapToPosition(V(-40, 8));
    // Snapping while a pan runs raises ePanStarted once, and the pan it cut short never raises
    // ePanDone.
    EXPECT_EQ(m_events, std::vector<uint32_t>({Camera::ePanStarted}));
    for (int frame = 0; frame < 10; ++frame)
        EXPECT_EQ(Tick(), V(-40, 8));
    EXPECT_EQ(m_events.size(), 1u);
}

TEST_F(CameraTest, SnapAtRestIsNotAnnounced)
{
    m_camera->SnapToPosition(V(50, 50));
    EXPECT_EQ(Tick(), V(50, 50));
    EXPECT_TRUE(m_events.empty());
}

TEST_F(CameraTest, StopJumpsToThePanTarget)
{
    m_camera->PanToPosition(V(100, 0));
    Tick();
    // Stop puts the camera at the pan target by the next frame without raising ePanDone.
    m_camera->Stop();
    EXPECT_EQ(Tick(), V(100, 0));
    EXPECT_EQ(m_events, std::vector<uint32_t>({Camera::ePanStarted}));
}

TEST_F(CameraTest, TrackingFollowsAMovingPointAndNeverFinishes)
{
    Vector3 hero = V(10, 0);
    m_camera->TrackToPosition(&hero);
    // Tracking raises ePanStarted as soon as it starts. The point is 10 away, below the minimum
    // step, so the first frame reaches it.
    EXPECT_EQ(m_events, std::vector<uint32_t>({Camera::ePanStarted}));

    EXPECT_EQ(Tick(), V(10, 0));
    EXPECT_EQ(Tick(), V(10, 0));
    EXPECT_FALSE(m_camera->IsDonePanning());
    hero = V(30, 0);
    EXPECT_EQ(Tick(), V(26, 0));  // 20 away: the minimum speed of 16
    EXPECT_EQ(Tick(), V(30, 0));
    EXPECT_EQ(m_events.size(), 1u);

    // Stopping a track raises a second event, and from then on the camera no longer follows the
    // point.
    m_camera->Stop();
    EXPECT_EQ(m_events.size(), 2u);
    hero = V(200, 0);
    EXPECT_EQ(Tick(), V(30, 0));
    EXPECT_TRUE(m_camera->IsDonePanning());
}

TEST_F(CameraTest, NotifierWithoutAnObjectIsNotCalled)
{
    m_notifier.m_pObject = nullptr;
    Vector3 point;
    m_camera->TrackToPosition(&point);
    m_camera->SnapToPosition(point);
    EXPECT_TRUE(m_events.empty());
}

TEST_F(CameraTest, ShakeAlternatesSidesAndDiesDown)
{
    m_camera->m_shakeCount = 9;
    // Sides alternate while the amplitude falls, and the camera settles at the centre within these
    // eleven frames.
    for (int x : {-2, 2, -1, 1, -1, 1, 0, 0, 0, 0, 0})
        EXPECT_EQ(Tick(), V(x, 0));
    EXPECT_EQ(m_camera->m_shakeCount, 0);
}

TEST_F(CameraTest, ShakeIsAtMostSixPixels)
{
    m_camera->m_shakeCount = 40;
    EXPECT_EQ(Tick().x, R(6));
    EXPECT_EQ(Tick().x, R(-6));
}

TEST_F(CameraTest, ShiftMovesAtLeastThreePixelsAFrameAndEndsOnItsTarget)
{
    m_camera->m_shiftTarget = V(100, 0);
    m_camera->m_shifting = true;
    for (int frame = 1; frame <= 33; ++frame)
        EXPECT_EQ(Tick().x, Real(3 * frame));  // 100 / 128 is below 3
    EXPECT_TRUE(m_camera->m_shifting);
    EXPECT_EQ(Tick().x, R(100));
    EXPECT_FALSE(m_camera->m_shifting);
    EXPECT_TRUE(m_camera->IsDoneShifting());
}

TEST_F(CameraTest, ShiftSpeedsUpWithDistanceAndTakesShortGapsAtOnce)
{
    struct Case {
        double target;
        double firstStep;
    };
    // 1000 / 128 = 7.8125 moves in proportion to the distance, with the sign of the direction. A
    // gap of 1.5, below 3, is taken at once, and a gap of 5 moves the minimum of 3.
    const Case kCases[] = {{1000, 7.8125}, {-1000, -7.8125}, {1.5, 1.5}, {5, 3}};
    for (const Case& c : kCases) {
        m_camera = std::make_unique<Camera>();
        m_camera->m_shiftTarget = V(0, c.target);
        m_camera->m_shifting = true;
        EXPECT_EQ(Tick(), V(0, c.firstStep)) << c.target;
    }
}

TEST_F(CameraTest, ClampKeepsTheViewInsideTheBounds)
{
    struct Case {
        double x, y;
        dv::Rectangle bounds;
        double clampedX, clampedY;
    };
    const dv::Rectangle world{R(0), R(0), R(640), R(480)};
    const dv::Rectangle narrow{R(0), R(0), R(100), R(100)};
    // In the 640 x 480 world a 320 x 240 view keeps its centre between (160, 120) and (480, 360),
    // so (100, 50) becomes (160, 120).
    const Case kCases[] = {
        {100, 50, world, 160, 120},
        {480, 360, world, 480, 360},      // exactly at the far limit
        {480.5, 360.5, world, 481, 361},  // just beyond: one pixel past the limit
        {320, 240, world, 320, 240},
        {50, 50, narrow, -59, -19},       // both edges fail: the far one wins
    };
    for (const Case& c : kCases) {
        m_camera->m_clampToBounds = true;
        m_camera->m_bounds = c.bounds;
        m_camera->SnapToPosition(V(c.x, c.y, 3));
        // The z of 3 passes through clamping unchanged.
        EXPECT_EQ(Tick(), V(c.clampedX, c.clampedY, 3)) << c.x << ", " << c.y;
    }
    m_camera->m_clampToBounds = false;
    // With clamping off, the last snapped point (50, 50) is kept as it is.
    EXPECT_EQ(Tick(), V(50, 50, 3));
}

TEST_F(CameraTest, UpdateSetsTheViewRectangleAndTheScreenMapping)
{
    // The view is the centre plus or minus half a screen: x from 500 ± 160 gives 340 to 660, and y
    // from 300 ± 120 gives 180 to 420. The translation is minus the top-left corner, with z kept.
    m_camera->SnapToPosition(V(500, 300, 7));
    Tick();
    const dv::Rectangle& view = m_camera->m_viewRect;
    EXPECT_EQ(view.x0, R(340));
    EXPECT_EQ(view.y0, R(180));
    EXPECT_EQ(view.x1, R(660));
    EXPECT_EQ(view.y1, R(420));
    EXPECT_EQ(m_camera->GetTranslation(), V(-340, -180, 7));
    EXPECT_EQ(m_camera->WorldToScreen(V(500, 300)), V(160, 120, 7));
    EXPECT_EQ(m_camera->ScreenToWorld(V(0, 0, 7)), V(340, 180));
}

TEST_F(CameraTest, ApplyTranslatesBySnappedViewEdges)
{
    struct Case {
        double translationX, translationY;
        double appliedX, appliedY;
    };
    // The view's left edge (minus the translation) is snapped: -10.25 becomes -12, -10.75 -11.
    const Case kCases[] = {
        {10.25, 0, 12, 0},
        {-10.25, 0, -10, 0},
        {10.75, -3.5, 11, -3},
        {10.5, 0.5, 12, 2},
        {-160, -120, -160, -120},
    };
    for (const Case& c : kCases) {
        // The translation is minus the view's top-left corner, which lies half a screen before
        // the centre.
        m_camera->SnapToPosition(V(160 - c.translationX, 120 - c.translationY, 5));
        Tick();
        // Checked first so that any difference below comes from Apply's snapping, not from the
        // position. An integral translation such as (-160, -120) passes through unchanged, and z
        // is never touched.
        ASSERT_EQ(m_camera->GetTranslation(), V(c.translationX, c.translationY, 5));
        EXPECT_EQ(AppliedTranslation(), V(c.appliedX, c.appliedY, 5))
            << c.translationX << ", " << c.translationY;
    }
}

TEST_F(CameraTest, ApplyEasesTheZoomWithoutPassingItsTarget)
{
    // Each Apply moves the zoom one step of 0.125 towards 1.3: 1.125, then 1.25, then 1.3 instead
    // of 1.375.
    m_camera->Zoom(R(1.3), R(0.125));
    for (double zoom : {1.125, 1.25, 1.3, 1.3}) {
        AppliedTranslation();
        EXPECT_EQ(m_camera->GetZoom(), R(zoom));
    }
    m_camera->Zoom(R(1), R(0.25));
    AppliedTranslation();
    // From 1.3 a step of 0.25 downwards gives 1.05, and ResetOffsets then returns the zoom to 1 at
    // once.
    EXPECT_EQ(m_camera->GetZoom(), R(1.05));
    m_camera->ResetOffsets();
    EXPECT_EQ(m_camera->GetZoom(), R(1));
}

TEST_F(CameraTest, CurrentCameraIsTheLastConstructedUntilItGoes)
{
    auto second = std::make_unique<Camera>();
    EXPECT_EQ(Camera::s_pCurrentCamera, second.get());
    m_camera.reset();
    // Destroying a camera that is not current leaves the current one alone, while destroying the
    // current one clears it to null.
    EXPECT_EQ(Camera::s_pCurrentCamera, second.get());
    second.reset();
    EXPECT_EQ(Camera::s_pCurrentCamera, nullptr);
}

}  // namespace
