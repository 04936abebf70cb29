#pragma once

#include "src/common/GameQuestionManager.h"

#include <cstdint>

namespace game {

// The maze's question manager: one maze is one question. It logs the wrong attempts and the
// solution, keeps the perfect-maze count toward its achievement, and ends the scene once the maze
// is over, always as finished with a right answer.
class A1QuestionManager : public GameQuestionManager {
public:
    static constexpr uint32_t kLogId = 1;
    static constexpr uint8_t kPerfectMazeAchievement = 29;
    static constexpr uint32_t kPerfectMazesBeforeAchievement = 7;

    A1QuestionManager();

    // GameQuestionManager
    uint32_t GetActivityId() override;
    // The framework's answers, without the game's automation lines.
    void FeedbackCa() override;
    void FeedbackWa() override;
    // Then leaves.
    void RoundComplete() override;

    // Marks the maze right without a second log record, counts a maze without a wrong attempt
    // toward the achievement, and completes the round.
    void FinishedMaze();
};

}  // namespace game
