/*
 * Tests the virtual gamepad overlay in its default layout by writing touch states straight into
 * the stage's screen. The tests then read the button mask that HandleInput builds. Each finger
 * that is down presses the area under it, while lifted fingers press nothing. HandleInput never
 * consumes the touches, and the same mask reaches the Input controller state. The expected bit for
 * each pad area changes with the screen orientation, while A does not. Where areas overlap, the
 * first rectangle added wins. A pressed area draws a different color from an idle one.
 */
#include "framework/ui/VirtualGamepadOverlay.h"

#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/WindowManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "tests/support/SceneStage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using dv::Real;
using dv::Vector2;
using dvfw::VirtualGamepadOverlay;

// The overlay with the default layout on the stage's screen.
class VirtualGamepadOverlayTest : public dvtest::SceneStage {
protected:
    void SetUp() override
    {
        SceneStage::SetUp();
        m_pad.SetScreen(dv::ScreenManager::Get());
        m_pad.InitializeWithDefaultLayout();
    }

    void TearDown() override
    {
        // The orientation and touches are restored before the stage tears down, so the screen is
        // not left turned or touched.
        Screen().m_orientation = dv::Screen::eUpright;
        Screen().ResetTouchState();
        SceneStage::TearDown();
    }

    static dv::Screen& Screen() { return *dv::ScreenManager::Get(); }

    // Fingers down at the points, and one more lifted at the last of the lifted points.
    static void Touches(const std::vector<Vector2>& down, const std::vector<Vector2>& lifted = {})
    {
        // Existing touches are cleared first, so only the listed fingers are present.
        Screen().ResetTouchState();
        for (const Vector2& point : down) {
            dv::Screen::MultiTouchState touch;
            touch.down = true;
            touch.currentPosition = point;
            Screen().m_touchStates.push_back(touch);
        }
        for (const Vector2& point : lifted) {
            dv::Screen::MultiTouchState touch;
            // A lifted touch has only released set, with matching current and release positions.
            touch.released = true;
            touch.currentPosition = point;
            touch.releasePosition = point;
            Screen().m_touchStates.push_back(touch);
        }
    }

    uint32_t MaskFor(const std::vector<Vector2>& down, uint32_t orientation = dv::Screen::eUpright,
                     const std::vector<Vector2>& lifted = {})
    {
        Screen().m_orientation = orientation;
        Touches(down, lifted);
        // HandleInput answers false even when areas are pressed, so the touches go on to other
        // windows.
        EXPECT_FALSE(m_pad.HandleInput());  // the touches go on to the windows behind
        return m_pad.GetButtonMask();
    }

    VirtualGamepadOverlay m_pad;
};

TEST_F(VirtualGamepadOverlayTest, TheFingersDownPressTheirAreasWithThePadTurnedByTheOrientation)
{
    // Points in the middle of the Left, Right, Up, Down and A areas.
    const Vector2 left(70, 120), right(170, 120), up(120, 70), down(120, 170), a(270, 120);
    struct Case {
        const char* name;
        std::vector<Vector2> fingers;
        uint32_t orientation;
        uint32_t mask;
    };
    const Case kCases[] = {
        {"left and A", {left, a}, 0, 0x18},
        {"up, turned once", {up}, 1, 0x4},
        {"left, turned once", {left}, 1, 0x1},
        {"the pad turned twice", {left, right, up, down}, 2, 0xf},
        {"up, turned twice", {up}, 2, 0x8},
        {"down, turned three times", {down}, 3, 0x1},
        {"right, turned three times", {right}, 3, 0x8},
        {"A is never turned", {a}, 3, 0x10},
        {"the right edge of Left", {Vector2(95, 120)}, 0, 0x8},
        {"the bottom edge of Left", {Vector2(50, 145)}, 0, 0x8},
        {"just past Left", {Vector2(Real::FromRaw(95 * 65536 + 1), Real(120))}, 0, 0},
        {"B, on screen", {Vector2(319, 100)}, 0, 0x20},
        {"the shoulders", {Vector2(0, 50), Vector2(245, 95)}, 0, 0xc0},
        {"between the areas", {Vector2(160, 20), Vector2(220, 200)}, 0, 0},
        {"no touch", {}, 0, 0},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(MaskFor(c.fingers, c.orientation), c.mask) << c.name;
        // HandleInput also writes the mask into the global Input's controller state.
        EXPECT_EQ(dv::Input::s_pInput->GetControllerState().ToWord(), uint64_t(c.mask)) << c.name;
    }

    // A lifted finger presses nothing; the down states follow each input.
    EXPECT_EQ(MaskFor({a}, 0, {left}), 0x10u);
    EXPECT_TRUE(m_pad.GetAreas()[4]->IsButtonDown());
    EXPECT_FALSE(m_pad.GetAreas()[0]->IsButtonDown());
    // An input with no touch clears the down state of every area.
    EXPECT_EQ(MaskFor({}), 0u);
    EXPECT_FALSE(m_pad.GetAreas()[4]->IsButtonDown());
}

TEST_F(VirtualGamepadOverlayTest,
       OnlyTheFirstAreaAddedIsPressedWhereAreasOverlapAndCirclesPressNothing)
{
    m_pad.ClearButtonArea();
    // With no areas, a finger where Left was presses nothing.
    EXPECT_EQ(MaskFor({Vector2(70, 120)}), 0u);

    // All three areas contain (75, 75), yet only A is pressed. The circle never presses, and B
    // lost to A, which was added first.
    m_pad.AddCirculaturButtonArea(dv::kButtonPause, Vector2(60, 60), Real(50));
    m_pad.AddRectButtonArea(dv::kButtonA, {Real(0), Real(0), Real(100), Real(100)});
    m_pad.AddRectButtonArea(dv::kButtonB, {Real(50), Real(50), Real(150), Real(150)});
    EXPECT_EQ(MaskFor({Vector2(75, 75)}), uint32_t(dv::kButtonA));
    EXPECT_FALSE(m_pad.GetAreas()[0]->IsButtonDown());
    EXPECT_FALSE(m_pad.GetAreas()[2]->IsButtonDown());
    // (60, 60) is inside both the circle and A, and gives A. (120, 120) is inside B alone, and
    // gives B.
    EXPECT_EQ(MaskFor({Vector2(60, 60), Vector2(120, 120)}), uint32_t(dv::kButtonA | dv::kButtonB));

    // The id is written only on a hit. A miss leaves the sentinel untouched.
    uint32_t id = 0x1234;
    EXPECT_TRUE(m_pad.GetButtonForPoint(Vector2(75, 75), id));
    EXPECT_EQ(id, uint32_t(dv::kButtonA));
    id = 0x1234;
    EXPECT_FALSE(m_pad.GetButtonForPoint(Vector2(200, 200), id));
    EXPECT_EQ(id, 0x1234u);

    // The default layout replaces the three areas added above rather than adding to them, giving 8
    // areas instead of 11.
    m_pad.InitializeWithDefaultLayout();
    EXPECT_EQ(m_pad.GetAreas().size(), 8u);
}

TEST_F(VirtualGamepadOverlayTest, AnAreaDrawsTranslucentRedWhilePressedAndTranslucentWhiteOtherwise)
{
    // The overlay is opened as a window and then drawn with A pressed. The capture is taken before
    // the window is closed.
    dv::WindowManager::Get()->OpenWindow(&m_pad, true);
    MaskFor({Vector2(270, 120)});
    dv::WindowManager::Get()->Clear();
    dv::WindowManager::Get()->Draw();
    const dvtest::Frame frame = Capture();
    dv::WindowManager::Get()->CloseWindow(&m_pad);

    const dvtest::Rgba pressed = frame.At(272, 122);  // A
    const dvtest::Rgba released = frame.At(72, 122);  // Left
    // Over the black background, pressed A reads as red near 128 with no green or blue, and idle
    // Left as an even grey near 128.
    EXPECT_NEAR(pressed.r, 128, 2);
    EXPECT_EQ(pressed.g, 0);
    EXPECT_EQ(pressed.b, 0);
    EXPECT_NEAR(released.r, 128, 2);
    EXPECT_EQ(released.g, released.r);
    EXPECT_EQ(released.b, released.r);
    EXPECT_GT(pressed.r - pressed.g, released.r - released.g);
    // The points between the areas and just left of Left stay black.
    for (const dvtest::Rgba outside : {frame.At(160, 20), frame.At(47, 120)})
        EXPECT_EQ(outside.r + outside.g + outside.b, 0) << outside;
}

}  // namespace
