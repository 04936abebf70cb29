#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// A screen frame as PNG: 8-bit RGB, top row first. The alpha of the read-back is left out: the
// screen shows none.
// Writes rgba (width * height * 4 bytes, top row first) through a temporary file, so a failed
// write leaves no partial picture; false when it cannot be written.
bool WriteFramePng(const std::string& path, const uint8_t* rgba, uint32_t width, uint32_t height);
// Reads any PNG as 8-bit RGB; false (and rgb empty) when it cannot be read.
bool ReadPngRgb(const std::string& path, std::vector<uint8_t>& rgb, uint32_t& width, uint32_t& height);

}  // namespace host
