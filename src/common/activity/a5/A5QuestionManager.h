#pragma once

#include "src/common/GameQuestionManager.h"

#include <cstdint>

namespace game {

// The drawing lessons' records and end: a lesson's start is logged with its picture's log id, and
// a finished picture counts as a right answer without a record, which ends the scene with exit
// reason 2.
class A5QuestionManager : public GameQuestionManager {
public:
    // GameQuestionManager
    uint32_t GetActivityId() override;
    // The round's end, then leaving.
    void RoundComplete() override;

    // Level 1, and the picture's log id for a picture 0 to 18 (any other keeps the id); then the
    // activity's start record.
    void SetupLogging(int imageIndex);
    // The right answer, then the round's end in the manager's own script.
    void FinishedPicture();
};

}  // namespace game
