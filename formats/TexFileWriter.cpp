/*
 * Builds the bytes of a .tex texture: a 16-byte header of four little-endian words (pixel format,
 * width, height, packed size), then the texel stream, deflated or not. Texels are kept as Rgba and
 * encoded only when TexelBytes runs, one EncodeTexel call per texel in stored row order, unless
 * RawTexels supplied the stream verbatim. QuantiseTexel models what a 16-bit format turns a colour
 * into when read back.
 */
#include "formats/TexFileWriter.h"

#include "formats/Files.h"

namespace dvfmt {

namespace {

// Formats above kRGB565 up to kLastByteFormat store one byte per channel; any higher format
// encodes to nothing.
constexpr uint32_t kRGBA8888 = 0, kRGBA4444 = 1, kRGBA5551 = 2, kRGB565 = 3, kLastByteFormat = 8;

// Keeps the top bits of a channel: Bits(200, 4) is 200 >> 4 = 12.
uint32_t Bits(uint8_t v, int bits) { return uint32_t(v) >> (8 - bits); }

uint8_t Widen(uint32_t v, int bits)
{
    // Repeating the top bits below maps the largest value to 255 and keeps 0 at 0.
    uint32_t wide = v << (8 - bits);
    // For 5 bits and v = 31: 248 | (248 >> 5) = 248 | 7 = 255; the loop stops once eight bits are
    // filled.
    for (int filled = bits; filled < 8; filled += bits)
        wide |= (v << (8 - bits)) >> filled;
    return static_cast<uint8_t>(wide);
}

// Used only to reserve space; byte formats count one byte here even when the channel set writes
// several.
uint32_t FileBytesPerTexel(uint32_t pixelFormat)
{
    if (pixelFormat == kRGBA8888)
        return 4;
    if (pixelFormat <= kRGB565)
        return 2;
    return pixelFormat <= kLastByteFormat ? 1 : 0;
}

}  // namespace

std::string EncodeTexel(uint32_t pixelFormat, Rgba c, GLenum glFormat)
{
    switch (pixelFormat) {
    case kRGBA8888:
        return std::string{char(c.r), char(c.g), char(c.b), char(c.a)};
    case kRGBA4444:
        return Le16(uint16_t(Bits(c.r, 4) << 12 | Bits(c.g, 4) << 8 | Bits(c.b, 4) << 4 |
                             Bits(c.a, 4)));
    case kRGBA5551:
        return Le16(uint16_t(Bits(c.r, 5) << 11 | Bits(c.g, 5) << 6 | Bits(c.b, 5) << 1 |
                             Bits(c.a, 1)));
    case kRGB565:
        return Le16(uint16_t(Bits(c.r, 5) << 11 | Bits(c.g, 6) << 5 | Bits(c.b, 5)));
    default:
        break;
    }
    // Formats past kLastByteFormat yield no bytes, so TexelBytes emits an empty stream for them.
    if (pixelFormat > kLastByteFormat)
        return std::string();
    // For byte formats the channel set picks which components go out; any other GL format writes
    // all four.
    switch (glFormat) {
    case GL_ALPHA: return std::string{char(c.a)};
    case GL_LUMINANCE: return std::string{char(c.r)};
    case GL_LUMINANCE_ALPHA: return std::string{char(c.r), char(c.a)};
    case GL_RGB: return std::string{char(c.r), char(c.g), char(c.b)};
    default: return std::string{char(c.r), char(c.g), char(c.b), char(c.a)};
    }
}

Rgba QuantiseTexel(uint32_t pixelFormat, Rgba c)
{
    switch (pixelFormat) {
    case kRGBA4444:
        return Rgba{Widen(Bits(c.r, 4), 4), Widen(Bits(c.g, 4), 4), Widen(Bits(c.b, 4), 4),
                    Widen(Bits(c.a, 4), 4)};
    // One alpha bit: 128 and above reads back as 255, below as 0.
    case kRGBA5551:
        return Rgba{Widen(Bits(c.r, 5), 5), Widen(Bits(c.g, 5), 5), Widen(Bits(c.b, 5), 5),
                    uint8_t(c.a >= 128 ? 255 : 0)};
    case kRGB565:
        return Rgba{Widen(Bits(c.r, 5), 5), Widen(Bits(c.g, 6), 6), Widen(Bits(c.b, 5), 5), 255};
    default:
        return c;
    }
}

TexFileWriter::TexFileWriter(uint32_t pixelFormat, uint32_t width, uint32_t height)
    : m_pixelFormat(pixelFormat), m_width(width), m_height(height)
{
}

TexFileWriter& TexFileWriter::Fill(Rgba c)
{
    m_texels.assign(size_t(m_width) * m_height, c);
    return *this;
}

TexFileWriter& TexFileWriter::Texel(uint32_t x, uint32_t y, Rgba c)
{
    // Sized on first use, so a damaged header of absurd size costs nothing.
    if (m_texels.empty())
        m_texels.resize(size_t(m_width) * m_height);
    // Coordinates outside the image are ignored without error.
    if (x < m_width && y < m_height)
        m_texels[size_t(y) * m_width + x] = c;
    return *this;
}

TexFileWriter& TexFileWriter::Channels(GLenum glFormat)
{
    m_channels = glFormat;
    return *this;
}

TexFileWriter& TexFileWriter::RawTexels(std::string bytes)
{
    m_rawTexels = std::move(bytes);
    m_useRaw = true;
    return *this;
}

TexFileWriter& TexFileWriter::Packed(bool packed)
{
    m_packed = packed;
    return *this;
}

TexFileWriter& TexFileWriter::BottomRowFirst(bool bottomFirst)
{
    m_bottomRowFirst = bottomFirst;
    return *this;
}

TexFileWriter& TexFileWriter::PackedSizeField(uint32_t size)
{
    m_packedSizeField = size;
    m_hasPackedSizeField = true;
    return *this;
}

std::string TexFileWriter::TexelBytes() const
{
    if (m_useRaw)
        return m_rawTexels;
    std::string bytes;
    bytes.reserve(size_t(m_width) * m_height * FileBytesPerTexel(m_pixelFormat));
    for (uint32_t row = 0; row < m_height; ++row) {
        // With bottomFirst and height 4, stored row 0 reads texel row 3, so Texel's y keeps
        // counting from the top.
        const size_t y = m_bottomRowFirst ? m_height - 1 - row : row;
        for (uint32_t x = 0; x < m_width; ++x) {
            // An image never filled or drawn encodes as transparent black without allocating the
            // texel vector.
            const Rgba c = m_texels.empty() ? Rgba{} : m_texels[y * m_width + x];
            bytes += EncodeTexel(m_pixelFormat, c, m_channels);
        }
    }
    return bytes;
}

std::string TexFileWriter::Bytes() const
{
    const std::string texels = m_packed ? Deflate(TexelBytes()) : TexelBytes();
    // An explicit PackedSizeField wins; otherwise the field is the deflated stream's length when
    // packed and 0 when not.
    const uint32_t packedSize = m_hasPackedSizeField ? m_packedSizeField
                                : m_packed           ? uint32_t(texels.size())
                                                     : 0;
    return Le32(m_pixelFormat) + Le32(m_width) + Le32(m_height) + Le32(packedSize) + texels;
}

std::string TexFileWriter::Write(const std::string& folder, const std::string& name) const
{
    return WriteFile(folder + "/" + name, Bytes());
}

}  // namespace dvfmt
