#pragma once

#include "formats/ByteWriter.h"
#include "formats/Rgba.h"

#include <GLES/gl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace dvfmt {

// One texel in a pixel format: 4 bytes RGBA (0), one little-endian short (1 to 3), or for the
// byte formats (4 to 8) one byte per channel of glFormat (alpha: a; luminance: r; both: r, a).
std::string EncodeTexel(uint32_t pixelFormat, Rgba c, GLenum glFormat = GL_RGBA);
// The colour GL reads back for c after the trip through that pixel format: the 16-bit formats
// keep the top bits of each channel and widen them again; 1-bit alpha is 0 or 255.
Rgba QuantiseTexel(uint32_t pixelFormat, Rgba c);

// A ".tex" texture file built in a few lines:
//   TexFileWriter(PixelFormat::eRGB565, 2, 2).Fill(red).Texel(1, 1, blue).Packed().Write(folder, "a.tex")
class TexFileWriter {
public:
    TexFileWriter(uint32_t pixelFormat, uint32_t width, uint32_t height);

    // Texels: every texel starts transparent black, encoded in the pixel format.
    TexFileWriter& Fill(Rgba c);
    TexFileWriter& Texel(uint32_t x, uint32_t y, Rgba c);
    // The channels that byte-format texels hold (GL_ALPHA by default).
    TexFileWriter& Channels(GLenum glFormat);
    // Stored texel bytes verbatim, replacing the encoded ones (and any need to size the image).
    TexFileWriter& RawTexels(std::string bytes);

    // Storage
    TexFileWriter& Packed(bool packed = true);
    // Rows stored bottom first; Texel's y still counts from the top. A canvas paints its brush
    // texture with the stored rows bottom up, so a brush is written this way to show upright.
    TexFileWriter& BottomRowFirst(bool bottomFirst = true);
    // Damage: a packed-size field other than the stream's real length.
    TexFileWriter& PackedSizeField(uint32_t size);

    std::string TexelBytes() const;
    std::string Bytes() const;
    // Writes the file into the folder and returns its path.
    std::string Write(const std::string& folder, const std::string& name) const;

private:
    uint32_t           m_pixelFormat;
    uint32_t           m_width;
    uint32_t           m_height;
    GLenum             m_channels = GL_ALPHA;
    std::vector<Rgba>  m_texels;
    std::string        m_rawTexels;
    bool               m_useRaw = false;
    bool               m_packed = false;
    bool               m_bottomRowFirst = false;
    bool               m_hasPackedSizeField = false;
    uint32_t           m_packedSizeField = 0;
};

}  // namespace dvfmt
