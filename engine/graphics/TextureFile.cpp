/*
 * Reads a .tex image into one owned heap buffer and uploads it to a GL texture. Load fetches the
 * file through Loader, Read checks the header against the bytes held and either copies the raw
 * texels or inflates the zlib stream, and a failure in Read leaves the object empty through Clear.
 * UpdateTexture refuses to upload when GL would read more bytes than the buffer holds at the
 * current unpack alignment.
 */
#include "engine/graphics/TextureFile.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/LittleEndian.h"
#include "engine/core/Loader.h"

#include <zlib.h>

#include <cstring>
#include <new>

namespace dv {

namespace {

// Deflate cannot pack more than this many bytes into one: a larger claim is a damaged header.
constexpr uint64_t kMaxInflateRatio = 1032;

}  // namespace

TextureFile::~TextureFile() { Clear(); }

void TextureFile::Load(const std::string& path)
{
    // Clears first so a failed load never leaves the previous image behind.
    Clear();
    unsigned long size = 0;
    char* file = Loader::LoadFile(path, &size);
    if (file == nullptr)
        return;
    if (!Read(reinterpret_cast<const uint8_t*>(file), size, path))
        Clear();
    // The file buffer is released on both paths; Read has already copied or inflated what it
    // keeps.
    Loader::UnloadFile(file);
}

bool TextureFile::Read(const uint8_t* file, unsigned long size, const std::string& path)
{
    if (size < kHeaderSize) {
        AutomationPrintf("Texture file too short: %s", path.c_str());
        return false;
    }
    const uint32_t format = ReadLE32(file);
    const uint32_t width = ReadLE32(file + 4);
    const uint32_t height = ReadLE32(file + 8);
    const uint32_t packedSize = ReadLE32(file + 12);
    // size is at least the header here, so this cannot wrap.
    const uint64_t held = size - kHeaderSize;

    // A zero width, height or texel size gives 0 and is refused.
    const uint64_t byteCount = uint64_t(width) * height * GetFileBytesPerTexel(format);
    if (byteCount == 0) {
        AutomationPrintf("Texture file has no texels (format %u, %u x %u): %s", format, width,
                         height, path.c_str());
        return false;
    }
    const bool packed = packedSize != 0;
    // The UINT32_MAX test keeps the cast to m_byteCount exact. Example: a 512 x 512 image at 4
    // bytes is 1,048,576 bytes, so a packed size of 1000, inflating to at most 1,032,000, is
    // refused.
    if (byteCount > UINT32_MAX || (!packed && byteCount > held) || (packed && packedSize > held) ||
        (packed && byteCount > uint64_t(packedSize) * kMaxInflateRatio)) {
        AutomationPrintf("Texture file shorter than its header says: %s", path.c_str());
        return false;
    }

    // nothrow turns a failed allocation into a false return with nothing printed.
    m_pPixels = new (std::nothrow) uint8_t[byteCount];
    if (m_pPixels == nullptr)
        return false;
    m_byteCount = static_cast<uint32_t>(byteCount);
    m_pixelFormat = static_cast<PixelFormat::ePixelFormat>(format);
    m_width = width;
    m_height = height;

    if (!packed) {
        std::memcpy(m_pPixels, file + kHeaderSize, m_byteCount);
        return true;
    }
    // inflated must come back equal to byteCount: a stream that ends early would leave part of the
    // buffer unset, so it is refused.
    uLongf inflated = m_byteCount;
    if (uncompress(m_pPixels, &inflated, file + kHeaderSize, packedSize) != Z_OK ||
        inflated != m_byteCount) {
        AutomationPrintf("Texture file does not inflate to its image: %s", path.c_str());
        return false;
    }
    return true;
}

void TextureFile::UpdateTexture(GLTexture& texture) const
{
    if (m_pPixels == nullptr)
        return;
    const uint16_t width = static_cast<uint16_t>(m_width);
    const uint16_t height = static_cast<uint16_t>(m_height);
    GLint alignment = 1;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // The bytes GL will read for the texture's format, this file's texel type and the current row
    // alignment; padding each row to the alignment can need more than width x height x texel size.
    const uint64_t wanted = GetUploadByteCount(texture.GetGLFormat(), GetGLType(m_pixelFormat),
                                               width, height, static_cast<uint32_t>(alignment));
    if (wanted > m_byteCount) {
        AutomationPrintf("Texture of %u x %u in pixel format %u needs %llu bytes, holds %u",
                         unsigned(width), unsigned(height), unsigned(m_pixelFormat),
                         static_cast<unsigned long long>(wanted), m_byteCount);
        return;
    }
    texture.Update(width, height, m_pixelFormat, m_pPixels);
}

void TextureFile::Clear()
{
    delete[] m_pPixels;
    m_pPixels = nullptr;
    m_byteCount = 0;
    m_pixelFormat = PixelFormat::eRGBA8888;
    m_width = 0;
    m_height = 0;
}

}  // namespace dv
