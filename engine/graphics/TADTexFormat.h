#pragma once

#include "engine/graphics/PixelFormat.h"

#include <cstdint>

namespace dv {

// The pixel format byte of a tile animation, and what its texels are uploaded as.
namespace TADTexFormat {
enum eTADTexFormat : uint8_t {
    eRGBA5551 = 20,
    eRGBA4444 = 21,
    eLuminanceAlpha = 22,
    // The zlib-packed twins of 20 to 22. 42 is the byte value of '*'.
    ePackedRGBA5551 = 40,
    ePackedRGBA4444 = 41,
    ePackedLuminanceAlpha = 42,
};

constexpr bool IsPacked(uint32_t format) { return format >= ePackedRGBA5551 && format <= ePackedLuminanceAlpha; }

constexpr TextureFormat::eTextureFormat GetTextureFormat(uint32_t format)
{
    return format == eLuminanceAlpha || format == ePackedLuminanceAlpha ? TextureFormat::eLuminanceAlpha
                                                                         : TextureFormat::eRGBA;
}

// The pixel format of the upload. Any value the table does not name uploads as value - 1,
// which names no pixel format for 0 and above 9: false then.
constexpr bool GetPixelFormat(uint32_t format, PixelFormat::ePixelFormat& out)
{
    uint32_t pixel = 0;
    switch (format) {
    case eRGBA5551:
    case ePackedRGBA5551: pixel = PixelFormat::eRGBA5551; break;
    case eRGBA4444:
    case ePackedRGBA4444: pixel = PixelFormat::eRGBA4444; break;
    case eLuminanceAlpha:
    case ePackedLuminanceAlpha: pixel = PixelFormat::eByteChannels; break;
    case 1: pixel = PixelFormat::eByteChannels5; break;
    case 3: pixel = PixelFormat::eByteChannels7; break;
    case 4: pixel = PixelFormat::eByteChannels8; break;
    case 5: pixel = PixelFormat::eByteChannels6; break;
    default: pixel = format - 1; break;
    }
    if (format == 0 || pixel > PixelFormat::eByteChannels8)
        return false;
    out = static_cast<PixelFormat::ePixelFormat>(pixel);
    return true;
}

}  // namespace TADTexFormat

}  // namespace dv
