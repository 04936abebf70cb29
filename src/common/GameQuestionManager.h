#pragma once

#include "framework/ui/QuestionManager.h"

#include <cstdint>
#include <string>

namespace game {

class GameActivityScene;

// The base of every activity's question manager in this game: the activity's identity, its level
// and sublevel written through to the save data whenever they change, a hint sound after every
// hint, achievement records for the learning log and a few automation lines.
class GameQuestionManager : public dvfw::QuestionManager {
public:
    GameQuestionManager() = default;
    ~GameQuestionManager() override = default;

    // States
    void Setup() override;
    void AskQuestion() override;
    void FeedbackCa() override;
    void FeedbackWa() override;
    // The hint record, then the hint sound, which the script waits for.
    void PlayHint() override;

    // Levels: each change is written to this activity's entries of the save data, which reach
    // the file with the next scene change.
    void SetLevel(uint32_t level) override;
    void SetSublevelsPerLevel(uint32_t level, uint32_t count) override;
    void SetMaxLevel(uint32_t max) override;

    // Identity: the activity's scene id, 12 to 24; the base is the maze's.
    virtual uint32_t GetActivityId() { return 12; }
    // Appends an achievement record; it keeps no once-only state, which the activities keep.
    virtual void AwardAchievement(uint8_t id);
    virtual std::string GetMilestoneName() { return std::string(); }
    virtual uint32_t GetMilestoneId() { return 0; }

protected:
    // Queues the scene's tally screen with the points, then holds the script until it is closed.
    void SeqTally(GameActivityScene* scene, int points);
    // One more qualifying game on the save's counter, which stops at limit: the game after that
    // awards the achievement, once, by the given flag.
    void CountAchievementGame(uint32_t& counter, uint32_t limit, uint8_t& given, uint8_t id);

private:
    // This activity's index into the save's per-activity arrays, or -1 when there is no save
    // or the id names no activity.
    int SaveIndex();
};

}  // namespace game
