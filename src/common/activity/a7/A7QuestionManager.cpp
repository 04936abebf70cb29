#include "src/common/activity/a7/A7QuestionManager.h"

#include <cassert>

namespace game {

namespace {

// The learning log's question ids: the colouring book, the melody maker, the free-draw tools.
constexpr unsigned long kColoringBookLogId = 19;
constexpr unsigned long kMelodyMakerLogId = 20;
constexpr unsigned long kFreeDrawLogId = 18;

}  // namespace

A7QuestionManager::A7QuestionManager(GameScene::eGameScene id) : m_activityId(id)
{
    assert((id > GameScene::A6) && (id < GameScene::A8));
    SetLevel(1);
    m_logId = id == GameScene::A7_CB ? kColoringBookLogId
              : id == GameScene::A7_MM ? kMelodyMakerLogId
                                       : kFreeDrawLogId;
}

}  // namespace game
