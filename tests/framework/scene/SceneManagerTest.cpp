/*
 * Tests the scene manager's scene table, its choice of the next scene, and the scene changes it
 * runs. The tests drive a TestSceneManager that records each scene's lifecycle in a SceneLog, one
 * "<frame> <text>" line per event. The fixture builds the sound manager, the window manager and
 * the screen transition, then opens the transition as a window, and only after that builds the
 * scene manager. Teardown takes these down in the reverse order. Each test steps frames on the
 * manual clock and checks the log, the exit code, captured debug lines and the fade state.
 */
#include "framework/scene/SceneManager.h"

#include "engine/graphics/WindowManager.h"
#include "engine/sound/SoundManager.h"
#include "framework/scene/ScreenTransition.h"
#include "framework/scene/SimpleScene.h"
#include "framework/ui/DebugSettingsScene.h"
#include "tablet/DebugHox.h"
#include "tests/framework/scene/TestScenes.h"
#include "tests/support/AnimDataFixture.h"
#include "tests/support/ManualHostClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using dvfw::ExitReason::eExitReason;
using dvfw::SceneData;
using dvfw::SceneManager;
using dvfw::ScreenTransition;
using dvtest::TestSceneManager;
using Lines = std::vector<std::string>;
using Tovarin::Kessa::CDebugHox;

// Each Frame() advances the clock, the manager and the window manager by this many milliseconds,
// so frame counts in the tests are multiples of 33 ms.
constexpr uint32_t kFrameMs = 33;

// Casts a raw number to the enum, so the tests can also pass values past the named reasons, such
// as 9.
eExitReason Reason(uint32_t r)
{
    return static_cast<eExitReason>(r);
}

// The scene manager between the window manager, the transition overlay and a sound manager,
// stepped in the title's order on the manual clock.
class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const uint32_t ids[] = {0};
        const uint32_t voices[] = {1};
        // The sound manager must exist before the scene manager is built, because construction
        // installs the manager's music as the background music.
        dv::SoundManager::Create(1, ids, voices);
        dv::WindowManager::Create();
        ScreenTransition::Create("");
        // The transition is opened as a window so that WindowManager::Update in Frame() is what
        // steps its fades.
        dv::WindowManager::Get()->OpenWindow(ScreenTransition::sm_pInstance, true);
        m_manager = std::make_unique<TestSceneManager>(m_log);
    }

    void TearDown() override
    {
        // The manager goes first, while the sound manager still exists, because its destruction
        // takes back the background music.
        m_manager.reset();
        dv::WindowManager::Get()->CloseWindow(ScreenTransition::sm_pInstance);
        ScreenTransition::Destroy();
        dv::WindowManager::Destroy();
        dv::SoundManager::Destroy();
    }

    void Frame()
    {
        // The counter is raised before anything updates, so events in the first Frame() are logged
        // as frame 1; events before any frame carry 0.
        ++m_log.frame;
        m_clock.Step(kFrameMs);
        m_manager->Update(kFrameMs);
        dv::WindowManager::Get()->Update(kFrameMs);
    }

    // Frames until the change script has run out.
    void RunChange()
    {
        // The 200-frame cap makes a change that never drains fail the assertion instead of hanging
        // the test.
        for (int i = 0; i < 200 && !m_manager->GetSequencer().IsEmpty(); ++i)
            Frame();
        ASSERT_TRUE(m_manager->GetSequencer().IsEmpty());
    }

    // The log's texts without their frames.
    Lines Texts() const
    {
        Lines texts;
        for (const std::string& line : m_log.lines)
            texts.push_back(line.substr(line.find(' ') + 1));
        return texts;
    }

    dvtest::ManualHostClock           m_clock;
    dvtest::SceneLog                  m_log;
    std::unique_ptr<TestSceneManager> m_manager;
};

TEST_F(SceneManagerTest, TheFrameworkRowsAreRegisteredAtConstruction)
{
    struct Row {
        uint32_t    id;
        const char* name;
        uint32_t    next2;
    };
    // These are the framework's own rows: only reason 2 has an entry, which leads to scene 1 from
    // Main and Panic and to 0 from Settings.
    for (const Row& row : {Row{1, "Main", 1}, Row{2, "Panic", 1}, Row{3, "Settings", 0}}) {
        const SceneData data = m_manager->GetSceneDataFromTable(row.id);
        EXPECT_EQ(data.id, row.id);
        EXPECT_STREQ(data.name, row.name);
        for (uint32_t reason = 0; reason < 7; ++reason)
            EXPECT_EQ(data.next[reason], reason == 2 ? row.next2 : 0u) << row.name << " " << reason;
        EXPECT_EQ(data.defaultNext, 0u);
    }
    // Before any reason is noted, the exit code is 1.
    EXPECT_EQ(m_manager->GetExitCode(), 1u);
    EXPECT_EQ(dv::SoundManager::sm_pInstance->GetBackgroundMusic(), &m_manager->GetMusic());
    EXPECT_TRUE(m_manager->GetMusic().GetLoop());
}

TEST_F(SceneManagerTest, TheNextSceneIsTheReasonsEntryElseTheDefaultElseTheSceneItself)
{
    struct Case {
        SceneData current;
        uint32_t  reason;
        uint32_t  next;
        uint32_t  exitCode;
    };
    // Each case uses a fresh manager, so the exit code starts at 1 and changes only where the next
    // scene is 1. For example, reason 0 with next[0] = 1 gives scene 1 and exit code 0.
    const Case cases[] = {
        {{10, "", {0, 0, 11, 0, 0, 0, 0}, 13}, 2, 11, 1},
        {{10, "", {0, 0, 11, 0, 0, 0, 0}, 13}, 3, 13, 1},
        {{13, "", {0, 0, 0, 0, 0, 0, 0}, 0}, 4, 13, 1},
        {{10, "", {1, 0, 0, 0, 0, 0, 0}, 0}, 0, 1, 0},   // to scene 1: the reason is noted
        {{13, "", {0, 0, 0, 0, 0, 6, 0}, 0}, 7, 1, 7},   // immediate: scene 1, noted
        {{10, "", {0, 0, 0, 0, 0, 0, 0}, 11}, 9, 11, 1}, // not a reason: only the default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.current.id << " reason " << c.reason);
        TestSceneManager manager(m_log);
        manager.SetSceneData(c.current);
        EXPECT_EQ(manager.GetNextScene(Reason(c.reason)).id, c.next);
        EXPECT_EQ(manager.GetExitCode(), c.exitCode);
    }
}

TEST_F(SceneManagerTest, AChangeLeavesWithInputLockedAndTheNewSceneReturnsToTheOldForAReasonWithoutEntry)
{
    ASSERT_TRUE(m_manager->StartWith(10));
    Frame();
    m_manager->DoneScene(Reason(2));
    EXPECT_TRUE(m_manager->Current()->IsInputLocked());
    // Scene 11 has no default, so the pending row gets the scene being left as its default; the
    // table row itself stays unchanged.
    EXPECT_EQ(m_manager->Next().id, 11u);
    EXPECT_EQ(m_manager->Next().defaultNext, 10u);
    RunChange();
    EXPECT_EQ(Texts(), (Lines{"create 10", "enter 10", "play 10", "leave 10 locked", "close 10", "delete 10",
                              "create 11", "enter 11", "play 11"}));

    m_manager->DoneScene(Reason(3));  // 11 has no entry for 3: back to 10
    RunChange();
    EXPECT_EQ(m_manager->GetSceneId(), 10u);
    EXPECT_EQ(dvtest::kTestScenes[1].defaultNext, 0u);  // only the copy was changed
}

TEST_F(SceneManagerTest, TheImmediateReasonOnlyLeavesTheSceneWithInputLockedAndNotesTheReason)
{
    ASSERT_TRUE(m_manager->StartWith(10));
    Frame();
    // Reason 7 only locks input and notes exit code 7; nothing is queued, and 30 further frames
    // bring no fade.
    m_manager->DoneScene(Reason(7));
    EXPECT_EQ(Texts(), (Lines{"create 10", "enter 10", "play 10", "leave 10 locked"}));
    EXPECT_TRUE(m_manager->GetSequencer().IsEmpty());
    EXPECT_FALSE(m_manager->IsSceneChangePending());
    EXPECT_EQ(m_manager->GetSceneId(), 10u);
    EXPECT_EQ(m_manager->GetExitCode(), 7u);
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_FALSE(ScreenTransition::sm_pInstance->IsFadedOrTransitioning());
    EXPECT_EQ(m_manager->Current()->m_id, 10u);
}

TEST_F(SceneManagerTest, ASceneWithoutEntriesOrDefaultIsCreatedAgainBehindBothFades)
{
    // Scene 13 has neither entries nor a default, so it leads to itself; the loop records that the
    // fade reached full black before the scene was built again.
    ASSERT_TRUE(m_manager->StartWith(13));
    Frame();
    m_manager->DoneScene(Reason(2));
    bool blackened = false;
    while (!m_manager->GetSequencer().IsEmpty() && m_log.frame < 200) {
        Frame();
        blackened = blackened || ScreenTransition::sm_pInstance->GetFadeLevel() == dv::kRealOne;
    }
    EXPECT_TRUE(blackened);
    EXPECT_FALSE(ScreenTransition::sm_pInstance->IsFadedOrTransitioning());
    EXPECT_EQ(Texts(), (Lines{"create 13", "enter 13", "play 13", "leave 13 locked", "close 13", "delete 13",
                              "create 13", "enter 13", "play 13"}));
}

TEST_F(SceneManagerTest, ASecondDoneSceneDuringAChangeIsIgnoredWithADebugLine)
{
    ASSERT_TRUE(m_manager->StartWith(10));
    Frame();
    m_manager->DoneScene(Reason(2));
    // Every request is refused until the old scene is gone.
    int refused = 0;
    // During the pending change, each extra request gives exactly one debug line and leaves the
    // next scene at 11; the count cap turns a change that never clears into a failed count.
    while (m_manager->IsSceneChangePending() && refused < 100) {
        CDebugHox::StartCapture();
        m_manager->DoneScene(Reason(5));
        const Lines lines = CDebugHox::StopCapture();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("DoneScene(5) ignored"), std::string::npos) << lines[0];
        EXPECT_EQ(m_manager->Next().id, 11u);
        Frame();
        ++refused;
    }
    EXPECT_EQ(refused, 20);  // the fade-out, the leave and the destruction: frames 2 to 21
    RunChange();
    EXPECT_EQ(Texts(), (Lines{"create 10", "enter 10", "play 10", "leave 10 locked", "close 10", "delete 10",
                              "create 11", "enter 11", "play 11"}));

    // Once the old scene is gone, the new one may end itself again.
    m_manager->DoneScene(Reason(2));
    EXPECT_EQ(m_manager->Next().id, 10u);
    RunChange();
    EXPECT_EQ(m_manager->GetSceneId(), 10u);
}

TEST_F(SceneManagerTest, ANextSceneWithoutAFactoryOrWithoutARowFallsBackOnTheSceneLeft)
{
    struct Case {
        uint32_t reason;
        Lines    debug;  // the starts of the debug lines
    };
    // Reason 5 leads to 12, which has no factory. Reason 6 leads to 99, which has no row, so the
    // lookup gives id 0, which cannot be built either. Both cases rebuild 10, so "play" is logged
    // twice.
    const Case cases[] = {
        {5, {"SceneManager: no scene is built for id 12; back to scene 10"}},
        {6, {"SceneManager: no scene row for id 99", "SceneManager: no scene is built for id 0; back to scene 10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        m_log.lines.clear();
        // The manager is rebuilt for each case so that no change state carries over; the log it
        // shares is cleared just before.
        m_manager = std::make_unique<TestSceneManager>(m_log);
        ASSERT_TRUE(m_manager->StartWith(10));
        Frame();
        CDebugHox::StartCapture();
        m_manager->DoneScene(Reason(c.reason));
        RunChange();
        Lines debug = CDebugHox::StopCapture();
        ASSERT_EQ(debug.size(), c.debug.size());
        for (size_t i = 0; i < debug.size(); ++i)
            EXPECT_EQ(debug[i].compare(0, c.debug[i].size(), c.debug[i]), 0) << debug[i];
        EXPECT_EQ(m_manager->GetSceneId(), 10u);
        EXPECT_EQ(m_manager->Current()->m_id, 10u);
        EXPECT_EQ(m_log.Matching("play").size(), 2u);
        EXPECT_FALSE(ScreenTransition::sm_pInstance->IsFadedOrTransitioning());
    }
}

TEST_F(SceneManagerTest, WhenNothingCanBeBuiltTheChangeEndsWithoutASceneInsteadOfWaiting)
{
    ASSERT_TRUE(m_manager->StartWith(10));
    Frame();
    // With nothing buildable, both 12 and the fallback 10 are refused at frame 22, and the change
    // ends with no scene at all.
    m_manager->m_buildable.clear();
    m_manager->DoneScene(Reason(5));
    RunChange();
    EXPECT_EQ(m_manager->GetScene(), nullptr);
    EXPECT_EQ(m_log.Matching("refuse"), (Lines{"22 refuse 12", "22 refuse 10"}));

    // With no scene a new request still runs its course.
    m_manager->m_buildable = {10};
    // With no scene, the hand-set row decides the change; reason 2 from 12's row ends on 10.
    m_manager->SetSceneData(m_manager->GetSceneDataFromTable(12));
    m_manager->DoneScene(Reason(2));
    RunChange();
    EXPECT_EQ(m_manager->GetSceneId(), 10u);
}

TEST_F(SceneManagerTest, AnEventFromASceneItListensToFinishesThatScene)
{
    ASSERT_TRUE(m_manager->StartWith(10));
    // The manager only hears the scene after being added as its listener; the fired event then
    // starts a change to 11 without any frame.
    m_manager->Current()->AddListener(m_manager.get());
    const dv::EventData event{42, 7};
    m_manager->Current()->FireEvent(m_manager->Current(), &event);
    EXPECT_TRUE(m_manager->IsSceneChangePending());
    EXPECT_EQ(m_manager->Next().id, 11u);
}

TEST_F(SceneManagerTest, AViewAlreadyClosedIsNotClosedAgainWhenItsSceneGoes)
{
    ASSERT_TRUE(m_manager->StartWith(10));
    // The test itself closes the view here, and DestroyScene logs no second close; both entries
    // fall in frame 0.
    dv::WindowManager::Get()->CloseWindow(m_manager->Current()->GetView(0));
    m_manager->DestroyScene();
    EXPECT_EQ(m_log.Matching("close"), (Lines{"0 close 10"}));
    EXPECT_EQ(m_log.Matching("delete"), (Lines{"0 delete 10"}));
}

TEST_F(SceneManagerTest, TheSettingsSceneReturnsToTheSceneItWasOpenedFromForAnyReason)
{
    // The settings id must be buildable. The manager then builds its own DebugSettingsScene rather
    // than a test scene, so no "create 3" is logged.
    m_manager->m_buildable.insert(SceneManager::kSettingsSceneId);
    ASSERT_TRUE(m_manager->StartWith(10));
    SceneData row = m_manager->GetSceneData();
    // Only the manager's copy of the row is edited; the final check shows the test table keeps
    // next[1] at 0.
    row.next[1] = SceneManager::kSettingsSceneId;
    m_manager->SetSceneData(row);
    m_manager->DoneScene(Reason(1));
    RunChange();
    EXPECT_EQ(m_manager->GetSceneId(), SceneManager::kSettingsSceneId);
    EXPECT_EQ(m_manager->GetScene()->GetTypeInfo(), &dvfw::DebugSettingsScene::typeInfo);  // the framework's own
    EXPECT_EQ(m_log.Matching("create 3"), Lines{});
    // Reasons 0, 2 and 6 all lead from settings back to 10, and reason 1 from the copy reaches
    // settings again each time.
    for (uint32_t reason : {0u, 2u, 6u}) {
        m_manager->DoneScene(Reason(reason));
        EXPECT_EQ(m_manager->Next().id, 10u) << reason;
        RunChange();
        m_manager->DoneScene(Reason(1));  // the copy still leads to the settings scene
        RunChange();
    }
    EXPECT_EQ(dvtest::kTestScenes[0].next[1], 0u);
}

TEST_F(SceneManagerTest, PauseAndResumeReachTheCurrentScene)
{
    // With no current scene, pausing is a no-op and must not fail.
    m_manager->PauseScene();  // no scene: nothing
    ASSERT_TRUE(m_manager->StartWith(10));
    m_manager->PauseScene();
    EXPECT_TRUE(m_manager->Current()->IsPaused());
    m_manager->ResumeScene();
    EXPECT_FALSE(m_manager->Current()->IsPaused());
}

TEST_F(SceneManagerTest, DestructionDeletesTheSceneAndTakesBackTheBackgroundMusic)
{
    ASSERT_TRUE(m_manager->StartWith(10));
    // One Frame() after DoneScene leaves the change queued, so destroying the manager deletes
    // scene 10 in frame 1 without logging its leave.
    m_manager->DoneScene(Reason(2));
    Frame();
    m_manager.reset();
    EXPECT_EQ(dv::SoundManager::sm_pInstance->GetBackgroundMusic(), nullptr);
    EXPECT_EQ(m_log.Matching("delete"), (Lines{"1 delete 10"}));
    EXPECT_EQ(m_log.Matching("leave"), Lines{});  // queued, never run
}

TEST(SimpleScene, ShowsItsOneWindowForAnyIndexAndLeavesItToItsCreator)
{
    dvtest::SceneLog log;
    // The view belongs to the test, and the empty log after the scene's scope shows that the scene
    // neither closes nor deletes it.
    dvtest::TestView view(1, dvtest::kRed, log);
    {
        dvfw::SimpleScene scene;
        EXPECT_EQ(scene.GetView(0), nullptr);
        scene.SetView(&view);
        EXPECT_EQ(scene.GetNumViews(), 1u);
        EXPECT_EQ(scene.GetView(0), &view);
        // Once set, the single view is returned for any index; before SetView, index 0 gives
        // nullptr.
        EXPECT_EQ(scene.GetView(5), &view);
        EXPECT_EQ(scene.GetTypeInfo(), &dv::Scene::typeInfo);
    }
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
