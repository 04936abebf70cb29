#pragma once

#include "engine/graphics/GLTexture.h"

#include <cstdint>
#include <string>

namespace dv {

// A ".tex" image held in memory: a 16-byte header (pixel format, width, height, packed size;
// u32 little-endian each), then the texels raw, or one zlib stream when the packed size is not 0.
class TextureFile {
public:
    static constexpr uint32_t kHeaderSize = 16;

    TextureFile() = default;
    ~TextureFile();
    TextureFile(const TextureFile&) = delete;
    TextureFile& operator=(const TextureFile&) = delete;

    // Load: a missing, short, damaged or unknown-format file leaves the object empty.
    void Load(const std::string& path);
    // Uploads the whole image, unless the texture's GL format would read more texels than held.
    void UpdateTexture(GLTexture& texture) const;

    // Queries: texel (x, row) is at index x + row x width.
    PixelFormat::ePixelFormat GetPixelFormat() const { return m_pixelFormat; }
    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    const uint8_t* GetPixels() const { return m_pPixels; }
    uint32_t GetByteCount() const { return m_byteCount; }

private:
    void Clear();
    bool Read(const uint8_t* file, unsigned long size, const std::string& path);

    PixelFormat::ePixelFormat m_pixelFormat = PixelFormat::eRGBA8888;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint8_t* m_pPixels = nullptr;
    uint32_t m_byteCount = 0;
};

}  // namespace dv
