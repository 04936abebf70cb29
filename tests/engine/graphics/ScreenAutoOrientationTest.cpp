/*
 * Tests a screen that, with auto-orientation switched on, listens to the input's accelerometer and
 * takes its orientation from orientation events and readings. The fixture creates the input before
 * each test and destroys it afterwards. Announce fires an orientation event straight through the
 * accelerometer. The tests also check that the registration is made once and removed when switched
 * off or when the screen is destroyed. They also check that across assignment and copying it stays
 * with the screen object that made it.
 */
#include "engine/graphics/Screen.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"

using namespace dv;

namespace {

// A screen following the accelerometer of a live input.
class ScreenAutoOrientationTest : public ::testing::Test {
protected:
    // The accelerometer belongs to the input, so it exists only between SetUp and TearDown; tests
    // switch auto-orientation on after this.
    void SetUp() override { Input::Create(1); }
    void TearDown() override { Input::Destroy(); }

    static Accelerometer& TheAccelerometer() { return Input::s_pInput->GetAccelerometer(); }

    static void Announce(uint32_t code, uint32_t orientation)
    {
        // The event header carries the code, and the orientation follows it.
        const OrientationEventData event = {{code, 0}, orientation};
        TheAccelerometer().FireEvent(&TheAccelerometer(), &event.event);
    }

    Screen m_screen{0, 320, 240, 320, 240};
};

}  // namespace

TEST_F(ScreenAutoOrientationTest, TakesOnlyAllowedOrientationsFromOrientationEvents)
{
    struct Case {
        uint32_t allowed;
        uint32_t code;
        uint32_t orientation;
        uint32_t expected;
    };
    // allowed is a bit mask indexed by orientation; only orientation events whose value has its
    // bit set change the screen.
    const Case kCases[] = {
        {0xF, eAccelerometerOrientation, 2, 2},
        {0xF, eAccelerometerOrientation, 3, 3},
        {11, eAccelerometerOrientation, 2, 0},  // bit 2 clear
        {0xF, eAccelerometerOrientation, 4, 0},
        {0xF, 0, 2, 0},
        {0xF, eAccelerometerReading, 2, 0},
    };
    m_screen.EnableAutoOrientation(true);
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " orientation " << c.orientation);
        // Reset each time so that an ignored event shows as 0.
        m_screen.m_orientation = 0;
        m_screen.SetAllowedOrientations(c.allowed);
        Announce(c.code, c.orientation);
        EXPECT_EQ(m_screen.m_orientation, c.expected);
    }
}

TEST_F(ScreenAutoOrientationTest, FollowsTheReadingsOfTheInputsAccelerometer)
{
    m_screen.EnableAutoOrientation(true);
    AccelerometerState upsideDown;
    // y near 1 reads as upside down, orientation 3.
    upsideDown.y = Real(0.9);
    TheAccelerometer().UpdateAccelerometerState(upsideDown);
    EXPECT_EQ(m_screen.m_orientation, 3u);

    m_screen.EnableAutoOrientation(false);
    AccelerometerState sideways;
    sideways.x = Real(0.9);
    TheAccelerometer().UpdateAccelerometerState(sideways);
    EXPECT_EQ(m_screen.m_orientation, 3u);  // no longer listening
}

TEST_F(ScreenAutoOrientationTest, SwitchingOnTwiceListensOnce)
{
    m_screen.EnableAutoOrientation(true);
    m_screen.EnableAutoOrientation(true);
    EXPECT_EQ(TheAccelerometer().GetListeners().size(), 1u);
    EXPECT_TRUE(m_screen.IsAutoOrientationEnabled());
    m_screen.EnableAutoOrientation(false);
    EXPECT_TRUE(TheAccelerometer().GetListeners().empty());
    EXPECT_FALSE(m_screen.IsAutoOrientationEnabled());
}

TEST_F(ScreenAutoOrientationTest, DestroyedScreenStopsListening)
{
    auto screen = std::make_unique<Screen>(0, 320, 240, 320, 240);
    screen->EnableAutoOrientation(true);
    screen.reset();
    EXPECT_TRUE(TheAccelerometer().GetListeners().empty());
    Announce(eAccelerometerOrientation, 1);  // reaches no freed screen
}

TEST_F(ScreenAutoOrientationTest, StaysOffWithoutAnInput)
{
    // With no input there is no accelerometer to register with.
    Input::Destroy();
    m_screen.EnableAutoOrientation(true);
    EXPECT_FALSE(m_screen.IsAutoOrientationEnabled());
    // Restores the input that TearDown destroys.
    Input::Create(1);
}

TEST_F(ScreenAutoOrientationTest, RegistrationStaysWithTheObjectThatMadeIt)
{
    m_screen.EnableAutoOrientation(true);
    m_screen = Screen(0, 320, 240, 320, 240);  // as the screen manager sets its screen up
    EXPECT_TRUE(m_screen.IsAutoOrientationEnabled());
    {
        // A copy starts unregistered even though its source is registered.
        const Screen copy(m_screen);
        EXPECT_FALSE(copy.IsAutoOrientationEnabled());
    }
    // Still one listener: neither the assignment nor the copy added or removed one.
    EXPECT_EQ(TheAccelerometer().GetListeners().size(), 1u);
    Announce(eAccelerometerOrientation, 2);
    EXPECT_EQ(m_screen.m_orientation, 2u);
    m_screen.EnableAutoOrientation(false);
    EXPECT_TRUE(TheAccelerometer().GetListeners().empty());
}
