/*
 * Checks loading, measuring and laying out text with Font. Each test writes a font as a glyph
 * table and a glyph image into a temporary tablet with FontFileWriter, then loads it by name and
 * size. The checks cover the glyph records, the alpha texture that holds the glyph columns side by
 * side, and the pen rule shared by MeasureText and FormatText. Other tests damage the files or the
 * name and expect an empty font with one debug line. The last test draws FormatText's buffers
 * through fixed-point GL and reads the pixels back.
 */
#include "engine/graphics/Font.h"

#include "engine/core/PathRegistry.h"
#include "engine/graphics/GLBuffer.h"
#include "formats/FontFileWriter.h"
#include "tablet/DebugHox.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

using dv::Font;
using dv::Real;
using dvfmt::FontFileWriter;
using dvtest::Rgba;
using namespace dvtest::palette;
using Tovarin::Kessa::CDebugHox;

namespace {

// Every test glyph is four rows high, so the text height is 4 wherever the font loaded.
constexpr int kLineHeight = 4;

// A: advance 5. B: spacing 1, advance 6. Space: spacing 1, advance 2. 0xC9 (a byte above 127):
// spacing 1, advance 2. No record for '?'.
FontFileWriter TestFont()
{
    // Glyph columns are packed left to right in the order written: A takes 3, B 3, space 0 and
    // 0xC9 1, giving a texture 7 wide.
    return FontFileWriter(kLineHeight)
        .Glyph('A', {"###", "#.#", "###", "#.#"}, 5)
        .Glyph('B', {"##.", "###", "#.#", "###"}, 6, 1)
        .Space(2, 1)
        .Glyph(0xC9, {"#", "#"}, 2, 1);
}

class FontTest : public dvtest::GLFixture {
protected:
    void SetUp() override
    {
        GLFixture::SetUp();
        dv::PathRegistry::Create();
    }
    void TearDown() override { dv::PathRegistry::Destroy(); }

    dvtest::TempTablet m_tablet;
};

}  // namespace

TEST_F(FontTest, LoadKeepsTheNameTheLineHeightAndTheGlyphImage)
{
    TestFont().Write(m_tablet, "Test", 9);
    const Font font("Test", 9);
    ASSERT_TRUE(font.IsLoaded());
    EXPECT_EQ(font.GetName(), "Test");
    EXPECT_EQ(font.GetHeight(), kLineHeight);
    EXPECT_EQ(font.GetTexture().GetWidth(), 3 + 3 + 0 + 1);
    EXPECT_EQ(font.GetTexture().GetHeight(), kLineHeight);
    EXPECT_EQ(font.GetTexture().GetGLFormat(), GLenum(GL_ALPHA));

    const dv::CharacterEntry* b = font.GetCharacter('B');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->character, 'B');
    // B starts after A's 3 columns and ends at column 6 of 7, so its U runs from 3/7 to 6/7 in raw
    // units where 0x10000 is one.
    EXPECT_EQ(b->leftU, Real::FromRaw(3 * 0x10000 / 7));
    EXPECT_EQ(b->rightU, Real::FromRaw(6 * 0x10000 / 7));
    EXPECT_EQ(b->topV, Real(0));
    EXPECT_EQ(b->bottomV, Real(1));
    EXPECT_EQ(b->width, 3);
    EXPECT_EQ(b->advance, 6);
    EXPECT_EQ(b->spacing, 1);
    // '?' has no record in the table, so the lookup returns nullptr.
    EXPECT_EQ(font.GetCharacter('?'), nullptr);
}

// Measuring and layout share one pen rule; a byte without a glyph record is skipped whole, so
// it neither advances the pen nor takes the pen off the start of the line.
TEST_F(FontTest, MeasureTextFollowsThePenRule)
{
    struct Case {
        const char* text;
        int32_t     width;
        uint32_t    triangles;
    };
    // The pen rule traced: the first glyph of a line adds only its advance, and each later glyph
    // adds its spacing and then its advance, so "AB" is 5 + 1 + 6 = 12. A glyph with no image
    // columns, like the space, adds width but no triangles.
    const Case kCases[] = {
        {"AB", 12, 4},
        {"", 0, 0},
        {"A", 5, 2},
        {"  ", 5, 0},           // 2, then spacing 1 and advance 2
        {"A A", 13, 4},         // A's spacing is 0, so the second A sits at the pen
        {"A?B", 12, 4},         // the unknown byte is skipped
        {"?B", 6, 2},           // B stays the first glyph of the line: no spacing
        {"???", 0, 0},
        {"\xC9", 2, 2},         // a byte above 127 finds its record
        {"A\xC9", 8, 4},
    };
    TestFont().Write(m_tablet, "Test", 9);
    const Font font("Test", 9);
    for (const Case& c : kCases) {
        // 99 shows that MeasureText writes the count rather than leaving the old value.
        uint32_t triangles = 99;
        const dv::Vector2 size = font.MeasureText(c.text, &triangles);
        EXPECT_EQ(size.x, Real(c.width)) << c.text;
        EXPECT_EQ(size.y, Real(kLineHeight)) << c.text;
        EXPECT_EQ(triangles, c.triangles) << c.text;
        // Without a triangle pointer the width comes out the same.
        EXPECT_EQ(font.MeasureText(c.text).x, Real(c.width)) << c.text;
    }
}

TEST_F(FontTest, FormatTextWritesTwoTrianglesPerGlyphAtItsPen)
{
    TestFont().Write(m_tablet, "Test", 9);
    const Font font("Test", 9);
    const dv::CharacterEntry& a = *font.GetCharacter('A');
    const dv::CharacterEntry& b = *font.GetCharacter('B');

    // 24 shorts hold two glyphs of two triangles each, three vertices of x and y each; the -1 fill
    // makes unwritten slots show.
    std::vector<int16_t> vertices(24, -1);
    std::vector<Real> texCoords(24);
    uint32_t triangles = 99;
    dv::Vector2 size;
    font.FormatText("AB", vertices.data(), texCoords.data(), triangles, &size);

    EXPECT_EQ(triangles, 4u);
    EXPECT_EQ(size.x, Real(12));
    EXPECT_EQ(size.y, Real(kLineHeight));
    // Each glyph is written as (x,0) (x,4) (x+w,4) then (x,0) (x+w,4) (x+w,0), where w is its 3
    // image columns, not its advance.
    const std::vector<int16_t> expectedVertices = {
        0, 0, 0, 4, 3, 4, 0, 0, 3, 4, 3, 0,  // A at pen 0, 3 wide
        6, 0, 6, 4, 9, 4, 6, 0, 9, 4, 9, 0,  // B at pen 5 + its spacing 1
    };
    EXPECT_EQ(vertices, expectedVertices);
    const std::vector<Real> expectedTexCoords = {
        a.leftU, a.topV, a.leftU, a.bottomV, a.rightU, a.bottomV,
        a.leftU, a.topV, a.rightU, a.bottomV, a.rightU, a.topV,
        b.leftU, b.topV, b.leftU, b.bottomV, b.rightU, b.bottomV,
        b.leftU, b.topV, b.rightU, b.bottomV, b.rightU, b.topV,
    };
    EXPECT_EQ(texCoords, expectedTexCoords);

    // The byte with no record adds nothing between the two glyphs.
    std::vector<int16_t> skipped(24, -1);
    std::vector<Real> skippedTexCoords(24);
    // A null size pointer is allowed; the triangle count is still written.
    font.FormatText("A?B", skipped.data(), skippedTexCoords.data(), triangles, nullptr);
    EXPECT_EQ(triangles, 4u);
    EXPECT_EQ(skipped, expectedVertices);
    EXPECT_EQ(skippedTexCoords, expectedTexCoords);
}

TEST_F(FontTest, LaterRecordOfACharacterWinsAndCodesAboveAByteAreNeverReached)
{
    // A is written three times: as 'A' with advance 5, as 'A' + 256 with advance 9, and again as
    // 'A' with advance 7 and two columns.
    FontFileWriter(kLineHeight)
        .Glyph('A', {"#"}, 5)
        .Glyph('A' + 256, {"#"}, 9)
        .Glyph('A', {"##"}, 7)
        .Write(m_tablet, "Twice", 4);
    const Font font("Twice", 4);
    // Width 7 comes from the last 'A' record; the 'A' + 256 record with advance 9 is not used for
    // 'A'.
    EXPECT_EQ(font.MeasureText("A").x, Real(7));
    EXPECT_EQ(font.GetCharacter('A')->width, 2);
}

// Every damaged or missing font file leaves an empty font that measures and lays out nothing.
TEST_F(FontTest, MissingOrCutShortFilesLeaveAnEmptyFontWithOneDebugLine)
{
    struct Case {
        const char* what;
        const char* name;
        std::string table;  // "-": no file
        std::string image;
    };
    const FontFileWriter good = TestFont();
    const std::string table = good.GlyphTableBytes();
    const std::string image = good.ImageBytes();
    // Each case breaks one part: a missing file, a table cut to 7 bytes or short by one byte, a
    // glyph count of 5 for four records, an image size the image does not hold (8 wide when 7 is
    // written, or 0 wide), or a name that points out of the Fonts folder.
    const Case kCases[] = {
        {"no glyph table", "Bad", "-", image},
        {"no glyph image", "Bad", table, "-"},
        {"table shorter than its header", "Bad", table.substr(0, 7), image},
        {"table cut inside its last record", "Bad", table.substr(0, table.size() - 1), image},
        {"more glyphs claimed than held", "Bad", TestFont().GlyphCountField(5).GlyphTableBytes(),
         image},
        {"image smaller than the header's size", "Bad",
         TestFont().TextureSizeField(8, kLineHeight).GlyphTableBytes(), image},
        {"image of no texels", "Bad", TestFont().TextureSizeField(0, 4).GlyphTableBytes(), image},
        {"name that leaves the font folder", "../Bad", table, image},
        {"absolute name", "/Bad", table, image},
    };
    for (const Case& c : kCases) {
        if (c.table != "-")
            m_tablet.WriteTitleFile("Fonts/Bad_9.fdata", c.table);
        if (c.image != "-")
            m_tablet.WriteTitleFile("Fonts/Bad_9.ftex", c.image);
        // A valid font sits at the title root in every case, so a name that escaped the Fonts
        // folder would find a loadable file and the case would fail.
        m_tablet.WriteTitleFile("Bad_9.fdata", table);  // what "../Bad" would reach
        m_tablet.WriteTitleFile("Bad_9.ftex", image);

        CDebugHox::StartCapture();
        Font font(c.name, 9);
        // Exactly one debug line for each failed load.
        EXPECT_EQ(CDebugHox::StopCapture().size(), 1u) << c.what;
        EXPECT_FALSE(font.IsLoaded()) << c.what;
        // A failed load also leaves the name, height and texture empty.
        EXPECT_EQ(font.GetName(), "") << c.what;
        EXPECT_EQ(font.GetHeight(), 0) << c.what;
        EXPECT_EQ(font.GetTexture().GetTextureId(), 0u) << c.what;
        EXPECT_EQ(font.GetCharacter('A'), nullptr) << c.what;
        uint32_t triangles = 99;
        EXPECT_EQ(font.MeasureText("AB", &triangles).x, Real(0)) << c.what;
        EXPECT_EQ(triangles, 0u) << c.what;

        // Both font files are removed so that the next case sees only the files it writes, even
        // where it writes "-" for one of them.
        std::remove((m_tablet.TitlePath() + "/Fonts/Bad_9.fdata").c_str());
        std::remove((m_tablet.TitlePath() + "/Fonts/Bad_9.ftex").c_str());
    }
}

TEST_F(FontTest, UnLoadEmptiesTheFontAndLoadFillsItAgain)
{
    TestFont().Write(m_tablet, "Test", 9);
    FontFileWriter(7).Glyph('A', {"#"}, 1).Write(m_tablet, "Other", 3);
    Font font("Test", 9);
    // UnLoad empties the font the same way a failed load does.
    font.UnLoad();
    EXPECT_FALSE(font.IsLoaded());
    EXPECT_EQ(font.GetName(), "");
    EXPECT_EQ(font.GetTexture().GetTextureId(), 0u);
    EXPECT_EQ(font.MeasureText("AB").x, Real(0));

    // The same object loads a different font, and no B or 0xC9 record is left over from the first.
    ASSERT_TRUE(font.Load("Other", 3));
    EXPECT_EQ(font.GetName(), "Other");
    EXPECT_EQ(font.GetHeight(), 7);
    EXPECT_EQ(font.GetCharacter('B'), nullptr);
    // A has advance 1 in this font and B has no record, so "AB" measures 1.
    EXPECT_EQ(font.MeasureText("AB").x, Real(1));
}

// The buffer form lays the text out the same way; drawn from the buffers, glyphs land at their pens.
TEST_F(FontTest, FormatTextIntoBuffersDrawsTheGlyphsAtTheirPens)
{
    TestFont().Write(m_tablet, "Test", 9);
    const Font font("Test", 9);
    dv::GLBuffer vertices;
    dv::GLBuffer texCoords;
    uint32_t triangles = 0;
    dv::Vector2 size;
    // The buffer form fills two GL buffers with the same layout the array form writes.
    font.FormatText("AB", vertices, texCoords, triangles, &size);
    EXPECT_EQ(triangles, 4u);
    EXPECT_EQ(size.x, Real(12));

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    vertices.Bind();
    // Positions are shorts, as FormatText writes them; the null pointer is an offset into the
    // bound buffer.
    glVertexPointer(2, GL_SHORT, 0, nullptr);
    texCoords.Bind();
    // Texture coordinates are Real values, handed to GL as 16.16 fixed-point.
    glTexCoordPointer(2, GL_FIXED, 0, nullptr);
    // The pointer was set while the buffer was bound, so unbinding it here does not detach it from
    // the array.
    texCoords.UnBind();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    font.Bind();
    // Everything drawn is shifted by 10 in x and 20 in y.
    glTranslatex(10 << 16, 20 << 16, 0);
    // White vertex colour: the alpha texture gives only coverage, so set texels read white.
    glColor4x(0x10000, 0x10000, 0x10000, 0x10000);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(triangles * 3));
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);

    const dvtest::Frame frame = Capture();
    // Row 1 of A is "#.#" at x 10..12; row 1 of B is "###" at x 16..18.
    EXPECT_EQ(frame.At(10, 21), kWhite);
    EXPECT_EQ(frame.At(11, 21), kClear);
    EXPECT_EQ(frame.At(12, 21), kWhite);
    // Between A's last column at 12 and B's first at 16, columns 13 to 15 stay clear.
    EXPECT_TRUE(frame.IsFilled(13, 20, 16, 24, kClear));
    EXPECT_TRUE(frame.IsFilled(16, 21, 19, 22, kWhite));
    // B's row 0 is "##.", so its third column is clear.
    EXPECT_EQ(frame.At(18, 20), kClear);
    // A has 3 + 2 + 3 + 2 set texels and B has 2 + 3 + 2 + 3.
    EXPECT_EQ(frame.Count(kWhite), 10 + 10);
}
