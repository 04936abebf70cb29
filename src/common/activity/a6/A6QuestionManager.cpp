/*
 * Sets up the rub-to-reveal question manager at level 1 with its log id, and turns a revealed
 * picture into one right answer.
 */
#include "src/common/activity/a6/A6QuestionManager.h"

#include "src/common/GameScene.h"

namespace game {

A6QuestionManager::A6QuestionManager()
{
    SetLevel(1);
    m_logId = kLogId;
}

uint32_t A6QuestionManager::GetActivityId()
{
    return GameScene::A6;
}

void A6QuestionManager::RoundComplete()
{
    GameQuestionManager::RoundComplete();
    SeqState(eLeaving);
}

void A6QuestionManager::GameFinished()
{
    // Logging is off only around FeedbackCa, so the right answer counts without a learning-log
    // record.
    SetCaLoggingActive(false);
    FeedbackCa();
    SetCaLoggingActive(true);
    SeqState(eRoundComplete);
}

}  // namespace game
