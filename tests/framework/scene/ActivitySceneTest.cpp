#include "framework/scene/ActivityScene.h"

#include "engine/graphics/ScreenManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "framework/scene/SceneManager.h"
#include "tablet/ButtonHox.h"
#include "tablet/System.h"
#include "tablet/TouchEventQueue.h"
#include "tests/support/ManualHostClock.h"
#include "tests/support/PhysicsWorld.h"
#include "tests/support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using dv::Real;
using Tovarin::Kessa::CButtonHox;
using Tovarin::Kessa::CTouchEventQueue;

constexpr uint32_t kFrameMs = 33;

std::string Flags(bool left, bool right, bool up, bool down)
{
    return std::string(left ? "L" : "-") + (right ? "R" : "-") + (up ? "U" : "-") + (down ? "D" : "-");
}

std::string At(dv::Vector2 p)
{
    return std::to_string(p.x.ToInt()) + "," + std::to_string(p.y.ToInt());
}

// An activity that logs every handler it is called with.
class LoggingActivity : public dvfw::ActivityScene {
public:
    LoggingActivity() : dvfw::ActivityScene(false) {}

    void PressedA() override { m_log.push_back("A"); }
    void PressedB() override { m_log.push_back("B"); }
    void PressedHint() override { m_log.push_back("Hint"); }
    void PressedMenu() override { m_log.push_back("Menu"); }
    void PressedPause() override { m_log.push_back("Pause"); }
    void PressedLeftShoulder() override { m_log.push_back("LS"); }
    void PressedRightShoulder() override { m_log.push_back("RS"); }
    void PressedDpad(bool l, bool r, bool u, bool d) override { m_log.push_back("pad " + Flags(l, r, u, d)); }
    void HeldDpad(bool l, bool r, bool u, bool d) override { m_log.push_back("held " + Flags(l, r, u, d)); }
    void StylusDown(dv::Vector2 p) override { m_log.push_back("down " + At(p)); }
    void StylusHeld(dv::Vector2 p) override { m_log.push_back("hold " + At(p)); }
    void StylusUp(dv::Vector2 p) override { m_log.push_back("up " + At(p)); }
    void PrePhysics() override { m_log.push_back("pre"); }
    void PostPhysics() override { m_log.push_back("post"); }

    Lines m_log;
};

// An activity whose every touch begins a stroke, logging its hooks ("moved 10,10 20,10",
// "ended cut 20,10") among the handlers' lines.
class StrokingActivity : public LoggingActivity {
public:
    void StylusDown(dv::Vector2 p) override
    {
        LoggingActivity::StylusDown(p);
        BeginStroke(p);
    }
    bool StrokeMoved(dv::Vector2 from, dv::Vector2 to, dv::Real /*pressure*/) override
    {
        m_log.push_back("moved " + At(from) + " " + At(to));
        return true;
    }
    void StrokeEnded(dv::Vector2 at, eStrokeEnd end) override
    {
        static const char* const kEnds[] = {"released", "cut", "stopped"};
        m_log.push_back(std::string("ended ") + kEnds[end] + " " + At(at));
        // Nothing the hook does ends the stroke again.
        CutStroke();
        StopStroke();
        if (m_lockOnRelease && end == eReleased)
            LockInput();
    }

    bool m_lockOnRelease = false;  // answers a release with a lock, as a locked script does
};

// A stroking activity that also logs the ends of its touches ("touch lost 20,10", "... under a
// lock" when one stood as the touch ended) and the touches it adopts; with m_pauseOnDown its StylusDown pauses it, as a prompt opened there does.
class TouchingActivity : public StrokingActivity {
public:
    void StylusDown(dv::Vector2 p) override
    {
        StrokingActivity::StylusDown(p);
        if (m_pauseOnDown)
            Pause();
        m_log.push_back(std::string("after down, touch ") + (IsTouchDown() ? "down" : "over"));
    }
    void TouchAdopted(dv::Vector2 at) override { m_log.push_back("touch adopted " + At(at)); }
    void TouchEnded(dv::Vector2 at, eTouchEnd end) override
    {
        m_log.push_back(std::string(end == eLetGo ? "touch let go " : "touch lost ") + At(at) +
                        (IsTouchEndLocked() ? " under a lock" : ""));
        EXPECT_FALSE(IsTouchDown());
    }

    bool m_pauseOnDown = false;
};

// A scene manager that only records the exit reasons it is asked for.
class ReasonRecorder : public dvfw::SceneManager {
public:
    void DoneScene(dvfw::ExitReason::eExitReason reason) override { m_reasons.push_back(reason); }
    std::vector<uint32_t> m_reasons;
};

// How a held touch is interrupted (ActivitySceneTest::PlayInterruptedTouch).
enum Way {
    kNone, kLock, kStylusLock, kWindow, kPause, kPauseKey, kHomeKey, kLeave, kCut, kStop,
    kReleaseLocks,  // nothing until the release, which the stroke's end answers with a lock
};

// An activity scene on the screen, the input and the manual clock, its view handed the frame's
// input as the window manager hands it.
class ActivitySceneTest : public dvtest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        CTouchEventQueue::ResetPanel();
        CButtonHox::SetButtons(0);
        Kro::CSystem::Reset();
        dv::Input::Create(1);
        m_scene = std::make_unique<LoggingActivity>();
        dvfw::SceneManager::sm_pInstance = &m_manager;
    }

    void TearDown() override
    {
        dvfw::SceneManager::sm_pInstance = nullptr;
        m_scene.reset();
        dv::Input::Destroy();
        Kro::CSystem::Reset();
        CTouchEventQueue::ResetPanel();
        CButtonHox::SetButtons(0);
        ScreenFixture::TearDown();
    }

    // One frame: the clock, the input, the view's input unless a window above takes it, then the
    // scene's update; returns whether the view consumed the input.
    bool Frame(uint32_t ms = kFrameMs)
    {
        m_clock.Step(ms);
        dv::Input::s_pInput->Update(0);
        const bool consumed = m_inputOffered && m_scene->GetView(0)->HandleInput();
        m_scene->Update(ms);
        return consumed;
    }

    // A touch at (x, y) held for ms, then let go.
    void HoldTouch(uint16_t x, uint16_t y, uint32_t ms)
    {
        CTouchEventQueue::InjectPress(x, y);
        Frame();
        Frame(ms);
        CTouchEventQueue::InjectRelease();
        Frame(kFrameMs);
    }

    // A touch at (10, 10), moved to (20, 10), is interrupted; it goes on to (30, 10) and
    // (40, 10), is let go there or kept, the interruption ends, and a kept touch goes on to
    // (50, 10) before it is let go.
    void PlayInterruptedTouch(StrokingActivity& scene, Way interruption, bool letGo)
    {
        CTouchEventQueue::InjectPress(10, 10);
        Frame();
        CTouchEventQueue::InjectMove(20, 10);
        Frame();
        switch (interruption) {
        case kNone: break;
        case kLock: scene.LockInput(); break;
        case kStylusLock: scene.LockStylus(true); break;
        case kWindow: m_inputOffered = false; break;
        case kPause: scene.Pause(); break;
        case kPauseKey: CButtonHox::PressButtons(dv::kButtonPause); break;
        case kHomeKey: CButtonHox::PressButtons(dv::kButtonMenu); break;
        case kLeave: scene.Leave(); break;
        case kCut: scene.CutStroke(); break;
        case kStop: scene.StopStroke(); break;
        case kReleaseLocks: scene.m_lockOnRelease = true; break;
        }
        CTouchEventQueue::InjectMove(30, 10);
        Frame();
        CButtonHox::SetButtons(0);
        CTouchEventQueue::InjectMove(40, 10);
        Frame();
        if (letGo) {
            CTouchEventQueue::InjectRelease();
            Frame();
        }
        scene.UnlockInput();
        scene.Resume();
        m_inputOffered = true;
        if (!letGo) {
            CTouchEventQueue::InjectMove(50, 10);
            Frame();
            CTouchEventQueue::InjectRelease();
            Frame();
        }
    }

    dvtest::ManualHostClock           m_clock;
    ReasonRecorder                    m_manager;
    std::unique_ptr<LoggingActivity>  m_scene;
    bool                              m_inputOffered = true;
};

TEST_F(ActivitySceneTest, ViewIsTheScreenSizeWithItsCameraOnTheCentre)
{
    dvfw::ActivityView& view = static_cast<dvfw::ActivityView&>(*m_scene->GetView(7));
    EXPECT_EQ(view.GetSize(), dv::Vector2(dv::Real(320), dv::Real(240)));
    EXPECT_EQ(view.m_camera.GetPosition(), dv::Vector3(dv::Real(160), dv::Real(120), dv::Real()));
    const dv::ContextPool* pool = m_scene->GetContextPool();
    EXPECT_EQ(pool->flag, 1);
    EXPECT_EQ(pool->pScene, m_scene.get());
    EXPECT_EQ(pool->pAnimationContext->pAnimDataMap, pool->pHudAnimationContext->pAnimDataMap);
    EXPECT_NE(pool->pAnimationContext->pAnimationEngine, pool->pHudAnimationContext->pAnimationEngine);
    EXPECT_EQ(pool->pPhysicsContext, m_scene->GetPhysicsContext());
}

TEST_F(ActivitySceneTest, ButtonsReachTheirHandlersInTheirOrder)
{
    CButtonHox::PressButtons(dv::kButtonRightShoulder | dv::kButtonPause | dv::kButtonA | dv::kButtonMenu |
                             dv::kButtonLeftShoulder | dv::kButtonHint | dv::kButtonB);
    EXPECT_TRUE(Frame());
    EXPECT_EQ(m_scene->m_log, (Lines{"A", "B", "Hint", "Menu", "Pause", "LS", "RS"}));
    m_scene->m_log.clear();
    EXPECT_TRUE(Frame());  // held, not triggered again
    EXPECT_TRUE(m_scene->m_log.empty());
}

TEST_F(ActivitySceneTest, PadPressesFirstThenHoldsFromTheSecondFrame)
{
    CButtonHox::PressButtons(dv::kButtonLeft | dv::kButtonUp);
    Frame();
    Frame();
    EXPECT_EQ(m_scene->m_log, (Lines{"pad L-U-", "held L-U-"}));
}

TEST_F(ActivitySceneTest, AHeldTouchGoesDownHoldsAndComesUp)
{
    CTouchEventQueue::InjectPress(40, 50);
    Frame();
    CTouchEventQueue::InjectMove(60, 70);
    Frame();
    Frame();
    CTouchEventQueue::InjectRelease();
    Frame();
    EXPECT_EQ(m_scene->m_log, (Lines{"down 40,50", "hold 40,50", "hold 60,70", "hold 60,70", "up 60,70"}));
}

TEST_F(ActivitySceneTest, PausedOrLockedScenesPassTheInputOn)
{
    CButtonHox::PressButtons(dv::kButtonA);
    m_scene->Pause();
    EXPECT_FALSE(Frame());
    m_scene->Resume();
    m_scene->LockInput();
    EXPECT_TRUE(m_scene->DPadLocked());
    EXPECT_TRUE(m_scene->StylusLocked());
    CButtonHox::SetButtons(0);
    Frame();
    CButtonHox::PressButtons(dv::kButtonA);
    EXPECT_FALSE(Frame());
    EXPECT_TRUE(m_scene->m_log.empty());
    m_scene->UnlockInput();
    EXPECT_FALSE(m_scene->DPadLocked());
    EXPECT_FALSE(m_scene->StylusLocked());
}

TEST_F(ActivitySceneTest, StylusLockKeepsTheButtonsAndThePad)
{
    m_scene->LockStylus(true);
    CButtonHox::PressButtons(dv::kButtonA | dv::kButtonDown);
    CTouchEventQueue::InjectPress(40, 50);
    EXPECT_TRUE(Frame());
    EXPECT_EQ(m_scene->m_log, (Lines{"A", "pad ---D"}));
}

// The ways the stroke of the case table below is interrupted: none, the input or the stylus
// locked, a window above taking the input, the scene paused, the Pause or Home button, the scene
// left, or the scene's own cut or stop.
// A stroke from (10, 10) to (20, 10) is interrupted; the touch goes on to (30, 10) and (40, 10),
// is let go there or kept, the interruption ends, and a kept touch goes on to (50, 10) before it
// is let go. A later touch then draws a stroke of its own.
TEST_F(ActivitySceneTest, AStrokeEndsOnceReleasedOrCutAndALockFollowsItToWhereTheTouchIs)
{
    const Lines kWhole = {"moved 10,10 20,10", "moved 20,10 30,10",    "moved 30,10 40,10",
                          "moved 40,10 50,10", "ended released 50,10", "up 50,10"};
    const Lines kFromWhereItIs = {"moved 10,10 20,10", "moved 40,10 50,10", "ended released 50,10",
                                  "up 50,10"};
    const Lines kCutWhereLetGo = {"moved 10,10 20,10", "ended cut 40,10"};
    const Lines kCutAtOnce = {"moved 10,10 20,10", "ended cut 20,10", "up 50,10"};
    const Lines kStopped = {"moved 10,10 20,10", "ended stopped 20,10", "up 50,10"};
    struct Case {
        const char*  name;
        Way          interruption;
        bool         letGo;    // at (40, 10), before the interruption ends
        const Lines& lines;    // of the stroke and the release
        const char*  handler;  // the button's, right after the cut
    };
    const Case kCases[] = {
        {"released", kNone, false, kWhole, nullptr},
        {"held through a lock", kLock, false, kFromWhereItIs, nullptr},
        {"held through a stylus lock", kStylusLock, false, kFromWhereItIs, nullptr},
        {"held under a window that takes the input", kWindow, false, kFromWhereItIs, nullptr},
        {"let go while locked", kLock, true, kCutWhereLetGo, nullptr},
        {"let go while the stylus is locked", kStylusLock, true, kCutWhereLetGo, nullptr},
        {"let go under a window that takes the input", kWindow, true, kCutWhereLetGo, nullptr},
        {"cut by pause", kPause, false, kCutAtOnce, nullptr},
        {"cut by the pause button", kPauseKey, false, kCutAtOnce, "Pause"},
        {"cut by home", kHomeKey, false, kCutAtOnce, "Menu"},
        {"cut by leaving", kLeave, false, kCutAtOnce, nullptr},
        {"cut by the scene", kCut, false, kCutAtOnce, nullptr},
        {"stopped by the scene", kStop, false, kStopped, nullptr},
    };
    const Lines kLater = {"moved 100,100 110,100", "ended released 110,100", "up 110,100"};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        m_scene = std::make_unique<StrokingActivity>();
        StrokingActivity& scene = static_cast<StrokingActivity&>(*m_scene);
        PlayInterruptedTouch(scene, c.interruption, c.letGo);
        EXPECT_FALSE(scene.IsStrokeDown());
        CTouchEventQueue::InjectPress(100, 100);
        Frame();
        CTouchEventQueue::InjectMove(110, 100);
        Frame();
        CTouchEventQueue::InjectRelease();
        Frame();

        Lines lines;
        for (const std::string& line : scene.m_log) {
            if (line.rfind("down", 0) != 0 && line.rfind("hold", 0) != 0)
                lines.push_back(line);
        }
        Lines expected = c.lines;
        if (c.handler != nullptr)
            expected.insert(expected.begin() + 2, c.handler);
        expected.insert(expected.end(), kLater.begin(), kLater.end());
        EXPECT_EQ(lines, expected);
    }
}

// The touch under the stroke, interrupted as the stroke is above: it ends exactly once, let go
// (after the stroke's end, before StylusUp) or lost where it was last seen; a stroke the scene
// cuts or stops leaves its touch down. A touch once lost is let go with StylusUp alone.
TEST_F(ActivitySceneTest, ATouchEndsOnceLetGoOrLostWhereverTheChildLetsGo)
{
    const Lines kLetGo = {"ended released 50,10", "touch let go 50,10", "up 50,10"};
    const Lines kLostWhereLetGo = {"ended cut 40,10", "touch lost 40,10"};
    const Lines kLostUnderLock = {"ended cut 40,10", "touch lost 40,10 under a lock"};
    const Lines kLostAtOnce = {"ended cut 20,10", "touch lost 20,10", "up 50,10"};
    const Lines kStrokeOnly = {"ended cut 20,10", "touch let go 50,10", "up 50,10"};
    const Lines kStopped = {"ended stopped 20,10", "touch let go 50,10", "up 50,10"};
    struct Case {
        const char*  name;
        Way          interruption;
        bool         letGo;  // at (40, 10), before the interruption ends
        const Lines& lines;  // of the ends and the release
    };
    const Case kCases[] = {
        {"let go", kNone, false, kLetGo},
        {"held through a lock", kLock, false, kLetGo},
        {"held under a window", kWindow, false, kLetGo},
        {"let go while locked", kLock, true, kLostUnderLock},
        {"let go while the stylus is locked", kStylusLock, true, kLostUnderLock},
        {"let go under a window", kWindow, true, kLostWhereLetGo},
        {"pause", kPause, false, kLostAtOnce},
        {"the pause button", kPauseKey, false, kLostAtOnce},
        {"home", kHomeKey, false, kLostAtOnce},
        {"leaving", kLeave, false, kLostAtOnce},
        {"the stroke cut by the scene", kCut, false, kStrokeOnly},
        {"the stroke stopped by the scene", kStop, false, kStopped},
        // The lock the stroke's end sets is its answer, not one the touch ended under.
        {"let go, answered with a lock", kReleaseLocks, false, kLetGo},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        m_scene = std::make_unique<TouchingActivity>();
        TouchingActivity& scene = static_cast<TouchingActivity&>(*m_scene);
        PlayInterruptedTouch(scene, c.interruption, c.letGo);
        EXPECT_FALSE(scene.IsTouchDown());
        Lines lines;
        for (const std::string& line : scene.m_log) {
            if (line.rfind("ended", 0) == 0 || line.rfind("touch", 0) == 0 ||
                line.rfind("up", 0) == 0)
                lines.push_back(line);
        }
        EXPECT_EQ(lines, c.lines);
    }
}

// A touch pressed where the scene did not take the stylus and still down when it takes it again
// is adopted there, without a StylusDown, and ends once; one the scene lost is never adopted
// again; one lost in its own StylusDown (a prompt opened there pauses the scene) is over when the
// handler goes on.
TEST_F(ActivitySceneTest, ATouchPressedUnderALockIsAdoptedAtTheUnlockAndALostOneNever)
{
    auto scene = std::make_unique<TouchingActivity>();
    TouchingActivity& touching = *scene;
    m_scene = std::move(scene);
    touching.LockInput();
    CTouchEventQueue::InjectPress(10, 10);
    Frame();
    CTouchEventQueue::InjectMove(20, 10);
    Frame();
    touching.UnlockInput();
    CTouchEventQueue::InjectMove(30, 10);
    Frame();
    CTouchEventQueue::InjectRelease();
    Frame();
    EXPECT_EQ(touching.m_log,
              (Lines{"touch adopted 30,10", "hold 30,10", "touch let go 30,10", "up 30,10"}));

    touching.m_log.clear();
    touching.m_pauseOnDown = true;
    CTouchEventQueue::InjectPress(60, 10);
    Frame();
    touching.Resume();
    touching.m_pauseOnDown = false;
    CTouchEventQueue::InjectMove(70, 10);
    Frame();
    CTouchEventQueue::InjectRelease();
    Frame();
    EXPECT_EQ(touching.m_log,
              (Lines{"down 60,10", "ended cut 60,10", "touch lost 60,10", "after down, touch over",
                     "hold 60,10", "hold 70,10", "up 70,10"}));
}

TEST_F(ActivitySceneTest, ALongTouchLetGoInATopCornerEndsTheSceneWithCheatsOn)
{
    struct Case {
        uint16_t              x;
        uint32_t              heldMs;  // from the press to the release frame
        std::vector<uint32_t> reasons;
    };
    const Case kCases[] = {
        {310, 3001, {2}},
        {10, 3001, {5}},
        {160, 3001, {}},
        {310, 3000, {}},
    };
    Kro::CSystem::SetCheatsEnabled(true);
    for (const Case& c : kCases) {
        m_manager.m_reasons.clear();
        HoldTouch(c.x, 10, c.heldMs - kFrameMs);
        EXPECT_EQ(m_manager.m_reasons, c.reasons) << c.x << " after " << c.heldMs;
    }
}

TEST_F(ActivitySceneTest, AShoulderHeldThenThePadTowardItEndsTheSceneWithCheatsOn)
{
    Kro::CSystem::SetCheatsEnabled(true);
    CButtonHox::PressButtons(dv::kButtonRightShoulder | dv::kButtonRight);  // same frame: nothing
    Frame();
    EXPECT_TRUE(m_manager.m_reasons.empty());
    CButtonHox::SetButtons(0);
    Frame();
    CButtonHox::PressButtons(dv::kButtonRightShoulder);
    Frame();
    Frame();
    CButtonHox::PressButtons(dv::kButtonRight);
    Frame();
    CButtonHox::SetButtons(dv::kButtonLeftShoulder);
    Frame();
    Frame();
    CButtonHox::PressButtons(dv::kButtonLeft);
    Frame();
    EXPECT_EQ(m_manager.m_reasons, (std::vector<uint32_t>{2, 5}));
}

TEST_F(ActivitySceneTest, WithCheatsOffNeitherShortcutEndsTheScene)
{
    HoldTouch(310, 10, 4000);
    CButtonHox::PressButtons(dv::kButtonRightShoulder);
    Frame();
    Frame();
    CButtonHox::PressButtons(dv::kButtonRight);
    Frame();
    EXPECT_TRUE(m_manager.m_reasons.empty());
}

TEST_F(ActivitySceneTest, UpdateStepsPhysicsOnlyOnceSetUp)
{
    // A particle moving one unit a step to the right, in the scene's own engine.
    dv::Particle particle = dvtest::ParticleAt(Real(50), Real(60));
    particle.m_previousPosition.x = Real(49);
    m_scene->GetPhysicsContext()->pPhysicsEngine->AddParticle(&particle);

    m_scene->Update(kFrameMs);
    EXPECT_FALSE(m_scene->IsPhysicsOn());
    EXPECT_EQ(particle.m_position.x, Real(50));
    EXPECT_TRUE(m_scene->m_log.empty());

    m_scene->SetupPhysics();
    m_scene->TearDownPhysics();  // the pools go; the switch stays on
    EXPECT_TRUE(m_scene->IsPhysicsOn());
    m_scene->Update(kFrameMs);
    m_scene->Update(kFrameMs);
    EXPECT_EQ(particle.m_position.x, Real(52));
    EXPECT_EQ(m_scene->m_log, (Lines{"pre", "post", "pre", "post"}));
    m_scene->Draw(static_cast<dvfw::ActivityView&>(*m_scene->GetView(0)));
    m_scene->GetPhysicsContext()->pPhysicsEngine->RemoveParticle(&particle);
}

}  // namespace
