#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tovarin {
namespace Kessa {

// A span of interleaved 16-bit frames handed out by a source.
struct tAudioWindow {
    const int16_t* pFrames = nullptr;
    uint32_t count = 0;
    bool final = true;  // no frame follows this span
};

// Where a voice's samples come from: one buffer in memory, or an ".ogg" file decoded a chunk at
// a time. Each span after the first starts with the last frame of the span before it, so a
// voice can interpolate across the seam; a span that is not final holds at least two frames.
class CAudioSource {
public:
    virtual ~CAudioSource() = default;

    uint32_t Channels() const { return m_channels; }
    uint32_t SampleRate() const { return m_sampleRate; }

    virtual tAudioWindow Next() = 0;
    // Back to the first frame: the next span starts afresh, with no frame carried over.
    virtual bool Rewind() = 0;

protected:
    CAudioSource(uint32_t channels, uint32_t sampleRate) : m_channels(channels), m_sampleRate(sampleRate) {}

private:
    uint32_t m_channels;
    uint32_t m_sampleRate;
};

// Sources hold no more than 2 channels; a rate the mixer cannot step through is refused.
constexpr uint32_t kAudioMaxSourceRate = 192000;

// The samples are the source's own copy. Null when there is no whole frame or the rate is 0.
std::unique_ptr<CAudioSource> MakeMemoryAudioSource(std::vector<int16_t> samples, uint32_t channels,
                                                    uint32_t sampleRate);
// Null when the file is missing, not Ogg Vorbis, empty, or not mono or stereo.
std::unique_ptr<CAudioSource> OpenOggAudioSource(const std::string& path);

}  // namespace Kessa
}  // namespace Tovarin
