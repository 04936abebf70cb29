#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dvtest {

// A 16-bit PCM ".wav" file read whole, for checking what the audio service recorded.
struct WavData {
    bool ok = false;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    std::vector<int16_t> samples;  // interleaved

    uint32_t Frames() const { return channels == 0 ? 0 : static_cast<uint32_t>(samples.size() / channels); }
    // Measures of one channel over frames [first, first + count), clipped to the recording.
    double Rms(uint32_t channel, uint32_t first, uint32_t count) const;
    int32_t Peak(uint32_t channel, uint32_t first, uint32_t count) const;
    double Frequency(uint32_t channel, uint32_t first, uint32_t count) const;  // from upward zero crossings
};

// Not ok unless the file is RIFF/WAVE with a PCM 16-bit "fmt " and a whole "data" chunk; odd
// chunks are taken as padded to an even size, as RIFF lays them out.
WavData ReadWav(const std::string& path);

}  // namespace dvtest
