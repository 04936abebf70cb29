#include "src/common/activity/a4/A4QuestionManager.h"

#include "src/common/GameSaveGame.h"
#include "src/common/GameScene.h"
#include "src/common/activity/a4/A4Scene.h"

namespace game {

namespace {

constexpr uint8_t kAchievement = 30;
// The puzzle's entries in the save's achievement arrays.
constexpr int kAchievementGivenIndex = 3;
constexpr int kAchievementCountIndex = 3;
constexpr uint32_t kAchievementCountLimit = 4;
// A picture counts when more than this share of its drops, in per cent, were right.
constexpr uint32_t kAccuracyThreshold = 79;
constexpr int kHardestLevel = 2;
// The log ids of the levels run from here.
constexpr unsigned long kFirstLogId = 11;

}  // namespace

uint32_t A4QuestionManager::GetActivityId() { return GameScene::A4; }

void A4QuestionManager::SetupLogging(int level)
{
    SetLevel(static_cast<uint32_t>(level + 1));
    m_logId = kFirstLogId + static_cast<unsigned long>(level);
}

void A4QuestionManager::FinishedPuzzle() { SeqState(eRoundComplete); }

void A4QuestionManager::FeedbackWa()
{
    // The base counts only a question's first wrong answer; here every wrong drop counts.
    const bool firstTry = m_firstTry;
    GameQuestionManager::FeedbackWa();
    if (!firstTry)
        IncrementWaCount(1);
}

void A4QuestionManager::RoundComplete()
{
    GameQuestionManager::RoundComplete();

    // A right answer without a record, so that the scene ends with exit reason 2.
    SetCaLoggingActive(false);
    FeedbackCa();
    SetCaLoggingActive(true);

    const uint32_t placed = static_cast<uint32_t>(m_pScene->GetNumToPlace());
    const uint32_t drops = placed + GetWaCount();
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    if (save != nullptr && drops > 0 && placed * 100 / drops > kAccuracyThreshold &&
        m_pScene->GetDifficulty() == kHardestLevel) {
        GameSaveData& data = save->Data();
        const uint32_t count = data.achievementCount[kAchievementCountIndex] + 1;
        if (count <= kAchievementCountLimit) {
            data.achievementCount[kAchievementCountIndex] = count;
        } else if (data.achievementGiven[kAchievementGivenIndex] == 0) {
            AwardAchievement(kAchievement);
            data.achievementGiven[kAchievementGivenIndex] = 1;
        }
    }
    SeqState(eLeaving);
}

}  // namespace game
