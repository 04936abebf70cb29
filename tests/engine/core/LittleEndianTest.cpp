/*
 * Checks the little-endian readers on six four-byte patterns: each must take the low byte first,
 * the 16-bit readers use only the first two bytes, and the signed and Real readers keep the top
 * bit as a sign. The bytes sit one past the start of an array so the reads are unaligned, and a
 * failure prints the case's expected 32-bit word.
 */
#include "engine/core/LittleEndian.h"

#include <gtest/gtest.h>

namespace {

TEST(LittleEndian, WordsReadLowByteFirstAndSignedOnesKeepTheirSign)
{
    struct Case {
        uint8_t bytes[4];
        uint16_t u16;
        int16_t s16;
        uint32_t u32;
        int32_t real;
    };
    const Case kCases[] = {
        {{0x00, 0x00, 0x00, 0x00}, 0, 0, 0, 0},
        {{0x34, 0x12, 0x78, 0x56}, 0x1234, 0x1234, 0x56781234u, 0x56781234},
        {{0xFF, 0x7F, 0xFF, 0x7F}, 0x7FFF, 32767, 0x7FFF7FFFu, 0x7FFF7FFF},
        {{0x00, 0x80, 0x00, 0x80}, 0x8000, -32768, 0x80008000u, INT32_MIN + 0x8000},
        {{0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFF, -1, 0xFFFFFFFFu, -1},
        {{0x00, 0x00, 0xFF, 0xFF}, 0, 0, 0xFFFF0000u, -0x10000},  // -1.0
    };
    for (const Case& c : kCases) {
        // One byte in, so that no read relies on alignment.
        const uint8_t shifted[5] = {0xAA, c.bytes[0], c.bytes[1], c.bytes[2], c.bytes[3]};
        const uint8_t* p = shifted + 1;
        EXPECT_EQ(dv::ReadLE16(p), c.u16) << c.u32;
        // 0x8000 in the low two bytes reads as -32768 here but as 0x8000 through ReadLE16.
        EXPECT_EQ(dv::ReadLES16(p), c.s16) << c.u32;
        EXPECT_EQ(dv::ReadLE32(p), c.u32) << c.u32;
        EXPECT_EQ(dv::ReadLEReal(p).raw, c.real) << c.u32;
    }
}

}  // namespace
