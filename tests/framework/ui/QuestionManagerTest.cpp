/*
 * Drives QuestionManager through SetState and the scripted SeqState queue, then checks its answer
 * counters, its runs, the records it logs, the exit reasons it reports, its level and sublevel
 * clamping, and its tutorial launch requests. The fixture creates the Logger and SoundManager
 * singletons and installs a ReasonRecorder as the scene manager, which collects each DoneScene
 * reason. TearDown removes all three in reverse order. The two subclasses override handlers to
 * record the state each one saw, or to fix and count the sublevel decisions.
 */
#include "framework/ui/QuestionManager.h"

#include "engine/sound/SoundManager.h"
#include "framework/scene/Logger.h"
#include "framework/scene/SceneManager.h"
#include "tablet/AppManager.h"
#include "tests/framework/ui/ReasonRecorder.h"
#include "tests/support/LogRecords.h"
#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using dvfw::QuestionManager;
using dvtest::TakeLogRecords;
using State = QuestionManager::eState;
using Texts = std::vector<std::string>;

// A manager with a log id of its own that records the states its handlers saw.
class ScriptedManager : public QuestionManager {
public:
    // Every log record this manager writes carries 42 as its first field, as the expected texts
    // below show.
    ScriptedManager() { m_logId = 42; }
    // Each handler records GetState() when it runs, so a test can tell which handlers a state
    // change reached and in which state. eSetupQuestion and the feedback states add nothing here.
    void Setup() override { seen.push_back(GetState()); }
    void AskQuestion() override { seen.push_back(GetState()); }
    std::vector<uint32_t> seen;
};

// A manager whose sublevel decisions are fixed by the test.
class DecidingManager : public QuestionManager {
public:
    // Each override counts how often it is asked and returns the value the test fixed. The
    // round-complete test checks both the counts and the resulting flags.
    bool SublevelUp() override { ++upAsked; return up; }
    bool SublevelDown() override { ++downAsked; return down; }
    bool up = false;
    bool down = false;
    int  upAsked = 0;
    int  downAsked = 0;
};

class QuestionManagerTest : public ::testing::Test {
protected:
    // The recorder is built last. Its constructor makes it the SceneManager instance, so every
    // exit reason goes into m_scenes->reasons.
    void SetUp() override
    {
        dvfw::Logger::Create();
        const uint32_t ids[] = {0};
        const uint32_t voices[] = {1};
        dv::SoundManager::Create(1, ids, voices);
        m_scenes = std::make_unique<dvtest::ReasonRecorder>();
    }

    // Teardown runs in the reverse order of SetUp, and the recorder goes first.
    void TearDown() override
    {
        m_scenes.reset();
        dv::SoundManager::Destroy();
        dvfw::Logger::Destroy();
    }

    // m_tablet lives for the whole of each test and is not touched by name in these tests.
    dvtest::TempTablet               m_tablet;
    std::unique_ptr<dvtest::ReasonRecorder> m_scenes;
};

// The manager starts with the default round size. The comments below take that as two questions.
TEST_F(QuestionManagerTest, AScriptedRoundCountsFirstTriesOnlyLogsEveryFeedbackAndLeavesWithReasonTwo)
{
    ScriptedManager m;
    m.SetState(QuestionManager::eSetup);

    // Question 1: wrong, then right.
    m.SetState(QuestionManager::eSetupQuestion);
    // The first eProcessAnswer and the wrong answer that follows make this question's first try.
    // Only first tries feed the Ca and Wa counts.
    m.SetState(QuestionManager::eProcessAnswer);
    m.SetState(QuestionManager::eFeedbackWa);
    m.SetState(QuestionManager::eProcessAnswer);
    m.SetState(QuestionManager::eFeedbackCa);
    m.SetState(QuestionManager::ePlayHint);
    // Trace: two eProcessAnswer calls give an answer count of 2. The wrong first try gives WaCount
    // 1 and WaRun 1. The later correct answer gives CaCount 0, because it was not a first try, but
    // WasCorrectAnswerGiven is true.
    EXPECT_EQ(m.GetAnswerCount(), 2u);
    EXPECT_EQ(m.GetCaCount(), 0u);
    EXPECT_EQ(m.GetWaCount(), 1u);
    EXPECT_EQ(m.GetWaRun(), 1u);
    EXPECT_TRUE(m.WasCorrectAnswerGiven());
    m.SetState(QuestionManager::eFeedbackComplete);  // 1 of 2 questions: the next one
    // eFeedbackComplete moves on to the next question by itself. It raises the question count to 2
    // and resets the answer count to 0.
    EXPECT_EQ(m.GetState(), QuestionManager::eSetupQuestion);
    EXPECT_EQ(m.GetQuestionCount(), 2u);
    EXPECT_EQ(m.GetAnswerCount(), 0u);

    // Question 2: right at once.
    m.SetState(QuestionManager::eProcessAnswer);
    m.SetState(QuestionManager::eFeedbackCa);
    m.SetState(QuestionManager::eFeedbackComplete);  // 2 of 2: the round ends
    // The last question's completion leads to eRoundComplete. The correct first try sets CaRun to
    // 1 and WaRun back to 0. The base SublevelUp and SublevelDown leave both flags false.
    EXPECT_EQ(m.GetState(), QuestionManager::eRoundComplete);
    EXPECT_EQ(m.GetCaCount(), 1u);
    EXPECT_EQ(m.GetCaRun(), 1u);
    EXPECT_EQ(m.GetWaRun(), 0u);
    EXPECT_EQ(m.GetRoundCount(), 1u);
    EXPECT_FALSE(m.GetSubleveledUp());
    EXPECT_FALSE(m.GetSubleveledDown());

    m.SetState(QuestionManager::eLeaving);
    // Leaving after a round that holds a correct answer ends the scene with reason 2. seen holds
    // only the entry from eSetup's Setup handler.
    EXPECT_EQ(m_scenes->reasons, (std::vector<uint32_t>{2}));
    EXPECT_EQ(m.seen, (std::vector<uint32_t>{0}));
    // Every feedback and the hint are logged in order, four records in all, even though only one
    // of the two correct answers was counted.
    EXPECT_EQ(TakeLogRecords(), (Texts{
                                    "CWrongAnswer(42, \"\", \"\")",
                                    "CCorrectAnswer(42, \"\", \"\")",
                                    "CHintRequest(42, \"\")",
                                    "CCorrectAnswer(42, \"\", \"\")",
                                }));
}

TEST_F(QuestionManagerTest, RunsResetEachOtherAndOnlyWrongAnswersLeaveWithReasonThree)
{
    QuestionManager m;
    m.SetQuestionsPerRound(5);
    // Two questions, each answered wrong twice. The second wrong answer is logged but not counted,
    // so each question adds 1 to WaCount and WaRun, and 2 to the log.
    for (int i = 0; i < 2; ++i) {
        m.SetState(QuestionManager::eSetupQuestion);
        m.SetState(QuestionManager::eFeedbackWa);
        m.SetState(QuestionManager::eFeedbackWa);  // not a first try: logged, not counted
    }
    EXPECT_EQ(m.GetWaCount(), 2u);
    EXPECT_EQ(m.GetWaRun(), 2u);
    EXPECT_EQ(TakeLogRecords().size(), 4u);

    // Only wrong answers so far, so this leave reports reason 3.
    m.SetState(QuestionManager::eLeaving);
    m.SetState(QuestionManager::eSetupQuestion);
    // Leaving does not reset the counts. The correct answer brings CaRun to 1 and WaRun to 0, and
    // WaCount stays at 2. The next leave then reports 2.
    m.SetState(QuestionManager::eFeedbackCa);
    EXPECT_EQ(m.GetCaCount(), 1u);
    EXPECT_EQ(m.GetCaRun(), 1u);
    EXPECT_EQ(m.GetWaRun(), 0u);
    EXPECT_EQ(m.GetWaCount(), 2u);
    m.SetState(QuestionManager::eLeaving);
    EXPECT_EQ(m_scenes->reasons, (std::vector<uint32_t>{3, 2}));
}

TEST_F(QuestionManagerTest, LoggingSwitchedOffCountsWithoutARecordAndStillDecidesTheExitReason)
{
    QuestionManager m;
    m.SetState(QuestionManager::eSetupQuestion);
    // Logging is switched off after the question starts. The correct answer is still counted. The
    // wrong answer that follows is neither counted nor logged, since it is not a first try.
    m.SetCaLoggingActive(false);
    m.SetWaLoggingActive(false);
    m.SetState(QuestionManager::eFeedbackCa);
    m.SetState(QuestionManager::eFeedbackWa);
    EXPECT_TRUE(TakeLogRecords().empty());
    EXPECT_EQ(m.GetCaCount(), 1u);
    EXPECT_EQ(m.GetWaCount(), 0u);
    m.SetState(QuestionManager::eLeaving);
    EXPECT_EQ(m_scenes->reasons, (std::vector<uint32_t>{2}));
}

TEST_F(QuestionManagerTest, ScriptedStateItemsRunOneAFrameThroughTheSequencer)
{
    ScriptedManager m;
    // Three queued items: a state, a 50 ms wait, and a state tagged with sequence id 7. HasSeqID
    // finds the tag while the item is still queued.
    m.SeqState(QuestionManager::eSetupQuestion);
    m.SeqWait(50);
    m.SeqState(QuestionManager::eAskQuestion, 7);
    EXPECT_EQ(m.GetSequencer().HasSeqID(7), 1u);
    // The first 33 ms frame applies only the first item, which counts question 1.
    m.Update(33);
    EXPECT_EQ(m.GetState(), QuestionManager::eSetupQuestion);
    EXPECT_EQ(m.GetQuestionCount(), 1u);
    // Four more 33 ms frames are enough for the 50 ms wait to pass and for eAskQuestion to be
    // applied. After that the queue is empty, and only AskQuestion has written to seen.
    for (int frame = 0; frame < 4; ++frame)
        m.Update(33);
    EXPECT_EQ(m.GetState(), QuestionManager::eAskQuestion);
    EXPECT_EQ(m.seen, (std::vector<uint32_t>{QuestionManager::eAskQuestion}));
    EXPECT_TRUE(m.GetSequencer().IsEmpty());
}

TEST_F(QuestionManagerTest, AStateAboveTwelveIsStoredAndCallsNothing)
{
    QuestionManager m;
    // State 13 is stored as given, but no counter moves and no exit reason is reported.
    m.SetState(static_cast<State>(13));
    EXPECT_EQ(m.GetState(), 13u);
    EXPECT_EQ(m.GetQuestionCount() + m.GetAnswerCount() + m.GetCaCount() + m.GetWaCount() + m.GetRoundCount(), 0u);
    EXPECT_TRUE(m_scenes->reasons.empty());
}

TEST_F(QuestionManagerTest, RoundCompleteAsksDownOnlyWhenNotUpAndResetsTheRoundCountOnAChange)
{
    // Each case gives the fixed decisions, the expected number of SublevelDown calls, the
    // resulting flags and the resulting round count.
    struct Case {
        bool up, down;
        int  downAsked;
        bool flagUp, flagDown;
        uint32_t roundCount;
    };
    const Case cases[] = {
        {false, false, 1, false, false, 3},
        {true, true, 0, true, false, 0},
        {false, true, 1, false, true, 0},
    };
    for (const Case& c : cases) {
        DecidingManager m;
        m.SetRoundCount(2);
        m.up = c.up;
        m.down = c.down;
        m.SetState(QuestionManager::eRoundComplete);
        EXPECT_EQ(m.upAsked, 1);
        EXPECT_EQ(m.downAsked, c.downAsked);
        EXPECT_EQ(m.GetSubleveledUp(), c.flagUp);
        EXPECT_EQ(m.GetSubleveledDown(), c.flagDown);
        EXPECT_EQ(m.GetRoundCount(), c.roundCount);
        // The decisions only set flags. The level and sublevel stay at their default of 1.
        EXPECT_EQ(m.GetLevel(), 1u);
        EXPECT_EQ(m.GetSublevel(), 1u);
    }
}

TEST_F(QuestionManagerTest, MaxLevelAndSublevelTableClampTheCurrentLevelAndSublevel)
{
    QuestionManager m;
    m.SetLevel(5);
    // Lowering the maximum clamps a current level of 5 to 3, but it does not raise a current level
    // of 2.
    m.SetMaxLevel(3);
    EXPECT_EQ(m.GetLevel(), 3u);
    m.SetLevel(2);
    m.SetMaxLevel(3);
    EXPECT_EQ(m.GetLevel(), 2u);

    m.SetSublevel(4);
    // The sublevel table is one-based by level. A limit set for a level other than the current one
    // leaves the current sublevel alone.
    m.SetSublevelsPerLevel(1, 2);  // not the current level: only the table changes
    EXPECT_EQ(m.GetSublevel(), 4u);
    EXPECT_EQ(m.GetSublevelsPerLevel(1), 2u);
    // A limit for the current level 2 clamps the current sublevel from 4 to 3. Level 40 is still a
    // valid table entry.
    m.SetSublevelsPerLevel(2, 3);
    EXPECT_EQ(m.GetSublevel(), 3u);
    EXPECT_EQ(m.GetSublevelsPerLevel(2), 3u);
    m.SetSublevelsPerLevel(40, 6);
    EXPECT_EQ(m.GetSublevelsPerLevel(40), 6u);
}

TEST_F(QuestionManagerTest, TheSublevelTableIgnoresLevelsOutsideOneToFortyAndAnswersOneForThem)
{
    QuestionManager m;
    m.SetLevel(0);
    m.SetSublevel(9);
    // For each out-of-range level, the set call is ignored, the lookup answers 1, and the current
    // sublevel of 9 stays as it was, even when that level is the current one.
    for (uint32_t level : {0u, 41u, 1000u, 0xFFFFFFFFu}) {
        m.SetLevel(level);
        m.SetSublevelsPerLevel(level, 7);
        EXPECT_EQ(m.GetSublevelsPerLevel(level), 1u) << level;
        EXPECT_EQ(m.GetSublevel(), 9u) << level;
    }
    // None of the sets above landed in range, so every entry from 1 to kMaxLevels still reads 1.
    for (uint32_t level = 1; level <= QuestionManager::kMaxLevels; ++level)
        EXPECT_EQ(m.GetSublevelsPerLevel(level), 1u) << level;
}

TEST_F(QuestionManagerTest, StartTutorialAsksTheTabletToStartTheAppWithTheIdAndVarsUnseparated)
{
    QuestionManager m;
    // The arguments become "tutorialId=" followed by the id and the vars as given. No separator is
    // added, so the caller writes the "&" itself.
    m.StartTutorial("/apps/tutorial", "7", "");
    m.StartTutorial("/apps/tutorial", "8", "&x=1");
    const std::vector<CAppManager::PushRequest> pushes = CAppManager::Instance()->GetPushRequests();
    ASSERT_EQ(pushes.size(), 2u);
    EXPECT_EQ(pushes[0].path, "/apps/tutorial");
    EXPECT_EQ(pushes[0].arguments, "tutorialId=7");
    EXPECT_EQ(pushes[1].arguments, "tutorialId=8&x=1");
}

}  // namespace
