#include "engine/graphics/AssertionScreen.h"

#include "engine/core/GameHost.h"
#include "engine/core/PathRegistry.h"
#include "engine/graphics/DebugOverlay.h"
#include "engine/graphics/FontManager.h"
#include "engine/input/Input.h"
#include "formats/FontFileWriter.h"
#include "tablet/ButtonHox.h"
#include "tablet/DebugHox.h"
#include "tablet/TouchEventQueue.h"
#include "tests/support/ManualHostClock.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TempTablet.h"

// The engine's assertion macro handing failures to the hook, as a build that wires it would.
#define BOOST_ENABLE_ASSERT_HANDLER
#include <boost/assert.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using dv::AssertionScreen;
using dvtest::Frame;
using namespace dvtest::palette;
using Tovarin::Kessa::CButtonHox;
using Tovarin::Kessa::CDebugHox;
using Tovarin::Kessa::CTouchEventQueue;

namespace {

constexpr int kLineHeight = 5;

// What a script does at the start of a poll.
enum class Action { kPressPause, kReleasePause, kPressA, kTouch, kLift };

void Perform(Action action)
{
    switch (action) {
    case Action::kPressPause: CButtonHox::PressButtons(Tovarin::Kessa::kButtonPause); break;
    case Action::kReleasePause: CButtonHox::ReleaseButtons(Tovarin::Kessa::kButtonPause); break;
    case Action::kPressA: CButtonHox::PressButtons(Tovarin::Kessa::kButtonA); break;
    case Action::kTouch: CTouchEventQueue::InjectPress(100, 100); break;
    case Action::kLift: CTouchEventQueue::InjectRelease(); break;
    }
}

// Everything the hook relies on: the overlay with a font that draws every printable character
// as a dot, the input on the screen manager's display, the host on the manual clock.
class AssertionScreenTest : public dvtest::ScreenFixture {
protected:
    // A script still waiting by then lets go of everything and presses Pause, so that a wait
    // that should have ended fails the test instead of hanging it.
    static constexpr uint32_t kGiveUpPoll = 1000;

    void SetUp() override
    {
        ScreenFixture::SetUp();
        CButtonHox::SetButtons(0);
        CTouchEventQueue::ResetPanel();
        dv::PathRegistry::Create();
        dv::FontManager::Create();
        dvfmt::FontFileWriter font(kLineHeight);
        for (char c = '!'; c <= '~'; ++c)
            font.Glyph(static_cast<uint16_t>(c), {"#"}, 2);
        font.Space(2).Write(m_tablet, dv::DebugOverlay::kFontName, dv::DebugOverlay::kFontSize);
        dv::DebugOverlay::Create();
        dv::Input::Create(1);
        dv::Input::s_pInput->Update(0);
    }
    void TearDown() override
    {
        AssertionScreen::SetPollHook(nullptr);
        dv::Input::Destroy();
        dv::DebugOverlay::Destroy();
        dv::FontManager::Destroy();
        dv::PathRegistry::Destroy();
        CButtonHox::SetButtons(0);
        CTouchEventQueue::ResetPanel();
        ScreenFixture::TearDown();
    }

    // Runs the hook with the actions scripted by poll number; returns the poll it returned on.
    uint32_t RunScript(const std::multimap<uint32_t, Action>& script)
    {
        uint32_t polls = 0;
        AssertionScreen::SetPollHook([&](uint32_t poll) {
            polls = poll;
            const auto range = script.equal_range(poll);
            for (auto it = range.first; it != range.second; ++it)
                Perform(it->second);
            if (poll == kGiveUpPoll) {
                CButtonHox::SetButtons(0);
                CTouchEventQueue::InjectRelease();
            } else if (poll == kGiveUpPoll + 1) {
                Perform(Action::kPressPause);
            }
        });
        CDebugHox::StartCapture();
        boost::assertion_failed("x < 3", "void f()", "f.cpp", 12);
        CDebugHox::StopCapture();
        return polls;
    }

    static uint32_t KernelMs() { return dv::GameHost::s_pGameHost->GetCurrentMilliseconds(); }

    dvtest::TempTablet      m_tablet;
    dvtest::ManualHostClock m_clock;
};

}  // namespace

TEST_F(AssertionScreenTest, ShowsSixLinesOnTheDebugOutputAndInRedOnTheOverlay)
{
    std::vector<std::string> linesAtFirstPoll;
    Frame shown({});
    AssertionScreen::SetPollHook([&](uint32_t poll) {
        if (poll != 1)
            return;
        linesAtFirstPoll = CDebugHox::CapturedLines();
        shown = Capture();
        Perform(Action::kPressPause);
    });
    CDebugHox::StartCapture();
    BOOST_ASSERT(2 + 2 == 5);
    const std::vector<std::string> lines = CDebugHox::StopCapture();

    ASSERT_EQ(linesAtFirstPoll.size(), 6u) << "every line is written before the wait";
    EXPECT_EQ(linesAtFirstPoll[0],
              "ERROR: Assertion failed. Please report this message to a programmer.\n");
    EXPECT_EQ(linesAtFirstPoll[1], "Expression: 2 + 2 == 5\n");
    EXPECT_EQ(linesAtFirstPoll[2].rfind("Function: ", 0), 0u);
    EXPECT_NE(linesAtFirstPoll[2].find("TestBody"), std::string::npos);
    EXPECT_EQ(linesAtFirstPoll[3], "File: " + std::string(__FILE__) + "\n");
    EXPECT_EQ(linesAtFirstPoll[4].rfind("Line: ", 0), 0u);
    EXPECT_EQ(linesAtFirstPoll[5],
              "Press pause button or hold screen for 2 seconds to continue...\n");
    EXPECT_EQ(lines, linesAtFirstPoll);

    // Six red lines stacked from the top, a dot for each character but the spaces, and
    // nothing else in red.
    int dots = 0;
    for (int k = 0; k < 6; ++k) {
        const std::string& text = lines[size_t(k)];
        const int expected = int(text.size()) - 1 - int(std::count(text.begin(), text.end(), ' '));
        int red = 0;
        for (int x = 0; x < Frame::kWidth; ++x)
            red += shown.At(x, k * kLineHeight) == kRed ? 1 : 0;
        EXPECT_EQ(red, expected) << "line " << k;
        dots += expected;
    }
    EXPECT_EQ(shown.Count(kRed), dots);
    EXPECT_TRUE(dv::DebugOverlay::sm_pInstance->GetScreenStrings().empty()) << "one-frame lines";
}

// Polls are 17 ms apart on the host clock: a wait ending on poll n has slept n - 1 times.
TEST_F(AssertionScreenTest, WaitEndsOnAFreshPauseOrATouchHeldPast2000Ms)
{
    struct Case {
        const char*                      what;
        std::vector<Action>              before;  // done and read before the hook runs
        std::multimap<uint32_t, Action>  script;
        uint32_t                         endPoll;
    };
    const Case kCases[] = {
        {"Pause pressed during the wait", {}, {{3, Action::kPressPause}}, 3},
        {"Pause pressed as the wait starts", {}, {{1, Action::kPressPause}}, 1},
        {"Pause held since before the hook counts only when pressed again",
         {Action::kPressPause}, {{10, Action::kReleasePause}, {12, Action::kPressPause}}, 12},
        {"another button does nothing", {}, {{3, Action::kPressA}}, kGiveUpPoll + 1},
        {"a touch held throughout ends it on the 118th poll", {}, {{1, Action::kTouch}}, 118},
        {"a touch held before the hook starts counting at the first poll",
         {Action::kTouch}, {}, 118},
        {"lifting starts the two seconds over", {},
         {{1, Action::kTouch}, {50, Action::kLift}, {60, Action::kTouch}}, 60 + 117},
        {"held Pause does not shorten a touch", {Action::kPressPause}, {{1, Action::kTouch}}, 118},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        CButtonHox::SetButtons(0);
        CTouchEventQueue::InjectRelease();
        for (int k = 0; k < 2; ++k)
            dv::Input::s_pInput->Update(0);
        for (Action action : c.before)
            Perform(action);
        dv::Input::s_pInput->Update(0);

        const uint32_t start = KernelMs();
        EXPECT_EQ(RunScript(c.script), c.endPoll);
        EXPECT_EQ(KernelMs() - start, (c.endPoll - 1) * AssertionScreen::kPollMs);
    }
}

// Without an input or a host nothing could end the wait: the failure is still reported.
TEST_F(AssertionScreenTest, WithoutInputOrHostTheHookReportsAndReturns)
{
    struct Case {
        const char* what;
        bool        input;
        bool        host;
    };
    const Case kCases[] = {{"no input", false, true}, {"no host", true, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        if (!c.input)
            dv::Input::Destroy();
        if (!c.host)
            dv::GameHost::Destroy();
        uint32_t polls = 0;
        AssertionScreen::SetPollHook([&](uint32_t) { ++polls; });
        CDebugHox::StartCapture();
        boost::assertion_failed("ok", "g", "g.cpp", -1);
        const std::vector<std::string> lines = CDebugHox::StopCapture();
        EXPECT_EQ(polls, 0u);
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(lines[4], "Line: -1\n");
        dv::Input::Create(1);
        dv::GameHost::Create();
    }
}
