/*
 * Tests the game's question manager through a subclass that fixes the activity id, log id and log
 * texts. Each test drives the manager by setting states or levels directly, then checks three
 * outputs: the records it sends, the debug lines it prints, and the activity's entry in the save
 * record. The hint test also runs the manager's sequencer frame by frame until its script empties.
 */
#include "src/common/GameQuestionManager.h"

#include "src/common/GameSaveGame.h"
#include "tablet/DebugHox.h"
#include "tests/support/game/ActivityStage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Tovarin::Kessa::CDebugHox;
using dvfw::QuestionManager;

// A manager as an activity writes one: its scene id and its log id and texts.
class ActivityManager : public game::GameQuestionManager {
public:
    // The log id defaults to 0; the texts "red" and "square" are what the expected answer and hint
    // records quote back.
    explicit ActivityManager(uint32_t activityId, unsigned long logId = 0) : m_activityId(activityId)
    {
        m_logId = logId;
        m_logText1 = "red";
        m_logText2 = "square";
    }
    uint32_t GetActivityId() override { return m_activityId; }

private:
    uint32_t m_activityId;
};

class GameQuestionManagerTest : public dvtest::ActivityStage {
protected:
    void SetUp() override
    {
        ActivityStage::SetUp();
        // The hint clip lasts 300 ms, so the first test expects the script to need at least that
        // many milliseconds of frames to empty.
        AddClip("h_Vorn_HintButtonSfx_6", 300);
    }

    static dvfw::SaveGameData<game::kActivityCount, game::GameBadge::Count, game::GameScene::Count, 1>& Saved()
    {
        // This returns a reference into the live record, so each check sees the manager's writes
        // as they happen.
        return game::GameSaveGame::s_pSaveGame->Record().framework;
    }

    // Runs the manager's script to its end; how many frames it took.
    int RunScript(ActivityManager& manager)
    {
        int frames = 0;
        // The 100-frame cap keeps a script that never empties from hanging the test; in that case
        // the result is 100.
        while (!manager.GetSequencer().IsEmpty() && frames < 100) {
            Step();
            // Step advances the stage first, then the manager is given one frame's worth of
            // milliseconds.
            manager.Update(kFrameMs);
            ++frames;
        }
        return frames;
    }
};

TEST_F(GameQuestionManagerTest, AScriptedRoundLogsItsAnswersHintAndAchievementWithTheActivitysLogId)
{
    ActivityManager manager(game::GameScene::A3, 1403);
    TakeRecords();
    CDebugHox::StartCapture();
    // The state order wrong answer, hint, correct fixes the order of the three answer records,
    // with the achievement record after them.
    manager.SetState(QuestionManager::eSetup);
    manager.SetState(QuestionManager::eSetupQuestion);
    manager.SetState(QuestionManager::eAskQuestion);
    manager.SetState(QuestionManager::eFeedbackWa);
    manager.SetState(QuestionManager::ePlayHint);
    manager.SetState(QuestionManager::eFeedbackCa);
    manager.AwardAchievement(27);
    manager.SetState(QuestionManager::eFeedbackComplete);
    const Lines lines = CDebugHox::StopCapture();

    EXPECT_EQ(TakeRecords(), (Lines{
        "CWrongAnswer(1403, \"red\", \"square\")",
        "CHintRequest(1403, \"red\")",
        "CCorrectAnswer(1403, \"red\", \"square\")",
        "CAchievementEarned(27)",
    }));
    EXPECT_EQ(lines, (Lines{"Name=A3\n", "Level=[1],Sublevel=[1]\n", "[Wrong Answer]\n", "[Correct Answer]\n"}));
    EXPECT_EQ(manager.GetWaCount(), 1u);
    EXPECT_EQ(manager.GetCaCount(), 0u);  // right only on the second try

    // The hint clip waits in the script in the hint category until it has played.
    EXPECT_GE(RunScript(manager) * int(kFrameMs), 300);
    EXPECT_EQ(Heard(), Lines{"12 h_Vorn_HintButtonSfx_6"});
}

TEST_F(GameQuestionManagerTest, OnlyTheFirstThreeActivitiesNameThemselves)
{
    const struct {
        uint32_t id;
        Lines    lines;
    } kCases[] = {
        {12, {"Name=A1\n"}},
        {13, {"Name=A2\n"}},
        {15, {}},
        {24, {}},
    };
    // Each case gets a fresh manager; ids 15 and 24 print nothing on setup.
    for (const auto& c : kCases) {
        ActivityManager manager(c.id);
        CDebugHox::StartCapture();
        manager.SetState(QuestionManager::eSetup);
        EXPECT_EQ(CDebugHox::StopCapture(), c.lines) << c.id;
    }
}

TEST_F(GameQuestionManagerTest, LevelsAndSublevelsAreWrittenThroughToTheActivitysSaveEntry)
{
    ActivityManager manager(game::GameScene::A4);  // index 3
    manager.SetLevel(3);
    EXPECT_EQ(Saved().activityLevel[3], 3);

    // The save keeps 300 modulo 256, which is 44, while the manager itself still reports 300.
    manager.SetLevel(300);  // the save keeps a byte
    EXPECT_EQ(manager.GetLevel(), 300u);
    EXPECT_EQ(Saved().activityLevel[3], 44);

    manager.SetSublevelsPerLevel(4, 5);
    manager.SetLevel(4);
    manager.SetSublevel(5);
    // Sublevel 5 is over the new count of 2, so it drops to 2 both in the manager and in the saved
    // entry.
    manager.SetSublevelsPerLevel(4, 2);  // lowers the current sublevel
    EXPECT_EQ(manager.GetSublevel(), 2u);
    EXPECT_EQ(Saved().activitySublevel[3], 2);

    manager.SetSublevel(3);
    // The max level pulls level 4 down to 2, and the stored sublevel 3 stays as it was.
    manager.SetMaxLevel(2);
    EXPECT_EQ(manager.GetLevel(), 2u);
    EXPECT_EQ(Saved().activityLevel[3], 2);
    EXPECT_EQ(Saved().activitySublevel[3], 3);

    // No other activity's entry changed.
    for (uint32_t i = 0; i < game::kActivityCount; ++i) {
        if (i != 3) {
            EXPECT_EQ(Saved().activityLevel[i], 1) << i;
        }
    }
}

TEST_F(GameQuestionManagerTest, AnIdWithoutASaveEntryWritesNothing)
{
    const auto before = Saved();
    // None of these ids maps to a save entry, yet the in-memory level is still capped: 7 becomes
    // 3.
    for (uint32_t id : {0u, 11u, 25u, 0xFFFFFFFFu}) {
        ActivityManager manager(id);
        manager.SetLevel(7);
        manager.SetMaxLevel(3);
        manager.SetSublevelsPerLevel(3, 1);
        EXPECT_EQ(manager.GetLevel(), 3u) << id;
    }
    // A byte-for-byte comparison of the whole record shows that none of the four managers wrote
    // anything.
    EXPECT_EQ(std::memcmp(&before, &Saved(), sizeof before), 0);
}

}  // namespace
