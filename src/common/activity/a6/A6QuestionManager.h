#pragma once

#include "src/common/GameQuestionManager.h"

#include <cstdint>

namespace game {

// The rub-to-reveal question manager: one picture is one answer, always right, and the scene
// ends once it is revealed.
class A6QuestionManager : public GameQuestionManager {
public:
    static constexpr uint32_t kLogId = 17;

    A6QuestionManager();

    // GameQuestionManager
    uint32_t GetActivityId() override;
    // Then leaves, as finished with a right answer.
    void RoundComplete() override;

    // Marks the picture right without a learning-log record and completes the round.
    void GameFinished();
};

}  // namespace game
