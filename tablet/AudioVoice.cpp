#include "tablet/AudioVoice.h"

#include <algorithm>

namespace Tovarin {
namespace Kessa {

namespace {

constexpr int32_t kUnityGain = 1 << 16;

int32_t Percent(uint8_t level) { return std::min<int32_t>(level, kAudioVolumeFull); }

}  // namespace

CAudioVoice::CAudioVoice(std::unique_ptr<CAudioSource> source, std::string name, const tAudioStart& start)
    : m_source(std::move(source)),
      m_name(std::move(name)),
      m_volume(start.volume),
      m_pan(start.pan),
      m_priority(start.priority),
      m_pListener(start.pListener),
      m_payload(start.payload),
      m_optionsFlags(start.optionsFlags),
      m_window(m_source->Next()),
      // Rounded up, so an audio ends on the mixed frame its length falls in, never one later.
      m_step(((static_cast<uint64_t>(m_source->SampleRate()) << 32) + kAudioMixRate - 1) / kAudioMixRate)
{
    if (!IsLooping())
        m_playsLeft = 1;
    else
        m_playsLeft = start.payload >= kAudioLoopForever ? 0 : std::max<uint32_t>(start.payload, 1);
}

uint32_t CAudioVoice::ElapsedMSecs() const
{
    const uint64_t msecs = m_framesPlayed * 1000 / kAudioMixRate;
    return static_cast<uint32_t>(std::min<uint64_t>(msecs, UINT32_MAX));
}

bool CAudioVoice::Mix(int32_t* pMix, uint32_t frames, uint8_t masterVolume)
{
    // Balance panning: the centre plays both sides at full level, a side pan fades the other.
    const int32_t gain = Percent(m_volume) * Percent(masterVolume) * kUnityGain / (kAudioVolumeFull * kAudioVolumeFull);
    const int32_t gainLeft = m_pan > 0 ? gain * (127 - m_pan) / 127 : gain;
    const int32_t gainRight = m_pan < 0 ? gain * (128 + m_pan) / 128 : gain;

    uint32_t mixed = 0;
    for (;;) {
        if (!Settle())
            return false;
        if (mixed == frames)
            return true;
        mixed += MixSpan(pMix + 2 * mixed, frames - mixed, gainLeft, gainRight);
    }
}

// Brings the position onto a frame that can be mixed: into the next span, into the next play of
// a loop, or false when the audio has played to its end.
bool CAudioVoice::Settle()
{
    for (;;) {
        const uint64_t index = m_position >> 32;
        if (index + 1 < m_window.count)
            return true;
        if (!m_window.final) {
            m_position -= static_cast<uint64_t>(m_window.count - 1) << 32;
            m_window = m_source->Next();
            continue;
        }
        if (index < m_window.count)
            return true;  // the very last frame, held rather than faded to silence
        if (!Repeat())
            return false;
    }
}

bool CAudioVoice::Repeat()
{
    if (m_playsLeft == 1 || !m_source->Rewind())
        return false;
    if (m_playsLeft > 1)
        --m_playsLeft;
    m_position -= static_cast<uint64_t>(m_window.count) << 32;
    m_window = m_source->Next();
    return m_window.count > 0;
}

uint32_t CAudioVoice::FramesBefore(uint64_t limit, uint32_t frames) const
{
    const uint64_t reach = (limit - m_position + m_step - 1) / m_step;
    return static_cast<uint32_t>(std::min<uint64_t>(reach, frames));
}

// Mixes frames while the position stays inside the window: between two frames, or on the held
// last frame of the audio.
uint32_t CAudioVoice::MixSpan(int32_t* pMix, uint32_t frames, int32_t gainLeft, int32_t gainRight)
{
    const int16_t* s = m_window.pFrames;
    const bool between = (m_position >> 32) + 1 < m_window.count;
    const uint32_t last = between ? m_window.count - 1 : m_window.count;
    const uint32_t n = FramesBefore(static_cast<uint64_t>(last) << 32, frames);
    const uint32_t hold = between ? 1 : 0;  // the offset of the frame interpolated towards
    uint64_t position = m_position;

    if (m_source->Channels() == 1) {
        for (uint32_t k = 0; k < n; ++k, position += m_step) {
            const uint32_t i = static_cast<uint32_t>(position >> 32);
            const int32_t fraction = static_cast<int32_t>((position >> 17) & 0x7FFF);
            const int32_t a = s[i];
            const int32_t v = a + (((s[i + hold] - a) * fraction) >> 15);
            pMix[2 * k] += (v * gainLeft) >> 16;
            pMix[2 * k + 1] += (v * gainRight) >> 16;
        }
    } else {
        const uint32_t next = 2 * hold;
        for (uint32_t k = 0; k < n; ++k, position += m_step) {
            const uint32_t i = 2 * static_cast<uint32_t>(position >> 32);
            const int32_t fraction = static_cast<int32_t>((position >> 17) & 0x7FFF);
            const int32_t l = s[i];
            const int32_t r = s[i + 1];
            pMix[2 * k] += ((l + (((s[i + next] - l) * fraction) >> 15)) * gainLeft) >> 16;
            pMix[2 * k + 1] += ((r + (((s[i + next + 1] - r) * fraction) >> 15)) * gainRight) >> 16;
        }
    }
    m_position = position;
    m_framesPlayed += n;
    return n;
}

}  // namespace Kessa
}  // namespace Tovarin
