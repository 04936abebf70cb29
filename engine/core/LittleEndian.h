#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>

namespace dv {

// A 16-bit word of a file format, little-endian like every word the engine reads.
constexpr uint16_t ReadLE16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// A 32-bit word of a file format: every format the engine reads stores its words little-endian,
// whatever the byte order of the machine reading it.
constexpr uint32_t ReadLE32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Signed words are the same bytes in two's complement.
constexpr int16_t ReadLES16(const uint8_t* p) { return static_cast<int16_t>(ReadLE16(p)); }

// A 16.16 number: its raw 32-bit word.
constexpr Real ReadLEReal(const uint8_t* p) { return Real::FromRaw(static_cast<int32_t>(ReadLE32(p))); }

}  // namespace dv
