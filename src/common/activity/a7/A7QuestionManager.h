#pragma once

#include "src/common/GameQuestionManager.h"
#include "src/common/GameScene.h"

#include <cstdint>

namespace game {

// The question manager every art-studio scene (18 to 23) owns: it names the activity to the
// shell and files the scene's hint records under its log id. Building one sets the activity's
// level to 1, in the save data too.
class A7QuestionManager : public GameQuestionManager {
public:
    explicit A7QuestionManager(GameScene::eGameScene id);
    ~A7QuestionManager() override = default;

    uint32_t GetActivityId() override { return m_activityId; }

private:
    GameScene::eGameScene m_activityId;
};

}  // namespace game
