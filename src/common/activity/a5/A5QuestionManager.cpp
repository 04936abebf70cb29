/*
 * Connects the drawing lessons to the shared question manager. SetupLogging writes the lesson's
 * start record with the picture's log id, and FinishedPicture scores a finished picture with
 * logging paused, then ends the round.
 */
#include "src/common/activity/a5/A5QuestionManager.h"

#include "src/common/GameScene.h"
#include "src/common/GameSceneManager.h"
#include "src/common/activity/a5/A5LevelDataTable.h"

namespace game {

uint32_t A5QuestionManager::GetActivityId() { return GameScene::A5; }

void A5QuestionManager::RoundComplete()
{
    GameQuestionManager::RoundComplete();
    SeqState(eLeaving);
}

void A5QuestionManager::SetupLogging(int imageIndex)
{
    SetLevel(1);
    // An index out of range leaves m_logId unchanged, instead of letting GetImageData bring it to
    // the nearest row.
    if (imageIndex >= 0 && imageIndex < kA5ImageCount)
        m_logId = A5LevelDataTable::GetImageData(imageIndex)->logId;
    if (GameSceneManager* manager = GameSceneManager::Instance())
        manager->LogEnter();
}

void A5QuestionManager::FinishedPicture()
{
    SetCaLoggingActive(false);
    FeedbackCa();
    SetCaLoggingActive(true);
    SeqState(eRoundComplete);
}

}  // namespace game
