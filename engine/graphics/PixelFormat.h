#pragma once

#include <GLES/gl.h>

#include <cstdint>

namespace dv {

// The GL format of a texture: its internal format and the format of every upload.
namespace TextureFormat {
enum eTextureFormat : uint32_t {
    eAlpha = 0,
    eRGB = 1,
    eRGBA = 2,
    eLuminance = 3,
    eLuminanceAlpha = 4,
};
}  // namespace TextureFormat

// The layout of texels in memory and in ".tex" files.
namespace PixelFormat {
enum ePixelFormat : uint32_t {
    eRGBA8888 = 0,
    eRGBA4444 = 1,
    eRGBA5551 = 2,
    eRGB565 = 3,
    // 4 to 8: one byte per channel, as many channels as the texture's GL format has; a ".tex"
    // file holds one byte per texel of them.
    eByteChannels = 4,
    eByteChannels5 = 5,
    eByteChannels6 = 6,
    eByteChannels7 = 7,
    eByteChannels8 = 8,
};
}  // namespace PixelFormat

// Any other texture format is RGBA.
constexpr GLenum GetGLFormat(uint32_t textureFormat)
{
    switch (textureFormat) {
    case TextureFormat::eAlpha: return GL_ALPHA;
    case TextureFormat::eRGB: return GL_RGB;
    case TextureFormat::eLuminance: return GL_LUMINANCE;
    case TextureFormat::eLuminanceAlpha: return GL_LUMINANCE_ALPHA;
    default: return GL_RGBA;
    }
}

// Any other pixel format uploads as 4-4-4-4 shorts.
constexpr GLenum GetGLType(uint32_t pixelFormat)
{
    switch (pixelFormat) {
    case PixelFormat::eRGBA5551: return GL_UNSIGNED_SHORT_5_5_5_1;
    case PixelFormat::eRGB565: return GL_UNSIGNED_SHORT_5_6_5;
    case PixelFormat::eRGBA4444: return GL_UNSIGNED_SHORT_4_4_4_4;
    default: return pixelFormat <= PixelFormat::eByteChannels8 ? GL_UNSIGNED_BYTE
                                                               : GL_UNSIGNED_SHORT_4_4_4_4;
    }
}

// Bytes per texel in a ".tex" file; 0 for an unknown pixel format.
constexpr uint32_t GetFileBytesPerTexel(uint32_t pixelFormat)
{
    if (pixelFormat == PixelFormat::eRGBA8888)
        return 4;
    if (pixelFormat <= PixelFormat::eRGB565)
        return 2;
    return pixelFormat <= PixelFormat::eByteChannels8 ? 1 : 0;
}

constexpr uint32_t GetChannelCount(GLenum glFormat)
{
    switch (glFormat) {
    case GL_ALPHA:
    case GL_LUMINANCE: return 1;
    case GL_LUMINANCE_ALPHA: return 2;
    case GL_RGB: return 3;
    default: return 4;
    }
}

// How many bytes GL reads for a width x height upload of that format and type, with rows
// padded to the unpack alignment.
constexpr uint64_t GetUploadByteCount(GLenum glFormat, GLenum glType, uint32_t width,
                                      uint32_t height, uint32_t unpackAlignment = 1)
{
    if (width == 0 || height == 0)
        return 0;
    const uint64_t texelBytes = glType == GL_UNSIGNED_BYTE ? GetChannelCount(glFormat) : 2;
    const uint64_t rowBytes = texelBytes * width;
    const uint64_t align = unpackAlignment == 0 ? 1 : unpackAlignment;
    const uint64_t stride = (rowBytes + align - 1) / align * align;
    return stride * (height - 1) + rowBytes;
}

}  // namespace dv
