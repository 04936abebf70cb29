/*
 * Collects glyphs drawn as text rows and lays them left to right in one alpha image, a line tall.
 * It then emits that image and a table of per-glyph texture coordinates. Each Glyph call takes its
 * cell's x from m_nextX, so the order of calls fixes the layout and the image width. The count and
 * size override fields change only the table header, never the glyph records or the image.
 */
#include "formats/FontFileWriter.h"

#include "formats/ByteWriter.h"
#include "formats/Files.h"

#include <algorithm>

namespace dvfmt {

namespace {

// Texel coordinate a of an extent as a 16.16 texture coordinate.
uint32_t TexCoord(uint32_t a, uint32_t extent)
{
    // Example: a glyph ending at texel 3 in a 6-wide image gives (3 << 16) / 6 = 0x8000, halfway
    // across. Shifting in 64 bits keeps large a from overflowing, and a zero extent yields 0.
    return extent == 0 ? 0 : static_cast<uint32_t>((uint64_t(a) << 16) / extent);
}

}  // namespace

FontFileWriter::FontFileWriter(uint16_t lineHeight) : m_lineHeight(lineHeight) {}

FontFileWriter& FontFileWriter::Glyph(uint16_t code, std::vector<std::string> rows,
                                      int16_t advance, int16_t spacing)
{
    // Rows past the line height are dropped so ImageBytes never indexes below the last image row.
    if (rows.size() > m_lineHeight)
        rows.resize(m_lineHeight);
    size_t width = 0;
    for (const std::string& row : rows)
        width = std::max(width, row.size());
    m_glyphs.push_back(GlyphCell{code, std::move(rows), m_nextX, uint16_t(width), advance, spacing});
    // The cell's width pushes the next cell right. A Space has width 0, so it shares its x with
    // the following glyph.
    m_nextX = uint16_t(m_nextX + width);
    return *this;
}

FontFileWriter& FontFileWriter::Space(int16_t advance, int16_t spacing, uint16_t code)
{
    return Glyph(code, {}, advance, spacing);
}

FontFileWriter& FontFileWriter::GlyphCountField(uint16_t count)
{
    m_countField = count;
    m_hasCountField = true;
    return *this;
}

FontFileWriter& FontFileWriter::TextureSizeField(uint16_t width, uint16_t height)
{
    m_widthField = width;
    m_heightField = height;
    m_hasSizeField = true;
    return *this;
}

// The floor of 1 keeps the image non-empty and TexCoord's divisor nonzero when no glyph has any
// width.
uint16_t FontFileWriter::TextureWidth() const { return std::max<uint16_t>(m_nextX, 1); }

std::string FontFileWriter::GlyphTableBytes() const
{
    const uint32_t width = TextureWidth();
    const uint32_t height = TextureHeight();
    // The header is count, line height, width and height as u16, each taking its override when
    // set. Each record then holds u0, u1, v0 = 0 and v1 = 1.0 in 16.16, followed by code, quad
    // width, advance and spacing as u16.
    std::string bytes = Le16(m_hasCountField ? m_countField : uint16_t(m_glyphs.size())) +
                        Le16(m_lineHeight) + Le16(m_hasSizeField ? m_widthField : width) +
                        Le16(m_hasSizeField ? m_heightField : height);
    for (const GlyphCell& glyph : m_glyphs)
        bytes += Le32(TexCoord(glyph.x, width)) + Le32(TexCoord(glyph.x + glyph.width, width)) +
                 Le32(0) + Le32(TexCoord(height, height)) + Le16(glyph.code) +
                 Le16(glyph.width) + Le16(uint16_t(glyph.advance)) + Le16(uint16_t(glyph.spacing));
    return bytes;
}

std::string FontFileWriter::ImageBytes() const
{
    const size_t width = TextureWidth();
    // The image is row-major, width texels per row. Glyph texel (x, y) lands at y * width +
    // glyph.x + x, and every texel not marked '#' stays 0.
    std::string image(width * m_lineHeight, '\0');
    for (const GlyphCell& glyph : m_glyphs)
        for (size_t y = 0; y < glyph.rows.size(); ++y)
            for (size_t x = 0; x < glyph.rows[y].size(); ++x)
                if (glyph.rows[y][x] == '#')
                    image[y * width + glyph.x + x] = char(0xff);
    return image;
}

std::string FontFileWriter::Write(const TitleFolder& title, const std::string& name,
                                  uint32_t size) const
{
    return Write(title.Fonts(), name + "_" + std::to_string(size));
}

std::string FontFileWriter::Write(const std::string& folder, const std::string& base) const
{
    // The image is written first and only the table's path is returned. Failures of either write
    // are not reported.
    WriteFile(folder + "/" + base + ".ftex", ImageBytes());
    return WriteFile(folder + "/" + base + ".fdata", GlyphTableBytes());
}

}  // namespace dvfmt
