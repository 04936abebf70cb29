#pragma once

#include "formats/FontFileWriter.h"
#include "formats/Image.h"

#include <cstdint>
#include <string>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace dvkit {

// Text from a TrueType font through FreeType: drawn onto placeholder art, and rendered glyph by
// glyph into the game's own font files. The same font file and sizes give the same texels.
class TextPainter {
public:
    explicit TextPainter(const std::string& fontPath);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    bool IsValid() const { return m_face != nullptr; }

    // Art: one line of text at a pixel size, its top-left at (x, y); the coverage blends the
    // colour over what is there.
    void Draw(dvfmt::Image& image, int x, int y, uint32_t size, const std::string& text,
              dvfmt::Rgba colour);
    uint32_t Width(uint32_t size, const std::string& text);
    // The largest size up to size at which the text fits in width.
    uint32_t Fit(uint32_t size, uint32_t width, const std::string& text);

    // Fonts: the printable ASCII glyphs at a pixel size, each as tall as the line.
    dvfmt::FontFileWriter Font(uint32_t size);

private:
    bool Load(uint32_t size, uint32_t code);
    int Baseline(uint32_t size) const;

    FT_LibraryRec_* m_library = nullptr;
    FT_FaceRec_* m_face = nullptr;
};

}  // namespace dvkit
