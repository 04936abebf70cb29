/*
 * Tests the window manager's two lists, normal windows and overlays, through LoggingWindow, which
 * appends its one-letter name to a shared string each time it is asked for input, updated or
 * drawn. The logs show the order of each walk. Input goes to overlays, then normal windows, newest
 * first. Update and draw go through normal windows, then overlays, oldest first. Windows close or
 * open others in the middle of a walk to pin down which ones that pass still reaches. A second
 * fixture draws on a real screen and reads pixels back.
 */
#include "engine/graphics/WindowManager.h"

#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/Window.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/ManualHostClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

using dv::Real;
using dv::Window;
using dv::WindowManager;
using dvtest::GLContext;
using dvtest::Rgba;
using namespace dvtest::palette;

// A window that writes its name into a shared log whenever it is asked for input, updated or
// drawn, and can run a test's action at those moments.
class LoggingWindow : public Window {
public:
    // The log is held by reference, so it must outlive the window; all windows of a test share the
    // fixture's m_log.
    LoggingWindow(char name, std::string& log) : m_name(name), m_log(log) {}

    void Update(uint32_t ms) override
    {
        m_log += m_name;
        m_lastMs = ms;
        RunOnce(m_onUpdate);
    }
    bool HandleInput() override
    {
        m_log += m_name;
        RunOnce(m_onInput);
        return m_consumes;
    }
    void Draw() override
    {
        m_log += m_name;
        // Only a window given a fill with nonzero alpha draws, as a quad over 10..20, which the
        // drawing tests read at 15,15.
        if (m_fill.a != 0)
            GLContext::FillRect(10, 10, 20, 20, m_fill);
    }

    bool m_consumes = false;
    Rgba m_fill{};
    uint32_t m_lastMs = 0;
    std::function<void()> m_onUpdate;
    std::function<void()> m_onInput;

private:
    // The action is moved out and the member cleared before running, so it fires once and may set
    // a fresh action on the same window without that being wiped.
    static void RunOnce(std::function<void()>& action)
    {
        if (!action)
            return;
        std::function<void()> run = std::move(action);
        action = nullptr;
        run();
    }

    char m_name;
    std::string& m_log;
};

class WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override { WindowManager::Create(); }
    void TearDown() override { WindowManager::Destroy(); }

    static WindowManager& Manager() { return *WindowManager::Get(); }

    // The window is made on first use and kept in m_windows, so later calls with that letter
    // return the same object; clearing the map destroys the windows.
    LoggingWindow& W(char name)
    {
        std::unique_ptr<LoggingWindow>& w = m_windows[name];
        if (!w)
            w = std::make_unique<LoggingWindow>(name, m_log);
        return *w;
    }

    // Opens the named normal windows, then the named overlays, each in order.
    void OpenAll(const std::string& normal, const std::string& overlay)
    {
        for (char name : normal)
            Manager().OpenWindow(&W(name), false);
        for (char name : overlay)
            Manager().OpenWindow(&W(name), true);
    }

    std::string TakeLog() { return std::exchange(m_log, std::string()); }

    std::string m_log;
    std::map<char, std::unique_ptr<LoggingWindow>> m_windows;
};

TEST_F(WindowManagerTest, InputGoesToOverlaysThenNormalWindowsNewestFirstUntilOneConsumesIt)
{
    struct Case {
        char consumer;  // 0: nobody consumes
        const char* asked;
    };
    // With C, D opened as normal windows and A, B as overlays, input asks B, A, D, C and stops at
    // the consumer: for 'A' the log is "BA". HandleInput returns true only when some window
    // consumed the input.
    const Case kCases[] = {{0, "BADC"}, {'B', "B"}, {'A', "BA"}, {'D', "BAD"}, {'C', "BADC"}};
    for (const Case& c : kCases) {
        // Each case starts from fresh windows and a new manager, so no list entries or consume
        // flags carry over.
        m_windows.clear();
        WindowManager::Destroy();
        WindowManager::Create();
        OpenAll("CD", "AB");
        if (c.consumer)
            W(c.consumer).m_consumes = true;

        EXPECT_EQ(Manager().HandleInput(), c.consumer != 0) << "consumer " << c.consumer;
        EXPECT_EQ(TakeLog(), c.asked) << "consumer " << c.consumer;
    }
}

TEST_F(WindowManagerTest, WindowsClosedDuringInputAreNotAskedAndNewOnesWaitForTheNextInput)
{
    OpenAll("CDE", "");
    // E is asked first; it closes itself and opens N. D then closes C, so C is not asked. N joined
    // the list during the walk, yet it is asked only on the second call, where the log is "ND".
    W('E').m_onInput = [this] {
        Manager().CloseWindow(&W('E'));
        Manager().OpenWindow(&W('N'), false);
    };
    W('D').m_onInput = [this] { Manager().CloseWindow(&W('C')); };

    EXPECT_FALSE(Manager().HandleInput());
    EXPECT_EQ(TakeLog(), "ED");
    EXPECT_FALSE(Manager().HandleInput());
    EXPECT_EQ(TakeLog(), "ND");
}

TEST_F(WindowManagerTest, TheUpdateWalkSurvivesWindowsClosingAndOpeningWindows)
{
    enum Verb { eClose, eOpen, eOpenOverlay };
    struct Case {
        const char* normal;
        const char* overlay;
        char actor;
        Verb verb;
        const char* targets;
        const char* firstPass;
        const char* secondPass;
    };
    // targets are closed or opened, in order, during the actor's own update. Among A, B, C, if A
    // closes B, the first pass is "AC" because B is gone before its turn. If B closes B and C, C
    // is never reached. A window that A opens is appended and updated in the same pass. A normal D
    // opened by the overlay Y only runs in the second pass, since the normal walk is already done.
    // RunOnce clears the action, so the second pass shows the lists as the first pass left them.
    const Case kCases[] = {
        {"ABC", "", 'A', eClose, "A", "ABC", "BC"},
        {"ABC", "", 'B', eClose, "B", "ABC", "AC"},
        {"ABC", "", 'C', eClose, "C", "ABC", "AB"},
        {"ABC", "", 'A', eClose, "B", "AC", "AC"},
        {"ABC", "", 'B', eClose, "A", "ABC", "BC"},
        {"ABC", "", 'B', eClose, "BC", "AB", "A"},
        {"ABC", "", 'C', eClose, "ABC", "ABC", ""},
        {"ABC", "XY", 'B', eClose, "X", "ABCY", "ABCY"},
        {"AB", "XY", 'X', eClose, "YA", "ABX", "BX"},
        {"ABC", "", 'A', eOpen, "D", "ABCD", "ABCD"},
        {"ABC", "X", 'C', eOpenOverlay, "O", "ABCXO", "ABCXO"},
        {"AB", "XY", 'Y', eOpen, "D", "ABXY", "ABDXY"},
    };
    for (const Case& c : kCases) {
        m_windows.clear();
        WindowManager::Destroy();
        WindowManager::Create();
        OpenAll(c.normal, c.overlay);
        // The lambda keeps a pointer to the case; kCases outlives every update made in the loop.
        const Case* current = &c;
        W(c.actor).m_onUpdate = [this, current] {
            for (const char* t = current->targets; *t; ++t) {
                if (current->verb == eClose)
                    Manager().CloseWindow(&W(*t));
                else
                    Manager().OpenWindow(&W(*t), current->verb == eOpenOverlay);
            }
        };
        const std::string label = std::string(1, c.actor) + (c.verb == eClose ? " closes " : " opens ") + c.targets;

        Manager().Update(0);
        EXPECT_EQ(TakeLog(), c.firstPass) << label;
        Manager().Update(0);
        EXPECT_EQ(TakeLog(), c.secondPass) << label;
    }
}

TEST_F(WindowManagerTest, ClosingAWindowListedInBothListsRemovesOnlyItsNormalEntry)
{
    // A sits in both lists. One CloseWindow removes only its normal entry and sets its state to 0,
    // yet A is still updated as an overlay, giving "BAX".
    OpenAll("AB", "AX");
    Manager().CloseWindow(&W('A'));
    EXPECT_EQ(W('A').GetWindowState(), 0u);
    Manager().Update(0);
    EXPECT_EQ(TakeLog(), "BAX");
}

TEST_F(WindowManagerTest, AWindowOpenedTwiceIsUpdatedTwiceUntilClosedTwice)
{
    // Each OpenWindow adds an entry, so A is listed twice, and each CloseWindow removes one entry.
    OpenAll("AA", "");
    Manager().Update(0);
    EXPECT_EQ(TakeLog(), "AA");
    Manager().CloseWindow(&W('A'));
    Manager().Update(0);
    EXPECT_EQ(TakeLog(), "A");
    Manager().CloseWindow(&W('A'));
    Manager().CloseWindow(&W('A'));  // no longer listed: only its Close runs
    Manager().Update(0);
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(WindowManagerTest, WindowsAreUpdatedWithTheHostFrameDeltaNotTheArgument)
{
    dvtest::ManualHostClock clock;
    OpenAll("A", "X");
    clock.Step(40);
    // The argument 999 is ignored; both lists receive the 40 ms the manual host clock was stepped
    // by.
    Manager().Update(999);
    EXPECT_EQ(W('A').m_lastMs, 40u);
    EXPECT_EQ(W('X').m_lastMs, 40u);
}

// Drawing, read back from the display.
class WindowManagerDrawing : public dvtest::ScreenFixture {
protected:
    // The manager is created after the screen fixture is set up and destroyed before it is torn
    // down, so its whole life falls inside the screen's.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        WindowManager::Create();
    }
    void TearDown() override
    {
        WindowManager::Destroy();
        ScreenFixture::TearDown();
    }

    static WindowManager& Manager() { return *WindowManager::Get(); }

    void DrawFrame()
    {
        Manager().Clear();
        Manager().Draw();
    }

    std::string m_log;
};

TEST_F(WindowManagerDrawing, AWindowsRedQuadReadsBackRedOverTheClearColour)
{
    // Blue and alpha of the clear colour are set to one, so pixels outside the red quad read back
    // blue.
    Manager().m_clearColor[2] = dv::kRealOne;
    Manager().m_clearColor[3] = dv::kRealOne;
    LoggingWindow quad('Q', m_log);
    quad.m_fill = kRed;
    Manager().OpenWindow(&quad, false);

    DrawFrame();
    EXPECT_EQ(PixelAt(15, 15), kRed);
    EXPECT_EQ(PixelAt(5, 5), kBlue);
    EXPECT_EQ(PixelAt(25, 25), kBlue);
}

TEST_F(WindowManagerDrawing, OverlaysAreDrawnAfterNormalWindowsWhateverTheOpeningOrder)
{
    LoggingWindow overlay('O', m_log);
    overlay.m_fill = kGreen;
    LoggingWindow normal('N', m_log);
    normal.m_fill = kRed;
    // The overlay is opened first, yet the normal window draws first and the overlay's green ends
    // up over the red at 15,15.
    Manager().OpenWindow(&overlay, true);
    Manager().OpenWindow(&normal, false);

    DrawFrame();
    EXPECT_EQ(m_log, "NO");
    EXPECT_EQ(PixelAt(15, 15), kGreen);
}

TEST_F(WindowManagerDrawing, HiddenWindowsAreSkippedAndTheRestDrawn)
{
    // Hidden windows are not asked to Draw at all, so A and X never reach the log.
    LoggingWindow a('A', m_log), b('B', m_log), x('X', m_log), y('Y', m_log);
    a.SetVisible(false);
    x.SetVisible(false);
    y.m_fill = kGreen;
    Manager().OpenWindow(&a, false);
    Manager().OpenWindow(&b, false);
    Manager().OpenWindow(&x, true);
    Manager().OpenWindow(&y, true);

    DrawFrame();
    EXPECT_EQ(m_log, "BY");
    EXPECT_EQ(PixelAt(15, 15), kGreen);
}

TEST_F(WindowManagerDrawing, TheViewOffsetMovesEveryWindow)
{
    LoggingWindow quad('Q', m_log);
    quad.m_fill = kRed;
    Manager().OpenWindow(&quad, false);
    // The offset shifts every window's drawing by 100, 50, so the quad over 10..20 moves to
    // 110..120 by 60..70, and 115,65 reads red.
    Manager().m_viewOffset = dv::Vector3(Real(100), Real(50), Real(0));

    DrawFrame();
    EXPECT_EQ(PixelAt(115, 65), kRed);
    EXPECT_NE(PixelAt(15, 15), kRed);
}

}  // namespace
