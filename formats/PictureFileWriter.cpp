#include "formats/PictureFileWriter.h"

#include "formats/ByteWriter.h"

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
