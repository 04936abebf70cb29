#pragma once

#include "tests/support/SceneStage.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace dv {
class AnimationEngine;
}

namespace dvtest {

// A scene stage with the game's own surroundings: the game's sound manager (its thirteen
// categories) in place of the stage's, the game's save record and the learning logger. It also
// notes every clip the audio service starts, by name, in the order they started.
class ActivityStage : public SceneStage {
protected:
    void SetUp() override;
    void TearDown() override;

    // Frames of the stage, each followed by the engine's update (when set), the sound manager's
    // and a look at the audio service's voices.
    void Step(int frames = 1);
    // Steps until the test holds or the frames run out; true when it held.
    template <typename Test>
    bool StepUntil(Test test, int frames = 200)
    {
        for (int i = 0; i < frames; ++i) {
            if (test())
                return true;
            Step();
        }
        return test();
    }

    // A narration-like tone of ms in the title's Audio folder, streamed by name.
    void AddClip(const std::string& name, uint32_t ms = 300) const;
    // Clips started since the test began (or since the last Forget), in order.
    const std::vector<std::string>& Heard() const { return m_heard; }
    void ForgetHeard() { m_heard.clear(); }
    // Clips playing now, paused or not.
    static std::vector<std::string> Playing();
    // The log's records as text; Take empties the log.
    static std::vector<std::string> TakeRecords();

    dv::AnimationEngine* m_pEngine = nullptr;  // updated after each frame when set

private:
    void NoteVoices();

    std::vector<std::string> m_heard;
    std::set<uint32_t>       m_seenIds;
};

}  // namespace dvtest
