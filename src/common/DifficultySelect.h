#pragma once

#include "engine/core/Vector2.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/scene/Sequencer.h"
#include "src/common/CommonSfx.h"
#include "src/common/MenuButton.h"

#include <cstdint>

namespace dv {
class AnimDataMap;
class AnimationEngine;
}  // namespace dv

namespace dvfw {
class Button;
}

namespace game {

// The three-level choice panel shown before an activity with levels starts: the panel itself is
// a sprite in the activity's engine, with three buttons, the narrator's question, and on a touch
// the click and the narrator's confirmation, after which the voice-over flag is set for the
// activity to poll.
class DifficultySelect : public dv::TileAnimation {
public:
    static constexpr int kLevelCount = 3;

    // The engine holds the panel and its buttons and must outlive it.
    DifficultySelect(dv::AnimDataMap& animData, dv::AnimationEngine& engine);
    ~DifficultySelect() override;

    // Frame: the sprite, then the narration script.
    void Update(uint32_t ms) override;

    // Input: the level touched (0, 1 or 2), or -1 when no button was hit.
    int StylusDown(dv::Vector2 point);
    virtual void StylusUp(dv::Vector2 /*point*/) {}
    // Asks the question again; a confirmation still queued is dropped with its voice-over flag.
    void PlayHint();

    // Voice-over: set once the confirmation of a chosen level has been played.
    bool CheckVODone() const { return m_voDone; }
    void SetVoDone() { m_voDone = true; }

    // The button of a level 0 to 2, or null.
    dvfw::Button* GetButton(int level) const
    {
        return level >= 0 && level < kLevelCount ? m_levels[level].button : nullptr;
    }

private:
    CommonSfx            m_sfx;
    MenuButton m_levels[kLevelCount];  // by level
    dv::AnimationEngine* m_pEngine;  // not owned
    dvfw::Sequencer      m_sequencer;
    bool                 m_voDone = false;
};

}  // namespace game
