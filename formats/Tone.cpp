/*
 * Generates a sine tone as interleaved 16-bit frames, each frame's sample repeated once per
 * channel.
 */
#include "formats/Tone.h"

#include <cmath>

namespace dvfmt {

std::vector<int16_t> Tone(uint32_t hz, uint32_t msecs, uint32_t sampleRate, int16_t amplitude, uint32_t channels)
{
    // 64-bit so msecs * sampleRate cannot overflow; 250 ms at 8000 Hz gives 2000 frames.
    const uint64_t frames = static_cast<uint64_t>(msecs) * sampleRate / 1000;
    std::vector<int16_t> samples;
    samples.reserve(frames * channels);
    for (uint64_t i = 0; i < frames; ++i) {
        const double phase = 2.0 * M_PI * static_cast<double>(hz) * static_cast<double>(i) / sampleRate;
        const auto v = static_cast<int16_t>(std::lround(amplitude * std::sin(phase)));
        samples.insert(samples.end(), channels, v);
    }
    return samples;
}

}  // namespace dvfmt
