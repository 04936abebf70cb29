/*
 * Tests TextSurface layout and drawing against a tiny font that SetUp writes into a temporary
 * tablet and then loads. Each test lays out runs with DrawText, and often checks the recorded runs
 * or the triangle count. It then draws the surface and compares every captured pixel with a
 * Picture built by stamping the expected glyph bitmaps. The cases cover pen advance, bytes with no
 * glyph, alignment inside a rectangle, snapping to whole pixels, drop shadows, capacity limits,
 * hidden or fontless surfaces, a stray bound vertex buffer, hit testing, and the clear colour and
 * size.
 */
#include "engine/graphics/TextSurface.h"

#include "engine/core/PathRegistry.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/GLBuffer.h"
#include "formats/FontFileWriter.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using dv::Real;
using dv::Rectangle;
using dv::TextProperties;
using dv::TextSurface;
using dvtest::Frame;
using dvtest::Rgba;
using namespace dvtest::palette;

namespace {

using Rows = std::vector<std::string>;

// Glyph bitmaps 3 wide and 4 tall, in which '#' marks an inked pixel; they are used both to write
// the font and to build expected pictures.
const Rows kA = {"###", "#.#", "###", "#.#"};
const Rows kB = {"##.", "###", "#.#", "###"};

// What a frame should hold: transparent black but for the glyphs stamped in.
class Picture {
public:
    Picture() : m_pixels(size_t(Frame::kWidth) * Frame::kHeight) {}

    // Later stamps overwrite earlier ones, so stamping order decides which colour wins where
    // glyphs overlap. The function returns *this so stamps can be chained.
    Picture& Stamp(const Rows& rows, int x0, int y0, Rgba c)
    {
        for (size_t y = 0; y < rows.size(); ++y)
            for (size_t x = 0; x < rows[y].size(); ++x)
                if (rows[y][x] == '#')
                    Set(x0 + int(x), y0 + int(y), c);
        return *this;
    }

    // Every pixel of the frame, reported at the first difference.
    void ExpectMatches(const Frame& frame) const
    {
        // ASSERT_EQ returns from this function at the first mismatch, so a broken frame yields one
        // failure instead of thousands.
        for (int y = 0; y < Frame::kHeight; ++y)
            for (int x = 0; x < Frame::kWidth; ++x)
                ASSERT_EQ(frame.At(x, y), m_pixels[size_t(y) * Frame::kWidth + size_t(x)])
                    << "at " << x << ", " << y;
    }

private:
    void Set(int x, int y, Rgba c)
    {
        // Pixels outside the frame are dropped without error, so glyphs placed partly off screen
        // can still be stamped.
        if (x >= 0 && y >= 0 && x < Frame::kWidth && y < Frame::kHeight)
            m_pixels[size_t(y) * Frame::kWidth + size_t(x)] = c;
    }

    std::vector<Rgba> m_pixels;
};

TextProperties Ink(Rgba c)
{
    TextProperties props;
    // Integer division maps a channel only to 0 or 1, so this fits colours whose channels are 0 or
    // 255.
    props.colour = dv::Vector3(Real(c.r / 255), Real(c.g / 255), Real(c.b / 255));
    props.alpha = Real(1);
    return props;
}

// A 3 wide, advance 5; B 3 wide, spacing 1, advance 6; space spacing 1, advance 2; no '?'.
class TextSurfaceTest : public dvtest::GLFixture {
protected:
    void SetUp() override
    {
        GLFixture::SetUp();
        dv::PathRegistry::Create();
        // The font is written under the name "Test" at size 4 and then loaded by that same name
        // and size.
        dvfmt::FontFileWriter(4).Glyph('A', kA, 5).Glyph('B', kB, 6, 1).Space(2, 1).Write(
            m_tablet, "Test", 4);
        m_font = std::make_unique<dv::Font>("Test", 4);
        ASSERT_TRUE(m_font->IsLoaded());
        // The third argument caps the glyphs the surface can hold: each glyph takes two triangles,
        // so a capacity of 2 fills at 4 triangles.
        m_surface.Initialise(320, 240, 32);
    }
    void TearDown() override
    {
        // The font is released before the registry is destroyed, the reverse of the order SetUp
        // created them in.
        m_font.reset();
        dv::PathRegistry::Destroy();
    }

    void DrawAndExpect(const Picture& picture)
    {
        // GL state and the pixel projection are reset before each draw, so one loop case cannot
        // leave state behind for the next.
        m_gl.ResetState();
        dvtest::GLContext::ProjectVirtualPixels();
        m_surface.Draw();
        picture.ExpectMatches(Capture());
    }

    dvtest::TempTablet        m_tablet;
    std::unique_ptr<dv::Font> m_font;
    TextSurface               m_surface;
};

}  // namespace

TEST_F(TextSurfaceTest, GlyphPixelsAppearWhereThePenRulePutsThem)
{
    // Runs are drawn offset by the surface position, so this run lands at 10, 20 and the later one
    // at 100 + 10, 50 + 20.
    m_surface.m_position = dv::Vector3(Real(10), Real(20), Real(0));
    m_surface.DrawText("AB A", m_font.get(), Real(0), Real(0), Ink(kRed));
    m_surface.DrawText("BA", m_font.get(), Real(100), Real(50), Ink(kBlue));
    // A at 0, B at 5 + 1, the space at 12 + 1, the last A at 15 (A has no spacing).
    DrawAndExpect(Picture()
                      .Stamp(kA, 10, 20, kRed)
                      .Stamp(kB, 16, 20, kRed)
                      .Stamp(kA, 25, 20, kRed)
                      .Stamp(kB, 110, 70, kBlue)
                      .Stamp(kA, 116, 70, kBlue));
}

// A byte with no glyph record neither draws nor moves the pen, and costs no capacity.
TEST_F(TextSurfaceTest, ByteWithoutAGlyphIsSkippedInLayoutAndDrawing)
{
    m_surface.Initialise(320, 240, 2);
    m_surface.DrawText("?A?B?", m_font.get(), Real(30), Real(40), Ink(kRed));
    // Two drawn glyphs make 4 triangles, and the width is 5 for A plus 1 spacing and 6 advance for
    // B, 12 in all.
    EXPECT_EQ(m_surface.GetUsedTriangles(), 4u);
    ASSERT_EQ(m_surface.GetRuns().size(), 1u);
    EXPECT_EQ(m_surface.GetRuns()[0].width, Real(12));
    DrawAndExpect(Picture().Stamp(kA, 30, 40, kRed).Stamp(kB, 36, 40, kRed));
}

// "AB" is 12 x 4 pixels.
TEST_F(TextSurfaceTest, AlignedRunsStartWhereTheAlignmentPutsThem)
{
    struct Case {
        uint32_t  horizontal;
        uint32_t  vertical;
        Rectangle rect;
        int       x;
        int       y;
    };
    // The box is 41 x 21. Right and bottom give 61 - 12 = 49 and 51 - 4 = 47. Centre and middle
    // give 20 + 29 / 2 and 30 + 17 / 2, that is 34.5 and 38.5, which floor to 34 and 38. About the
    // point 100, 60, right-bottom gives 88, 56 and centre-middle gives 94, 58.
    const Rectangle box{Real(20), Real(30), Real(61), Real(51)};
    const Case kCases[] = {
        {TextProperties::eLeft, TextProperties::eTop, box, 20, 30},
        {TextProperties::eRight, TextProperties::eBottom, box, 49, 47},
        {TextProperties::eCentre, TextProperties::eMiddle, box, 34, 38},  // 34.5, 38.5 floored
        {7, 9, box, 20, 30},                                               // unknown: left, top
        {TextProperties::eCentre, TextProperties::eTop, Rectangle{Real(0), Real(0), Real(25), Real(25)},
         6, 0},                                                            // 6.5 floored
        {TextProperties::eRight, TextProperties::eBottom,
         Rectangle{Real(100), Real(60), Real(100), Real(60)}, 88, 56},     // about a point
        {TextProperties::eCentre, TextProperties::eMiddle,
         Rectangle{Real(100), Real(60), Real(100), Real(60)}, 94, 58},
    };
    for (const Case& c : kCases) {
        TextProperties props = Ink(kRed);
        props.horizontalAlign = c.horizontal;
        props.verticalAlign = c.vertical;
        // Clear is needed between cases, or each case's run would pile onto the earlier ones.
        m_surface.Clear();
        m_surface.DrawText("AB", m_font.get(), c.rect, props);
        ASSERT_EQ(m_surface.GetRuns().size(), 1u);
        EXPECT_EQ(m_surface.GetRuns()[0].x, Real(c.x)) << c.horizontal << ", " << c.vertical;
        EXPECT_EQ(m_surface.GetRuns()[0].y, Real(c.y)) << c.horizontal << ", " << c.vertical;
        SCOPED_TRACE(testing::Message() << "alignment " << c.horizontal << ", " << c.vertical);
        // B follows A at 6: A's advance of 5 plus B's spacing of 1.
        DrawAndExpect(Picture().Stamp(kA, c.x, c.y, kRed).Stamp(kB, c.x + 6, c.y, kRed));
    }
}

// Whole-pixel snapping keeps the integer part, and takes one more pixel off a negative value
// whose half bit is set: -0.25 lands two pixels left, -0.75 one.
TEST_F(TextSurfaceTest, RunPositionsSnapToWholePixelsAsTheScreenDoes)
{
    struct Case {
        double at;
        int    pixel;
    };
    const Case kCases[] = {{2.75, 2}, {0.5, 0}, {-0.75, -1}, {-0.25, -2}, {-1.5, -3}, {-3.0, -3}};
    // Placing the surface at 50, 50 keeps the negative snapped positions on screen.
    m_surface.m_position = dv::Vector3(Real(50), Real(50), Real(0));
    for (const Case& c : kCases) {
        m_surface.Clear();
        m_surface.DrawText("A", m_font.get(), Real(c.at), Real(c.at), Ink(kRed));
        SCOPED_TRACE(testing::Message() << "at " << c.at);
        DrawAndExpect(Picture().Stamp(kA, 50 + c.pixel, 50 + c.pixel, kRed));
    }
}

TEST_F(TextSurfaceTest, DropShadowIsDrawnUnderTheTextAtItsOffset)
{
    struct Case {
        int8_t dx;
        int8_t dy;
    };
    const Case kCases[] = {{1, 1}, {2, 0}, {-1, -2}};
    for (const Case& c : kCases) {
        TextProperties props = Ink(kRed);
        props.shadowColour = dv::Vector3(Real(0), Real(0), Real(1));
        props.shadowAlpha = Real(1);
        props.shadowOffsetX = c.dx;
        props.shadowOffsetY = c.dy;
        props.shadowOn = 1;
        m_surface.Clear();
        m_surface.DrawText("AB", m_font.get(), Real(40), Real(60), props);
        SCOPED_TRACE(testing::Message() << "offset " << int(c.dx) << ", " << int(c.dy));
        // The shadow is stamped first so the text overwrites it wherever they overlap, as the
        // shadow is drawn under the text.
        DrawAndExpect(Picture()
                          .Stamp(kA, 40 + c.dx, 60 + c.dy, kBlue)
                          .Stamp(kB, 46 + c.dx, 60 + c.dy, kBlue)
                          .Stamp(kA, 40, 60, kRed)
                          .Stamp(kB, 46, 60, kRed));
    }
}

TEST_F(TextSurfaceTest, ShadowOffIsNotDrawn)
{
    TextProperties props = Ink(kRed);
    props.shadowColour = dv::Vector3(Real(0), Real(0), Real(1));
    // The shadow colour is set but shadowOn is 0, so only the red A may appear.
    props.shadowOn = 0;
    m_surface.DrawText("A", m_font.get(), Real(40), Real(60), props);
    DrawAndExpect(Picture().Stamp(kA, 40, 60, kRed));
}

TEST_F(TextSurfaceTest, RunThatDoesNotFitIsDroppedWholeUntilClear)
{
    m_surface.Initialise(320, 240, 2);
    m_surface.DrawText("AB", m_font.get(), Real(10), Real(10), Ink(kRed));
    m_surface.DrawText("A", m_font.get(), Real(10), Real(30), Ink(kRed));
    // Spaces need no triangles, so this run still fits after the surface is full and counts as a
    // second run, while the lone "A" before it is dropped.
    m_surface.DrawText("  ", m_font.get(), Real(10), Real(50), Ink(kRed));  // needs nothing
    EXPECT_EQ(m_surface.GetUsedTriangles(), 4u);
    EXPECT_EQ(m_surface.GetRuns().size(), 2u);
    DrawAndExpect(Picture().Stamp(kA, 10, 10, kRed).Stamp(kB, 16, 10, kRed));

    // Clear gives back all capacity, so the run that was dropped before now fits.
    m_surface.Clear();
    EXPECT_EQ(m_surface.GetUsedTriangles(), 0u);
    m_surface.DrawText("A", m_font.get(), Real(10), Real(30), Ink(kRed));
    DrawAndExpect(Picture().Stamp(kA, 10, 30, kRed));
}

TEST_F(TextSurfaceTest, HiddenEmptyOrFontlessSurfacesDrawNothing)
{
    // With no font, no run is recorded at all.
    m_surface.DrawText("AB", nullptr, Real(10), Real(10), Ink(kRed));
    EXPECT_TRUE(m_surface.GetRuns().empty());
    DrawAndExpect(Picture());

    m_surface.DrawText("AB", m_font.get(), Real(10), Real(10), Ink(kRed));
    // The run is recorded, but a hidden surface draws nothing.
    m_surface.SetVisible(false);
    DrawAndExpect(Picture());
}

// Drawing uses client arrays: a vertex buffer left bound by other code must not divert it.
TEST_F(TextSurfaceTest, DrawsFromItsOwnArraysWhileAVertexBufferIsBound)
{
    m_surface.DrawText("AB", m_font.get(), Real(10), Real(10), Ink(kRed));
    dv::GLBuffer buffer;
    const int16_t junk[12] = {};
    // The state is reset before the buffer is filled, so the buffer stays bound when Draw runs.
    m_gl.ResetState();
    dvtest::GLContext::ProjectVirtualPixels();
    buffer.Update(sizeof(junk), junk);
    m_surface.Draw();
    Picture().Stamp(kA, 10, 10, kRed).Stamp(kB, 16, 10, kRed).ExpectMatches(Capture());
}

TEST_F(TextSurfaceTest, HitTestCountsTheEdgesAsInside)
{
    struct Case {
        double x;
        double y;
        bool   inside;
    };
    // The surface covers 10 to 40 across and 20 to 35 down; points on the edges are inside, and
    // points 0.01 past them are outside.
    const Case kCases[] = {
        {10, 20, true},   {40, 35, true},    {25, 27.5, true}, {40, 20, true},
        {9.99, 25, false}, {40.01, 25, false}, {25, 19.99, false}, {25, 35.01, false},
    };
    m_surface.Initialise(30, 15, 1);
    m_surface.m_position = dv::Vector3(Real(10), Real(20), Real(3));
    for (const Case& c : kCases) {
        const dv::Vector2 p(Real(c.x), Real(c.y));
        EXPECT_EQ(m_surface.HitTest(p), c.inside) << c.x << ", " << c.y;
        EXPECT_EQ(m_surface.HitTestBounds(p), c.inside) << c.x << ", " << c.y;
    }
}

TEST_F(TextSurfaceTest, KeepsItsClearColourAndSize)
{
    // A fresh surface clears to zero colour and zero alpha.
    EXPECT_EQ(m_surface.GetClearAlpha(), Real(0));
    EXPECT_EQ(m_surface.GetClearColor().x, Real(0));
    m_surface.SetClearColor(dv::Vector3(Real(1), Real(0.5), Real(0)));
    m_surface.SetClearAlpha(Real(0.25));
    EXPECT_EQ(m_surface.GetClearColor().y, Real(0.5));
    EXPECT_EQ(m_surface.GetClearAlpha(), Real(0.25));
    // The width and height are the ones given to Initialise in SetUp.
    EXPECT_EQ(m_surface.GetWidth(), 320u);
    EXPECT_EQ(m_surface.GetHeight(), 240u);
}
