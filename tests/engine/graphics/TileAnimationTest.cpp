/*
 * Exercises TileAnimation without checking pixels: playback timing and callbacks, anchoring and
 * the transforms between animation and world space, point and rectangle queries, hit tests,
 * layers, and the handling of missing or damaged data. Time comes from a ManualHostClock stepped
 * by Advance, which then passes the host's delta to the sprite's Update, so frame steps happen at
 * exact milliseconds. Log output is checked by starting and stopping a CDebugHox capture around
 * the call under test. Hero defines two sequences, of three and two frames, whose points, bounds
 * and callbacks vary per frame, and most tests play them on the fixture's m_sprite.
 */
#include "engine/graphics/TileAnimation.h"

#include "engine/core/GameHost.h"
#include "engine/core/Hash.h"
#include "engine/graphics/RenderBuffer2D.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimFrame.h"
#include "tablet/DebugHox.h"
#include "tests/support/AnimDataFixture.h"
#include "tests/support/ManualHostClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using dv::AnimFile;
using dv::HashString;
using dv::Real;
using dv::Rectangle;
using dv::TileAnimation;
using dv::Vector2;
using dv::Vector3;
using dvfmt::AnimFiles;
using dvfmt::AnimWriter;
using dvtest::kBlue;
using dvtest::kGreen;
using dvtest::kRed;
using Tovarin::Kessa::CDebugHox;

// A sequence key equal to kCurrentSequence asks about whichever sequence is playing now; the
// assertion ties it to the hash of that name at compile time.
static_assert(HashString("CurrentSequence") == AnimFile::kCurrentSequence, "the current-sequence key");

constexpr uint32_t kWalk = HashString("Walk");
constexpr uint32_t kJump = HashString("Jump");
constexpr uint32_t kBody = HashString("Body");
constexpr uint32_t kHat = HashString("Hat");
constexpr uint32_t kOrigin = HashString("Origin");
constexpr uint32_t kHand = HashString("Hand");
constexpr uint32_t kStep = HashString("Step");
constexpr uint32_t kLand = HashString("Land");
constexpr uint32_t kCurrent = AnimFile::kCurrentSequence;
constexpr uint32_t kBounds = AnimFile::kBoundingRect;
// The largest raw 16.16 word. The tests expect it for an unknown layer's depth or alpha and as the
// duration of a frame that never ends.
constexpr Real kNone = Real::FromRaw(0x7FFFFFFF);

Vector3 V(Real x, Real y, Real z = Real()) { return Vector3(x, y, z); }

// "Walk": three frames with a body and a hat, an origin at the feet, a hand only in frame 1, the
// bounds and a step callback. "Jump": two frames of body alone, and a landing callback.
AnimWriter Hero()
{
    // Step values 0, 7 and 9 and Land values 0 and 5 give one value per frame, so a nonzero
    // callback after a step shows which frame was reached. kNoPoint marks Walk's frames without a
    // hand, and FrameLayers limits Jump's frames to the body layer.
    return AnimWriter()
        .Layer("Body")
        .Layer("Hat", Real(-1))
        .Sequence("Walk", 3)
        .Tile("Body", 0, 0, kRed)
        .Tile("Hat", 0, -8, kBlue)
        .Point("Origin", {4, 8})
        .Points("Hand", {AnimWriter::kNoPoint, {7, 3}, AnimWriter::kNoPoint})
        .Bounds({0, -8, 8, 8})
        .Callback("Step", {0, 7, 9})
        .Sequence("Jump", 2)
        .FrameLayers({"Body"})
        .Tile("Body", 0, 0, kGreen)
        .Point("Origin", {2, 2})
        .Bounds({0, 0, 8, 8})
        .Callback("Land", {0, 5});
}

// Each test gets Hero loaded and a sprite on it that has not been played yet. TearDown destroys
// the sprite before the data it was built from.
class TileAnimationTest : public dvtest::AnimDataFixture {
protected:
    void SetUp() override
    {
        AnimDataFixture::SetUp();
        Add("Hero", Hero());
        m_data = Load("Hero");
        ASSERT_TRUE(m_data->IsLoaded());
        m_sprite = std::make_unique<TileAnimation>(m_data.get());
    }

    void TearDown() override
    {
        m_sprite.reset();
        m_data.reset();
        AnimDataFixture::TearDown();
    }

    // One host frame of ms on the manual clock, and the sprite's update with its delta.
    void Advance(TileAnimation& sprite, uint32_t ms)
    {
        // The clock step sets the host's m_deltaTime, and the sprite then updates with that value,
        // so updates take their delta the way a host frame passes it.
        m_clock.Step(ms);
        sprite.Update(dv::GameHost::s_pGameHost->m_deltaTime);
    }

    static std::vector<std::string> Captured(void (*action)(TileAnimation&), TileAnimation& sprite)
    {
        CDebugHox::StartCapture();
        action(sprite);
        return CDebugHox::StopCapture();
    }

    dvtest::ManualHostClock m_clock;
    std::unique_ptr<dv::TileAnimData> m_data;
    std::unique_ptr<TileAnimation> m_sprite;
};

// Playback

TEST_F(TileAnimationTest, StartsOnFrameZeroOfTheFirstSequenceAtTheDefaultRate)
{
    EXPECT_EQ(m_sprite->GetCurrentSequenceIndex(), 0);
    EXPECT_EQ(m_sprite->GetCurrentFrame(), 0);
    EXPECT_EQ(m_sprite->GetTotalFrames(), 3);
    EXPECT_FALSE(m_sprite->IsAnimEnded());
    EXPECT_EQ(m_sprite->GetFramesPerSecond(), Real(12));
    EXPECT_EQ(m_sprite->GetCallback(kStep), 0u);  // nothing is pending before the first play

    // The default rate is read when a sprite is built, so a sprite made while the default is 30
    // keeps 30 after the default returns to 12.
    TileAnimation::SetDefaultFramesPerSecond(Real(30));
    TileAnimation later(m_data.get());
    TileAnimation::SetDefaultFramesPerSecond(Real(12));
    EXPECT_EQ(later.GetFramesPerSecond(), Real(30));
}

TEST_F(TileAnimationTest, PlayPicksTheStartFrameAndDirectionFromTheFrameGiven)
{
    struct Case {
        int32_t  frame;
        uint16_t start;
        bool     forward;
    };
    // Non-negative frames play forward from frame n mod 3, so 5 gives 2 and 3 gives 0. Negative
    // frames play backward: -1 starts on the last frame, -3 on frame 0, and -4 wraps round to 2.
    const Case kCases[] = {
        {0, 0, true},  {2, 2, true},   {5, 2, true},   {3, 0, true},
        {-1, 2, false}, {-3, 0, false}, {-4, 2, false}, {-2, 1, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.frame);
        m_sprite->Play(kWalk, c.frame);
        EXPECT_EQ(m_sprite->GetCurrentFrame(), c.start);
        EXPECT_EQ(m_sprite->IsPlaybackForward(), c.forward);
        EXPECT_EQ(m_sprite->GetLastSequenceHash(), kWalk);
    }
}

TEST_F(TileAnimationTest, TwelveFramesASecondStepOncePerUpdateKeepRemainderAndEndPastTheLastFrame)
{
    // 12 fps: a frame lasts 83.333 ms.
    struct Step {
        uint32_t ms;
        uint16_t frame;
        bool     ended;
        uint32_t callback;  // seen in this update, then cleared
    };
    const Step kSteps[] = {
        {50, 0, false, 0},    // 50
        {50, 1, false, 7},    // 100: one step, 16.667 kept
        {60, 1, false, 0},    // 76.667
        {10, 2, false, 9},    // 86.667: step, 3.333 kept
        {250, 2, true, 0},    // three frames' time: one step, past the last frame: ended
        {100, 2, true, 0},    // stays on the last frame
    };
    m_sprite->Play(kWalk, 0);
    ASSERT_EQ(m_sprite->GetCallback(kStep), 0u);
    std::vector<uint32_t> seen;
    for (const Step& s : kSteps) {
        SCOPED_TRACE(s.ms);
        Advance(*m_sprite, s.ms);
        EXPECT_EQ(m_sprite->GetCurrentFrame(), s.frame);
        EXPECT_EQ(m_sprite->IsAnimEnded(), s.ended);
        EXPECT_EQ(m_sprite->GetCallback(kStep), s.callback);
        // Clearing the value after reading it means each value is seen once, in the update that
        // reached its frame; the step that ends the sequence sets none.
        if (uint32_t value = m_sprite->GetCallback(kStep)) {
            seen.push_back(value);
            m_sprite->ClearPendingCallback(kStep);
            EXPECT_EQ(m_sprite->GetCallback(kStep), 0u);
        }
    }
    EXPECT_EQ(seen, (std::vector<uint32_t>{7, 9}));
}

TEST_F(TileAnimationTest, RemainderIsTheElapsedTimeModuloOneFrame)
{
    m_sprite->SetFramesPerSecond(Real(10));  // 100 ms frames
    m_sprite->Play(kWalk, 0);
    Advance(*m_sprite, 250);  // one step, 50 kept
    EXPECT_EQ(m_sprite->GetCurrentFrame(), 1);
    Advance(*m_sprite, 49);
    EXPECT_EQ(m_sprite->GetCurrentFrame(), 1);
    Advance(*m_sprite, 1);
    EXPECT_EQ(m_sprite->GetCurrentFrame(), 2);
}

TEST_F(TileAnimationTest, UpdateOf32768MillisecondsOrMoreStepsLikeOneOf32767)
{
    // The delta becomes a 16.16 value, so a longer one is cut rather than wrapped negative.
    TileAnimation reference(m_data.get());
    reference.Play(kWalk, 0);
    reference.Update(32767);
    // 32767 ms at 12 fps is about 393 frames' time, yet one update steps only one frame and keeps
    // the remainder.
    ASSERT_EQ(reference.GetCurrentFrame(), 1);
    reference.Update(70);
    const uint16_t after = reference.GetCurrentFrame();

    for (const uint32_t ms : {32768u, 40000u, 65535u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(ms);
        TileAnimation sprite(m_data.get());
        sprite.Play(kWalk, 0);
        sprite.Update(ms);
        EXPECT_EQ(sprite.GetCurrentFrame(), 1);
        sprite.Update(70);  // the same remainder was kept
        EXPECT_EQ(sprite.GetCurrentFrame(), after);
    }

    // From the host's clock too.
    m_sprite->Play(kWalk, 0);
    // A 40000 ms step taken through the clock and the host's delta must land the same way as
    // calling Update directly.
    Advance(*m_sprite, 40000);
    EXPECT_EQ(m_sprite->GetCurrentFrame(), 1);
}

TEST_F(TileAnimationTest, LoopingWrapsInBothDirectionsAndNeverEnds)
{
    m_sprite->SetFramesPerSecond(Real(10));
    m_sprite->m_loop = true;
    m_sprite->Play(kWalk, 0);
    std::vector<uint16_t> forward;
    for (int i = 0; i < 4; ++i) {
        Advance(*m_sprite, 100);
        forward.push_back(m_sprite->GetCurrentFrame());
    }
    // At 10 fps each 100 ms update is one step: 0 to 1, then 2, then a wrap back to 0, then 1.
    EXPECT_EQ(forward, (std::vector<uint16_t>{1, 2, 0, 1}));
    EXPECT_FALSE(m_sprite->IsAnimEnded());

    m_sprite->Play(kWalk, -3);  // frame 0, backward
    std::vector<uint16_t> backward;
    for (int i = 0; i < 4; ++i) {
        Advance(*m_sprite, 100);
        backward.push_back(m_sprite->GetCurrentFrame());
    }
    // Stepping backward from frame 0 wraps first to the last frame, 2.
    EXPECT_EQ(backward, (std::vector<uint16_t>{2, 1, 0, 2}));
    EXPECT_FALSE(m_sprite->IsAnimEnded());
}

TEST_F(TileAnimationTest, BackwardPlayEndsOnFrameZeroAndPlayClearsTheEnd)
{
    m_sprite->SetFramesPerSecond(Real(10));
    m_sprite->Play(kWalk, -2);  // frame 1, backward
    // Reaching frame 0 going backward does not yet end the sequence. The next step past it sets
    // the end, and the frame stays 0.
    Advance(*m_sprite, 100);
    EXPECT_EQ(m_sprite->GetCurrentFrame(), 0);
    EXPECT_FALSE(m_sprite->IsAnimEnded());
    Advance(*m_sprite, 100);
    EXPECT_EQ(m_sprite->GetCurrentFrame(), 0);
    EXPECT_TRUE(m_sprite->IsAnimEnded());

    m_sprite->Play(kJump, 0);
    EXPECT_FALSE(m_sprite->IsAnimEnded());
    EXPECT_EQ(m_sprite->GetCurrentSequenceIndex(), 1);
    EXPECT_EQ(m_sprite->GetTotalFrames(), 2);
}

TEST_F(TileAnimationTest, ZeroOrNegativeFrameRateFreezesTheFrame)
{
    for (Real fps : {Real(), Real(-5)}) {
        m_sprite->SetFramesPerSecond(fps);
        // A zero or negative rate gives a frame duration of kNone, which no accumulated time
        // reaches, so the frame never changes.
        EXPECT_EQ(m_sprite->GetFrameDuration(), kNone);
        m_sprite->Play(kWalk, 1);
        for (int i = 0; i < 5; ++i)
            Advance(*m_sprite, 30000);  // well past where 16.16 milliseconds would wrap
        EXPECT_EQ(m_sprite->GetCurrentFrame(), 1);
    }
    // A rate so low that a frame outlasts 16.16 never ends either, instead of dividing by 0.
    m_sprite->SetFramesPerSecond(Real::FromRaw(1));
    EXPECT_EQ(m_sprite->GetFrameDuration(), kNone);
}

TEST_F(TileAnimationTest, HoldKeepsTheCallbacksOfItsFrameButReportsNoneUntilPlayedAgain)
{
    // Held at speed zero, frame 1 never advances. Its Step value 7 is kept, but GetCallback
    // answers 0 until the speed is raised.
    m_sprite->Hold(kWalk, 1, false, false);
    EXPECT_EQ(m_sprite->GetPlaybackSpeed(), Real());
    EXPECT_EQ(m_sprite->GetCallback(kStep), 0u);
    Advance(*m_sprite, 1000);
    EXPECT_EQ(m_sprite->GetCurrentFrame(), 1);

    m_sprite->SetPlaybackSpeed(dv::kRealOne);
    EXPECT_EQ(m_sprite->GetCallback(kStep), 7u);  // the held frame's value was kept

    // This overload keeps the current frame, and the test expects the horizontal flip to be set
    // afterwards.
    m_sprite->Hold(true, false);  // the sequence played last, at the current frame
    EXPECT_EQ(m_sprite->GetCurrentFrame(), 1);
    EXPECT_TRUE(m_sprite->GetHFlip());
    // Playing again puts the speed back to one and reports the new frame's value, 9.
    m_sprite->Play(kWalk, 2);
    EXPECT_EQ(m_sprite->GetPlaybackSpeed(), dv::kRealOne);
    EXPECT_EQ(m_sprite->GetCallback(kStep), 9u);

    m_sprite->Hold(kJump);  // frame 0, flips kept
    EXPECT_EQ(m_sprite->GetCurrentSequenceIndex(), 1);
    EXPECT_EQ(m_sprite->GetCurrentFrame(), 0);
    EXPECT_TRUE(m_sprite->GetHFlip());
}

TEST_F(TileAnimationTest, CallbacksOfTheNewSequenceReplaceThoseOfTheOld)
{
    m_sprite->Play(kWalk, 1);
    EXPECT_EQ(m_sprite->GetCallback(kStep), 7u);
    m_sprite->Play(kJump, 1);
    EXPECT_EQ(m_sprite->GetCallback(kStep), 0u);
    EXPECT_EQ(m_sprite->GetCallback(kLand), 5u);
    // Frame 0 of Jump has Land value 0, so moving there replaces the 5 that frame 1 reported.
    m_sprite->SetCurrentFrame(0);
    EXPECT_EQ(m_sprite->GetCallback(kLand), 0u);
}

// Played by hash, the report has the hash; played by name, the name too.
TEST_F(TileAnimationTest, UnknownSequenceIsReportedOnceByNameWhereKnownAndPlaysTheFirst)
{
    const uint32_t unknown = HashString("Fly");
    const std::string hash = std::to_string(unknown);
    struct Case {
        bool byName;
        std::string line;
    };
    const Case kCases[] = {
        {false, "Couldn't find sequence index by name: " + hash + " in Hero\n"},
        {true, "Couldn't find sequence index by name: Fly (" + hash + ") in Hero\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.byName);
        m_sprite->Play(kJump, 0);
        CDebugHox::StartCapture();
        if (c.byName)
            m_sprite->Play("Fly", 1);
        else
            m_sprite->Play(unknown, 1);
        EXPECT_EQ(CDebugHox::StopCapture(), std::vector<std::string>{c.line});
        // The unknown sequence falls back to index 0, Walk, still at the frame asked for, while
        // the last sequence hash records the hash that was asked for.
        EXPECT_EQ(m_sprite->GetCurrentSequenceIndex(), 0);
        EXPECT_EQ(m_sprite->GetCurrentFrame(), 1);
        EXPECT_EQ(m_sprite->GetLastSequenceHash(), unknown);
    }
    // A known name plays its sequence quietly.
    CDebugHox::StartCapture();
    m_sprite->Play("Jump", 1);
    EXPECT_TRUE(CDebugHox::StopCapture().empty());
    EXPECT_EQ(m_sprite->GetCurrentSequenceIndex(), 1);
    EXPECT_EQ(m_sprite->GetCurrentFrame(), 1);
}

TEST_F(TileAnimationTest, ColourFadeLandsOnItsTargetInTheFirstUpdateAfterItsDuration)
{
    const Vector3 black, white(dv::kRealOne, dv::kRealOne, dv::kRealOne);
    // Each update sets the colour from the time elapsed before its own delta is added: first 0,
    // then 50 of 100, then 100 of 100. The target therefore arrives in the first update after the
    // duration has passed.
    m_sprite->ModulateColor(black, white, 100);
    Advance(*m_sprite, 50);  // t = 0: the start colour
    EXPECT_EQ(m_sprite->GetModulationColor(), black);
    Advance(*m_sprite, 50);  // t = 0.5
    EXPECT_EQ(m_sprite->GetModulationColor(), V(Real(0.5), Real(0.5), Real(0.5)));
    Advance(*m_sprite, 10);  // t = 1.0
    EXPECT_EQ(m_sprite->GetModulationColor(), white);

    // Updates that overshoot 32767 ms still end the fade instead of wrapping its time.
    m_sprite->ModulateColor(white, black, 40000);
    Advance(*m_sprite, 30000);
    Advance(*m_sprite, 30000);
    Advance(*m_sprite, 1);
    EXPECT_EQ(m_sprite->GetModulationColor(), black);
}

// Placement

TEST_F(TileAnimationTest, AnchorPlacesItsPointOnThePositionFlippedOrNot)
{
    struct Case {
        bool hflip, vflip;
        Vector3 world;  // origin (4, 8) placed at (100, 50)
    };
    // Unflipped, the world position is the position minus the origin, (100 - 4, 50 - 8). A flip
    // mirrors that offset to the other side, giving 104 or 58.
    const Case kCases[] = {
        {false, false, V(96, 42, 5)},
        {true, false, V(104, 42, 5)},
        {false, true, V(96, 58, 5)},
        {true, true, V(104, 58, 5)},
    };
    m_sprite->Play(kWalk, 0);
    m_sprite->SetPosition(Real(100), Real(50), Real(5));
    m_sprite->SetAnchor(kOrigin);
    ASSERT_TRUE(m_sprite->IsAnchorEnabled());
    for (const Case& c : kCases) {
        m_sprite->SetHFlip(c.hflip);
        m_sprite->SetVFlip(c.vflip);
        EXPECT_EQ(m_sprite->GetWorldPosition(), c.world);
        // The anchor point itself maps onto the position.
        const Vector3 anchor = m_sprite->VectorAnimationSpaceToWorld(V(4, 8), -1);
        EXPECT_EQ(anchor.x, Real(100));
        EXPECT_EQ(anchor.y, Real(50));
    }

    // The next sequence's own origin is taken.
    m_sprite->SetHFlip(false);
    m_sprite->SetVFlip(false);
    m_sprite->Play(kJump, 0);
    // Jump's own origin (2, 2) gives (100 - 2, 50 - 2).
    EXPECT_EQ(m_sprite->GetWorldPosition(), V(98, 48, 5));
    m_sprite->SetDepth(Real(7));
    EXPECT_EQ(m_sprite->GetWorldPosition(), V(98, 48, 7));

    // With the anchor off, the world position is the position itself.
    m_sprite->SetAnchorEnabled(false);
    EXPECT_EQ(m_sprite->GetWorldPosition(), V(100, 50, 7));
    // Naming an anchor the data has no point for turns the anchor off and clears its hash, and
    // SetAnchorEnabled cannot turn it back on without one.
    m_sprite->SetAnchor(HashString("Nowhere"));
    EXPECT_FALSE(m_sprite->IsAnchorEnabled());
    EXPECT_EQ(m_sprite->GetAnchorHash(), 0u);
    m_sprite->SetAnchorEnabled(true);  // no anchor hash: stays off
    EXPECT_FALSE(m_sprite->IsAnchorEnabled());
}

TEST_F(TileAnimationTest, PositionWrittenDirectlyReachesTheWorldPositionAtTheNextStep)
{
    m_sprite->SetFramesPerSecond(Real(10));
    m_sprite->Play(kWalk, 0);
    m_sprite->m_position = V(30, 40, 2);
    // Writing m_position directly skips SetPosition, so the world position stays (0, 0, 0) until
    // the next frame step recomputes it.
    EXPECT_EQ(m_sprite->GetWorldPosition(), Vector3());
    Advance(*m_sprite, 100);
    EXPECT_EQ(m_sprite->GetWorldPosition(), V(30, 40, 2));
}

TEST_F(TileAnimationTest, SpaceTransformsApplyFlipsScaleAndRotationAboutTheAnchorAndInvert)
{
    struct Case {
        const char* what;
        void (*place)(TileAnimation&);
        Vector3 animation;
        Vector3 world;
    };
    // With position (10, 20): flipping both axes gives (10 - 3, 20 - 5), and scales 2 and 3 give
    // (10 + 6, 20 + 15). Turning 90 about z takes (3, 5) to (5, -3) before the position is added.
    // When anchored, the anchor (4, 8) lands on the position; (6, 8) lies 2 right of it, and
    // flipped and halved it lands 1 left of (10, 20).
    const Case kCases[] = {
        {"plain", [](TileAnimation&) {}, V(3, 5), V(13, 25)},
        {"flipped", [](TileAnimation& s) { s.SetHFlip(true); s.SetVFlip(true); }, V(3, 5), V(7, 15)},
        {"scaled", [](TileAnimation& s) { s.SetHScale(Real(2)); s.SetVScale(Real(3)); }, V(3, 5), V(16, 35)},
        {"turned 90 about z", [](TileAnimation& s) { s.SetZRotation(Real(90)); }, V(3, 5), V(15, 17)},
        {"anchored and turned 180",
         [](TileAnimation& s) { s.SetAnchor(kOrigin); s.SetZRotation(Real(180)); }, V(4, 8), V(10, 20)},
        {"anchored, flipped, halved",
         [](TileAnimation& s) { s.SetAnchor(kOrigin); s.SetHFlip(true); s.SetScale(Real(0.5)); }, V(6, 8),
         V(9, 20)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        TileAnimation sprite(m_data.get());
        sprite.Play(kWalk, 0);
        sprite.SetPosition(Real(10), Real(20), Real());
        c.place(sprite);
        const Vector3 world = sprite.VectorAnimationSpaceToWorld(c.animation, -1);
        EXPECT_NEAR(world.x.ToFloat(), c.world.x.ToFloat(), 0.01);
        EXPECT_NEAR(world.y.ToFloat(), c.world.y.ToFloat(), 0.01);
        // The inverse must bring each world point back to its animation point, so the two
        // transforms stay in step.
        const Vector3 back = sprite.VectorWorldSpaceToAnimation(world, -1);
        EXPECT_NEAR(back.x.ToFloat(), c.animation.x.ToFloat(), 0.01);
        EXPECT_NEAR(back.y.ToFloat(), c.animation.y.ToFloat(), 0.01);
    }
}

TEST_F(TileAnimationTest, VerticalScaleIsDividedOutWhateverTheHorizontalScale)
{
    m_sprite->Play(kWalk, 0);
    m_sprite->SetVScale(Real(2));
    // The world point (6, 10) is divided by the vertical scale 2, giving y 5, while x under scale
    // 1 stays 6.
    const Vector3 p = m_sprite->VectorWorldSpaceToAnimation(V(6, 10), -1);
    EXPECT_EQ(p.x, Real(6));
    EXPECT_EQ(p.y, Real(5));
    // With a horizontal scale of zero, the test expects x to come back as zero.
    m_sprite->SetHScale(Real());
    EXPECT_EQ(m_sprite->VectorWorldSpaceToAnimation(V(6, 10), -1).x, Real());
}

// Queries

TEST_F(TileAnimationTest, PointsAnswerInWorldSpaceAndAbsentPointsAsZero)
{
    m_sprite->Play(kWalk, 1);
    m_sprite->SetPosition(Real(100), Real(50), Real(5));
    EXPECT_TRUE(m_sprite->HasPoint(kHand, -1, kCurrent));
    // Hand is absent in frame 0 but present in frame 1, and Jump has no Hand series at all.
    EXPECT_FALSE(m_sprite->HasPoint(kHand, 0, kCurrent));
    EXPECT_TRUE(m_sprite->HasPoint(kHand, 1, kWalk));
    EXPECT_FALSE(m_sprite->HasPoint(kHand, 0, kJump));
    EXPECT_TRUE(m_sprite->HasPointSeries(kHand, kCurrent));
    EXPECT_FALSE(m_sprite->HasPointSeries(kHand, kJump));

    // z is the depth plus the world depth.
    EXPECT_EQ(m_sprite->GetPoint(kHand, -1, kCurrent), V(107, 53, 10));
    // Absent points, unknown names and frames past the end all answer (0, 0, 0).
    EXPECT_EQ(m_sprite->GetPoint(kHand, 0, kCurrent), Vector3());
    EXPECT_EQ(m_sprite->GetPoint(HashString("Nose"), -1, kCurrent), Vector3());
    // GetAnimationPoint reads the animation-space value from a series pointer, and a null series
    // answers zero.
    EXPECT_EQ(m_sprite->GetAnimationPoint(m_sprite->GetPointSeries(kHand, kCurrent), 1), V(7, 3));
    EXPECT_EQ(m_sprite->GetAnimationPoint(nullptr, 1), Vector3());

    // Frames outside the sequence have no point.
    for (int32_t frame : {3, 100, 65535, 0x7FFFFFFF}) {
        EXPECT_FALSE(m_sprite->HasPoint(kOrigin, frame, kCurrent));
        EXPECT_EQ(m_sprite->GetPoint(kOrigin, frame, kCurrent), Vector3());
    }
}

TEST_F(TileAnimationTest, PointsUseTheAnchorOfTheCurrentFrameWhateverFrameIsAsked)
{
    AnimWriter moving = AnimWriter().Layer("Body").Sequence("Walk", 2).Tile("Body", 0, 0, kRed);
    // Hand is (10, 0) in both frames while Origin moves, so only the anchor's frame can change the
    // answer.
    moving.Points("Origin", {{0, 0}, {4, 4}}).Points("Hand", {{10, 0}, {10, 0}});
    Add("Mover", moving);
    auto data = Load("Mover");
    TileAnimation sprite(data.get());
    sprite.Play(kWalk, 1);
    sprite.SetAnchor(kOrigin);
    sprite.SetScale(Real(2));
    // Frame 0 is asked; the sprite scales about the anchor (4, 4) of frame 1, the current one,
    // which sits on the position (0, 0). With frame 0's anchor this would be (16, -4).
    EXPECT_EQ(sprite.GetPoint(kHand, 0, kCurrent), V(12, -8));
}

TEST_F(TileAnimationTest, RectanglesAnswerInWorldSpaceAndAbsentOnesAsZero)
{
    m_sprite->Play(kWalk, 0);
    m_sprite->SetPosition(Real(100), Real(50), Real(5));
    EXPECT_TRUE(m_sprite->HasRectSeries(kBounds, kCurrent));
    EXPECT_TRUE(m_sprite->HasRect(kBounds, -1, kCurrent));
    EXPECT_FALSE(m_sprite->HasRect(kBounds, 3, kCurrent));
    EXPECT_FALSE(m_sprite->HasRect(HashString("Shield"), -1, kCurrent));

    // Bounds (0, -8, 8, 8) shifted by the position (100, 50) give (100, 42, 108, 58).
    const Rectangle r = m_sprite->GetRect(kBounds, -1, kCurrent);
    EXPECT_EQ(r.x0, Real(100));
    EXPECT_EQ(r.y0, Real(42));
    EXPECT_EQ(r.x1, Real(108));
    EXPECT_EQ(r.y1, Real(58));
    // GetLocalRect answers in animation space, here for Jump's bounds, whatever sequence is
    // playing.
    const Rectangle local = m_sprite->GetLocalRect(kBounds, -1, kJump);
    EXPECT_EQ(local.y0, Real());
    EXPECT_EQ(local.y1, Real(8));

    // Flipped, x 0..8 mirrors about the position to 92..100.
    m_sprite->SetHFlip(true);
    const Rectangle flipped = m_sprite->GetRect(kBounds, -1, kCurrent);
    EXPECT_EQ(flipped.x0, Real(92));
    EXPECT_EQ(flipped.x1, Real(100));

    for (int32_t frame : {3, 1000}) {
        const Rectangle none = m_sprite->GetRect(kBounds, frame, kCurrent);
        EXPECT_EQ(none.x0, Real());
        EXPECT_EQ(none.x1, Real());
        EXPECT_EQ(m_sprite->GetLocalRect(kBounds, frame, kCurrent).x1, Real());
    }
}

TEST_F(TileAnimationTest, RectanglesBoundTheirFourCornersMappedToTheWorldBitForBit)
{
    const std::pair<const char*, void (*)(TileAnimation&)> kPlacements[] = {
        {"plain", [](TileAnimation&) {}},
        {"anchored, both flips, uneven scales",
         [](TileAnimation& s) {
             s.SetAnchor(kOrigin);
             s.SetHFlip(true);
             s.SetVFlip(true);
             s.SetHScale(Real(1.3));
             s.SetVScale(Real(0.7));
         }},
        {"anchored and turned about z", [](TileAnimation& s) { s.SetAnchor(kOrigin); s.SetZRotation(Real(33)); }},
        {"flipped and tilted about x", [](TileAnimation& s) { s.SetHFlip(true); s.SetXRotation(Real(60)); }},
    };
    for (const auto& placement : kPlacements) {
        SCOPED_TRACE(placement.first);
        TileAnimation sprite(m_data.get());
        sprite.Play(kWalk, 0);
        sprite.SetPosition(Real(10.3), Real(-20.6), Real(2));
        placement.second(sprite);
        // Starting from the extreme raw words lets the first corner set all four edges.
        Rectangle expected{Real::FromRaw(INT32_MAX), Real::FromRaw(INT32_MAX), Real::FromRaw(INT32_MIN),
                           Real::FromRaw(INT32_MIN)};
        // These are Walk's four bounds corners. GetRect must equal their minimum and maximum
        // through the same transform exactly, not within a tolerance.
        for (const Vector3& corner : {V(0, -8), V(8, -8), V(0, 8), V(8, 8)}) {
            const Vector3 w = sprite.VectorAnimationSpaceToWorld(corner, -1);
            expected = Rectangle{std::min(expected.x0, w.x), std::min(expected.y0, w.y), std::max(expected.x1, w.x),
                                 std::max(expected.y1, w.y)};
        }
        const Rectangle r = sprite.GetRect(kBounds, -1, kCurrent);
        EXPECT_EQ(r.x0, expected.x0);
        EXPECT_EQ(r.y0, expected.y0);
        EXPECT_EQ(r.x1, expected.x1);
        EXPECT_EQ(r.y1, expected.y1);
    }
}

TEST_F(TileAnimationTest, BoundsHitTestsIncludeEdgesAndOnlyTilesHitPixelTests)
{
    m_sprite->Play(kWalk, 0);
    m_sprite->SetPosition(Real(100), Real(50), Real(5));
    // The frame holder knows the tiles only once the sprite has drawn.
    EXPECT_FALSE(m_sprite->HitTest(Vector2(Real(104), Real(54))));
    dv::RenderBuffer2D buffer;
    m_sprite->DrawBuffered(buffer);

    struct Case {
        Real x, y;
        bool bounds, tiles;
    };
    // The body covers 100..108 by 50..58 and the hat 100..108 by 42..50. Points on the far edges,
    // x 108 and y 58, count; 108.5 and 41 do not.
    const Case kCases[] = {
        {Real(104), Real(54), true, true},     // body
        {Real(104), Real(46), true, true},     // hat
        {Real(108), Real(58), true, true},     // far corner: edges count
        {Real(100), Real(42), true, true},
        {Real(108.5), Real(54), false, false},
        {Real(104), Real(41), false, false},
        {Real(99), Real(54), false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.x.ToFloat() << ", " << c.y.ToFloat());
        EXPECT_EQ(m_sprite->HitTestBounds(Vector2(c.x, c.y)), c.bounds);
        EXPECT_EQ(m_sprite->HitTest(Vector2(c.x, c.y)), c.tiles);
    }
    EXPECT_FALSE(m_sprite->IsPointInFrameTiles(nullptr));

    // Flipped: the tiles are mirrored about the position.
    m_sprite->SetHFlip(true);
    // x 95 lies in the mirrored tile 92..100, and x 104 no longer does.
    EXPECT_TRUE(m_sprite->HitTest(Vector2(Real(95), Real(54))));
    EXPECT_FALSE(m_sprite->HitTest(Vector2(Real(104), Real(54))));
}

TEST_F(TileAnimationTest, HitTestsOnlyTheTilesOfTheBoundsWhereTheyLie)
{
    // A tile in one corner of larger bounds: the rest of the bounds is not a hit.
    Add("Corner", AnimWriter().Layer("Body").Sequence("Walk", 1).Tile("Body", 0, 0, kRed).Bounds({0, 0, 32, 32}));
    auto data = Load("Corner");
    TileAnimation sprite(data.get());
    sprite.Play(kWalk, 0);
    dv::RenderBuffer2D buffer;
    sprite.DrawBuffered(buffer);
    // (8, 8) is the tile's far corner and counts as a hit; (9, 9) is inside the 32 by 32 bounds
    // but outside the tile.
    EXPECT_TRUE(sprite.HitTest(Vector2(Real(8), Real(8))));
    EXPECT_FALSE(sprite.HitTest(Vector2(Real(9), Real(9))));
    EXPECT_TRUE(sprite.HitTestBounds(Vector2(Real(20), Real(20))));
}

TEST_F(TileAnimationTest, SpritesTouchingAtAnEdgeOverlapByWidthZero)
{
    m_sprite->Play(kJump, 0);
    TileAnimation other(m_data.get());
    other.Play(kJump, 0);
    // Both play Jump's 8 by 8 tile. The one at (8, 4) shares only the line x = 8, over y 4..8,
    // with the one at (0, 0).
    other.SetPosition(Real(8), Real(4), Real());
    Rectangle overlap;
    EXPECT_TRUE(m_sprite->IntersectsTileAnim(other));
    ASSERT_TRUE(m_sprite->GetOverlap(other, overlap));
    EXPECT_EQ(overlap.x0, Real(8));
    EXPECT_EQ(overlap.x1, Real(8));
    EXPECT_EQ(overlap.y0, Real(4));
    EXPECT_EQ(overlap.y1, Real(8));

    other.SetPosition(Real(9), Real(4), Real());
    // One pixel further apart there is no overlap, and the out rectangle is set to zero.
    EXPECT_FALSE(m_sprite->GetOverlap(other, overlap));
    EXPECT_EQ(overlap.x1, Real());
}

TEST_F(TileAnimationTest, CellBoundingRectIsAUnitSquareWithoutBounds)
{
    Add("Plain", AnimWriter().Layer("Body").Sequence("Walk", 1).Tile("Body", 0, 0, kRed));
    auto data = Load("Plain");
    TileAnimation plain(data.get());
    plain.Play(kWalk, 0);
    plain.SetPosition(Real(10), Real(20), Real());
    // Without bounds, the cell rectangle is a 1 by 1 square at the position.
    const Rectangle unit = plain.GetCellBoundingRect();
    EXPECT_EQ(unit.x0, Real(10));
    EXPECT_EQ(unit.x1, Real(11));
    EXPECT_EQ(unit.y1, Real(21));
    // No bounds: no bounds hit, and on screen only where the screen holds the origin.
    EXPECT_FALSE(plain.HitTestBounds(Vector2()));
    EXPECT_TRUE(plain.IsOnScreen(Rectangle{Real(-1), Real(-1), Real(1), Real(1)}));
    EXPECT_FALSE(plain.IsOnScreen(Rectangle{Real(1), Real(1), Real(5), Real(5)}));

    m_sprite->Play(kWalk, 0);
    m_sprite->SetPosition(Real(10), Real(20), Real());
    // Hero's bounds start at y -8, so at y 20 the cell rectangle starts at 12.
    EXPECT_EQ(m_sprite->GetCellBoundingRect().y0, Real(12));
}

TEST_F(TileAnimationTest, LayersAreFoundByHashAndUnknownLayersReadAsAbsent)
{
    EXPECT_TRUE(m_sprite->AnimationHasLayer(kHat));
    EXPECT_TRUE(m_sprite->GetLayerEnabled(kHat));
    EXPECT_EQ(m_sprite->GetLayerDepth(kHat), Real(-1));
    EXPECT_EQ(m_sprite->GetLayerAlpha(kHat), dv::kRealOne);
    m_sprite->SetLayerEnabled(kHat, false);
    m_sprite->SetLayerDepth(kHat, Real(3));
    m_sprite->SetLayerAlpha(kHat, Real(0.5));
    EXPECT_FALSE(m_sprite->GetLayerEnabled(kHat));
    EXPECT_EQ(m_sprite->GetLayerDepth(kHat), Real(3));
    EXPECT_EQ(m_sprite->GetLayerAlpha(kHat), Real(0.5));
    EXPECT_TRUE(m_sprite->GetLayerEnabled(kBody));

    // Setting values on a layer the data lacks stores nothing: reads answer false or kNone.
    const uint32_t cape = HashString("Cape");
    m_sprite->SetLayerEnabled(cape, true);
    m_sprite->SetLayerDepth(cape, Real(1));
    EXPECT_FALSE(m_sprite->AnimationHasLayer(cape));
    EXPECT_FALSE(m_sprite->GetLayerEnabled(cape));
    EXPECT_EQ(m_sprite->GetLayerDepth(cape), kNone);
    EXPECT_EQ(m_sprite->GetLayerAlpha(cape), kNone);
    m_sprite->EnableZFlip(kHat, true);
    EXPECT_FALSE(m_sprite->IsZFlipEnabled(kHat));
}

TEST_F(TileAnimationTest, AnimInfoSteersTheSameSprite)
{
    // AnimInfo acts on the same sprite, so setters called through it show in the sprite's own
    // getters.
    dv::AnimInfo* info = m_sprite->GetAnimInfo();
    EXPECT_EQ(info->GetTileAnimData(), m_data.get());
    info->SetAlpha(Real(0.25));
    EXPECT_EQ(m_sprite->GetAlpha(), Real(0.25));
    info->SetLayerEnabled(kBody, false);
    EXPECT_FALSE(m_sprite->GetLayerEnabled(kBody));
    info->SetRelativeLayering(false);
    EXPECT_FALSE(m_sprite->GetRelativeLayering());
    EXPECT_TRUE(info->HasSequence(kJump));
    EXPECT_FALSE(info->HasSequence(HashString("Fly")));
}

// Damaged and unusual data

TEST_F(TileAnimationTest, MissingAnimationIsAnEmptySpriteThatAnswersAbsent)
{
    auto data = Load("Nobody");
    ASSERT_FALSE(data->IsLoaded());
    // CreateCellAnimation still returns a sprite for unloaded data, but one without a frame
    // holder.
    auto sprite = std::unique_ptr<TileAnimation>(data->CreateCellAnimation());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetFrameHolder(), nullptr);

    // The capture takes in whatever Play logs for the sequence the empty data lacks.
    CDebugHox::StartCapture();
    sprite->Play(kWalk, -1);
    CDebugHox::StopCapture();
    EXPECT_TRUE(sprite->IsAnimEnded());
    sprite->SetPosition(Real(10), Real(10), Real(1));
    sprite->SetAnchor(kOrigin);
    sprite->SetCurrentFrame(4);
    for (int i = 0; i < 3; ++i)
        Advance(*sprite, 100);
    EXPECT_EQ(sprite->GetTotalFrames(), 0);
    // With no frames, updates neither step nor clamp the frame 4 that was set, and the sprite
    // stays ended.
    EXPECT_EQ(sprite->GetCurrentFrame(), 4);
    EXPECT_TRUE(sprite->IsAnimEnded());
    EXPECT_EQ(sprite->GetCallback(kStep), 0u);
    EXPECT_FALSE(sprite->HasPoint(kOrigin, -1, kCurrent));
    EXPECT_EQ(sprite->GetPoint(kOrigin, -1, kCurrent), Vector3());
    EXPECT_EQ(sprite->GetRect(kBounds, -1, kCurrent).x1, Real());
    EXPECT_FALSE(sprite->HitTest(Vector2(Real(10), Real(10))));
    EXPECT_FALSE(sprite->HitTestBounds(Vector2()));
    EXPECT_FALSE(sprite->AnimationHasLayer(kBody));
    EXPECT_EQ(sprite->GetLayerDepth(kBody), kNone);
    EXPECT_FALSE(sprite->IntersectsTileAnim(*sprite));

    // Every drawing call and the unload must do nothing on this sprite, leaving the buffer empty.
    dv::RenderBuffer2D buffer;
    sprite->DrawBuffered(buffer);
    sprite->Draw();
    sprite->DrawBillboarded();
    sprite->UnloadOffscreenResources();
    EXPECT_TRUE(buffer.IsEmpty());
}

TEST_F(TileAnimationTest, SequenceWithoutFramesPlaysAsEndedAndDrawsNothing)
{
    Add("Hollow", AnimWriter().Layer("Body").Sequence("Walk", 0).Sequence("Jump", 1).Tile("Body", 0, 0, kRed));
    auto data = Load("Hollow");
    ASSERT_TRUE(data->IsLoaded());
    TileAnimation sprite(data.get());
    sprite.m_loop = true;
    // Whatever frame is asked for, an empty sequence starts on frame 0 already ended, and looping
    // does not restart it.
    for (int32_t frame : {0, 5, -1}) {
        sprite.Play(kWalk, frame);
        EXPECT_EQ(sprite.GetCurrentFrame(), 0);
        EXPECT_TRUE(sprite.IsAnimEnded());
        Advance(sprite, 100);
        EXPECT_EQ(sprite.GetCurrentFrame(), 0);
        EXPECT_TRUE(sprite.IsAnimEnded());
    }
    // Restarting leaves it ended as well.
    sprite.RestartAnimation();
    EXPECT_TRUE(sprite.IsAnimEnded());
    dv::RenderBuffer2D buffer;
    sprite.DrawBuffered(buffer);
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_FALSE(sprite.HitTest(Vector2()));
}

TEST_F(TileAnimationTest, FrameSetPastTheSequenceShowsNothingAndStepsBackIntoIt)
{
    m_sprite->SetFramesPerSecond(Real(10));
    m_sprite->Play(kWalk, 1);
    // Frame 40 is kept as set even though Walk has 3 frames, and it has no callback, bounds or
    // tiles to draw.
    m_sprite->SetCurrentFrame(40);
    EXPECT_EQ(m_sprite->GetCurrentFrame(), 40);
    EXPECT_EQ(m_sprite->GetCallback(kStep), 0u);
    EXPECT_FALSE(m_sprite->HasRect(kBounds, -1, kCurrent));
    dv::RenderBuffer2D buffer;
    m_sprite->DrawBuffered(buffer);
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_FALSE(m_sprite->HitTestBounds(Vector2(Real(4), Real(4))));

    // Stepping backward from past the end lands on the last frame, 2, and reports its Step value
    // 9. Stepping forward from past the end instead ends the sequence.
    m_sprite->SetPlaybackForward(false);
    Advance(*m_sprite, 100);
    EXPECT_EQ(m_sprite->GetCurrentFrame(), 2);
    EXPECT_EQ(m_sprite->GetCallback(kStep), 9u);

    m_sprite->SetCurrentFrame(40);
    m_sprite->SetPlaybackForward(true);
    Advance(*m_sprite, 100);
    EXPECT_TRUE(m_sprite->IsAnimEnded());
}

TEST_F(TileAnimationTest, UnknownStorageModeGivesASpriteThatDrawsAndHitsNothing)
{
    AnimWriter odd = Hero();
    // An unknown storage mode leaves the sprite without a frame holder, so every draw, hit test
    // and unload does nothing.
    odd.Storage(1);
    Add("Odd", odd);
    auto data = Load("Odd");
    TileAnimation sprite(data.get());
    EXPECT_EQ(sprite.GetFrameHolder(), nullptr);
    sprite.Play(kWalk, 0);
    dv::RenderBuffer2D buffer;
    sprite.DrawBuffered(buffer);
    sprite.Draw();
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_FALSE(sprite.HitTest(Vector2(Real(4), Real(4))));
    sprite.UnloadOffscreenResources();
}

}  // namespace
