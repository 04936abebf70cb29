#include "src/common/activity/a2/A2QuestionManager.h"

#include "src/common/GameSaveGame.h"
#include "src/common/GameScene.h"
#include "src/common/activity/a2/A2Scene.h"

namespace game {

namespace {

constexpr uint32_t kStoryLogBase = 2;
constexpr uint32_t kActivityLogBase = 43;
// A game of more than this many points counts toward the achievement.
constexpr int kAchievementPoints = 7;
constexpr uint32_t kAchievementGames = 4;  // counted; the next one earns it
constexpr uint8_t kAchievement = 28;
// The tune game's entries of the save's achievement flags (1809) and counters (1816).
constexpr int kTuneGiven = 1;
constexpr int kTuneCounter = 1;

}  // namespace

void A2QuestionManager::FeedbackCa() { GameQuestionManager::FeedbackCa(); }

void A2QuestionManager::FeedbackWa()
{
    GameQuestionManager::FeedbackWa();
    SeqState(eRoundComplete);
}

uint32_t A2QuestionManager::GetActivityId() { return GameScene::A2; }

void A2QuestionManager::SetupLogging(int difficulty, bool storyMode)
{
    m_logId = static_cast<uint32_t>(difficulty) + (storyMode ? kStoryLogBase : kActivityLogBase);
    SetLevel(static_cast<uint32_t>(difficulty + 1));
}

int A2QuestionManager::GetPoints() const { return m_pScene->LongestSequence(); }

void A2QuestionManager::WrongSequence() { SeqState(eRoundComplete); }

void A2QuestionManager::RoundComplete()
{
    GameQuestionManager::RoundComplete();
    // The game counts as answered, without a record of it: leaving reports exit reason 2.
    SetCaLoggingActive(false);
    FeedbackCa();
    SetCaLoggingActive(true);

    const int points = GetPoints();
    if (!m_pScene->IsStoryMode())
        SeqTally(m_pScene, points);
    if (points > kAchievementPoints && GameSaveGame::s_pSaveGame != nullptr) {
        GameSaveData& save = GameSaveGame::s_pSaveGame->Data();
        CountAchievementGame(save.achievementCount[kTuneCounter], kAchievementGames,
                             save.achievementGiven[kTuneGiven], kAchievement);
    }
    SeqState(eLeaving);
}

}  // namespace game
