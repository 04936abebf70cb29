/*
 * Wraps a FreeType face to measure and draw text in anti-aliased grey and to build monochrome font
 * cells. Every path goes through Load, which sets the face's pixel size and overwrites its single
 * glyph slot, so each read of m_face->glyph must come straight after its own Load. LineMetrics and
 * GlyphOf cache per-size line extents and per-glyph horizontal measures in maps; Ink and Ascent
 * read those caches. Draw blends rendered glyphs onto an image, and Font shrinks the pixel size
 * until the printable glyphs fit the requested cell height.
 */
#include "assets/kit/TextPainter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace dvkit {

namespace {

// Every character of an asset's name, a frame's number and a cut label's "...".
constexpr const char kLabelCharacters[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-./";

}  // namespace

TextPainter::TextPainter(const std::string& fontPath)
{
    // On failure both pointers stay null, so IsValid is false, Load always fails and the
    // destructor frees nothing.
    if (FT_Init_FreeType(&m_library) != 0) {
        m_library = nullptr;
        return;
    }
    if (FT_New_Face(m_library, fontPath.c_str(), 0, &m_face) != 0)
        m_face = nullptr;
}

TextPainter::~TextPainter()
{
    // The face is released before the library it was created from.
    if (m_face != nullptr)
        FT_Done_Face(m_face);
    if (m_library != nullptr)
        FT_Done_FreeType(m_library);
}

bool TextPainter::Load(uint32_t size, uint32_t code, int32_t flags)
{
    // The size is set on every call because the face holds one size at a time; a null face or any
    // FreeType error gives false.
    return m_face != nullptr && FT_Set_Pixel_Sizes(m_face, 0, size) == 0 &&
           FT_Load_Char(m_face, code, flags) == 0;
}

const TextPainter::Metrics& TextPainter::LineMetrics(uint32_t size)
{
    auto found = m_metrics.find(size);
    if (found != m_metrics.end())
        return found->second;
    Metrics metrics;
    // Only the label characters are measured, so a glyph outside this set may reach beyond the
    // line.
    for (const char* c = kLabelCharacters; *c != '\0'; ++c) {
        if (!Load(size, static_cast<unsigned char>(*c), FT_LOAD_RENDER))
            continue;
        const FT_GlyphSlot glyph = m_face->glyph;
        // An empty bitmap is skipped so its bitmap_top cannot stretch the line.
        if (glyph->bitmap.rows == 0)
            continue;
        metrics.ascent = std::max(metrics.ascent, int(glyph->bitmap_top));
        // The descent is the rows below the baseline: a glyph 14 rows tall with bitmap_top 10
        // reaches 4 below.
        metrics.descent = std::max(metrics.descent, int(glyph->bitmap.rows) - glyph->bitmap_top);
    }
    // The result is cached even when all zero, as with a null face, so later calls do not retry.
    return m_metrics[size] = metrics;
}

int TextPainter::Ascent(uint32_t size) { return LineMetrics(size).ascent; }

int TextPainter::LineHeight(uint32_t size)
{
    const Metrics& metrics = LineMetrics(size);
    return metrics.ascent + metrics.descent;
}

const TextPainter::Glyph& TextPainter::GlyphOf(uint32_t size, unsigned char code)
{
    // The size sits above the code's 8 bits: size 16 and 'A' (65) give 16 * 256 + 65 = 4161.
    const uint32_t key = size << 8 | code;
    auto found = m_glyphs.find(key);
    if (found != m_glyphs.end())
        return found->second;
    Glyph glyph;
    if (Load(size, code, FT_LOAD_RENDER)) {
        glyph.left = m_face->glyph->bitmap_left;
        glyph.width = int(m_face->glyph->bitmap.width);
        glyph.advance = int(m_face->glyph->advance.x >> 6);
    }
    // A failed load caches an all-zero glyph, which has no ink and does not move the pen.
    return m_glyphs[key] = glyph;
}

TextPainter::Span TextPainter::Ink(uint32_t size, const std::string& text)
{
    Span span{0, 0};
    bool inked = false;
    int penX = 0;
    for (unsigned char c : text) {
        const Glyph& glyph = GlyphOf(size, c);
        // A glyph without ink, such as a space, moves the pen but does not widen the span.
        if (glyph.width != 0) {
            const int left = penX + glyph.left;
            // The first inked glyph sets both ends, so text with no ink returns {0, 0}.
            span.left = inked ? std::min(span.left, left) : left;
            span.right = inked ? std::max(span.right, left + glyph.width) : left + glyph.width;
            inked = true;
        }
        // The advance is 26.6 fixed point, and the shift drops the fraction: 608 becomes 9 pixels.
        penX += glyph.advance;
    }
    return span;
}

void TextPainter::Draw(dvfmt::Image& image, int x, int y, uint32_t size, const std::string& text,
                       dvfmt::Rgba colour)
{
    // The baseline lies Ascent below y, so the line's top is at y.
    const int baseline = y + Ascent(size);
    int penX = x;
    for (unsigned char c : text) {
        if (!Load(size, c, FT_LOAD_RENDER))
            continue;
        const FT_GlyphSlot glyph = m_face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        const int left = penX + glyph->bitmap_left;
        const int top = baseline - glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const int px = left + int(column), py = top + int(row);
                // Pixels left of or above the image are skipped.
                if (px < 0 || py < 0)
                    continue;
                // Rows are pitch bytes apart, and each byte is a coverage from 0 to 255.
                const uint32_t coverage = bitmap.buffer[row * bitmap.pitch + column];
                if (coverage == 0)
                    continue;
                const dvfmt::Rgba under = image.At(uint32_t(px), uint32_t(py));
                auto mix = [coverage](uint8_t a, uint8_t b) {
                    // Coverage 255 gives the colour, 0 keeps what is there, and 128 mixes 255 over
                    // 0 into 128.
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
    // The font's texels are on or off: glyphs are rendered for one bit, hinted onto whole pixels,
    // so that a thin stem straddling two columns keeps its ink. They are drawn as large as lets
    // every printable glyph, from the top of "(" to the tail of "g", keep its ink in the line.
    constexpr int32_t kFlags = FT_LOAD_RENDER | FT_LOAD_TARGET_MONO;
    uint32_t pixels = size;
    Metrics metrics = FontMetrics(pixels, kFlags);
    // The pixel size drops one at a time until ascent plus descent fits the cell, stopping at 1.
    while (pixels > 1 && metrics.ascent + metrics.descent > int(size))
        metrics = FontMetrics(--pixels, kFlags);

    // The writer gets the requested cell size, not the reduced pixel size.
    dvfmt::FontFileWriter font(static_cast<uint16_t>(size));
    for (uint32_t code = ' '; code <= '~'; ++code) {
        if (!Load(pixels, code, kFlags))
            continue;
        const FT_GlyphSlot glyph = m_face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        const int16_t advance = int16_t(glyph->advance.x >> 6);
        // A glyph without ink is written as a space that only advances.
        if (bitmap.width == 0 || bitmap.rows == 0) {
            font.Space(advance, 0, uint16_t(code));
            continue;
        }
        // The cell starts at the pen (left bearings below zero are cut off) and spans the line.
        const int left = std::max(0, int(glyph->bitmap_left));
        // The shared ascent places every glyph on one baseline within the cell.
        const int top = metrics.ascent - glyph->bitmap_top;
        std::vector<std::string> rows(size, std::string(size_t(left) + bitmap.width, '.'));
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const int y = top + int(row);
            // Rows that fall outside the cell's height are dropped.
            if (y < 0 || y >= int(size))
                continue;
            // A mono bitmap packs eight pixels a byte, most significant bit first, so column 10
            // reads bit 5 of byte 1.
            const unsigned char* bits = bitmap.buffer + row * bitmap.pitch;
            for (unsigned column = 0; column < bitmap.width; ++column)
                if ((bits[column / 8] >> (7 - column % 8) & 1) != 0)
                    rows[size_t(y)][size_t(left) + column] = '#';
        }
        font.Glyph(uint16_t(code), rows, advance);
    }
    return font;
}

TextPainter::Metrics TextPainter::FontMetrics(uint32_t pixels, int32_t flags)
{
    Metrics metrics;
    // Starting at '!' leaves out the space, which has no ink to measure.
    for (uint32_t code = '!'; code <= '~'; ++code) {
        if (!Load(pixels, code, flags) || m_face->glyph->bitmap.rows == 0)
            continue;
        metrics.ascent = std::max(metrics.ascent, int(m_face->glyph->bitmap_top));
        metrics.descent =
            std::max(metrics.descent, int(m_face->glyph->bitmap.rows) - m_face->glyph->bitmap_top);
    }
    return metrics;
}

}  // namespace dvkit
