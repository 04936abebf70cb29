#include "assets/kit/TextPainter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace dvkit {

TextPainter::TextPainter(const std::string& fontPath)
{
    if (FT_Init_FreeType(&m_library) != 0) {
        m_library = nullptr;
        return;
    }
    if (FT_New_Face(m_library, fontPath.c_str(), 0, &m_face) != 0)
        m_face = nullptr;
}

TextPainter::~TextPainter()
{
    if (m_face != nullptr)
        FT_Done_Face(m_face);
    if (m_library != nullptr)
        FT_Done_FreeType(m_library);
}

bool TextPainter::Load(uint32_t size, uint32_t code)
{
    return m_face != nullptr && FT_Set_Pixel_Sizes(m_face, 0, size) == 0 &&
           FT_Load_Char(m_face, code, FT_LOAD_RENDER) == 0;
}

// The baseline of a line as tall as the size: room below it for the descenders.
int TextPainter::Baseline(uint32_t size) const
{
    return int(size) - std::max(1, int(size + 2) / 5);
}

uint32_t TextPainter::Width(uint32_t size, const std::string& text)
{
    uint32_t width = 0;
    for (unsigned char c : text)
        if (Load(size, c))
            width += uint32_t(m_face->glyph->advance.x >> 6);
    return width;
}

uint32_t TextPainter::Fit(uint32_t size, uint32_t width, const std::string& text)
{
    while (size > 6 && Width(size, text) > width)
        --size;
    return size;
}

void TextPainter::Draw(dvfmt::Image& image, int x, int y, uint32_t size, const std::string& text,
                       dvfmt::Rgba colour)
{
    int penX = x;
    for (unsigned char c : text) {
        if (!Load(size, c))
            continue;
        const FT_GlyphSlot glyph = m_face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        const int left = penX + glyph->bitmap_left;
        const int top = y + Baseline(size) - glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const int px = left + int(column), py = top + int(row);
                if (px < 0 || py < 0)
                    continue;
                const uint32_t coverage = bitmap.buffer[row * bitmap.pitch + column];
                if (coverage == 0)
                    continue;
                const dvfmt::Rgba under = image.At(uint32_t(px), uint32_t(py));
                auto mix = [coverage](uint8_t a, uint8_t b) {
                    return uint8_t((a * coverage + b * (255 - coverage)) / 255);
                };
                image.Set(uint32_t(px), uint32_t(py),
                          {mix(colour.r, under.r), mix(colour.g, under.g), mix(colour.b, under.b),
                           std::max<uint8_t>(under.a, uint8_t(coverage))});
            }
        }
        penX += int(glyph->advance.x >> 6);
    }
}

dvfmt::FontFileWriter TextPainter::Font(uint32_t size)
{
    dvfmt::FontFileWriter font(static_cast<uint16_t>(size));
    for (uint32_t code = ' '; code <= '~'; ++code) {
        if (!Load(size, code))
            continue;
        const FT_GlyphSlot glyph = m_face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        const int16_t advance = int16_t(glyph->advance.x >> 6);
        if (bitmap.width == 0 || bitmap.rows == 0) {
            font.Space(advance, 0, uint16_t(code));
            continue;
        }
        // The cell starts at the pen (left bearings below zero are cut off) and spans the line.
        const int left = std::max(0, int(glyph->bitmap_left));
        const int top = Baseline(size) - glyph->bitmap_top;
        std::vector<std::string> rows(size, std::string(size_t(left) + bitmap.width, '.'));
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const int y = top + int(row);
            if (y < 0 || y >= int(size))
                continue;
            for (unsigned column = 0; column < bitmap.width; ++column)
                if (bitmap.buffer[row * bitmap.pitch + column] >= 128)
                    rows[size_t(y)][size_t(left) + column] = '#';
        }
        font.Glyph(uint16_t(code), rows, advance);
    }
    return font;
}

}  // namespace dvkit
