#pragma once

#include <cstdint>
#include <vector>

namespace dvfmt {

// A sine tone, amplitude * sin(2 pi hz t), on every channel of interleaved 16-bit frames.
std::vector<int16_t> Tone(uint32_t hz, uint32_t msecs, uint32_t sampleRate, int16_t amplitude,
                          uint32_t channels = 1);

}  // namespace dvfmt
