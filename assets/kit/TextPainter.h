#pragma once

#include "formats/FontFileWriter.h"
#include "formats/Image.h"

#include <cstdint>
#include <map>
#include <string>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace dvkit {

// Text from a TrueType font through FreeType: drawn onto placeholder art, and rendered glyph by
// glyph into the game's own font files. The same font file and sizes give the same texels.
class TextPainter {
public:
    // Where a line's ink lies across, from the pen's start: [left, right).
    struct Span {
        int left = 0;
        int right = 0;
        int Width() const { return right - left; }
    };

    explicit TextPainter(const std::string& fontPath);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    bool IsValid() const { return m_face != nullptr; }

    // Art: one line of text at a pixel size, the top-left of its line at (x, y); the coverage
    // blends the colour over what is there.
    void Draw(dvfmt::Image& image, int x, int y, uint32_t size, const std::string& text,
              dvfmt::Rgba colour);
    Span Ink(uint32_t size, const std::string& text);
    // A line holds the ink of every character a name or a number may have, from its top: the
    // baseline lies Ascent below it.
    int Ascent(uint32_t size);
    int LineHeight(uint32_t size);

    // Fonts: the printable ASCII glyphs at a pixel size, each as tall as the line.
    dvfmt::FontFileWriter Font(uint32_t size);

private:
    struct Metrics {
        int ascent = 0;
        int descent = 0;
    };
    // Across, from the pen: where the glyph's ink starts, how wide it is, where the pen goes.
    struct Glyph {
        int left = 0;
        int width = 0;
        int advance = 0;
    };

    bool Load(uint32_t size, uint32_t code, int32_t flags);
    const Metrics& LineMetrics(uint32_t size);
    const Glyph& GlyphOf(uint32_t size, unsigned char code);
    // The ascent and descent of every printable glyph rendered at the pixel size.
    Metrics FontMetrics(uint32_t pixels, int32_t flags);

    FT_LibraryRec_* m_library = nullptr;
    FT_FaceRec_* m_face = nullptr;
    // Layout measures every text at many sizes: what FreeType says is kept.
    std::map<uint32_t, Metrics> m_metrics;  // by size
    std::map<uint32_t, Glyph> m_glyphs;     // by size << 8 | code
};

}  // namespace dvkit
