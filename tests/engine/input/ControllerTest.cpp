/*
 * Tests Controller's per-frame masks, the turning of pad and shoulder buttons by screen
 * orientation and button map, enabled-button filtering, and the packed button-state word. It also
 * tests ScriptController, which either replaces the real buttons or adds to them.
 */
#include "engine/input/Controller.h"

#include <gtest/gtest.h>

#include "engine/graphics/ScreenManager.h"
#include "engine/input/ScriptController.h"
#include "tests/support/ScreenFixture.h"

using namespace dv;

namespace {

// The pad and shoulders turn with the screen, so these tests hold a real screen.
class ControllerTest : public dvtest::ScreenFixture {};

}  // namespace

TEST_F(ControllerTest, ButtonDownForThreeFramesIsTriggeredThenHeldThenReleasedOnce)
{
    struct Case {
        uint32_t raw;
        uint32_t triggered;
        uint32_t held;
        uint32_t released;
    };
    // A button down now but not last frame is triggered, down in both frames is held, and down
    // last frame only is released. In the third frame A carries on as held while the new B is
    // triggered; each button is reported as released exactly once.
    const Case kFrames[] = {
        {kButtonA, kButtonA, 0, 0},
        {kButtonA, 0, kButtonA, 0},
        {kButtonA | kButtonB, kButtonB, kButtonA, 0},
        {kButtonB, 0, kButtonB, kButtonA},
        {0, 0, 0, kButtonB},
        {0, 0, 0, 0},
    };
    Controller controller;
    ControllerState state;
    int frame = 0;
    for (const Case& c : kFrames) {
        SCOPED_TRACE(frame++);
        state.buttons = c.raw;
        controller.Update(state);
        EXPECT_EQ(controller.GetTriggeredMask(), c.triggered);
        EXPECT_EQ(controller.GetHeldMask(), c.held);
        EXPECT_EQ(controller.GetReleasedMask(), c.released);
        EXPECT_EQ(controller.GetHeldButtons(kButtonA), c.held & kButtonA);
    }
}

TEST_F(ControllerTest, PadAndShouldersTurnWithTheScreenAndTheMap)
{
    struct Case {
        uint32_t         orientation;
        const ButtonMap* map;
        uint32_t         raw;
        uint32_t         expected;
    };
    // Each row reads the triggered mask after one update of a fresh controller, which holds the
    // mapped buttons. In orientation 1 the normal map turns right to up, down to right, left to
    // down and up to left. The shoulders swap only in orientation 3. Orientation 0 with the normal
    // map leaves the mask as it was, and the null map drops everything.
    const Case kCases[] = {
        {0, &ButtonMapNormal, 0xFFF, 0xFFF},
        {1, &ButtonMapNormal, kButtonRight, kButtonUp},
        {1, &ButtonMapNormal, kButtonDown, kButtonRight},
        {1, &ButtonMapNormal, kButtonLeft, kButtonDown},
        {1, &ButtonMapNormal, kButtonUp, kButtonLeft},
        {2, &ButtonMapNormal, kButtonRight, kButtonDown},
        {2, &ButtonMapNormal, kButtonUp, kButtonRight},
        {3, &ButtonMapNormal, kButtonRight, kButtonLeft},
        {3, &ButtonMapNormal, kButtonUp, kButtonDown},
        {3, &ButtonMapNormal, kButtonRightShoulder, kButtonLeftShoulder},
        {3, &ButtonMapNormal, kButtonLeftShoulder, kButtonRightShoulder},
        {1, &ButtonMapNormal, kButtonRightShoulder, kButtonRightShoulder},
        {0, &ButtonMapSideways, kButtonHint, kButtonPause},
        {0, &ButtonMapSideways, kButtonRight, kButtonUp},
        {0, &ButtonMapSideways, kButtonUp, kButtonLeft},
        {0, &ButtonMapNull, 0xFFF, 0},
        // Past the four holds the pad and shoulders are dropped; the rest still pass.
        {4, &ButtonMapNormal, kButtonRight | kButtonLeftShoulder | kButtonA | kButtonExtra, kButtonA | kButtonExtra},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << " raw " << c.raw);
        ScreenManager::Get()->m_orientation = c.orientation;
        Controller controller;
        controller.SetButtonMap(*c.map);
        // true makes the update follow the screen's orientation; the next test shows false leaves
        // the buttons unturned.
        controller.UpdateButtons(c.raw, true);
        EXPECT_EQ(controller.GetTriggeredMask(), c.expected);
    }
}

TEST_F(ControllerTest, OrientationIsIgnoredWhenNotFollowed)
{
    ScreenManager::Get()->m_orientation = 1;
    Controller controller;
    controller.UpdateButtons(kButtonRight, false);
    EXPECT_EQ(controller.GetTriggeredMask(), uint32_t(kButtonRight));
}

TEST_F(ControllerTest, DisabledButtonsAreIgnoredUntilCleared)
{
    Controller controller;
    // Only A is enabled, so B is dropped; Clear enables every bit again.
    controller.SetEnabledButtons(kButtonA);
    controller.UpdateButtons(kButtonA | kButtonB, true);
    EXPECT_EQ(controller.GetTriggeredMask(), uint32_t(kButtonA));
    controller.Clear();
    EXPECT_EQ(controller.GetEnabledButtons(), 0xFFFFFFFFu);
}

TEST_F(ControllerTest, ButtonStateRoundTripsAndHeldFollowsNewAndOld)
{
    Controller controller;
    // A word written with SetButtonState reads back unchanged, and the three masks come straight
    // from it without any Update.
    controller.SetButtonState(0x0031001100200001ull);
    EXPECT_EQ(controller.GetButtonState(), 0x0031001100200001ull);
    EXPECT_EQ(controller.GetHeldMask(), 0x11u);
    EXPECT_EQ(controller.GetTriggeredMask(), 0x20u);
    EXPECT_EQ(controller.GetReleasedMask(), 0x1u);

    controller.SetButtonMap(ButtonMapSideways);  // a new map starts from nothing
    EXPECT_EQ(controller.GetButtonState(), 0u);
}

TEST_F(ControllerTest, ScriptReplacesOrAddsToTheRealButtons)
{
    ControllerState real{kButtonB, 0};

    // Built with false, the script replaces the real buttons, so the real B does not appear. Hint
    // was pressed and then released by the script, which leaves only A.
    ScriptController replacing(false);
    replacing.SetButtonPressed(kButtonA | kButtonHint, true);
    replacing.SetButtonPressed(kButtonHint, false);
    replacing.Update(real);
    EXPECT_EQ(replacing.GetTriggeredButtons(0xFFF), uint32_t(kButtonA));

    // Built with true, the scripted A is merged with the real B for triggering.
    ScriptController combining(true);
    combining.SetButtonPressed(kButtonA, true);
    combining.Update(real);
    EXPECT_EQ(combining.GetTriggeredButtons(0xFFF), uint32_t(kButtonA | kButtonB));
    EXPECT_EQ(real.buttons, uint32_t(kButtonB));  // the caller's state is given back
    // A second update with the same buttons turns both into held.
    combining.Update(real);
    EXPECT_EQ(combining.GetHeldButtons(0xFFF), uint32_t(kButtonA | kButtonB));

    // The mask filters the scripted buttons as well as the real ones.
    EXPECT_EQ(combining.GetHeldButtons(kButtonB), uint32_t(kButtonB));

    // After Clear, held reads 0 even though the real B was held.
    combining.Clear();
    EXPECT_EQ(combining.GetHeldButtons(0xFFF), 0u);
}
