#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dvtest {

// Encodes interleaved 16-bit samples as an Ogg Vorbis file that decodes to exactly as many frames.
// False when the encoder refuses the layout or the file cannot be written.
bool WriteOgg(const std::string& path, const std::vector<int16_t>& samples, uint32_t channels,
              uint32_t sampleRate, float quality = 0.6f);

}  // namespace dvtest
