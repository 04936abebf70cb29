#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/graphics/GLTexture.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace dv {

class GLBuffer;

// One glyph of a font: its cell in the font texture and how it moves the pen.
struct CharacterEntry {
    Real     leftU;
    Real     rightU;
    Real     topV;
    Real     bottomV;
    uint16_t character;
    int16_t  width;    // quad width in pixels
    int16_t  advance;  // pen movement after the glyph
    int16_t  spacing;  // added before the glyph unless the pen is at the start of the line
};

static_assert(sizeof(CharacterEntry) == 24, "a glyph record is 24 bytes, as in the font file");

// A bitmap font: the glyph table of "<name>_<size>.fdata" and the 8-bit alpha image of
// "<name>_<size>.ftex", both found on the Fonts list. Turns one line of text into textured quads;
// the colour comes from the vertex colour, which the glyph alpha modulates.
//
// The pen rule, shared by measuring and layout: for each byte, look up its glyph (a byte with no
// glyph is skipped whole: no quad, no spacing, no advance); unless the pen is at 0 add the
// glyph's spacing; unless the byte is a space emit the glyph at the pen; then add its advance.
class Font {
public:
    // Each glyph is two triangles of three vertices, two values per vertex.
    static constexpr uint32_t kValuesPerTriangle = 6;
    static constexpr uint32_t kFileHeaderSize = 8;

    Font(const std::string& name, unsigned long size);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Files: "%s_%u" of name and size, cut to 63 characters.
    static std::string GetBaseName(const std::string& name, unsigned long size);
    // A refused name, a missing file or one shorter than its header says leaves the font
    // empty (no glyphs, height 0) with one debug line, and returns false.
    bool Load(const std::string& name, unsigned long size);
    void UnLoad();
    bool IsLoaded() const { return m_loaded; }
    // The name passed to Load, without the size; empty when unloaded.
    const std::string& GetName() const { return m_name; }

    // Layout
    uint16_t GetHeight() const { return m_lineHeight; }
    const CharacterEntry* GetCharacter(unsigned char code) const { return m_characterMap[code]; }
    // (width, line height) in pixels; triangles, when given, is 2 for every glyph emitted.
    Vector2 MeasureText(const std::string& text, uint32_t* triangles = nullptr) const;
    // Writes the quads: the arrays must hold kValuesPerTriangle values for each triangle that
    // MeasureText counts. size, when given, is (pen width, line height).
    void FormatText(const std::string& text, int16_t* vertices, Real* texCoords,
                    uint32_t& triangles, Vector2* size) const;
    // The same into scratch arrays sized for every byte, uploaded whole to the two buffers.
    void FormatText(const std::string& text, GLBuffer& vertexBuffer, GLBuffer& texCoordBuffer,
                    uint32_t& triangles, Vector2* size) const;

    // Drawing
    void Bind() const { m_texture.Bind(); }
    const GLTexture& GetTexture() const { return m_texture; }

private:
    template <typename Emit>
    int32_t WalkPen(const std::string& text, Emit emit) const;
    bool ReadGlyphTable(const uint8_t* file, unsigned long size, const std::string& path);
    bool ReadGlyphImage(const std::string& base);

    GLTexture                              m_texture;
    std::array<const CharacterEntry*, 256> m_characterMap{};
    std::vector<CharacterEntry>            m_glyphTable;
    std::string                            m_name;
    uint16_t                               m_lineHeight = 0;
    uint16_t                               m_textureWidth = 0;
    uint16_t                               m_textureHeight = 0;
    bool                                   m_loaded = false;
};

}  // namespace dv
