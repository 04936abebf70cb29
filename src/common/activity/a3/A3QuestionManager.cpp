#include "src/common/activity/a3/A3QuestionManager.h"

#include "src/common/GameSaveGame.h"
#include "src/common/GameScene.h"
#include "src/common/activity/a3/A3LevelDataTable.h"
#include "src/common/activity/a3/A3Scene.h"

namespace game {

namespace {

// The learning log's ids of the three difficulties.
constexpr uint32_t kActivityLogIds[A3_NUM_SPEEDS] = {5, 9, 10};
constexpr uint32_t kStoryLogIds[A3_NUM_SPEEDS] = {38, 41, 42};

// A won story game above this share of right catches, in percent, counts toward the achievement.
constexpr int kAchievementPercent = 79;
constexpr uint32_t kAchievementGames = 4;  // counted; the next one earns it
constexpr uint8_t kAchievement = 27;
// The catcher's entries of the save's achievement flags (1808) and counters (1820).
constexpr int kCatcherGiven = 0;
constexpr int kCatcherCounter = 2;

}  // namespace

void A3QuestionManager::FeedbackWa()
{
    const bool firstTry = m_firstTry;
    GameQuestionManager::FeedbackWa();
    if (!firstTry)
        IncrementWaCount(1);
}

uint32_t A3QuestionManager::GetActivityId() { return GameScene::A3; }

void A3QuestionManager::SetupLogging(int difficulty, bool storyMode)
{
    SetLevel(static_cast<uint32_t>(difficulty + 1));
    m_difficulty = difficulty;
    if (difficulty >= 0 && difficulty < A3_NUM_SPEEDS)
        m_logId = storyMode ? kStoryLogIds[difficulty] : kActivityLogIds[difficulty];
}

int A3QuestionManager::GetPoints() const { return m_pScene->NumCollected(); }

void A3QuestionManager::Collision() { SeqState(eFeedbackWa); }

void A3QuestionManager::RoundComplete()
{
    GameQuestionManager::RoundComplete();
    // The game counts as answered, without a record of it: leaving reports exit reason 2.
    SetCaLoggingActive(false);
    FeedbackCa();
    SetCaLoggingActive(true);

    if (!m_pScene->IsStoryMode()) {
        SeqTally(m_pScene, GetPoints());
    } else if (m_won && m_difficulty > 0 && GameSaveGame::s_pSaveGame != nullptr) {
        const int64_t points = GetPoints();
        const int64_t answers = points + GetWaCount();
        if (answers > 0 && points * 100 / answers > kAchievementPercent) {
            GameSaveData& save = GameSaveGame::s_pSaveGame->Data();
            CountAchievementGame(save.achievementCount[kCatcherCounter], kAchievementGames,
                                 save.achievementGiven[kCatcherGiven], kAchievement);
        }
    }
    SeqState(eLeaving);
}

}  // namespace game
