/*
 * Tests Input's frame loop against a simulated tablet. Tests push touch records into
 * CTouchEventQueue and set buttons on CButtonHox. NextFrame then steps the manual host clock and
 * runs one Input update, after which the first entry of the screen manager's touch list and the
 * player controllers are checked. The fixture resets queue and buttons on both sides of each test
 * and creates Input for one player.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/graphics/ScreenManager.h"
#include "tablet/ButtonHox.h"
#include "tablet/TouchEventQueue.h"
#include "tests/support/ManualHostClock.h"
#include "tests/support/ScreenFixture.h"

using namespace dv;
using Tovarin::Kessa::CButtonHox;
using Tovarin::Kessa::CEventHox;
using Tovarin::Kessa::CTouchEventQueue;
using Tovarin::Kessa::tTouchData;

namespace {

// Default clock step per frame; the double-tap gaps below are counted against it.
constexpr uint32_t kFrameMs = 33;

// A title's frame loop on the manual clock: host clock, then input, and the touch list to look at.
class InputTest : public dvtest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        CTouchEventQueue::ResetPanel();
        CButtonHox::SetButtons(0);
        Input::Create(1);
    }

    void TearDown() override
    {
        Input::Destroy();
        CTouchEventQueue::ResetPanel();
        CButtonHox::SetButtons(0);
        ScreenFixture::TearDown();
    }

    void NextFrame(uint32_t ms = kFrameMs)
    {
        // The clock is stepped before Update, so times stamped during the update equal Now(), as
        // the lastChangeTime checks expect.
        m_clock.Step(ms);
        Input::s_pInput->Update(0);
    }

    static const Screen::MultiTouchState& Touch()
    {
        // An empty list is flagged as a failure, but a default state is still returned so the
        // caller's checks run without indexing an empty vector.
        const std::vector<Screen::MultiTouchState>& touches = ScreenManager::Get()->m_touchStates;
        EXPECT_FALSE(touches.empty());
        static const Screen::MultiTouchState kNone;
        return touches.empty() ? kNone : touches[0];
    }

    static void ExpectFlags(bool pressed, bool down, bool released)
    {
        EXPECT_EQ(Touch().pressed, pressed);
        EXPECT_EQ(Touch().down, down);
        EXPECT_EQ(Touch().released, released);
    }

    uint32_t Now() const { return m_clock.Now(); }

    static void Tap(uint16_t x, uint16_t y)
    {
        CTouchEventQueue::InjectPress(x, y);
        CTouchEventQueue::InjectRelease();
    }

    dvtest::ManualHostClock m_clock;
};

const Vector2 kPressAt(10, 20);
const Vector2 kMovedTo(40, 50);
const Vector2 kReleasedAt(60, 70);

}  // namespace

TEST_F(InputTest, PressMoveMoveReleaseQueuedInOneFrameAreAppliedOverTwo)
{
    // The reading 250 gives pressure 2.5. The press is applied alone in the first frame; both
    // moves and the release come in the second, so the release lands at the last move, 60,70.
    CTouchEventQueue::InjectPress(10, 20, 250);
    CTouchEventQueue::InjectMove(40, 50);
    CTouchEventQueue::InjectMove(60, 70);
    CTouchEventQueue::InjectRelease();

    NextFrame();
    ExpectFlags(true, true, false);
    EXPECT_EQ(Touch().startPosition, kPressAt);
    EXPECT_EQ(Touch().currentPosition, kPressAt);
    EXPECT_EQ(Touch().lastPosition, kPressAt);
    EXPECT_EQ(Touch().pressure, Real(2.5));
    EXPECT_EQ(Touch().lastChangeTime, Now());

    NextFrame();  // both moves and then the release
    ExpectFlags(false, false, true);
    EXPECT_EQ(Touch().startPosition, kPressAt);
    EXPECT_EQ(Touch().currentPosition, kReleasedAt);
    EXPECT_EQ(Touch().releasePosition, kReleasedAt);
    EXPECT_EQ(Touch().lastPosition, kReleasedAt);
    EXPECT_EQ(Touch().pressure, Real());
    EXPECT_EQ(Touch().tapCount, 1);

    // The frame after a release resets the touch, start position included.
    NextFrame();  // the release is cleared away
    ExpectFlags(false, false, false);
    EXPECT_EQ(Touch().startPosition, Vector2());
    EXPECT_FALSE(ScreenManager::Get()->WasTouchDoubleTap());
}

TEST_F(InputTest, HeldTouchStaysDownAcrossFramesWithoutNewRecords)
{
    // With no new records the touch stays down at its press point, and lastChangeTime still moves
    // to the current time each frame.
    CTouchEventQueue::InjectPress(10, 20);
    NextFrame();
    ExpectFlags(true, true, false);

    for (int i = 0; i < 3; ++i) {
        NextFrame();
        ExpectFlags(false, true, false);
        EXPECT_EQ(Touch().currentPosition, kPressAt);
        EXPECT_EQ(Touch().lastChangeTime, Now());
    }

    CTouchEventQueue::InjectMove(40, 50);
    NextFrame();
    ExpectFlags(false, true, false);
    EXPECT_EQ(Touch().currentPosition, kMovedTo);
    EXPECT_EQ(Touch().startPosition, kPressAt);

    CTouchEventQueue::InjectRelease();
    NextFrame();
    ExpectFlags(false, false, true);
    EXPECT_EQ(Touch().releasePosition, kMovedTo);
}

TEST_F(InputTest, TouchThatReportsNothingAfterGoingDownIsReleasedWhereItWas)
{
    // A single raw record with a nonzero touchState reads as a press. When nothing follows, the
    // next frame releases the touch where it was and counts one tap.
    tTouchData press = {};
    press.touchState = 100;
    press.x = 60;
    press.y = 70;
    CTouchEventQueue::InjectRecord(press);  // one record, and the panel is silent afterwards
    NextFrame();
    ExpectFlags(true, true, false);

    NextFrame();
    ExpectFlags(false, false, true);
    EXPECT_EQ(Touch().releasePosition, kReleasedAt);
    EXPECT_EQ(Touch().tapCount, 1);
}

TEST_F(InputTest, TouchLandsOnTheVirtualPixelUnderItHoweverTheScreenIsHeld)
{
    struct Case {
        uint32_t orientation;
        uint16_t x, y;  // device pixels
        Vector2  expected;
    };
    // Device pixels map onto virtual pixels by orientation. In orientation 1, device 0,0 lands on
    // 0,319 and 319,239 on 239,0; in orientation 3 both axes are mirrored, so 319,239 goes to 0,0.
    const Case kCases[] = {
        {0, 0, 0, Vector2(0, 0)},       {0, 319, 239, Vector2(319, 239)}, {0, 160, 120, Vector2(160, 120)},
        {1, 0, 0, Vector2(0, 319)},     {1, 319, 0, Vector2(0, 0)},       {1, 319, 239, Vector2(239, 0)},
        {2, 0, 0, Vector2(239, 0)},     {2, 0, 239, Vector2(0, 0)},
        {3, 0, 0, Vector2(319, 239)},   {3, 319, 239, Vector2(0, 0)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << " at " << c.x << "," << c.y);
        ScreenManager::Get()->m_orientation = c.orientation;
        CTouchEventQueue::InjectPress(c.x, c.y);
        NextFrame();
        EXPECT_EQ(Touch().startPosition, c.expected);
        // Release, plus an extra frame to clear it, so the next case starts with no touch down.
        CTouchEventQueue::InjectRelease();
        NextFrame();
        NextFrame();
    }
    ScreenManager::Get()->m_orientation = 0;
}

TEST_F(InputTest, SecondReleaseWithinHalfASecondIsADoubleTap)
{
    struct Case {
        uint32_t gapMs;  // frame time between the two releases
        bool     doubleTap;
    };
    // Each tap's press and release take two normal frames, so the extra step is gapMs minus 66,
    // which makes the time between the two release frames exactly gapMs. 499 ms still pairs; 500
    // does not.
    const Case kCases[] = {{kFrameMs * 2, true}, {499, true}, {500, false}, {2000, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.gapMs);
        Tap(5, 5);
        NextFrame();
        NextFrame();  // the release
        EXPECT_FALSE(ScreenManager::Get()->WasTouchDoubleTap());
        NextFrame(c.gapMs - kFrameMs * 2);
        Tap(5, 5);
        NextFrame();
        NextFrame();
        EXPECT_EQ(ScreenManager::Get()->WasTouchDoubleTap(), c.doubleTap);
        EXPECT_EQ(Touch().tapCount, c.doubleTap ? 2 : 1);
        NextFrame();  // the double tap is reported in its own frame only
        EXPECT_FALSE(ScreenManager::Get()->WasTouchDoubleTap());
        // A long pause so the next case's first tap cannot pair with this one.
        NextFrame(1000);
    }
}

TEST_F(InputTest, FirstReleaseIsNeverADoubleTapEvenRightAfterStart)
{
    // Only 20 ms after the start, and with no earlier release there is nothing to pair with.
    Tap(5, 5);
    NextFrame(10);
    NextFrame(10);
    EXPECT_TRUE(Touch().released);
    EXPECT_FALSE(ScreenManager::Get()->WasTouchDoubleTap());
}

TEST_F(InputTest, PressureIsTheReadingOverAHundred)
{
    struct Case {
        uint16_t reading;
        Real     pressure;
    };
    // The readings divide by 100 into a fixed-point Real with the fraction truncated: 1 gives raw
    // 655 for 0.01, and 65535 gives raw 42949017 for 655.35.
    const Case kCases[] = {{250, Real(2.5)}, {1, Real::FromRaw(655)}, {65535, Real::FromRaw(42949017)}};
    for (const Case& c : kCases) {
        CTouchEventQueue::InjectPress(1, 1, c.reading);
        NextFrame();
        EXPECT_EQ(Touch().pressure, c.pressure) << c.reading;
        CTouchEventQueue::InjectRelease();
        NextFrame();
        NextFrame();
    }
}

TEST_F(InputTest, ResumeKeepsOnlyTheReleaseOfATouchThatWasDown)
{
    CTouchEventQueue::InjectPress(10, 20, 300);
    NextFrame();
    // While suspended, a move, the release and a whole tap pile up. Resume throws them away but
    // releases the touch that was down, counting one tap.
    Input::s_pInput->Suspend();
    CTouchEventQueue::InjectMove(40, 50);
    CTouchEventQueue::InjectRelease();
    Tap(100, 100);
    Input::s_pInput->Resume();

    ExpectFlags(false, false, true);
    EXPECT_EQ(Touch().releasePosition, kPressAt);  // last seen before the suspension
    EXPECT_EQ(Touch().tapCount, 1);

    // Nothing that piled up is replayed, and that release does not start a double tap.
    NextFrame();
    ExpectFlags(false, false, false);
    Tap(5, 5);
    NextFrame();
    NextFrame();
    EXPECT_TRUE(Touch().released);
    EXPECT_FALSE(ScreenManager::Get()->WasTouchDoubleTap());
}

TEST_F(InputTest, ResumeWithNoTouchDownDiscardsEverything)
{
    // No frame ran before Resume, so no touch is down; both records of the tap are discarded and
    // the touch list stays empty.
    Tap(10, 20);
    Input::s_pInput->Resume();
    NextFrame();
    EXPECT_TRUE(ScreenManager::Get()->m_touchStates.empty());
}

TEST_F(InputTest, TabletButtonsHeldAcrossFramesGiveTriggeredHeldAndReleased)
{
    struct Case {
        uint32_t down;
        uint32_t triggered;
        uint32_t held;
        uint32_t released;
    };
    // Tablet button codes are translated: the tablet's A arrives as the engine's kButtonA. Holding
    // it three frames gives one trigger, two helds, then one release.
    const Case kFrames[] = {
        {Tovarin::Kessa::kButtonA, kButtonA, 0, 0},
        {Tovarin::Kessa::kButtonA, 0, kButtonA, 0},
        {Tovarin::Kessa::kButtonA, 0, kButtonA, 0},
        {0, 0, 0, kButtonA},
        {0, 0, 0, 0},
    };
    int frame = 0;
    for (const Case& c : kFrames) {
        SCOPED_TRACE(frame++);
        CButtonHox::SetButtons(c.down);
        NextFrame();
        const Controller* controller = Input::s_pInput->GetController(Input::s_Player1Controller);
        EXPECT_EQ(controller->GetTriggeredMask(), c.triggered);
        EXPECT_EQ(controller->GetHeldMask(), c.held);
        EXPECT_EQ(controller->GetReleasedMask(), c.released);
    }
}

TEST_F(InputTest, PushedControllerTakesOverAndTheOneBelowComesBackCleared)
{
    Input& input = *Input::s_pInput;
    // Controller 0 starts as the default controller made by Create.
    Controller* base = input.GetController(0);
    CButtonHox::SetButtons(Tovarin::Kessa::kButtonB);
    NextFrame();
    ASSERT_EQ(base->GetTriggeredMask(), uint32_t(kButtonB));

    Controller pushed;
    // Pushing clears the controller below, and the pushed one receives the tablet buttons from the
    // next frame on; popping clears the base again.
    input.PushController(0, &pushed);
    EXPECT_EQ(input.GetController(0), &pushed);
    EXPECT_EQ(base->GetButtonState(), 0u);
    NextFrame();
    EXPECT_EQ(pushed.GetTriggeredMask(), uint32_t(kButtonB));

    input.PopController(0);
    EXPECT_EQ(input.GetController(0), base);
    EXPECT_EQ(base->GetButtonState(), 0u);

    // The default controller is never popped or removed: the stack cannot run empty.
    input.PopController(0);
    input.RemoveController(0, base);
    EXPECT_EQ(input.GetController(0), base);

    input.PushController(0, &pushed);
    input.RemoveController(0, &pushed);
    EXPECT_EQ(input.GetController(0), base);
    EXPECT_EQ(input.GetController(1), nullptr);  // there is one player
}

TEST_F(InputTest, WrittenControllerStateIsReplacedByTheTabletAtTheNextRead)
{
    Input& input = *Input::s_pInput;
    // Buttons come from the low 32 bits and extra from the high 32. The next frame's tablet read
    // overwrites both, leaving only kButtonA.
    input.SetControllerState(0x0000000700000018ull);
    EXPECT_EQ(input.GetControllerState().buttons, 0x18u);
    EXPECT_EQ(input.GetControllerState().extra, 7u);
    EXPECT_EQ(input.GetControllerState().ToWord(), 0x0000000700000018ull);

    CButtonHox::SetButtons(Tovarin::Kessa::kButtonA);
    NextFrame();
    EXPECT_EQ(input.GetControllerState().ToWord(), uint64_t(kButtonA));
}

TEST_F(InputTest, CreateReplacesTheInstanceAndItsTouchQueue)
{
    // Create with an instance already present replaces it without raising CEventHox's listener
    // count; Destroy drops one listener and clears s_pInput. Input is recreated at the end so the
    // fixture's TearDown still has an instance to destroy.
    const size_t listeners = CEventHox::GetListenerCount();
    Input::Create(2);
    EXPECT_EQ(CEventHox::GetListenerCount(), listeners);
    EXPECT_EQ(Input::s_pInput->GetPlayerCount(), 2);
    EXPECT_NE(Input::s_pInput->GetController(1), nullptr);
    Input::Destroy();
    EXPECT_EQ(CEventHox::GetListenerCount(), listeners - 1);
    EXPECT_EQ(Input::s_pInput, nullptr);
    Input::Create(1);
}

TEST_F(InputTest, CloseAppTellsEveryListener)
{
    struct Listener : EventListener<Input> {
        void OnEventOccurred(Input* source, const EventData* data) override
        {
            m_source = source;
            m_type = data->type;
            ++m_calls;
        }
        Input*   m_source = nullptr;
        uint32_t m_type = 99;
        int      m_calls = 0;
    } listener;
    Input::s_pInput->AddListener(&listener);
    // Each listener gets exactly one call, with this Input as source and type code 0.
    Input::s_pInput->CloseApp();
    EXPECT_EQ(listener.m_calls, 1);
    EXPECT_EQ(listener.m_source, Input::s_pInput);
    EXPECT_EQ(listener.m_type, 0u);
}
