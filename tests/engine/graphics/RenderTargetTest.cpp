/*
 * Checks how a render target binds a 512 x 256 GL texture as the page to draw on, copies
 * invalidated regions back into it on UnBind, and cuts those regions into power-of-two blocks kept
 * inside the 320 x 240 screen. The fixture uploads a page whose every texel differs, so any
 * misplaced copy shows up as a mismatch. ShowPage binds a second target to paint the page on a
 * cleared screen and reads it back. Drawing tests paint in frame-buffer rows (y up) while screen
 * reads count rows down, hence the 239 - y conversions throughout. The region tests run without
 * the GL fixture.
 */
#include "engine/graphics/RenderTarget.h"

#include "engine/graphics/GLTexture.h"
#include "tests/support/GLFixture.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using dv::Real;
using dv::RenderTarget;
using dvtest::Frame;
using dvtest::Rgba;

// Power-of-two sizes that cover the 320 x 240 screen; page rows 240 to 255 lie above the screen
// and never show.
constexpr int kPageWidth = 512;
constexpr int kPageHeight = 256;

// A pixel rectangle [x0, x1) x [y0, y1).
struct Box {
    int x0, y0, x1, y1;

    // A default Box is all zeros and so empty; the case tables use {} to mean no box.
    bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
    bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    // Converts to the engine rectangle with the same corners, which is the form Invalidate takes.
    dv::Rectangle ToRectangle() const { return {Real(x0), Real(y0), Real(x1), Real(y1)}; }
};

// Every texel of the page differs: row counts from the bottom, as GL stores rows.
Rgba PageTexel(int x, int row)
{
    // Red wraps every 256 columns, so blue steps from 0x40 to 0xC0 at column 256 to keep the two
    // halves apart; the row never exceeds 255, so green holds it whole.
    return Rgba{uint8_t(x), uint8_t(row), uint8_t(0x40 + (x >> 8) * 0x80), 0xFF};
}

std::vector<uint8_t> PagePicture()
{
    // RGBA bytes written row by row, row 0 first, which GL stores as the bottom texture row.
    std::vector<uint8_t> texels;
    for (int row = 0; row < kPageHeight; ++row) {
        for (int x = 0; x < kPageWidth; ++x) {
            const Rgba c = PageTexel(x, row);
            texels.insert(texels.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return texels;
}

// Where the page lands when bound: screen row y (down) shows texture row 239 - y.
Rgba PageOnScreen(int x, int y) { return PageTexel(x, 239 - y); }

// A render target over a 512 x 256 page holding PagePicture, as a drawing canvas uses one.
class RenderTargetTest : public dvtest::GLFixture {
protected:
    void SetUp() override
    {
        // The GL fixture must set up the context before any texture can be uploaded.
        GLFixture::SetUp();
        UploadPage();
    }

    void UploadPage()
    {
        const std::vector<uint8_t> texels = PagePicture();
        // Sized exactly 512 x 256 in RGBA8888, matching the 512 * 256 * 4 bytes PagePicture
        // builds.
        m_page.Update(kPageWidth, kPageHeight, dv::PixelFormat::eRGBA8888, texels.data());
    }

    // Shows the page on a cleared screen, as the next Bind would, and reads it back.
    Frame ShowPage()
    {
        // Clearing first means any pixel the viewer's quad misses reads as the clear colour rather
        // than an earlier frame.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        dvtest::GLContext::ProjectVirtualPixels();
        RenderTarget viewer;
        // Binding paints the page on the screen; the UnBind straight after has nothing invalidated
        // and leaves the page as it was.
        viewer.Bind(&m_page, false);
        viewer.UnBind();
        return Capture();
    }

    // The projection a canvas paints with: y up, so its rows are frame-buffer rows.
    static void ProjectFrameBufferRows()
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // glOrthox takes fixed-point arguments, hence .raw; bottom 0 and top 240 make y run up, as
        // frame-buffer rows do.
        glOrthox(0, Real(320).raw, 0, Real(240).raw, 0, Real(-1000).raw);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    // Compares every pixel of the frame with expected(x, y), where y counts down from the top.
    static int CountMismatches(const Frame& frame, Rgba (*expected)(int, int))
    {
        int mismatches = 0;
        for (int y = 0; y < Frame::kHeight; ++y)
            for (int x = 0; x < Frame::kWidth; ++x)
                mismatches += frame.At(x, y) != expected(x, y) ? 1 : 0;
        return mismatches;
    }

    dv::GLTexture m_page;
};

TEST_F(RenderTargetTest, BindDrawsTheTextureRowsOnTheFrameBufferRowsOfTheSameNumber)
{
    RenderTarget target;
    target.Bind(&m_page, false);
    // While bound, the target reports the page it draws on.
    EXPECT_EQ(target.GetTexture(), &m_page);
    EXPECT_EQ(CountMismatches(Capture(), PageOnScreen), 0);
    // The owner's drawing starts with these off.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    // Texture 0 means Bind leaves no texture bound for the owner's drawing.
    EXPECT_EQ(dv::GLTexture::GetBoundTexture(), 0u);
}

TEST_F(RenderTargetTest, DrawingCopiedBackShowsTheSamePictureAtTheSamePlace)
{
    struct Case {
        const char* name;
        Box drawn[2];  // drawn and invalidated, in frame-buffer rows (y up)
        Box stray;     // drawn but not invalidated, outside the copied blocks
    };
    // The boxes are rounded up to power-of-two blocks. The tall box needs two 128-row blocks and
    // the wide one a 256- and a 64-column block. The off-screen box is clipped to the four blocks
    // that cover the whole screen. The moved box, 10 x 39 at (300, 200), becomes a 16 x 64 block
    // that starts at row 176 so it ends at row 240.
    const Case kCases[] = {
        {"one block", {{40, 30, 100, 70}, {}}, {200, 150, 230, 180}},
        {"union of two", {{10, 10, 20, 20}, {100, 50, 110, 60}}, {150, 10, 200, 60}},
        {"tall: two blocks", {{10, 20, 60, 200}, {}}, {150, 10, 200, 60}},
        {"wide: two blocks", {{20, 100, 300, 140}, {}}, {100, 10, 150, 50}},
        {"off the screen: four fixed blocks", {{-5, -5, 400, 300}, {}}, {}},
        {"moved inside the screen", {{300, 200, 310, 239}, {}}, {10, 10, 40, 40}},
        {"nothing invalidated", {{}, {}}, {40, 30, 100, 70}},
    };
    const Rgba kInk{0xE0, 0x10, 0x90, 0xFF};
    const Rgba kStray{0x10, 0xF0, 0x20, 0xFF};

    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh GL state and a freshly uploaded page, because the previous
        // case's UnBind wrote its ink into m_page.
        m_gl.ResetState();
        dvtest::GLContext::ProjectVirtualPixels();
        UploadPage();

        RenderTarget target;
        target.Bind(&m_page, false);
        // The fills below are given in frame-buffer rows, so y must run up while drawing.
        ProjectFrameBufferRows();
        for (const Box& box : c.drawn) {
            if (box.IsEmpty())
                continue;
            dvtest::GLContext::FillRect(box.x0, box.y0, box.x1, box.y1, kInk);
            // Only invalidated areas are copied back on UnBind. The copied blocks are rounded up
            // and may take in pixels around the box, which is why stray boxes sit outside them.
            target.Invalidate(box.ToRectangle());
        }
        if (!c.stray.IsEmpty())
            dvtest::GLContext::FillRect(c.stray.x0, c.stray.y0, c.stray.x1, c.stray.y1, kStray);
        // The screen as drawn just before UnBind; the copied blocks must carry exactly these
        // pixels into the page.
        const Frame composed = Capture();
        target.UnBind();
        // UnBind drops the texture pointer.
        EXPECT_EQ(target.GetTexture(), nullptr);

        const Frame shown = ShowPage();
        int mismatches = 0;
        for (int y = 0; y < Frame::kHeight; ++y) {
            for (int x = 0; x < Frame::kWidth; ++x) {
                // Stray boxes are in frame-buffer rows, so screen row y is frame-buffer row 239 -
                // y; there the page must still show its original texel.
                const bool stray = c.stray.Contains(x, 239 - y);
                const Rgba expected = stray ? PageOnScreen(x, y) : composed.At(x, y);
                mismatches += shown.At(x, y) != expected ? 1 : 0;
            }
        }
        EXPECT_EQ(mismatches, 0);
        // Ink reaches the page only if some box was invalidated; every case with a drawn box lists
        // it first.
        EXPECT_EQ(shown.Count(kInk) > 0, !c.drawn[0].IsEmpty());
    }
}

TEST(RenderTargetRegion, InvalidateGrowsTheDirtyRectangleAndClipsItToTheScreen)
{
    struct Case {
        Box invalidated[2];
        Box dirty;
    };
    // Each box is clamped to 0..320 x 0..240 before it joins the union, and the order of the two
    // boxes does not change the result. An empty box, like the {} seconds or {0, 0, 0, 0}, leaves
    // the rectangle as it was, so it does not pull the union towards the origin.
    const Case kCases[] = {
        {{{10, 10, 20, 20}, {100, 50, 110, 60}}, {10, 10, 110, 60}},
        {{{-5, -5, 400, 300}, {}}, {0, 0, 320, 240}},
        {{{100, 50, 110, 60}, {10, 10, 20, 20}}, {10, 10, 110, 60}},
        {{{0, 0, 0, 0}, {30, 40, 50, 60}}, {30, 40, 50, 60}},
        // Wholly off the screen: clamped to an inverted rectangle, which counts as empty.
        {{{-50, -50, -10, -10}, {30, 40, 50, 60}}, {30, 40, 50, 60}},
    };
    for (const Case& c : kCases) {
        // Each case starts from a new target's dirty rectangle.
        RenderTarget target;
        for (const Box& box : c.invalidated)
            target.Invalidate(box.ToRectangle());
        const dv::Rectangle& d = target.GetDirtyRect();
        EXPECT_EQ(d.x0, Real(c.dirty.x0));
        EXPECT_EQ(d.y0, Real(c.dirty.y0));
        EXPECT_EQ(d.x1, Real(c.dirty.x1));
        EXPECT_EQ(d.y1, Real(c.dirty.y1));
    }
}

TEST(RenderTargetRegion, RegionsAreCutIntoPowerOfTwoBlocksInsideTheScreen)
{
    using Block = RenderTarget::CopyBlock;
    struct Case {
        uint32_t x, y, width, height;
        std::vector<Block> blocks;
    };
    // Blocks keep power-of-two sides and are moved back inside 320 x 240. The 16 x 64 block at
    // (300, 200) would end at row 264, so it starts at 176 instead. 256 rows split into blocks at
    // rows 20 and 112, the second ending at row 240. 512 columns split into a 256-wide block and a
    // 64-wide one at column 256 that ends at 320. Any region reaching past the screen gives the
    // same four blocks.
    const Case kCases[] = {
        {10, 10, 128, 64, {{10, 10, 128, 64}}},
        {300, 200, 16, 64, {{300, 176, 16, 64}}},
        {10, 20, 64, 256, {{10, 20, 64, 128}, {10, 112, 64, 128}}},
        {20, 100, 512, 64, {{20, 100, 256, 64}, {256, 100, 64, 64}}},
        {0, 0, 512, 256,
         {{0, 0, 256, 128}, {0, 112, 256, 128}, {256, 0, 64, 128}, {256, 112, 64, 128}}},
        {40, 40, 512, 256,
         {{0, 0, 256, 128}, {0, 112, 256, 128}, {256, 0, 64, 128}, {256, 112, 64, 128}}},
    };
    for (const Case& c : kCases) {
        // kMaxBlocks bounds the output array; the full-screen cases fill four entries.
        Block blocks[RenderTarget::kMaxBlocks];
        const uint32_t count =
            RenderTarget::CutIntoBlocks(c.x, c.y, c.width, c.height, 320, 240, blocks);
        ASSERT_EQ(count, c.blocks.size()) << c.x << ", " << c.y << ", " << c.width;
        for (uint32_t i = 0; i < count; ++i) {
            EXPECT_EQ(blocks[i].x, c.blocks[i].x) << i;
            EXPECT_EQ(blocks[i].y, c.blocks[i].y) << i;
            EXPECT_EQ(blocks[i].width, c.blocks[i].width) << i;
            EXPECT_EQ(blocks[i].height, c.blocks[i].height) << i;
        }
    }
}

TEST(RenderTargetRegion, SizesRoundUpToPowersOfTwo)
{
    // Zero stays zero and powers of two stay put; other values go up to the next power, as 240
    // goes to 256 and 300 to 512.
    const uint32_t kCases[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {10, 16}, {39, 64}, {128, 128},
                                  {240, 256}, {300, 512}};
    for (const auto& c : kCases)
        EXPECT_EQ(RenderTarget::RoundUpToPowerOfTwo(c[0]), c[1]) << c[0];
}

}  // namespace
