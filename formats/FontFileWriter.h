#pragma once

#include "formats/Files.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dvfmt {

// A font's ".fdata" glyph table and ".ftex" alpha image built in a few lines:
//   FontFileWriter(3).Glyph('A', {"##", "#.", "##"}, 3).Glyph('B', {"#"}, 2, 1).Space(2)
//       .Write(tablet, "Test", 3);
// Glyph cells lie side by side in the image, in the order given, each as tall as the line.
class FontFileWriter {
public:
    explicit FontFileWriter(uint16_t lineHeight);

    // Glyphs: rows from the top, '#' opaque and anything else clear; missing rows are clear
    // and rows below the line are dropped. The quad is as wide as the longest row.
    FontFileWriter& Glyph(uint16_t code, std::vector<std::string> rows, int16_t advance,
                          int16_t spacing = 0);
    // A record with no pixels and no quad width, as a space has.
    FontFileWriter& Space(int16_t advance, int16_t spacing = 0, uint16_t code = ' ');

    // Damage: header fields other than the true ones.
    FontFileWriter& GlyphCountField(uint16_t count);
    FontFileWriter& TextureSizeField(uint16_t width, uint16_t height);

    // Queries: the image is at least one texel wide.
    uint16_t TextureWidth() const;
    uint16_t TextureHeight() const { return m_lineHeight; }
    std::string GlyphTableBytes() const;
    std::string ImageBytes() const;

    // Writes "<name>_<size>.fdata" and ".ftex" into the title's Fonts folder, or base + the
    // extensions into the folder; returns the path of the ".fdata".
    std::string Write(const TitleFolder& title, const std::string& name, uint32_t size) const;
    std::string Write(const std::string& folder, const std::string& base) const;

private:
    struct GlyphCell {
        uint16_t                 code;
        std::vector<std::string> rows;
        uint16_t                 x;      // left edge of the cell in the image
        uint16_t                 width;
        int16_t                  advance;
        int16_t                  spacing;
    };

    uint16_t               m_lineHeight;
    uint16_t               m_nextX = 0;
    std::vector<GlyphCell> m_glyphs;
    bool                   m_hasCountField = false;
    uint16_t               m_countField = 0;
    bool                   m_hasSizeField = false;
    uint16_t               m_widthField = 0;
    uint16_t               m_heightField = 0;
};

}  // namespace dvfmt
