#pragma once

#include "src/common/GameQuestionManager.h"

#include <cstdint>

namespace game {

class A3Scene;

// The colour catcher's question manager: the logged level, every wrong catch counted, and the
// end of a game (the tally and high score in activity mode, the achievement in story mode, then
// leaving with exit reason 2).
class A3QuestionManager : public GameQuestionManager {
public:
    explicit A3QuestionManager(A3Scene* scene) : m_pScene(scene) {}
    ~A3QuestionManager() override = default;

    // game::GameQuestionManager
    // Counts every wrong catch of a game, not only the first.
    void FeedbackWa() override;
    void RoundComplete() override;
    uint32_t GetActivityId() override;

    // The level (difficulty + 1) and the log id of the difficulty in the mode.
    void SetupLogging(int difficulty, bool storyMode);
    int GetPoints() const;
    // Queues the wrong-answer state; the catcher does not use it.
    void Collision();

    // The story target was reached, or sixty blobs caught.
    void SetWon() { m_won = true; }
    bool HasWon() const { return m_won; }
    uint32_t GetLogId() const { return static_cast<uint32_t>(m_logId); }

private:
    A3Scene* m_pScene;  // the owner
    bool     m_won = false;
    int      m_difficulty = 0;
};

}  // namespace game
