#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/NoCopy.h"

#include <cstdint>
#include <vector>

namespace dv {
class TileAnimation;
}

namespace dvfw {

// Plays a list of sequences back to back on a sprite by the clock: each update places the sprite
// on the sequence and frame that the elapsed time falls on, at the frame rate sprites had when
// the player was made, whatever the sprite's own timing. One update moves on at most five
// sequences; a sequence without frames is passed over. The sprite is not owned.
class SyncAnimPlayer : public dv::NoCopy {
public:
    SyncAnimPlayer();
    ~SyncAnimPlayer() override = default;

    // Playback: from the first sequence; playing only with a sprite.
    void Play(dv::TileAnimation* animation, const std::vector<uint32_t>& sequences);
    void Stop();
    void Update(uint32_t ms);
    bool IsPlaying() const { return m_playing; }

    // Queries on the current sequence: 0 past the list.
    uint32_t GetSequenceFrameCount() const;
    // Whole ms.
    uint32_t GetSequenceDuration() const;

private:
    static constexpr uint32_t kMaxAdvances = 5;

    uint32_t              m_elapsedMs = 0;  // into the current sequence
    uint32_t              m_index = 0;
    std::vector<uint32_t> m_sequences;
    dv::TileAnimation*    m_pAnimation = nullptr;
    dv::Real              m_frameDuration;  // ms
    bool                  m_playing = false;
};

}  // namespace dvfw
