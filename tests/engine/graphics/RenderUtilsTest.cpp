/*
 * Tests the render helpers that copy one texture into another, draw a textured rectangle, choose
 * blank-upload formats and read screen areas back. Pictures are built as RGBA byte rows by a texel
 * function and uploaded. They are shown through a render target's bind quad, which puts texture
 * row 239 - y on screen row y, so shown frames can be compared directly with the function. Drawing
 * tests also check the GL state a helper leaves behind. The screen fixture provides the 320 x 240
 * screen that CaptureScreen reads.
 */
#include "engine/graphics/RenderUtils.h"

#include "engine/graphics/GLTexture.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "tests/support/ScreenFixture.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using dv::GLTexture;
using dv::Real;
using dv::Vector2;
using dv::Vector3;
using dvtest::Frame;
using dvtest::Rgba;
using namespace dvtest::palette;

using TexelFunction = std::function<Rgba(int x, int row)>;

std::vector<uint8_t> Picture(int width, int height, const TexelFunction& texel)
{
    // Four bytes per texel, row 0 first, in the order texel(x, row) gives them.
    std::vector<uint8_t> bytes;
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const Rgba c = texel(x, row);
            bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return bytes;
}

void UploadPicture(GLTexture& texture, int width, int height, const TexelFunction& texel)
{
    const std::vector<uint8_t> bytes = Picture(width, height, texel);
    // Sizes are narrowed to 16 bits, as Update takes them; every picture here is at most 512 wide.
    texture.Update(uint16_t(width), uint16_t(height), dv::PixelFormat::eRGBA8888, bytes.data());
}

// Every texel of a 512 x 256 page differs.
Rgba PageTexel(int x, int row)
{
    // Blue steps at column 256 because red wraps there, which keeps both halves of a 512-wide page
    // apart.
    return Rgba{uint8_t(x), uint8_t(row), uint8_t(0x40 + (x >> 8) * 0x80), 0xFF};
}

// Values that 5-6-5 holds exactly, in a pattern that shows any shift.
Rgba Exact565Texel(int x, int row)
{
    static const uint8_t kRedBlue[] = {0x00, 0x84, 0xFF};
    static const uint8_t kGreen[] = {0x00, 0x82, 0xFF};
    // Red cycles with x, green with the row and blue with both, so a shift in either direction
    // changes at least one channel.
    return Rgba{kRedBlue[x % 3], kGreen[row % 3], kRedBlue[(x / 3 + row) % 3], 0xFF};
}

class RenderUtilsTest : public dvtest::ScreenFixture {
protected:
    // Shows a page on a cleared screen through the render target's quad and reads it back.
    Frame ShowPage(GLTexture& page)
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        dvtest::GLContext::ProjectVirtualPixels();
        dv::RenderTarget viewer;
        // Binding draws the page; the immediate UnBind has nothing invalidated to copy back.
        viewer.Bind(&page, false);
        viewer.UnBind();
        return Capture();
    }

    // Mismatches between the shown page and texel(x, 239 - y), where the quad puts each row.
    static int CountMismatches(const Frame& frame, const TexelFunction& texel)
    {
        int mismatches = 0;
        for (int y = 0; y < Frame::kHeight; ++y)
            for (int x = 0; x < Frame::kWidth; ++x)
                mismatches += frame.At(x, y) != texel(x, 239 - y) ? 1 : 0;
        return mismatches;
    }
};

TEST_F(RenderUtilsTest, CopyTextureResizesTheDestinationInAnUploadTypeOfItsFormat)
{
    struct Case {
        const char* name;
        dv::TextureFormat::eTextureFormat format;
        uint16_t width, height;  // the destination before the copy; 0 x 0 never uploaded
        TexelFunction texel;
    };
    // Covers a destination smaller than, equal to and larger than the 512 x 256 source, and one
    // never uploaded. The RGB cases use 5-6-5-exact texels so that the quantised copy still
    // matches.
    const Case kCases[] = {
        {"RGBA page, smaller", dv::TextureFormat::eRGBA, 32, 32, PageTexel},
        {"RGBA page, same size", dv::TextureFormat::eRGBA, 512, 256, PageTexel},
        {"RGB page, never uploaded", dv::TextureFormat::eRGB, 0, 0, Exact565Texel},
        {"RGB page, larger", dv::TextureFormat::eRGB, 512, 512, Exact565Texel},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        GLTexture source;
        UploadPicture(source, 512, 256, c.texel);
        GLTexture destination(c.format);
        // Sized destinations are first filled black in RGBA, so the copy must replace both their
        // size and their content.
        if (c.width != 0) {
            const std::vector<uint8_t> black(size_t(c.width) * c.height * 4, 0);
            destination.Update(c.width, c.height, dv::PixelFormat::eRGBA8888, black.data());
        }
        dvtest::GLContext::ProjectVirtualPixels();
        dv::CopyTexture(source, destination);
        // Any GL error from the resize or the copy fails here.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        // Whatever its earlier size, the destination ends at the source's 512 x 256.
        EXPECT_EQ(destination.GetWidth(), 512);
        EXPECT_EQ(destination.GetHeight(), 256);
        EXPECT_EQ(CountMismatches(ShowPage(destination), c.texel), 0);
    }
}

TEST_F(RenderUtilsTest, CopyTextureKeepsRgbPagesInFiveSixFive)
{
    GLTexture source;
    // A single grey that 5-6-5 cannot hold exactly, so the result shows whether the copy went
    // through 5-6-5.
    UploadPicture(source, 256, 256, [](int, int) { return Rgba{0x87, 0x87, 0x87, 0xFF}; });
    GLTexture destination(dv::TextureFormat::eRGB);
    dvtest::GLContext::ProjectVirtualPixels();
    dv::CopyTexture(source, destination);
    // 0x87 becomes 0x84 in the five-bit red and blue and 0x86 in the six-bit green.
    const Rgba kQuantised{0x84, 0x86, 0x84, 0xFF};
    // The source is 256 wide, so only the left 256 columns of the 240 visible rows are checked.
    EXPECT_TRUE(ShowPage(destination).IsFilled(0, 0, 256, 240, kQuantised));
}

TEST(BlankUploadFormat, MatchesTheGLFormat)
{
    // RGB pages are blanked with 5-6-5 data; each other format listed uploads unsigned bytes.
    EXPECT_EQ(dv::GetBlankUploadFormat(GL_RGB), dv::PixelFormat::eRGB565);
    for (GLenum format : {GL_RGBA, GL_ALPHA, GL_LUMINANCE, GL_LUMINANCE_ALPHA})
        EXPECT_EQ(dv::GetGLType(dv::GetBlankUploadFormat(format)), GLenum(GL_UNSIGNED_BYTE));
}

TEST_F(RenderUtilsTest, DrawTexturePlacesTheCoordinatesAtTheirCorners)
{
    // A 4 x 4 texture of distinct texels; upload row 0 is texture coordinate 0.
    const auto texel = [](int x, int row) {
        // Each channel steps by 0x30 per texel, so all 16 texels differ.
        return Rgba{uint8_t(0x20 + x * 0x30), uint8_t(0x20 + row * 0x30), 0x80, 0xFF};
    };
    GLTexture texture;
    UploadPicture(texture, 4, 4, texel);
    dvtest::GLContext::ProjectVirtualPixels();

    struct Case {
        const char* name;
        double u0, v0, u1, v1;
        int scale;       // screen pixels per texel
        bool mirrored;   // u runs right to left
    };
    // The rectangle is 8 x 8 pixels. The whole texture gives 2 pixels per texel. The quarter, with
    // u and v up to 0.5, spreads 2 x 2 texels over it at 4 pixels each. The mirrored case starts u
    // at 1.
    const Case kCases[] = {
        {"whole", 0, 0, 1, 1, 2, false},
        {"mirrored", 1, 0, 0, 1, 2, true},
        {"top-left quarter", 0, 0, 0.5, 0.5, 4, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case clears first so that the count of clear pixels covers only this draw.
        glClear(GL_COLOR_BUFFER_BIT);
        // A bound buffer object would turn the vertex pointers into offsets.
        GLuint buffers[2] = {};
        glGenBuffers(2, buffers);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, 64, nullptr, GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, 64, nullptr, GL_STATIC_DRAW);
        // Switched on so that the later check shows DrawTexture leaves depth testing off.
        glEnable(GL_DEPTH_TEST);

        // Corners (10, 20) and (18, 28) at depth 5; the first texture coordinate goes at the first
        // corner.
        dv::DrawTexture(texture, Vector3(Real(10), Real(20), Real(5)),
                        Vector3(Real(18), Real(28), Real(5)), Vector2(Real(c.u0), Real(c.v0)),
                        Vector2(Real(c.u1), Real(c.v1)));
        glDeleteBuffers(2, buffers);

        const Frame frame = Capture();
        int mismatches = 0;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Screen row y inside the rectangle maps to texture row y / scale, since v0 sits
                // at the top corner; mirrored cases read the columns from 3 down.
                const int u = c.mirrored ? 3 - x / c.scale : x / c.scale;
                mismatches += frame.At(10 + x, 20 + y) != texel(u, y / c.scale) ? 1 : 0;
            }
        }
        EXPECT_EQ(mismatches, 0);
        // 320 * 240 - 64: the 64 pixels of the 8 x 8 rectangle are the only ones drawn.
        EXPECT_EQ(frame.Count(kClear), 320 * 240 - 64) << "nothing outside the rectangle";
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
        EXPECT_EQ(GLTexture::GetBoundTexture(), 0u);
    }
}

TEST_F(RenderUtilsTest, CaptureScreenReturnsTheAreaBottomRowFirst)
{
    GLTexture page;
    UploadPicture(page, 512, 256, PageTexel);
    // Fills the screen with the page so that every captured pixel is distinct.
    const Frame frame = ShowPage(page);
    const dv::Screen& screen = *dv::ScreenManager::Get();

    struct Case {
        int x0, y0, x1, y1;
    };
    const Case kCases[] = {
        {10, 20, 14, 23}, {0, 0, 320, 240}, {316, 236, 320, 240}, {5, 100, 6, 101}};
    for (const Case& c : kCases) {
        const int width = c.x1 - c.x0;
        const int height = c.y1 - c.y0;
        std::vector<uint8_t> out(size_t(width) * height * 4, 0);
        dv::CaptureScreen(screen, {Real(c.x0), Real(c.y0), Real(c.x1), Real(c.y1)}, out.data());
        int mismatches = 0;
        for (int row = 0; row < height; ++row) {
            for (int col = 0; col < width; ++col) {
                const uint8_t* p = &out[(size_t(row) * width + col) * 4];
                // Output row 0 is the area's last screen row, y1 - 1, because rows come out bottom
                // first while frame rows count down from the top.
                const Rgba expected = frame.At(c.x0 + col, c.y1 - 1 - row);
                mismatches += Rgba{p[0], p[1], p[2], p[3]} != expected ? 1 : 0;
            }
        }
        EXPECT_EQ(mismatches, 0) << c.x0 << ", " << c.y0;
    }
}

TEST_F(RenderUtilsTest, CaptureScreenOfAnEmptyAreaWritesNothing)
{
    const dv::Screen& screen = *dv::ScreenManager::Get();
    // Known bytes at both ends of the buffer show whether anything was written.
    uint8_t out[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The first call has zero width; the second has x1 < x0 and y1 < y0.
    dv::CaptureScreen(screen, {Real(5), Real(5), Real(5), Real(9)}, out);
    dv::CaptureScreen(screen, {Real(9), Real(9), Real(5), Real(5)}, out);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[7], 8);
}

}  // namespace
