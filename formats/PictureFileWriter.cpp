/*
 * Builds 5-6-5 canvas pictures in memory and serialises them in three forms that differ only in
 * the filler after the pixels. Drawing calls write m_pixels row by row, with y = 0 first, and drop
 * points outside the picture. Saved, Bytes and ZeroFilled each return width times height times
 * four bytes; Saved adds a CRC-32 tag.
 */
#include "formats/PictureFileWriter.h"

#include "engine/graphics/PixelFormat.h"
#include "formats/ByteWriter.h"
#include "formats/TexFileWriter.h"

#include <zlib.h>

#include <cmath>
#include <cstdlib>

namespace dvfmt {

namespace {

// The bytes the screen shows for a 5-6-5 pixel.
Rgba Shown(uint16_t pixel)
{
    // Puts each channel in the top bits of a byte with zero low bits, so 0xF800 gives 0xF8, 0, 0.
    // QuantiseTexel for RGB565 then settles the bytes shown.
    const Rgba top{uint8_t(pixel >> 8 & 0xF8), uint8_t(pixel >> 3 & 0xFC), uint8_t(pixel << 3),
                   255};
    return QuantiseTexel(dv::PixelFormat::eRGB565, top);
}

}  // namespace

// The pixel count is taken in size_t, so width times height cannot wrap in 32 bits.
PictureFile::PictureFile(uint32_t width, uint32_t height, uint16_t fill)
    : m_width(width), m_height(height), m_pixels(size_t(width) * height, fill)
{
}

PictureFile& PictureFile::Set(uint32_t x, uint32_t y, uint16_t pixel)
{
    // Points out of range are ignored, which lets Box, Line and Scribble draw past the edges.
    if (x < m_width && y < m_height)
        m_pixels[x + y * m_width] = pixel;
    return *this;
}

PictureFile& PictureFile::Box(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, uint16_t pixel)
{
    for (uint32_t y = y0; y < y1; ++y)
        for (uint32_t x = x0; x < x1; ++x)
            Set(x, y, pixel);
    return *this;
}

PictureFile& PictureFile::Serpentine(uint16_t wall)
{
    for (uint32_t y = 1; y < m_height; y += 2) {
        // Walls lie on odd rows. The gap sits at the right end on rows 1, 5, 9 and at the left end
        // on rows 3, 7, 11.
        const uint32_t gap = (y / 2) % 2 == 0 ? m_width - 1 : 0;
        for (uint32_t x = 0; x < m_width; ++x) {
            if (x != gap)
                Set(x, y, wall);
        }
    }
    return *this;
}

PictureFile& PictureFile::Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t pixel)
{
    const int32_t dx = std::abs(x1 - x0);
    const int32_t dy = -std::abs(y1 - y0);
    const int32_t stepX = x0 < x1 ? 1 : -1;
    const int32_t stepY = y0 < y1 ? 1 : -1;
    // Integer line stepping with dy negative: when both tests pass in one round, x and y move
    // together in a diagonal step.
    int32_t error = dx + dy;
    for (;;) {
        // Negative points are skipped here; Set drops points past the far edges.
        if (x0 >= 0 && y0 >= 0)
            Set(uint32_t(x0), uint32_t(y0), pixel);
        if (x0 == x1 && y0 == y1)
            return *this;
        const int32_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y0 += stepY;
        }
    }
}

PictureFile& PictureFile::Scribble(uint16_t pixel)
{
    constexpr int kPoints = 720;
    const double radius = 0.3 * m_height;
    int32_t lastX = 0;
    int32_t lastY = 0;
    // Point 720 wraps to angle 0, so the last segment ends where the first began and the outline
    // is closed.
    for (int i = 0; i <= kPoints; ++i) {
        const double angle = 2 * M_PI * (i % kPoints) / kPoints;
        // The radius swings between 0.45 and 1.55 times its base. At 320 x 240 that is about 32 to
        // 112 pixels, so the centre is enclosed and the corners, 200 pixels out, are not.
        const double r = radius * (1 + 0.35 * std::sin(3 * angle) + 0.2 * std::sin(7 * angle + 1));
        const auto x = static_cast<int32_t>(std::lround(m_width / 2.0 + r * std::cos(angle)));
        const auto y = static_cast<int32_t>(std::lround(m_height / 2.0 + r * std::sin(angle)));
        if (i > 0)
            Line(lastX, lastY, x, y, pixel);
        lastX = x;
        lastY = y;
    }
    return *this;
}

std::string PictureFile::Saved() const
{
    std::string bytes = ZeroFilled();
    // The CRC covers only the pixel bytes. Tag and checksum overwrite the filler's first 12 bytes,
    // and lengthen the string if the filler is shorter.
    const size_t filler = m_pixels.size() * 2;
    const uint32_t checksum =
        uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), uInt(filler)));
    bytes.replace(filler, 12, std::string("PicCRC32") + Le32(checksum));
    return bytes;
}

std::string PictureFile::ZeroFilled() const
{
    std::string bytes(m_pixels.size() * 4, '\0');
    for (size_t k = 0; k < m_pixels.size(); ++k)
        bytes.replace(k * 2, 2, Le16(m_pixels[k]));
    return bytes;
}

std::string PictureFile::Bytes(Rounding rounding) const
{
    // What the capture does: the screen's four bytes of every pixel, then each pixel's reduction
    // written over them from the start, which leaves the later half's bytes as the filler.
    std::string bytes(m_pixels.size() * 4, '\0');
    for (size_t k = 0; k < m_pixels.size(); ++k) {
        const Rgba shown = Shown(m_pixels[k]);
        bytes[k * 4] = char(shown.r);
        bytes[k * 4 + 1] = char(shown.g);
        bytes[k * 4 + 2] = char(shown.b);
        bytes[k * 4 + 3] = char(shown.a);
    }
    // Pixel k's two bytes land at 2k, over bytes the first pass wrote. Afterwards the first half
    // holds the pixels, and the second half keeps the RGBA of pixels n/2 onward.
    for (size_t k = 0; k < m_pixels.size(); ++k) {
        const Rgba shown = Shown(m_pixels[k]);
        // Rounding down truncates the division: a channel byte of 248 gives 248 * 31 / 255 = 30,
        // not 31.
        const uint16_t pixel =
            rounding == Rounding::kNearest
                ? m_pixels[k]
                : uint16_t(shown.r * 31 / 255 << 11 | shown.g * 63 / 255 << 5 | shown.b * 31 / 255);
        bytes.replace(k * 2, 2, Le16(pixel));
    }
    return bytes;
}

}  // namespace dvfmt
