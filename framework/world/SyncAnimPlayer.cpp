/*
 * Drives a tile animation through a list of sequence ids by elapsed time rather than the
 * animation's own clock. Play stores the list and rewinds. Each Update adds the elapsed ms and
 * steps past finished sequences, then works out the frame from the share of the sequence already
 * elapsed and forces the sprite onto it. A sequence's length is its frame count from the sprite's
 * data times a fixed frame duration.
 */
#include "framework/world/SyncAnimPlayer.h"

#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"

namespace dvfw {

// 1000 divided by the default rate gives ms per frame, fixed when the player is built.
SyncAnimPlayer::SyncAnimPlayer() : m_frameDuration(dv::Real(1000) / dv::TileAnimation::DefaultFPS)
{}

void SyncAnimPlayer::Play(dv::TileAnimation* animation, const std::vector<uint32_t>& sequences)
{
    m_sequences = sequences;
    m_elapsedMs = 0;
    m_index = 0;
    m_pAnimation = animation;
    m_playing = animation != nullptr;
}

void SyncAnimPlayer::Stop()
{
    m_playing = false;
    m_index = 0;
    m_elapsedMs = 0;
}

uint32_t SyncAnimPlayer::GetSequenceFrameCount() const
{
    if (m_index >= m_sequences.size() || m_pAnimation == nullptr ||
        m_pAnimation->GetTileAnimData() == nullptr)
        return 0;
    const dv::TileAnimData& data = *m_pAnimation->GetTileAnimData();
    return data.GetSequenceFrameCount(data.GetSequenceIndexByName(m_sequences[m_index]));
}

uint32_t SyncAnimPlayer::GetSequenceDuration() const
{
    // In 64 bits: a long sequence's duration leaves the 16.16 range.
    const int64_t duration = (int64_t(m_frameDuration.raw) * GetSequenceFrameCount()) >> 16;
    return duration > 0 ? static_cast<uint32_t>(duration) : 0;
}

void SyncAnimPlayer::Update(uint32_t ms)
{
    if (!m_playing || m_pAnimation == nullptr)
        return;
    m_elapsedMs += ms;
    uint32_t duration = GetSequenceDuration();
    // The advances are capped, so a huge step cannot loop without end; a zero-length sequence
    // always counts as done and is passed over.
    for (uint32_t i = 0; i < kMaxAdvances && m_elapsedMs >= duration; ++i) {
        if (++m_index >= m_sequences.size()) {
            m_playing = false;
            return;
        }
        m_elapsedMs -= duration;
        duration = GetSequenceDuration();
    }
    if (m_index >= m_sequences.size()) {
        m_playing = false;
        return;
    }
    // A sequence of no length is finished: the next update moves past it.
    if (duration == 0)
        return;
    const uint32_t sequence = m_sequences[m_index];
    const uint32_t count = GetSequenceFrameCount();
    // Past the last frame only when the five advances ran out: wrapped, as playing would.
    const uint64_t frame = uint64_t(count) * m_elapsedMs / duration % count;
    // Holds the sequence with the sprite's current flips, then plays from the computed frame.
    m_pAnimation->Hold(sequence, 0, m_pAnimation->GetHFlip(), m_pAnimation->GetVFlip());
    m_pAnimation->Play(sequence, static_cast<int32_t>(frame));
}

}  // namespace dvfw
