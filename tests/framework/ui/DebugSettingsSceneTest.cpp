/*
 * Tests the debug settings scene against a small registry: a root list of setting groups, value
 * rows inside a group, stepping values with the pad, held-direction repeat, scrolling a long
 * group, and leaving with B, A or corner touches. The fixture builds a font, the settings and one
 * scripted pad before opening the scene's view, and tears them down in reverse order. Each
 * simulated frame sets the pad, offers input to the view, then updates the scene, so timing-based
 * behaviour follows the milliseconds passed to Frame. Exit reasons reach the test through a
 * recorder member.
 */
#include "framework/ui/DebugSettingsScene.h"

#include "engine/core/PathRegistry.h"
#include "engine/core/Settings.h"
#include "engine/graphics/FontManager.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptController.h"
#include "formats/FontFileWriter.h"
#include "tests/framework/ui/ReasonRecorder.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using dvfw::DebugSettingsOverlay;
using dvfw::DebugSettingsScene;
using Texts = std::vector<std::string>;

// Default time passed to the scene's Update in each simulated frame; the held-repeat test passes
// 40 instead.
constexpr uint32_t kFrameMs = 33;
constexpr uint16_t kLineHeight = 10;  // 22 rows on a 240-pixel page

// Plain callback target: Record is handed to the settings notifier with a pointer to an instance
// and appends each changed setting's name.
struct Notified {
    static void Record(void* object, const char* name) { static_cast<Notified*>(object)->names.push_back(name); }
    Texts names;
};

// The registry with three groups, a "Debug" font, player 0 driven by a script, and the settings
// scene opened as the scene manager opens it. Each Frame presses the given buttons, offers the input to the
// view, then updates the scene.
class DebugSettingsSceneTest : public dvtest::ScreenFixture {
protected:
    // Order matters: the font must be written into the tablet and the settings registered before
    // the view opens, since opening builds the rows and takes the "Debug" font that TearDown
    // expects Close to release.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        dv::PathRegistry::Create();
        dv::FontManager::Create();
        // Every printable character from '!' to '~' gets the same glyph, so any row text can be
        // laid out.
        dvfmt::FontFileWriter font(kLineHeight);
        for (char c = '!'; c <= '~'; ++c)
            font.Glyph(static_cast<uint16_t>(c), {"#"}, 2);
        font.Space(2).Write(m_tablet, "Debug", 9);
        dv::Settings::Create();
        dv::Settings& s = *dv::Settings::s_pSettings;
        // Both "1.Global" settings share this notifier; the other groups register without one, so
        // only their changes go unrecorded.
        m_notifier = {&m_notified, &Notified::Record, 0};
        s.RegisterBool("Award All Badges", false, "1.Global", &m_notifier);
        // Speed starts at 1 within 0 to 2 and steps by a half, giving 1.5 and 2.0 on two Right
        // taps.
        s.RegisterReal("Speed", dv::Real(1), dv::Real(), dv::Real(2), dv::kRealHalf, "1.Global", &m_notifier);
        // Reserving up front stops push_back from reallocating and moving the strings, which would
        // leave the registry's earlier name pointers dangling.
        m_names.reserve(kDebugSettings);
        for (int i = 0; i < kDebugSettings; ++i) {
            m_names.push_back("Value " + std::to_string(i));
            // Thirty values of 5 within 0 to 9: more rows than the 22 that fit on a page, so the
            // group must scroll.
            s.RegisterU32(m_names.back().c_str(), 5, 0, 9, 1, "2.Debug", nullptr);
        }
        s.RegisterChar("Letter", 'a', 'a', 'z', 1, "A7.Brushes", nullptr);
        dv::Input::Create(1);
        dv::Input::s_pInput->PushController(0, &m_pad);
        // The view is opened by hand, as the scene manager would open it; TearDown closes it
        // before the scene is destroyed.
        m_scene = std::make_unique<DebugSettingsScene>();
        m_scene->GetView(0)->Open();
    }

    void TearDown() override
    {
        // Reverse of SetUp: the view closes and the scene goes before the pad is popped and input
        // and settings are destroyed.
        m_scene->GetView(0)->Close();
        m_scene.reset();
        dv::Input::s_pInput->PopController(0);
        dv::Input::Destroy();
        dv::Settings::Destroy();
        EXPECT_EQ(dv::FontManager::Get()->GetFontCount(), 0u);  // Close released the font
        dv::FontManager::Destroy();
        dv::PathRegistry::Destroy();
        ScreenFixture::TearDown();
    }

    // Returns whether the view took the input.
    bool Frame(uint32_t buttons = 0, uint32_t ms = kFrameMs)
    {
        // Clearing every button first makes each frame show exactly the given buttons, so a Frame
        // with none is a release.
        m_pad.SetButtonPressed(~0u, false);
        m_pad.SetButtonPressed(buttons, true);
        dv::ControllerState state{};
        m_pad.Update(state);
        // Input is handled before Update, so repeat timing counts the milliseconds of the frames
        // before the one that reads the input.
        const bool taken = m_scene->GetView(0)->HandleInput();
        m_scene->Update(ms);
        return taken;
    }
    // A press and its release.
    void Tap(uint32_t button)
    {
        Frame(button);
        Frame();
    }

    // A touch at a point in virtual pixels: down in one frame, up in the next. Returns whether the
    // view took the press.
    bool Touch(int x, int y)
    {
        dv::TouchStateData data;
        // Maps the 320 by 240 virtual page to -1..1 with y pointing up; for example (300, 20)
        // gives x = 300/160 - 1 = 0.875 and y = 1 - 20/120, about 0.833.
        data.x = dv::Real(x) / dv::Real(160) - dv::kRealOne;
        data.y = dv::kRealOne - dv::Real(y) / dv::Real(120);
        data.down = true;
        dv::ScreenManager::Get()->UpdateTouchState(data);
        const bool taken = Frame();
        data.down = false;
        dv::ScreenManager::Get()->UpdateTouchState(data);
        Frame();
        return taken;
    }

    DebugSettingsOverlay& Overlay() { return m_scene->GetOverlay(); }
    const Texts& Rows() { return Overlay().GetRowTexts(); }

    // Thirty value rows, against 22 per page at a line height of 10.
    static constexpr int kDebugSettings = 30;
    dvtest::TempTablet                  m_tablet;
    // Collects the exit reasons the scene reports; the tests expect 2 each time the scene ends.
    dvtest::ReasonRecorder              m_scenes;
    Notified                            m_notified;
    dv::SettingChangedNotifier          m_notifier{};
    dv::ScriptController                m_pad{false};
    std::vector<std::string>            m_names;  // the registry keeps pointers to the texts
    std::unique_ptr<DebugSettingsScene> m_scene;
};

TEST_F(DebugSettingsSceneTest, TheGroupListShowsEveryGroupInRegistryOrderWithTheFirstSelected)
{
    EXPECT_EQ(Overlay().GetWindowState(), dv::Window::eOpen);
    EXPECT_EQ(m_scene->GetView(0)->GetWindowState(), dv::Window::eOpen);
    EXPECT_EQ(Overlay().GetCategory(), "Root");
    // Groups carry a " -->" suffix and appear in the order they were registered.
    EXPECT_EQ(Rows(), (Texts{"1.Global -->", "2.Debug -->", "A7.Brushes -->"}));
    Frame();
    EXPECT_TRUE(m_scenes.reasons.empty());
}

TEST_F(DebugSettingsSceneTest, RightStepsAValueByItsStepWithinItsRangeAndTellsTheNotifierOfRealChanges)
{
    Tap(dv::kButtonRight);  // opens "1.Global"
    ASSERT_EQ(Overlay().GetCategory(), "1.Global");
    EXPECT_EQ(Rows(), (Texts{"Award All Badges   [ FALSE ]", "Speed   [ 1.000000 ]"}));

    Tap(dv::kButtonRight);
    EXPECT_TRUE(dv::Settings::s_pSettings->GetBoolValue("Award All Badges"));
    EXPECT_EQ(Rows()[0], "Award All Badges   [ TRUE ]");
    // The notifier count stays at one: stepping a value already at its limit changes nothing and
    // notifies no one.
    Tap(dv::kButtonRight);  // at its maximum: unchanged, nobody told
    EXPECT_EQ(m_notified.names, Texts{"Award All Badges"});
    Tap(dv::kButtonLeft);
    EXPECT_EQ(Rows()[0], "Award All Badges   [ FALSE ]");

    Tap(dv::kButtonDown);
    const struct {
        uint32_t    button;
        const char* shown;
    } steps[] = {
        {dv::kButtonRight, "Speed   [ 1.500000 ]"},
        {dv::kButtonRight, "Speed   [ 2.000000 ]"},
        {dv::kButtonRight, "Speed   [ 2.000000 ]"},
        {dv::kButtonLeft, "Speed   [ 1.500000 ]"},
    };
    for (const auto& step : steps) {
        Tap(step.button);
        EXPECT_EQ(Rows()[1], step.shown);
    }
    // Five notices: TRUE and FALSE for the flag, then 1.5, 2.0 and 1.5 for Speed; the second Right
    // at 2.0 is not reported.
    EXPECT_EQ(m_notified.names, (Texts{"Award All Badges", "Award All Badges", "Speed", "Speed", "Speed"}));
}

TEST_F(DebugSettingsSceneTest, AStepPastTheRangeStoresTheLimit)
{
    // A step of 3 is larger than the whole range 0 to 2: from 1, Right gives 4, stored as 2, and
    // Left then gives -1, stored as 0.
    dv::Settings::s_pSettings->RegisterReal("Gain", dv::Real(1), dv::Real(), dv::Real(2), dv::Real(3), "1.Global",
                                            nullptr);
    Tap(dv::kButtonRight);
    // Two Downs pass Award All Badges and Speed to reach Gain, the third row of the group.
    Tap(dv::kButtonDown);
    Tap(dv::kButtonDown);
    Tap(dv::kButtonRight);
    EXPECT_EQ(dv::Settings::s_pSettings->GetRealValue("Gain"), dv::Real(2));
    Tap(dv::kButtonLeft);
    EXPECT_EQ(dv::Settings::s_pSettings->GetRealValue("Gain"), dv::Real());
}

TEST_F(DebugSettingsSceneTest, SelectionStopsAtBothEndsAndHeldDirectionsRepeatAfter120Ms)
{
    Tap(dv::kButtonUp);
    EXPECT_EQ(Overlay().GetSelectedRow(), 0u);
    Tap(dv::kButtonDown);
    Tap(dv::kButtonDown);
    Tap(dv::kButtonDown);
    EXPECT_EQ(Overlay().GetSelectedRow(), 2u);  // three groups

    Tap(dv::kButtonUp);
    Tap(dv::kButtonUp);
    // Held: once on the press, then at the first frame more than 120 ms after the last action.
    Frame(dv::kButtonDown, 40);
    EXPECT_EQ(Overlay().GetSelectedRow(), 1u);
    Frame(dv::kButtonDown, 40);
    Frame(dv::kButtonDown, 40);
    EXPECT_EQ(Overlay().GetSelectedRow(), 1u);  // 80 ms
    Frame(dv::kButtonDown, 40);
    EXPECT_EQ(Overlay().GetSelectedRow(), 1u);  // 120 ms: not more
    Frame(dv::kButtonDown, 40);
    EXPECT_EQ(Overlay().GetSelectedRow(), 2u);
}

TEST_F(DebugSettingsSceneTest, ALongGroupScrollsToKeepTheSelectionOnThePage)
{
    Tap(dv::kButtonDown);
    Tap(dv::kButtonA);  // opens "2.Debug"
    ASSERT_EQ(Overlay().GetCategory(), "2.Debug");
    ASSERT_EQ(Overlay().GetRowCount(), uint32_t(kDebugSettings));
    const uint32_t page = Overlay().GetRowsPerPage();
    // Twenty pixels of the 240-pixel page are left out of the rows: (240 - 20) / 10 = 22 rows.
    ASSERT_EQ(page, (240u - 20u) / kLineHeight);
    for (uint32_t i = 0; i < page + 2; ++i)
        Tap(dv::kButtonDown);
    EXPECT_EQ(Overlay().GetSelectedRow(), page + 2);
    // Selection 24 on a 22-row page puts the first visible row at 24 - 22 + 1 = 3.
    EXPECT_EQ(Overlay().GetFirstVisibleRow(), 3u);
    EXPECT_EQ(Rows().front(), "Value 3   [ 5 ]");
    EXPECT_EQ(Rows().size(), kDebugSettings - 3u);  // rows below the window are laid out too
    Tap(dv::kButtonUp);
    EXPECT_EQ(Overlay().GetFirstVisibleRow(), 3u);  // still on the page
    for (uint32_t i = 0; i < page - 1; ++i)
        Tap(dv::kButtonUp);
    // Twenty-one more Ups take the selection from 23 to 2, one above the window, so the window
    // scrolls up to start there.
    EXPECT_EQ(Overlay().GetSelectedRow(), 2u);
    EXPECT_EQ(Overlay().GetFirstVisibleRow(), 2u);
    EXPECT_EQ(Rows().front(), "Value 2   [ 5 ]");
}

TEST_F(DebugSettingsSceneTest, BLeavesAGroupForTheFirstGroupThenEndsTheSceneAndAEndsItInsideAGroup)
{
    Tap(dv::kButtonDown);
    Tap(dv::kButtonDown);
    Tap(dv::kButtonRight);
    ASSERT_EQ(Overlay().GetCategory(), "A7.Brushes");
    EXPECT_EQ(Rows(), Texts{"Letter   [ a ]"});
    EXPECT_TRUE(Frame(dv::kButtonB));
    Frame();
    // Returning to the group list selects the first group, not the group just left.
    EXPECT_EQ(Overlay().GetCategory(), "Root");
    EXPECT_EQ(Overlay().GetSelectedRow(), 0u);
    EXPECT_TRUE(m_scenes.reasons.empty());

    EXPECT_TRUE(Frame(dv::kButtonB));
    // B on the group list ends the scene; pressing on afterwards shows the view still takes A.
    EXPECT_EQ(m_scenes.reasons, std::vector<uint32_t>{2});
    Frame();

    Tap(dv::kButtonA);
    EXPECT_EQ(Overlay().GetCategory(), "1.Global");
    EXPECT_EQ(m_scenes.reasons.size(), 1u);
    Tap(dv::kButtonA);
    // Inside a group A ends the scene instead of changing a value.
    EXPECT_EQ(m_scenes.reasons, (std::vector<uint32_t>{2, 2}));
}

TEST_F(DebugSettingsSceneTest, TouchesInTheTopCornersActLikeAAndBAndOthersAreSwallowed)
{
    const struct {
        int         x, y;
        const char* category;
        size_t      reasons;
    } touches[] = {
        {160, 120, "Root", 0},      // elsewhere: nothing
        {300, 20, "1.Global", 0},   // top right at the group list: A opens the group
        {100, 20, "1.Global", 0},   // between the corners
        {20, 20, "Root", 0},        // top left in a group: B goes back
        {20, 100, "Root", 0},       // below the corner
        {20, 20, "Root", 1},        // top left at the group list ends the scene
        {305, 10, "1.Global", 1},
        {310, 55, "1.Global", 2},   // top right in a group ends the scene
    };
    for (const auto& t : touches) {
        EXPECT_TRUE(Touch(t.x, t.y)) << t.x << "," << t.y;
        EXPECT_EQ(Overlay().GetCategory(), t.category) << t.x << "," << t.y;
        EXPECT_EQ(m_scenes.reasons.size(), t.reasons) << t.x << "," << t.y;
    }
}

TEST_F(DebugSettingsSceneTest, TheSceneSwallowsEveryInputEvenWhenNothingHappens)
{
    EXPECT_TRUE(Frame());
    EXPECT_TRUE(Frame(dv::kButtonHint));
    // The view takes every input, while the overlay's own HandleInput reports false for a frame
    // with nothing pressed.
    EXPECT_FALSE(Overlay().HandleInput());
    EXPECT_TRUE(m_scenes.reasons.empty());
}

TEST_F(DebugSettingsSceneTest, WithNoGroupTheListStaysEmptyAndNavigationDoesNothing)
{
    // The scene is closed and destroyed before the settings it reads, then rebuilt over an empty
    // registry.
    m_scene->GetView(0)->Close();
    m_scene.reset();
    dv::Settings::Destroy();
    dv::Settings::Create();
    m_scene = std::make_unique<DebugSettingsScene>();
    m_scene->GetView(0)->Open();
    for (uint32_t button : {dv::kButtonDown, dv::kButtonRight, dv::kButtonA, dv::kButtonLeft, dv::kButtonUp})
        Tap(button);
    EXPECT_EQ(Overlay().GetCategory(), "Root");
    EXPECT_EQ(Overlay().GetSelectedRow(), 0u);
    EXPECT_TRUE(Rows().empty());
}

}  // namespace
