#include "src/common/activity/a1/A1QuestionManager.h"

#include "src/common/GameSaveGame.h"
#include "src/common/GameScene.h"

namespace game {

namespace {

// The maze's entries in the save's achievement arrays.
constexpr uint32_t kMazeAchievement = 0;
constexpr uint32_t kMazeAchievementGiven = 2;

}  // namespace

A1QuestionManager::A1QuestionManager()
{
    SetCaCount(0);
    SetWaCount(0);
    m_logId = kLogId;
    SetLevel(1);
}

uint32_t A1QuestionManager::GetActivityId()
{
    return GameScene::A1;
}

void A1QuestionManager::FeedbackCa()
{
    dvfw::QuestionManager::FeedbackCa();
}

void A1QuestionManager::FeedbackWa()
{
    dvfw::QuestionManager::FeedbackWa();
}

void A1QuestionManager::RoundComplete()
{
    GameQuestionManager::RoundComplete();
    SeqState(eLeaving);
}

void A1QuestionManager::FinishedMaze()
{
    // Given up or not, the scene ends as finished; the solution was logged when it was found.
    SetCaLoggingActive(false);
    FeedbackCa();
    SetCaLoggingActive(true);

    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    if (GetWaCount() == 0 && save != nullptr) {
        GameSaveData& data = save->Data();
        uint32_t& perfect = data.achievementCount[kMazeAchievement];
        // The counter stops at 7; the perfect maze after that earns the achievement, once.
        if (perfect < kPerfectMazesBeforeAchievement) {
            ++perfect;
        } else if (data.achievementGiven[kMazeAchievementGiven] == 0) {
            AwardAchievement(kPerfectMazeAchievement);
            data.achievementGiven[kMazeAchievementGiven] = 1;
        }
    }
    SeqState(eRoundComplete);
}

}  // namespace game
