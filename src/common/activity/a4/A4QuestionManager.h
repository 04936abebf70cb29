#pragma once

#include "src/common/GameQuestionManager.h"

#include <cstdint>

namespace game {

class A4Scene;

// The shape puzzle's answers, records and end: every wrong drop counts, and a finished picture
// always ends the scene with a right answer, counting toward the achievement when it was done
// at level 3 with more than 79 per cent of the drops right.
class A4QuestionManager : public GameQuestionManager {
public:
    explicit A4QuestionManager(A4Scene* scene) : m_pScene(scene) {}
    ~A4QuestionManager() override = default;

    // GameQuestionManager
    void FeedbackWa() override;
    void RoundComplete() override;
    uint32_t GetActivityId() override;

    // The chosen level 0 to 2: saved as level 1 to 3, and its records' log id 11 to 13.
    void SetupLogging(int level);
    // Closes the round when the question manager's script reaches it; the scene then ends.
    void FinishedPuzzle();

private:
    A4Scene* m_pScene;  // the owner
};

}  // namespace game
