#include "formats/PictureFileWriter.h"

#include "formats/ByteWriter.h"

#include <cmath>
#include <cstdlib>

namespace dvfmt {

PictureFile::PictureFile(uint32_t width, uint32_t height, uint16_t fill)
    : m_width(width), m_height(height), m_pixels(size_t(width) * height, fill)
{
}

PictureFile& PictureFile::Set(uint32_t x, uint32_t y, uint16_t pixel)
{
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
    int32_t error = dx + dy;
    for (;;) {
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
    for (int i = 0; i <= kPoints; ++i) {
        const double angle = 2 * M_PI * (i % kPoints) / kPoints;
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

std::string PictureFile::Bytes() const
{
    std::string bytes;
    bytes.reserve(m_pixels.size() * 4);
    for (uint16_t pixel : m_pixels)
        bytes += Le16(pixel);
    bytes.append(m_pixels.size() * 2, '\0');
    return bytes;
}

}  // namespace dvfmt
