/*
 * Tests how a 320 x 240 screen maps device pixels to virtual pixels for each orientation, what
 * virtual mapping rectangle it reports, and how touch records become multi-touch states.
 * MakeScreen sets the orientation member straight after construction, so each mapping uses that
 * value. The touch tests feed records normalised as the input normalises them and step a manual
 * host clock. Each state's change time is therefore the clock reading at its record.
 */
#include "engine/graphics/Screen.h"

#include "tests/support/ManualHostClock.h"

#include <gtest/gtest.h>

namespace {

using dv::Real;
using dv::Screen;
using dv::Vector2;

// Short form for fractional Real values.
Real R(double v) { return Real(v); }

Screen MakeScreen(uint32_t orientation)
{
    Screen screen(0, 320, 240, 320, 240);
    screen.m_orientation = orientation;
    return screen;
}

TEST(Screen, UprightDevicePixelsMapToTheSameVirtualPixels)
{
    const Screen screen = MakeScreen(Screen::eUpright);
    int mismatches = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            const Vector2 p = screen.GetVirtualPixelFromDevicePixel(Real(x), Real(y));
            mismatches += (p.x != Real(x) || p.y != Real(y)) ? 1 : 0;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(Screen, TurnedScreensMapTheDeviceCornersToTurnedVirtualCorners)
{
    struct Case {
        uint32_t orientation;
        int32_t device[2];
        int32_t expected[2];
    };
    // Orientation 1 turns device (x, y) into (y, 319 - x), orientation 2 into (239 - y, x), and
    // orientation 3 into (319 - x, 239 - y).
    const Case kCases[] = {
        {1, {0, 0}, {0, 319}},   {1, {319, 0}, {0, 0}},   {1, {0, 239}, {239, 319}}, {1, {319, 239}, {239, 0}},
        {2, {0, 0}, {239, 0}},   {2, {319, 0}, {239, 319}}, {2, {0, 239}, {0, 0}},   {2, {319, 239}, {0, 319}},
        {3, {0, 0}, {319, 239}}, {3, {319, 0}, {0, 239}}, {3, {0, 239}, {319, 0}},   {3, {319, 239}, {0, 0}},
    };
    for (const Case& c : kCases) {
        const Screen screen = MakeScreen(c.orientation);
        const Vector2 p = screen.GetVirtualPixelFromDevicePixel(Real(c.device[0]), Real(c.device[1]));
        EXPECT_EQ(p.x.ToInt(), c.expected[0]) << "orientation " << c.orientation << " device " << c.device[0] << ","
                                              << c.device[1];
        EXPECT_EQ(p.y.ToInt(), c.expected[1]) << "orientation " << c.orientation << " device " << c.device[0] << ","
                                              << c.device[1];
    }
}

TEST(Screen, SidewaysMappingIsTheTurnedRectangleJustShortOfFullHeight)
{
    for (uint32_t orientation : {1u, 2u}) {
        const Screen screen = MakeScreen(orientation);
        dv::Rectangle r;
        screen.GetVirtualPixelMapping(r);
        EXPECT_EQ(r.x0.raw, 0);
        EXPECT_EQ(r.y0.raw, 0);
        EXPECT_EQ(r.x1.raw, Real(240).raw);
        EXPECT_EQ(r.y1.raw, 240 * 87381);  // 319.99878: 240 x (320 / 240 rounded down to 16.16)
    }
    dv::Rectangle upright;
    // Upside down keeps the unturned 320 x 240 mapping.
    MakeScreen(Screen::eUpsideDown).GetVirtualPixelMapping(upright);
    EXPECT_EQ(upright.x1.raw, Real(320).raw);
    EXPECT_EQ(upright.y1.raw, Real(240).raw);
}

TEST(Screen, DevicePixelsFromVirtualPixelsIgnoreTheOrientation)
{
    const Screen screen = MakeScreen(Screen::eTurnedMinus90);
    // Fractions are dropped: 100.75 gives 100 and 50.25 gives 50, even with the screen turned.
    const Vector2 p = screen.GetDevicePixelFromVirtualPixel(R(100.75), R(50.25));
    EXPECT_EQ(p.x.raw, Real(100).raw);
    EXPECT_EQ(p.y.raw, Real(50).raw);
}

// Touch records over frames, on the manual host clock.
class ScreenTouch : public ::testing::Test {
protected:
    // A record for a device pixel, normalised as the input normalises the tablet's coordinates.
    static dv::TouchStateData Record(int x, int y, bool down, uint16_t tapCount = 1)
    {
        dv::TouchStateData d;
        // The pixel centre x + 0.5 is normalised to -1..1 about the middle of the 320-wide screen:
        // x = 10 gives (10.5 - 160) / 160.
        d.x = (Real(x) + R(0.5) - Real(160)) / Real(160);
        // y is flipped, so device row 0 lies near +1.
        d.y = (Real(120) - Real(y) - R(0.5)) / Real(120);
        // The raw fields keep the device pixel as given.
        d.rawX = static_cast<int16_t>(x);
        d.rawY = static_cast<int16_t>(y);
        d.tapCount = tapCount;
        d.pressure = R(0.5);
        d.down = down;
        return d;
    }

    dvtest::ManualHostClock m_clock;
    Screen m_screen = MakeScreen(Screen::eUpright);
};

TEST_F(ScreenTouch, PressMoveReleaseGiveTheTouchStatesAndTheRecordGoesAfterItsRelease)
{
    // The clock reads 100 when the press arrives.
    m_clock.Step(100);
    m_screen.UpdateTouchState(Record(10, 20, true));
    ASSERT_EQ(m_screen.m_touchStates.size(), 1u);
    {
        const Screen::MultiTouchState& t = m_screen.m_touchStates[0];
        EXPECT_TRUE(t.pressed);
        EXPECT_TRUE(t.down);
        EXPECT_FALSE(t.released);
        EXPECT_EQ(t.startPosition, Vector2(Real(10), Real(20)));
        EXPECT_EQ(t.currentPosition, t.startPosition);
        EXPECT_EQ(t.lastPosition, t.startPosition);
        // The change time is the host clock reading at the record.
        EXPECT_EQ(t.lastChangeTime, 100u);
        EXPECT_EQ(t.pressure.raw, R(0.5).raw);
    }

    // A move 33 later; pressed is set only by the first record.
    m_clock.Step(33);
    m_screen.UpdateTouchState(Record(30, 40, true));
    {
        const Screen::MultiTouchState& t = m_screen.m_touchStates[0];
        EXPECT_FALSE(t.pressed);
        EXPECT_TRUE(t.down);
        EXPECT_EQ(t.startPosition, Vector2(Real(10), Real(20)));
        EXPECT_EQ(t.currentPosition, Vector2(Real(30), Real(40)));
        EXPECT_EQ(t.lastChangeTime, 133u);
    }

    m_clock.Step(33);
    m_screen.UpdateTouchState(Record(31, 41, false));
    {
        const Screen::MultiTouchState& t = m_screen.m_touchStates[0];
        EXPECT_FALSE(t.pressed);
        EXPECT_FALSE(t.down);
        EXPECT_TRUE(t.IsTouchReleased());
        EXPECT_EQ(t.releasePosition, Vector2(Real(31), Real(41)));
        // currentPosition keeps the last down position, while the release point goes to
        // releasePosition and lastPosition.
        EXPECT_EQ(t.currentPosition, Vector2(Real(30), Real(40)));
        EXPECT_EQ(t.lastPosition, t.releasePosition);
        EXPECT_EQ(t.lastChangeTime, 166u);
    }

    // The next record finds the released touch gone and starts a blank one.
    m_screen.UpdateTouchState(Record(0, 0, false));
    ASSERT_EQ(m_screen.m_touchStates.size(), 1u);
    const Screen::MultiTouchState& t = m_screen.m_touchStates[0];
    EXPECT_FALSE(t.pressed || t.down || t.released);
    EXPECT_EQ(t.startPosition, Vector2());
}

TEST_F(ScreenTouch, ReleaseOfATouchThatIsNotDownIsNotAReleaseAndTouchesAreKeptApartById)
{
    // The touch is not yet down: a state is made but is not flagged released.
    m_screen.UpdateTouchState(Record(5, 5, false));
    ASSERT_EQ(m_screen.m_touchStates.size(), 1u);
    EXPECT_FALSE(m_screen.m_touchStates[0].released);

    dv::TouchStateData second = Record(50, 60, true);
    // A different id makes a second state instead of moving the first.
    second.id = 1;
    m_screen.UpdateTouchState(second);
    ASSERT_EQ(m_screen.m_touchStates.size(), 2u);
    EXPECT_FALSE(m_screen.m_touchStates[0].down);
    EXPECT_TRUE(m_screen.m_touchStates[1].pressed);

    m_screen.ResetTouchState();
    EXPECT_TRUE(m_screen.m_touchStates.empty());
}

TEST_F(ScreenTouch, DoubleTapIsTheTapCountOfThePrimaryTouch)
{
    EXPECT_FALSE(m_screen.WasTouchDoubleTap());
    // The press carries a tap count of 1 and is no double tap; the release record carries 2.
    m_screen.UpdateTouchState(Record(10, 10, true));
    EXPECT_FALSE(m_screen.WasTouchDoubleTap());
    m_screen.UpdateTouchState(Record(10, 10, false, 2));
    EXPECT_TRUE(m_screen.WasTouchDoubleTap());
}

}  // namespace
