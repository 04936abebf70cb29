#include "framework/scene/Title.h"

#include "engine/core/DownloadManager.h"
#include "engine/core/GameHost.h"
#include "engine/core/PathRegistry.h"
#include "engine/core/Settings.h"
#include "engine/graphics/DebugOverlay.h"
#include "engine/graphics/FontManager.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/WindowManager.h"
#include "engine/input/Input.h"
#include "engine/model/ModelManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
#include "formats/FontFileWriter.h"
#include "framework/scene/BadgeManager.h"
#include "framework/scene/SceneManager.h"
#include "framework/scene/ScreenTransition.h"
#include "tablet/AudioHox.h"
#include "tablet/ButtonHox.h"
#include "tablet/DebugHox.h"
#include "tablet/KernelHox.h"
#include "tablet/OpenGLConfig.h"
#include "tablet/System.h"
#include "tablet/TouchEventQueue.h"
#include "tests/framework/scene/TestScenes.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ManualHostClock.h"
#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dv::Real;
using dvfw::SceneManager;
using dvfw::ScreenTransition;
using dvtest::Rgba;
using namespace dvtest::palette;
using Lines = std::vector<std::string>;
using Tovarin::Kessa::CAudioHox;
using Tovarin::Kessa::CButtonHox;
using Tovarin::Kessa::CDebugHox;
using Tovarin::Kessa::CKernelHox;
using Tovarin::Kessa::CTouchEventQueue;

constexpr uint32_t kFrameMs = 33;
constexpr Rgba kFirstView{200, 200, 0, 255};   // scene 10
constexpr Rgba kSecondView{220, 200, 0, 255};  // scene 11

// A title whose game side is a sound manager and a scene manager of test scenes, starting with
// scene 10 as a game title starts its first scene. ShowSettingsScene counts the requests and,
// unless told not to, goes on to the framework's.
class TestTitle : public dvfw::Title {
public:
    explicit TestTitle(dvtest::SceneLog& log) : m_log(log) {}

    void Enter() override
    {
        dvfw::Title::Enter();
        const uint32_t ids[] = {0};
        const uint32_t voices[] = {2};
        dv::SoundManager::Create(1, ids, voices);
        m_pScenes = new dvtest::TestSceneManager(m_log, {SceneManager::kSettingsSceneId, 10, 11, 13});
        SceneManager::sm_pInstance = m_pScenes;
        m_pScenes->StartWith(10);
    }

    void Leave() override
    {
        delete m_pScenes;
        m_pScenes = nullptr;
        dvfw::Title::Leave();
    }

    void ShowSettingsScene() override
    {
        ++m_settingsRequests;
        if (m_openSettings)
            dvfw::Title::ShowSettingsScene();
    }

    dvtest::TestSceneManager* m_pScenes = nullptr;
    int                       m_settingsRequests = 0;
    bool                      m_openSettings = true;

private:
    dvtest::SceneLog& m_log;
};

// The title entered on a temporary tablet, the manual clock and the stepped mixer, run frame by
// frame as the host runs it.
class TitleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CAudioHox::ResetService();
        CAudioHox::SetSteppedMode(true);
        CButtonHox::SetButtons(0);
        CTouchEventQueue::ResetPanel();
        // The overlay's font: an F as a solid block, enough to see the frame-rate line.
        dvfmt::FontFileWriter(5).Glyph('F', {"###", "###", "###", "###", "###"}, 4).Space(4).Write(
            m_tablet, dv::DebugOverlay::kFontName, dv::DebugOverlay::kFontSize);
        m_title.Enter();
    }

    void TearDown() override
    {
        m_title.Leave();
        CButtonHox::SetButtons(0);
        CTouchEventQueue::ResetPanel();
        CAudioHox::ResetService();
    }

    // One host frame of ms: input, update, draw, throttle. With read-back, the frame is read as
    // drawn, before the buffers are swapped.
    dvtest::Frame RunFrame(uint32_t ms = kFrameMs, bool readBack = false)
    {
        ++m_log.frame;
        CKernelHox::AdvanceManualTime(ms);
        m_title.HandleInput();
        m_lastStep = m_title.Update();
        dvtest::Frame frame({});
        if (readBack) {
            dv::WindowManager::Get()->Clear();
            dv::WindowManager::Get()->Draw();
            frame = dvtest::Frame(dv::ScreenManager::GetPtr()->GetDisplayConfig()->ReadFrame());
        }
        m_title.Draw();
        m_title.Throttle();
        return frame;
    }

    // One host frame read back after the title's Draw, overlay included; swapping a pbuffer
    // leaves its pixels as drawn.
    dvtest::Frame RunFrameAsShown(uint32_t ms = kFrameMs)
    {
        ++m_log.frame;
        CKernelHox::AdvanceManualTime(ms);
        m_title.HandleInput();
        m_lastStep = m_title.Update();
        m_title.Draw();
        dvtest::Frame frame(dv::ScreenManager::GetPtr()->GetDisplayConfig()->ReadFrame());
        m_title.Throttle();
        return frame;
    }

    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i)
            RunFrame();
    }

    // Frames until the scene manager's script has run out.
    void RunChange()
    {
        for (int i = 0; i < 200 && !Scenes().GetSequencer().IsEmpty(); ++i)
            RunFrame();
        ASSERT_TRUE(Scenes().GetSequencer().IsEmpty());
    }

    dvtest::TestSceneManager& Scenes() { return *m_title.m_pScenes; }
    static ScreenTransition& Transition() { return *ScreenTransition::sm_pInstance; }

    dvtest::TempTablet      m_tablet;
    dvtest::ManualHostClock m_clock;
    dvtest::SceneLog        m_log;
    TestTitle               m_title{m_log};
    uint32_t                m_lastStep = 0;
};

// The scene change

TEST_F(TitleTest, DoneSceneFadesOutLeavesDestroysCreatesFadesInAndPlaysFrameByFrame)
{
    EXPECT_TRUE(RunFrame(kFrameMs, true).IsFilled(0, 0, 320, 240, kFirstView));
    Scenes().DoneScene(dvfw::ExitReason::eFinished);

    // Frames of 33 ms from time 33 at frame 1. The fade-out starts at frame 2 and skips five
    // transition updates; the fader's rounded rate reaches black 501 ms on, at frame 18, and the
    // fade item sees it at frame 19. One step a frame follows: leave, destroy, create. The
    // fade-in starts at frame 23 and clears the screen 497 ms on, at frame 39; its item ends at
    // frame 40 and the new scene plays at frame 41.
    int blackFrom = 0, clearAgainAt = 0;
    while (m_log.frame < 45) {
        const dvtest::Frame frame = RunFrame(kFrameMs, true);
        if (blackFrom == 0 && Transition().GetFadeLevel() == dv::kRealOne) {
            blackFrom = m_log.frame;
            EXPECT_TRUE(frame.IsFilled(0, 0, 320, 240, kBlack)) << "frame " << m_log.frame;
        }
        if (m_log.frame >= 18 && m_log.frame <= 27) {  // faded, and the fade-in's five skipped updates
            EXPECT_TRUE(frame.IsFilled(0, 0, 320, 240, kBlack)) << "frame " << m_log.frame;
        }
        if (m_log.frame > 23 && clearAgainAt == 0 && Transition().IsTransitionComplete()) {
            clearAgainAt = m_log.frame;
            EXPECT_TRUE(frame.IsFilled(0, 0, 320, 240, kSecondView));
        }
    }
    EXPECT_EQ(blackFrom, 18);
    EXPECT_EQ(clearAgainAt, 39);

    const Lines life = {"0 create 10", "0 enter 10", "1 play 10", "20 leave 10 locked", "21 close 10", "21 delete 10",
                        "22 create 11", "22 enter 11", "41 play 11"};
    Lines seen;
    for (const std::string& line : m_log.lines) {
        if (line.find(" input ") == std::string::npos)
            seen.push_back(line);
    }
    EXPECT_EQ(seen, life);
    EXPECT_TRUE(Scenes().GetSequencer().IsEmpty());
    EXPECT_GT(Scenes().Current()->m_updates, 15);  // updated and drawn under the fade-in
}

TEST_F(TitleTest, NoWindowGetsInputWhileTheScreenFadesOrStaysFaded)
{
    RunFrame();
    Scenes().DoneScene(dvfw::ExitReason::eFinished);
    RunChange();
    // Frame 2 is read before its update starts the fade; frame 40 after the fade-in has ended.
    EXPECT_EQ(m_log.Matching("input"), (Lines{"1 input 10", "2 input 10", "40 input 11", "41 input 11"}));
}

// Developer gestures

TEST_F(TitleTest, WithTheCheatSwitchOffNeitherGestureAsksForTheSettingsScene)
{
    CButtonHox::PressButtons(dv::kButtonLeftShoulder | dv::kButtonRightShoulder);
    RunFrames(3);
    CButtonHox::PressButtons(dv::kButtonHint);
    RunFrames(3);

    CTouchEventQueue::InjectPress(315, 235);
    RunFrame();
    CTouchEventQueue::InjectRelease();
    RunFrame(4000);
    EXPECT_EQ(m_title.m_settingsRequests, 0);
    EXPECT_FALSE(Scenes().IsSceneChangePending());
}

TEST_F(TitleTest, HoldingBothShouldersAsksForTheSettingsSceneOncePerHintPress)
{
    Kro::CSystem::SetCheatsEnabled(true);
    m_title.m_openSettings = false;

    CButtonHox::PressButtons(dv::kButtonHint);  // Hint alone does nothing
    RunFrames(2);
    CButtonHox::ReleaseButtons(dv::kButtonHint);
    RunFrame();
    CButtonHox::PressButtons(dv::kButtonLeftShoulder | dv::kButtonRightShoulder | dv::kButtonHint);
    RunFrame();  // shoulders not held yet: they went down this frame
    EXPECT_EQ(m_title.m_settingsRequests, 0);
    CButtonHox::ReleaseButtons(dv::kButtonHint);
    RunFrames(2);  // shoulders held, no Hint press
    EXPECT_EQ(m_title.m_settingsRequests, 0);

    for (int press = 1; press <= 3; ++press) {
        CButtonHox::PressButtons(dv::kButtonHint);
        RunFrames(5);  // held Hint counts once
        EXPECT_EQ(m_title.m_settingsRequests, press);
        CButtonHox::ReleaseButtons(dv::kButtonHint);
        RunFrame();
    }
}

TEST_F(TitleTest, ATouchHeldOverThreeSecondsAndLetGoInTheCornerAsksForTheSettingsScene)
{
    struct Case {
        uint32_t heldMs;
        uint16_t x, y;
        int      requests;
    };
    const Case cases[] = {
        {3001, 315, 235, 1}, {3000, 315, 235, 0}, {5000, 306, 226, 1},
        {5000, 305, 235, 0}, {5000, 315, 225, 0}, {1000, 319, 239, 0},
    };
    Kro::CSystem::SetCheatsEnabled(true);
    m_title.m_openSettings = false;
    int expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heldMs << " ms at " << c.x << ", " << c.y);
        CTouchEventQueue::InjectPress(c.x, c.y);
        RunFrame();
        CTouchEventQueue::InjectRelease();
        RunFrame(c.heldMs);
        expected += c.requests;
        EXPECT_EQ(m_title.m_settingsRequests, expected);
        RunFrame();
    }
}

TEST_F(TitleTest, TheSettingsGestureEntersTheSettingsSceneWhichReturnsToTheSceneLeft)
{
    Kro::CSystem::SetCheatsEnabled(true);
    RunFrame();
    CButtonHox::PressButtons(dv::kButtonLeftShoulder | dv::kButtonRightShoulder);
    RunFrames(2);
    CButtonHox::PressButtons(dv::kButtonHint);
    RunFrame();
    EXPECT_EQ(m_title.m_settingsRequests, 1);
    RunChange();
    EXPECT_EQ(m_title.m_settingsRequests, 1);  // the fade kept every later frame from asking
    EXPECT_EQ(Scenes().GetSceneId(), SceneManager::kSettingsSceneId);

    // Asked again while it is current: nothing.
    CButtonHox::ReleaseButtons(dv::kButtonHint);
    RunFrame();
    CButtonHox::PressButtons(dv::kButtonHint);
    RunFrame();
    EXPECT_EQ(m_title.m_settingsRequests, 2);
    EXPECT_FALSE(Scenes().IsSceneChangePending());

    Scenes().DoneScene(dvfw::ExitReason::eFinished);
    RunChange();
    EXPECT_EQ(Scenes().GetSceneId(), 10u);
}

// Frame steps, throttle and statistics

TEST_F(TitleTest, AFrameOverOneSecondIsPassedOnAsTheNominalFrameTime)
{
    struct Case {
        uint32_t ms;
        uint8_t  multiplier;
        uint32_t step;
    };
    const Case cases[] = {{33, 1, 33}, {1000, 1, 1000}, {1001, 1, 16}, {1001, 2, 33}, {5000, 2, 33}};
    for (const Case& c : cases) {
        dv::GameHost::s_pGameHost->m_frameMultiplier = c.multiplier;
        RunFrame(c.ms);
        EXPECT_EQ(m_lastStep, c.step) << c.ms;
        EXPECT_EQ(Scenes().Current()->m_lastStep, c.step) << c.ms;
    }
}

TEST_F(TitleTest, TheThrottleSleepsTheRestOfATargetFrameOnlyAfterItsFirstCall)
{
    dv::GameHost* host = dv::GameHost::s_pGameHost;
    host->m_targetFrameRate = 30;
    CKernelHox::AdvanceManualTime(100);  // a time of 0 would read as "not yet recorded"
    m_title.Throttle();  // off: nothing recorded
    dv::Settings::s_pSettings->SetBoolValue("Throttle Framerate", true);

    const uint32_t start = host->GetCurrentMilliseconds();
    m_title.Throttle();  // the first call only records the time
    EXPECT_EQ(host->GetCurrentMilliseconds(), start);
    CKernelHox::AdvanceManualTime(10);
    m_title.Throttle();  // 23 ms short of 1000 / 30
    EXPECT_EQ(host->GetCurrentMilliseconds(), start + 33);
    CKernelHox::AdvanceManualTime(40);
    m_title.Throttle();
    EXPECT_EQ(host->GetCurrentMilliseconds(), start + 73);
    CKernelHox::AdvanceManualTime(33);
    m_title.Throttle();
    EXPECT_EQ(host->GetCurrentMilliseconds(), start + 106);
}

TEST_F(TitleTest, TheFrameRateIsMeasuredOverTwentyFramesAndPrintedInItsBandColour)
{
    struct Case {
        uint32_t    frameMs;
        uint32_t    fps;
        dv::Vector3 colour;
    };
    const Real one = dv::kRealOne;
    const Case cases[] = {
        {33, 30, dv::Vector3(Real(), one, Real())},
        {45, 22, dv::Vector3(one, one, Real())},
        {50, 20, dv::Vector3(one, one, Real())},
        {51, 19, dv::Vector3(one, one, one)},
        // Twenty frames of 32,768 ms or more (a stall, a resume) stay below one frame a second.
        {1639, 0, dv::Vector3(one, one, one)},
        {60000, 0, dv::Vector3(one, one, one)},
    };
    Kro::CSystem::SetCheatsEnabled(true);
    dv::Settings::s_pSettings->SetBoolValue("Print FPS", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameMs);
        for (int i = 0; i < 41; ++i)  // a window may start with a frame of the previous rate
            RunFrame(c.frameMs);
        EXPECT_EQ(m_title.GetDisplayedFps(), c.fps);
        EXPECT_EQ(m_title.GetProfiler().m_averageFrameLength, c.frameMs);
        // The frame's own line was drawn and dropped; this call queues exactly one.
        m_title.PrintStatistics();
        const std::vector<dv::DebugString>& strings = dv::DebugOverlay::sm_pInstance->GetScreenStrings();
        ASSERT_EQ(strings.size(), 1u);
        EXPECT_EQ(strings[0].text, "FPS: " + std::to_string(c.fps));
        EXPECT_EQ(strings[0].colour, c.colour);
        EXPECT_EQ(strings[0].persistent, 0);
    }
}

TEST_F(TitleTest, TheOverlayIsUpdatedAndDrawnOnlyWithTheCheatSwitchOnAndShowsTheFrameRateWhenAsked)
{
    struct Case {
        bool cheats;
        bool printFps;
        bool lineDrawn;  // a one-frame overlay line
        bool fpsShown;   // the green "FPS: 30"
    };
    const Case cases[] = {
        {false, true, false, false},
        {true, false, true, false},
        {true, true, true, true},
    };
    dv::DebugOverlay* overlay = dv::DebugOverlay::sm_pInstance;
    const dv::Vector3 red(dv::kRealOne, Real(), Real());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cheats " << c.cheats << ", Print FPS " << c.printFps);
        Kro::CSystem::SetCheatsEnabled(c.cheats);
        dv::Settings::s_pSettings->SetBoolValue("Print FPS", c.printFps);
        RunFrames(41);  // 30 fps measured
        overlay->AddLine(false, dv::Vector3(Real(200.5), Real(100), Real()),
                         dv::Vector3(Real(200.5), Real(140), Real()), nullptr, red, 1);
        const dvtest::Frame frame = RunFrameAsShown();
        EXPECT_EQ(frame.At(200, 120) == kRed, c.lineDrawn);
        EXPECT_EQ(frame.Count(kGreen) > 0, c.fpsShown);
        // Undrawn, the line stays queued; drawn, it is gone.
        EXPECT_EQ(overlay->GetLines().size(), c.lineDrawn ? 0u : 1u);
        if (!c.lineDrawn)
            overlay->Draw();
    }
}

TEST_F(TitleTest, BeforeTwentyFramesTheFrameRateIsZero)
{
    for (int i = 0; i < 20; ++i) {
        RunFrame();
        EXPECT_EQ(m_title.GetDisplayedFps(), 0u);
    }
    RunFrame();
    EXPECT_EQ(m_title.GetDisplayedFps(), 20u * 1000 / (21 * kFrameMs));  // the first window has 21 frames
}

// Start-up and shut-down

TEST_F(TitleTest, EnterBringsUpTheServicesWithTheTransitionAsAnOverlayThatOnlyFades)
{
    EXPECT_NE(dv::PathRegistry::sm_pInstance, nullptr);
    EXPECT_NE(dv::ScreenManager::GetPtr(), nullptr);
    EXPECT_NE(dv::Settings::s_pSettings, nullptr);
    EXPECT_NE(dv::WindowManager::Get(), nullptr);
    EXPECT_EQ(dv::Input::s_pInput->GetPlayerCount(), 1);
    EXPECT_NE(dv::FontManager::Get(), nullptr);
    ASSERT_NE(dv::DebugOverlay::sm_pInstance, nullptr);
    EXPECT_NE(dv::DebugOverlay::sm_pInstance->GetFont(), nullptr);
    EXPECT_NE(dv::DownloadManager::Get(), nullptr);
    EXPECT_NE(dv::SoundPlayer::m_pSoundPlayer, nullptr);
    EXPECT_NE(dvfw::BadgeManager::sm_pInstance, nullptr);
    EXPECT_NE(dv::ModelManager::Get(), nullptr);
    ASSERT_NE(ScreenTransition::sm_pInstance, nullptr);
    EXPECT_EQ(Transition().GetWindowState(), dv::Window::eOpen);
    EXPECT_EQ(Transition().GetModelPath(), "");
    EXPECT_TRUE(Transition().IsFadeMode());
}

TEST(TitleStart, AFoundTransitionModelIsOfferedToTheModelLoaderAndTheTitleFadesWithoutIt)
{
    dvtest::TempTablet tablet;
    dvtest::ManualHostClock clock;
    CAudioHox::ResetService();
    CAudioHox::SetSteppedMode(true);
    const std::string path = tablet.WriteTitleFile("Models/ScreenTransition.mmd", "model bytes");
    dvfw::Title title;
    CDebugHox::StartCapture();
    title.Enter();
    const Lines lines = CDebugHox::StopCapture();
    bool offered = false;
    for (const std::string& line : lines)
        offered = offered || line.find("\"" + path + "\" not loaded") != std::string::npos;
    EXPECT_TRUE(offered);
    EXPECT_TRUE(ScreenTransition::sm_pInstance->IsFadeMode());
    EXPECT_FALSE(ScreenTransition::sm_pInstance->HasModel());
    title.Leave();
    CAudioHox::ResetService();
}

TEST_F(TitleTest, LeaveTakesEveryServiceDown)
{
    m_title.Leave();
    EXPECT_EQ(dv::GameHost::s_pGameHost, nullptr);
    EXPECT_EQ(dv::PathRegistry::sm_pInstance, nullptr);
    EXPECT_EQ(dv::ScreenManager::GetPtr(), nullptr);
    EXPECT_EQ(dv::Settings::s_pSettings, nullptr);
    EXPECT_EQ(dv::WindowManager::Get(), nullptr);
    EXPECT_EQ(dv::Input::s_pInput, nullptr);
    EXPECT_EQ(dv::FontManager::Get(), nullptr);
    EXPECT_EQ(dv::DebugOverlay::sm_pInstance, nullptr);
    EXPECT_EQ(dv::DownloadManager::Get(), nullptr);
    EXPECT_EQ(dv::SoundPlayer::m_pSoundPlayer, nullptr);
    EXPECT_EQ(dv::SoundManager::sm_pInstance, nullptr);
    EXPECT_EQ(dvfw::BadgeManager::sm_pInstance, nullptr);
    EXPECT_EQ(dv::ModelManager::Get(), nullptr);
    EXPECT_EQ(ScreenTransition::sm_pInstance, nullptr);
    EXPECT_EQ(SceneManager::sm_pInstance, nullptr);
    m_title.Enter();  // for TearDown
}

// Settings

TEST(TitleSettings, RegistersTheFrameworkSettingsWithTheirNamesDefaultsRangesAndSteps)
{
    struct Expected {
        const char* group;
        const char* name;
        uint32_t    type;
        uint32_t    value, min, max, step;
    };
    const uint32_t kBool = dv::Setting::eBool, kU32 = dv::Setting::eU32;
    // By group, each in registration order; bools range 0 to 1 in steps of 1.
    const Expected expected[] = {
        {"1.Global", "Sound Duck Amount", kU32, 10, 0, 100, 5},
        {"1.Global", "Sound Duck Step", kU32, 4, 1, 10, 1},
        {"1.Global", "Background Music Level", kU32, 60, 0, 100, 5},
        {"1.Global", "Award All Badges", kBool, 0, 0, 1, 1},
        {"1.Global", "Disable Random Exhaustive Shuffling", kBool, 0, 0, 1, 1},
        {"2.Debug", "Throttle Framerate", kBool, 0, 0, 1, 1},
        {"2.Debug", "Erase Save Game", kBool, 0, 0, 1, 1},
        {"2.Debug", "Print FPS", kBool, 0, 0, 1, 1},
    };
    dv::Settings::Create();
    dvfw::Title().RegisterSettings();
    const dv::Settings& settings = *dv::Settings::s_pSettings;
    EXPECT_EQ(settings.GetGroups().size(), 2u);
    unsigned long index = 0;
    std::string group;
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        if (group != e.group) {
            group = e.group;
            index = 0;
        }
        const dv::Setting* setting = settings.GetSetting(e.group, index++);
        ASSERT_NE(setting, nullptr);
        EXPECT_STREQ(setting->m_name, e.name);
        EXPECT_EQ(setting->m_type, e.type);
        EXPECT_EQ(setting->m_value.raw, int32_t(e.value << 16));
        EXPECT_EQ(setting->m_min.raw, int32_t(e.min << 16));
        EXPECT_EQ(setting->m_max.raw, int32_t(e.max << 16));
        EXPECT_EQ(setting->m_step.raw, int32_t(e.step << 16));
        EXPECT_EQ(setting->m_pNotifier, nullptr);
    }
    EXPECT_EQ(settings.GetSetting("1.Global", 5), nullptr);
    EXPECT_EQ(settings.GetSetting("2.Debug", 3), nullptr);
    dv::Settings::Destroy();
}

}  // namespace
