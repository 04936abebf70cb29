#pragma once

#include "src/common/GameQuestionManager.h"
#include "src/common/GameScene.h"

#include <cstdint>

namespace game {

// The gallery room's question manager: it only names the activity.
class A8QuestionManager : public GameQuestionManager {
public:
    uint32_t GetActivityId() override { return GameScene::A8; }
};

}  // namespace game
