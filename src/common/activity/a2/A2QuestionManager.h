#pragma once

#include "src/common/GameQuestionManager.h"

#include <cstdint>

namespace game {

class A2Scene;

// The tune game's question manager: the logged level, and the end of a game through its round
// completion (the tally in activity mode, the achievement counter, then leaving).
class A2QuestionManager : public GameQuestionManager {
public:
    explicit A2QuestionManager(A2Scene* scene) : m_pScene(scene) {}
    ~A2QuestionManager() override = default;

    // game::GameQuestionManager
    void FeedbackCa() override;
    // The wrong answer, then the end of the game.
    void FeedbackWa() override;
    void RoundComplete() override;
    uint32_t GetActivityId() override;

    // The log id (difficulty + 2 in story mode, + 43 in activity mode) and the level, once the
    // difficulty is chosen.
    void SetupLogging(int difficulty, bool storyMode);
    int GetPoints() const;
    // Ends the game: the round completes when the manager's script reaches it.
    void WrongSequence();

    uint32_t GetLogId() const { return static_cast<uint32_t>(m_logId); }

private:
    A2Scene* m_pScene;  // the owner
};

}  // namespace game
