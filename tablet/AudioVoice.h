#pragma once

#include "tablet/AudioHox.h"
#include "tablet/AudioSource.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Tovarin {
namespace Kessa {

// What a start asks of its voice.
struct tAudioStart {
    uint8_t volume;
    uint8_t priority;
    int8_t pan;
    IEventListener* pListener;
    uint32_t payload;
    uint32_t optionsFlags;
};

// One playing audio: reads its source at the source's rate, resamples it to kAudioMixRate by
// linear interpolation on a 32.32 position, and adds it into the stereo mix at its gains.
class CAudioVoice {
public:
    CAudioVoice(std::unique_ptr<CAudioSource> source, std::string name, const tAudioStart& start);

    // Adds up to frames stereo frames into pMix; false once the audio has played to its end.
    bool Mix(int32_t* pMix, uint32_t frames, uint8_t masterVolume);

    // Settings
    void SetId(tAudioID id) { m_id = id; }
    void SetVolume(uint8_t volume) { m_volume = volume; }
    void SetPan(int8_t pan) { m_pan = pan; }
    void SetPriority(uint8_t priority) { m_priority = priority; }
    void SetPaused(bool paused) { m_paused = paused; }

    // Queries
    tAudioID Id() const { return m_id; }
    uint8_t Volume() const { return m_volume; }
    int8_t Pan() const { return m_pan; }
    uint8_t Priority() const { return m_priority; }
    bool IsPaused() const { return m_paused; }
    const std::string& Name() const { return m_name; }
    IEventListener* Listener() const { return m_pListener; }
    uint32_t Payload() const { return m_payload; }
    bool WantsReport() const { return (m_optionsFlags & kAudioOptionDoneMsg) != 0; }
    bool IsLooping() const { return (m_optionsFlags & kAudioOptionLooped) != 0; }
    uint32_t ElapsedMSecs() const;

private:
    bool Settle();
    bool Repeat();
    uint32_t MixSpan(int32_t* pMix, uint32_t frames, int32_t gainLeft, int32_t gainRight);
    uint32_t FramesBefore(uint64_t limit, uint32_t frames) const;

    std::unique_ptr<CAudioSource> m_source;
    std::string m_name;
    tAudioID m_id = 0;
    uint8_t m_volume;
    int8_t m_pan;
    uint8_t m_priority;
    bool m_paused = false;
    IEventListener* m_pListener;
    uint32_t m_payload;
    uint32_t m_optionsFlags;
    uint32_t m_playsLeft;       // including the current one; 0 plays forever
    tAudioWindow m_window;
    uint64_t m_position = 0;    // 32.32 frames into the window
    uint64_t m_step;            // 32.32 source frames per mixed frame
    uint64_t m_framesPlayed = 0;
};

}  // namespace Kessa
}  // namespace Tovarin
