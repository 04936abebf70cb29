/*
 * Tests that CanvasQuad draws a texture page as a screen rectangle of the page's size times a
 * scale, and then restores the GL state it touched. The fixture builds one 64 x 32 page with a
 * known red quarter. Each test draws it, captures the frame and checks the filled regions and the
 * clear colour one pixel past each edge.
 */
#include "src/common/activity/CanvasQuad.h"

#include "engine/graphics/GLTexture.h"
#include "tests/support/GLFixture.h"

#include <GLES/gl.h>

#include <vector>

using namespace dvtest::palette;

namespace {

// A 64 x 32 page: red in its top-left 32 x 16 quarter, blue elsewhere; first row at the top.
class CanvasQuadTest : public dvtest::GLFixture {
protected:
    void SetUp() override
    {
        GLFixture::SetUp();
        std::vector<uint8_t> texels(64 * 32 * 4);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 64; ++x) {
                const dvtest::Rgba c = (x < 32 && y < 16) ? kRed : kBlue;
                // Each texel is four bytes and each row 64 texels, so texel (31, 15) starts at
                // byte (15 * 64 + 31) * 4 = 3964.
                uint8_t* p = &texels[(y * 64 + x) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        }
        m_page.Update(64, 32, dv::PixelFormat::eRGBA8888, texels.data());
        // Nearest sampling keeps the red-blue border sharp, so the regions can be checked for
        // exact colours.
        glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    }

    dv::GLTexture m_page{dv::TextureFormat::eRGBA};
};

TEST_F(CanvasQuadTest, DrawsThePageAtItsSizeTimesScaleAndLeavesBlendingAndDepthOn)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    game::CanvasQuad quad;
    // Scale 2 makes the page 128 x 64 at (10, 20): the red quarter covers x 10..74 and y 20..52,
    // and blue fills the rest up to x 138 and y 84.
    quad.Draw(m_page, 10, 20, 16, dv::Real(2));

    const dvtest::Frame frame = Capture();
    EXPECT_TRUE(frame.IsFilled(10, 20, 74, 52, kRed));
    EXPECT_TRUE(frame.IsFilled(74, 20, 138, 84, kBlue));
    EXPECT_EQ(frame.At(9, 20), kClear);
    EXPECT_EQ(frame.At(138, 20), kClear);
    EXPECT_EQ(frame.At(10, 84), kClear);

    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_EQ(dv::GLTexture::GetBoundTexture(), 0u);
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
}

TEST_F(CanvasQuadTest, TheFirstDrawFixesTheSizeForEveryLaterOne)
{
    game::CanvasQuad quad;
    quad.Draw(m_page, 0, 0, 16, dv::kRealOne);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The scale of 3 has no effect here, because the 64 x 32 size taken at the first draw still
    // holds: red ends at x 132 and y 116.
    quad.Draw(m_page, 100, 100, 16, dv::Real(3));

    const dvtest::Frame frame = Capture();
    EXPECT_TRUE(frame.IsFilled(100, 100, 132, 116, kRed));
    EXPECT_TRUE(frame.IsFilled(132, 100, 164, 132, kBlue));
    EXPECT_EQ(frame.At(164, 100), kClear);
    EXPECT_EQ(frame.At(100, 132), kClear);
}

TEST_F(CanvasQuadTest, AnExtentShowsOnlyThatPartOfTheTexture)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    game::CanvasQuad quad;
    // An extent of 0.5 x 0.5 takes the top-left half of each axis, which is only the red quarter,
    // stretched over 96 x 48 from (40, 30).
    quad.Draw(m_page, 40, 30, 8, dv::Real(96), dv::Real(48), dv::Real(0.5), dv::Real(0.5));

    const dvtest::Frame frame = Capture();
    EXPECT_TRUE(frame.IsFilled(40, 30, 136, 78, kRed));
    EXPECT_EQ(frame.At(136, 30), kClear);
    EXPECT_EQ(frame.At(40, 78), kClear);
}

}  // namespace
