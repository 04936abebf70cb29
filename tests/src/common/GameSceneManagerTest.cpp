#include "src/common/GameSceneManager.h"

#include "engine/sound/SoundManager.h"
#include "framework/scene/BadgeManager.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameSceneData.h"
#include "engine/core/Settings.h"
#include "tablet/DebugHox.h"
#include "tablet/LogFile.h"
#include "tests/support/game/GameStage.h"
#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dvtest::SaveFileWriter;
using game::GameSceneManager;
using Lines = std::vector<std::string>;
using namespace game::GameScene;

// One move of a flow: the current scene ends with the reason (and, in a menu, the choice) and
// the scene that follows is expected.
struct Move {
    uint32_t reason;
    int32_t  selected;
    uint32_t next;
};

class GameSceneManagerTest : public dvtest::GameStage {
protected:
    // Runs the steps from the current scene; each failure names the step.
    void Walk(const std::vector<Move>& steps)
    {
        for (size_t i = 0; i < steps.size(); ++i) {
            const uint32_t from = SceneId();
            ASSERT_EQ(EndWith(steps[i].reason, steps[i].selected), steps[i].next)
                << "step " << i << " from " << from << " with reason " << steps[i].reason;
        }
    }


    const game::StoryWingInfo& Wing(uint32_t w) const { return Save().storyWing[w]; }
    static bool Awarded(uint32_t badge) { return dvfw::BadgeManager::sm_pInstance->IsAwarded(badge); }
};

TEST_F(GameSceneManagerTest, AWingPlaysItsIntroLevelsAndOutroThenAwardsItsBadgeAndOpensTheStoryMenu)
{
    Boot();
    Start(StoryMenu);
    Walk({
        {2, 2, BlueWingIntro},  // step 0: the intro first
        {2, -1, A1},
        {3, -1, A6},            // no right answer still counts the step
        {2, -1, A1},
        {2, -1, A5Intro},
        {2, -1, A5},            // intro, activity and its own outro are one step
        {2, -1, A5Outro},
        {2, -1, A1},
        {2, -1, A2Intro},
        {2, -1, A2},
        {2, -1, A2Outro},
        {2, -1, A1},
        {2, -1, A3Intro},
        {2, -1, A3},
        {2, -1, A3Outro},
        {2, -1, A5Intro},
        {2, -1, A5},
        {2, -1, A5Outro},
    });
    EXPECT_EQ(Wing(0).step, 9u);
    EXPECT_EQ(Save().wingFinished, 0);
    EXPECT_EQ(EndWith(2), BlueWingOutro);
    EXPECT_EQ(Wing(0).step, 10u);
    EXPECT_FALSE(Awarded(1));
    EXPECT_EQ(EndWith(2), StoryMenu);
    EXPECT_EQ(Wing(0).step, 0u);
    EXPECT_EQ(Wing(0).completed, 1);
    EXPECT_EQ(Save().wingFinished, 1);
    EXPECT_TRUE(Awarded(1));
    EXPECT_EQ(Record().framework.badge[1], 1);
    EXPECT_EQ(Save().newBadge, 1);
    // Every activity of the wing was marked, the maze counted its four completed visits.
    for (uint32_t id : {A1, A2, A3, A5, A6})
        EXPECT_EQ(Record().framework.sceneCompleted[id] + Record().framework.sceneUnlocked[id], 2) << id;
    EXPECT_EQ(Record().framework.sceneCount[A1], 4u);
}

TEST_F(GameSceneManagerTest, SavedStepsDecideWhereAWingGoesOnAndAStepBeyondTheListCompletesIt)
{
    SaveFileWriter()
        .WingStep(0, 2)      // blue: in the middle
        .WingStep(1, 0)      // green: no intro, straight to its first level
        .WingStep(2, 8)      // magenta: its last level done, the outro is next
        .WingStep(3, 200)    // orange: beyond the outro, from a damaged file
        .WingCompleted(4, true)
        .WingStep(4, 10)     // yellow: after the outro of a wing completed before
        .Write(m_sound.Tablet());
    m_badges[0].m_awarded = true;
    Boot();
    Start(StoryMenu);
    Walk({
        {2, 2, A1},              // list[2]
        {0, -1, StoryMenu},      // the exit prompt keeps the step
        {2, 2, A1},
        {0, -1, StoryMenu},
        {2, 4, A6},              // green list[0]
        {0, -1, StoryMenu},
        {2, 5, MagentaWingOutro},
        {2, -1, StoryMenu},
        {2, 6, StoryMenu},       // orange completes at once
        {2, 7, StoryMenu},       // yellow completes again
    });
    EXPECT_EQ(Wing(0).step, 2u);
    EXPECT_EQ(Wing(2).step, 0u);
    EXPECT_EQ(Wing(2).completed, 1);
    EXPECT_EQ(Wing(2).mazeValue, 0u);
    EXPECT_EQ(Wing(3).step, 0u);
    EXPECT_EQ(Wing(3).completed, 1);
    EXPECT_EQ(Wing(4).step, 0u);
    EXPECT_TRUE(Awarded(3));
    EXPECT_TRUE(Awarded(4));
    EXPECT_EQ(Record().framework.badge[0], 0) << "a held badge is not awarded again";
}

TEST_F(GameSceneManagerTest, ASecondEndDuringAChangeCountsNoSecondStep)
{
    Boot();
    Manager().SetGameMode(GameSceneManager::eStory);
    Start(A1);
    Manager().DoneScene(dvfw::ExitReason::eFinished);
    Manager().DoneScene(dvfw::ExitReason::eFinished);
    RunChange();
    EXPECT_EQ(Wing(0).step, 1u);
    EXPECT_EQ(SceneId(), A6);
}

TEST_F(GameSceneManagerTest, TheFifthWingLeadsIntoTheMysteryAndTheGalleryShowsTheFinaleOnce)
{
    SaveFileWriter file;
    for (uint32_t w = 0; w < 4; ++w)
        file.WingCompleted(w, true);
    file.WingStep(4, 9).Write(m_sound.Tablet());
    Boot();
    Start(StoryMenu);
    Walk({
        {2, 7, YellowWingOutro},
        {2, -1, SolvingMystery},  // the fifth wing completed: the mystery begins
        {2, -1, A4},
        {0, -1, SolvingMystery},  // leaving the puzzle through the prompt goes back
        {2, -1, A4},
        {2, -1, MysteryOutro},
        {2, -1, A8},
        {0, -1, MysteryFinal},
        {2, -1, StoryMenu},
        {2, 3, A8},               // the gallery from the story menu
        {0, -1, StoryMenu},       // the finale only once
    });
    EXPECT_EQ(Save().mysterySolved, 1);
    EXPECT_TRUE(Awarded(0));
    EXPECT_TRUE(Awarded(5));
    EXPECT_TRUE(Record().framework.activityPlayedTutorial[game::ActivityIndex(A8)] != 0);
    EXPECT_EQ(Manager().GetCurrentWing(), GameSceneManager::kMysteryWing);
    EXPECT_FALSE(Manager().TestForSolvingMystery(dvfw::ExitReason::eExit));
}

TEST_F(GameSceneManagerTest, OpeningTheExitPromptChangesNoStoryState)
{
    Boot();
    for (uint32_t w = 0; w < 5; ++w)
        Save().storyWing[w].completed = 1;
    Manager().SetGameMode(GameSceneManager::eStory);
    Manager().SetCurrentWing(1);
    Start(A4);
    Manager().ExitPrompt();
    EXPECT_TRUE(Manager().IsExitPopUpOpen());
    EXPECT_EQ(Manager().GetCurrentWing(), 1) << "the child may still stay in the puzzle";
}

// The settings scene goes back to the scene it was opened from, also in story mode, where the
// story rules would otherwise send it into the current wing's next activity.
TEST_F(GameSceneManagerTest, TheSettingsSceneReturnsWhereItWasOpenedInEitherMode)
{
    for (const uint32_t from : {uint32_t(StoryMenu), uint32_t(ActivityPicker)}) {
        SCOPED_TRACE(from);
        Boot();
        Start(from);
        dvfw::SceneData row = Manager().GetSceneData();
        row.next[dvfw::ExitReason::eQuit] = dvfw::SceneManager::kSettingsSceneId;
        Manager().SetSceneData(row);
        Walk({{1, -1, dvfw::SceneManager::kSettingsSceneId}});
        Manager().DoneScene(dvfw::ExitReason::eFinished);  // as the settings scene ends
        RunChange();
        EXPECT_EQ(SceneId(), from);
        Shutdown();
    }
}

TEST_F(GameSceneManagerTest, TheFirstStoryOfARunPlaysTheMysteryIntroAndAPendingMysteryFollowsIt)
{
    Boot();
    Start(MainMenu);
    Walk({{2, 2, MysteryIntro}, {2, -1, StoryMenu}, {0, -1, MainMenu}, {2, 2, StoryMenu}});
    EXPECT_EQ(Manager().GetGameMode(), GameSceneManager::eStory);

    // Every wing completed, the mystery not solved: in a new run the intro leads to it, and
    // later Story goes straight there.
    for (uint32_t w = 0; w < 5; ++w)
        Save().storyWing[w].completed = 1;
    Reboot();
    Start(MainMenu);
    Walk({{2, 2, MysteryIntro}, {2, -1, SolvingMystery}, {0, -1, StoryMenu}, {0, -1, MainMenu}});
    Manager().SetCurrentWing(1);
    EXPECT_EQ(EndWith(2, 2), SolvingMystery);
    EXPECT_EQ(Manager().GetCurrentWing(), GameSceneManager::kMysteryWing);
}

TEST_F(GameSceneManagerTest, TheLastMissingBadgeBringsBadge25Once)
{
    struct Case {
        const char*        what;
        std::vector<int>   held;
        uint32_t           award;
        bool               result;
        std::vector<int>   shown;
    };
    std::vector<int> all24;  // 0 to 24
    for (int b = 0; b < 25; ++b)
        all24.push_back(b);
    std::vector<int> allBut7 = all24;
    allBut7.erase(allBut7.begin() + 7);
    std::vector<int> allBut24With25 = all24;
    allBut24With25.back() = 25;
    const Case cases[] = {
        {"a new badge", {}, 3, true, {3}},
        {"a held badge", {3}, 3, false, {}},
        {"the last missing one", allBut7, 7, true, {7, 25}},
        {"a held one when 25 is missing", all24, 3, true, {25}},
        {"25 held, another missing", allBut24With25, 3, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (uint32_t i = 0; i < game::GameBadge::Count; ++i)
            m_badges[i].m_awarded = false;
        for (int b : c.held)
            m_badges[b].m_awarded = true;
        Boot();
        const uint32_t before = dvfw::BadgeManager::sm_pInstance->GetAwardedCount();
        EXPECT_EQ(Manager().AwardBadge(static_cast<game::GameBadge::eGameBadge>(c.award)), c.result);
        EXPECT_EQ(dvfw::BadgeManager::sm_pInstance->GetAwardedCount(), before + c.shown.size());
        for (int b : c.shown)
            EXPECT_EQ(Record().framework.badge[b], 1) << b;
        EXPECT_EQ(Save().newBadge, c.shown.empty() || c.shown.front() == 25 ? 0 : 1);
        Shutdown();
    }
}

TEST_F(GameSceneManagerTest, SetGameModeSwitchesTheRowsOfTheActivityTableOnly)
{
    Boot();
    struct Row {
        uint32_t id;
        uint32_t reason;
        uint32_t story;
        uint32_t activity;
    };
    const Row rows[] = {
        {A2, 2, A2Outro, PlayAgainA2},
        {A4, 3, 0, PlayAgainA4},
        {A6, 2, StoryMenu, A6Outro},
        {A7_CB, 1, ArtStudio, MainMenu},
        {ArtStudio, 0, MainMenu, ActivityPicker},  // the art studio's row too
        {StoryMenu, 0, MainMenu, MainMenu},        // not in the activity table
        {PlayAgainA2, 6, A2, A2},
    };
    const auto check = [&](GameSceneManager::GameMode mode) {
        for (const Row& row : rows) {
            EXPECT_EQ(Manager().GetSceneDataFromTable(row.id).next[row.reason],
                      mode == GameSceneManager::eStory ? row.story : row.activity)
                << "id " << row.id << " mode " << mode;
        }
    };
    EXPECT_EQ(Manager().GetGameMode(), GameSceneManager::eActivity);
    check(GameSceneManager::eStory);  // the map starts with the story rows
    Manager().SetGameMode(GameSceneManager::eActivity);  // the mode in force: no row moves
    check(GameSceneManager::eStory);
    Manager().SetGameMode(GameSceneManager::eStory);
    Manager().SetGameMode(GameSceneManager::eActivity);
    check(GameSceneManager::eActivity);
    Manager().SetGameMode(GameSceneManager::eStory);
    check(GameSceneManager::eStory);
}

TEST_F(GameSceneManagerTest, MenusLeadWhereTheirChoicesSay)
{
    struct Case {
        uint32_t          start;
        std::vector<Move> steps;
    };
    const Case cases[] = {
        {MainMenu, {{2, 1, ActivityPicker}}},
        {MainMenu, {{2, 3, ArtStudio}}},
        {MainMenu, {{2, 4, MicroModMenu}, {0, -1, MainMenu}}},
        {MainMenu, {{2, 5, BadgeMenu}}},
        {MainMenu, {{2, 9, MainMenu}}},  // no such button: the table
        {MainMenu, {{0, 1, MainMenu}}},  // back ignores the choice
        {ActivityPicker, {{2, 1, A2}}},
        {ActivityPicker, {{2, 4, A5}}},
        {ActivityPicker, {{2, 6, MainMenu}}},
        {ActivityPicker, {{0, 1, MainMenu}}},
        {StoryMenu, {{2, 2, BlueWingIntro}}},
        {StoryMenu, {{2, 4, A6}}},  // green has no intro
        {StoryMenu, {{2, 5, MagentaWingIntro}}},
        {StoryMenu, {{2, 6, OrangeWingIntro}}},
        {StoryMenu, {{2, 7, YellowWingIntro}}},
        {StoryMenu, {{2, 3, A8}}},
        {StoryMenu, {{0, 2, MainMenu}}},
        {ArtStudio, {{2, 1, FreeDraw}, {2, 1, A7_DE}, {0, -1, FreeDraw}, {2, 2, A7_PR}}},
        {ArtStudio, {{2, 2, A7_MM}}},
        {ArtStudio, {{2, 3, A7_CB}}},
        {FreeDraw, {{2, 3, A7_LC}}},
        {FreeDraw, {{2, 4, A7_SM}}},
        // Back from the art studio returns to the menu it was entered from.
        {MainMenu, {{2, 3, ArtStudio}, {5, -1, MainMenu}}},
        {MainMenu, {{2, 1, ActivityPicker}, {2, 5, ArtStudio}, {5, -1, ActivityPicker}}},
        // A finished tune game leads to its play-again row, whose reasons lead on.
        {MainMenu, {{2, 1, ActivityPicker}, {2, 1, A2}, {2, -1, PlayAgainA2}, {6, -1, A2}, {3, -1, PlayAgainA2},
                    {5, -1, ActivityPicker}}},
        {PlayAgainA1, {{6, -1, MainMenu}}},  // a row with no scene: the main menu
    };
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.start);
        Reboot();
        Start(c.start);
        Walk(c.steps);
    }
}

TEST_F(GameSceneManagerTest, IdsOutsideTheTablesFallBackToTheMainMenuWithOneDebugLine)
{
    Boot();
    Start(A6);
    Manager().SetGameMode(GameSceneManager::eActivity);
    using Tovarin::Kessa::CDebugHox;
    struct Case {
        dvfw::SceneData row;
        const char*     line;
    };
    const Case cases[] = {
        {{A6, "", {0, 0, 99, 0, 0, 0, 0}, 0}, "no scene row for id 99"},
        {{A6, "", {0, 0, A6Outro, 0, 0, 0, 0}, 0}, "leads to 49, which has no scene"},
        {{A6, "", {0, 0, GalleryNext, 0, 0, 0, 0}, 0}, "no scene row for id 53"},
    };
    for (const Case& c : cases) {
        Manager().SetSceneData(c.row);
        CDebugHox::StartCapture();
        const dvfw::SceneData next = Manager().GetNextScene(dvfw::ExitReason::eFinished);
        const Lines lines = CDebugHox::StopCapture();
        EXPECT_EQ(next.id, MainMenu);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
    }
    // Building an id beyond the visit table is refused, not read out of bounds.
    EXPECT_FALSE(Manager().CreateScene(200));
    EXPECT_FALSE(Manager().CreateScene(A1Intro));
}

TEST_F(GameSceneManagerTest, EachSceneRowStartsKeepsOrStopsTheBackgroundMusic)
{
    for (const char* music : {"MUS_Picker", "MUS_CreativityCenter"})
        m_sound.WriteOggTone(std::string(music) + ".ogg", 300, 2000, 8000);
    Boot();
    const auto playing = [this]() {
        dv::StreamingSound& music = Manager().GetMusic();
        return music.IsPlaying() ? music.GetName() : std::string("stopped");
    };
    struct Case {
        Move        step;
        const char* music;
    };
    const Case cases[] = {
        {{2, 1, ActivityPicker}, "MUS_Picker"},
        {{2, 5, ArtStudio}, "MUS_CreativityCenter"},
        {{2, 3, A7_CB}, "MUS_CreativityCenter"},  // "NONE": the music plays on
        {{0, -1, ArtStudio}, "MUS_CreativityCenter"},
        {{2, 2, A7_MM}, "stopped"},               // "NONE" with the stop flag
        {{0, -1, ArtStudio}, "MUS_CreativityCenter"},
        {{0, -1, ActivityPicker}, "MUS_Picker"},
        {{0, -1, MainMenu}, "MUS_Picker"},
        {{2, 2, MysteryIntro}, "stopped"},        // no row of its own
    };
    Start(MainMenu);
    EXPECT_EQ(playing(), "MUS_Picker");
    for (const Case& c : cases) {
        Walk({c.step});
        EXPECT_EQ(playing(), c.music) << "in scene " << SceneId();
    }
}

TEST_F(GameSceneManagerTest, EveryChangeCountsFinishedVisitsAndWritesTheSave)
{
    Boot();
    Start(MainMenu);
    const auto file = [this]() { return dvtest::ReadFile(SavePath()); };
    const auto visits = [this](uint32_t id) { return Record().framework.sceneCount[id]; };

    Walk({{2, 1, ActivityPicker}});  // between two menus too
    ASSERT_EQ(file().size(), SaveFileWriter::kSize);
    EXPECT_EQ(file().substr(0, 4), std::string("ZUB\0", 4));
    EXPECT_EQ(visits(MainMenu), 1u);
    Walk({{0, -1, MainMenu}, {2, 1, ActivityPicker}, {2, 1, A2}});
    EXPECT_EQ(visits(ActivityPicker), 1u) << "leaving by back is no finished visit";
    // The count's place in the file.
    const auto saved = [&file](uint32_t id) { return uint8_t(file()[124 + 2 * id]); };
    EXPECT_EQ(saved(ActivityPicker), 1u);
    Walk({{3, -1, PlayAgainA2}});
    EXPECT_EQ(visits(A2), 1u);
    EXPECT_EQ(saved(A2), 1u);

    // The erase setting resets the record at the next change, then turns itself off.
    dv::Settings::s_pSettings->SetBoolValue("Erase Save Game", true);
    Walk({{5, -1, ActivityPicker}});
    EXPECT_FALSE(dv::Settings::s_pSettings->GetBoolValue("Erase Save Game"));
    EXPECT_EQ(visits(A2), 0u);
    EXPECT_EQ(saved(A2), 0u);
}

TEST_F(GameSceneManagerTest, ActivitiesLogTheirEntryAndExitWithTheirCodes)
{
    Boot();
    const std::string level = std::to_string(Record().framework.activityLevel[game::ActivityIndex(A1)]);
    struct Case {
        uint32_t    activity;
        bool        story;
        bool        logsItsEntry;  // as an activity with a level select does once the level is chosen
        int32_t     tally;
        uint32_t    reason;
        Lines       records;
    };
    const Case cases[] = {
        {A1, false, false, 0, 2, {"CActivityStart(\"MZ\", \"\", \"" + level + "\")", "CActivityExit(0, 1)"}},
        {A2, false, true, 7, 3, {"CActivityStart(\"MM-A\", \"\", \"" + level + "\")", "CActivityExit(7, 1)"}},
        {A3, true, true, 0, 0, {"CActivityStart(\"CC-M\", \"\", \"" + level + "\")", "CActivityExit(0, 3)"}},
        {A4, false, false, 0, 2, {}},  // its level never chosen: neither record
        {A8, false, false, 0, 2, {}},  // the gallery room is no activity
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "activity " << c.activity);
        CLogFile::Instance()->Reset();
        Reboot();
        if (c.story) {
            Manager().SetGameMode(GameSceneManager::eStory);
            Save().storyWing[0].step = 3;
        }
        Start(c.activity);
        if (c.logsItsEntry)
            Manager().LogEnter();
        Manager().SetLastTallyScore(c.tally);
        EndWith(c.reason);
        EXPECT_EQ(Records(), c.records);
    }
}

}  // namespace
