#include "engine/graphics/RenderBuffer2D.h"

#include "engine/graphics/GLTexture.h"
#include "tests/engine/graphics/TestDrawables.h"
#include "tests/support/GLFixture.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

namespace {

using dv::GLTexture;
using dv::Real;
using dv::RenderBuffer2D;
using dvtest::Rgba;
using namespace dvtest::palette;

class RenderBuffer2DTest : public dvtest::GLFixture {
protected:
    void SetUp() override
    {
        GLFixture::SetUp();
        // One white texel: the vertex colours show as they are.
        static const uint8_t kWhiteTexel[] = {255, 255, 255, 255};
        m_white.Update(1, 1, dv::PixelFormat::eRGBA8888, kWhiteTexel);
        dvtest::MakeFourColourTexture(m_fourColours);
    }

    static GLint Integer(GLenum what)
    {
        GLint value = -1;
        glGetIntegerv(what, &value);
        return value;
    }

    static Rgba CurrentColor()
    {
        GLfloat c[4] = {};
        glGetFloatv(GL_CURRENT_COLOR, c);
        auto byte = [](GLfloat f) { return uint8_t(f * 255.0f + 0.5f); };
        return Rgba{byte(c[0]), byte(c[1]), byte(c[2]), byte(c[3])};
    }

    GLTexture      m_white;
    GLTexture      m_fourColours;
    RenderBuffer2D m_buffer;
};

TEST_F(RenderBuffer2DTest, FlushOfAnEmptyBufferTouchesNoGLState)
{
    glColor4ub(255, 0, 0, 255);
    m_buffer.SetTexture(&m_white);
    m_buffer.Flush();
    EXPECT_EQ(CurrentColor(), kRed);
    EXPECT_EQ(Integer(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_EQ(m_buffer.GetTexture(), &m_white);
}

TEST_F(RenderBuffer2DTest, FlushDrawsTexturedColouredTrianglesThenLeavesOnlyItsTextureBound)
{
    m_buffer.SetTexture(&m_fourColours);
    dvtest::AppendQuad(m_buffer, 10, 10, 30, 30, Real(), kWhite);
    dvtest::AppendQuad(m_buffer, 40, 10, 60, 30, Real(), kGreen);
    glColor4ub(255, 0, 0, 255);
    m_buffer.Flush();

    EXPECT_TRUE(m_buffer.IsEmpty());
    const dvtest::Frame frame = Capture();
    EXPECT_TRUE(frame.IsFilled(10, 10, 20, 20, kRed));
    EXPECT_TRUE(frame.IsFilled(20, 10, 30, 20, kGreen));
    EXPECT_TRUE(frame.IsFilled(10, 20, 20, 30, kBlue));
    EXPECT_TRUE(frame.IsFilled(20, 20, 30, 30, kWhite));
    // The vertex colour modulates the texels: green keeps only the green channel.
    EXPECT_TRUE(frame.IsFilled(40, 10, 50, 20, kBlack));
    EXPECT_TRUE(frame.IsFilled(50, 20, 60, 30, kGreen));
    EXPECT_EQ(frame.At(35, 20), kClear);

    EXPECT_EQ(Integer(GL_TEXTURE_BINDING_2D), GLint(m_fourColours.GetTextureId()));
    EXPECT_EQ(m_buffer.GetTexture(), &m_fourColours);
    EXPECT_EQ(CurrentColor(), kWhite);
    for (GLenum state : {GL_TEXTURE_2D, GL_BLEND, GL_VERTEX_ARRAY, GL_TEXTURE_COORD_ARRAY,
                         GL_COLOR_ARRAY})
        EXPECT_FALSE(glIsEnabled(state)) << std::hex << state;
}

TEST_F(RenderBuffer2DTest, FlushBlendsByTheVertexAlpha)
{
    m_buffer.SetTexture(&m_white);
    dvtest::AppendQuad(m_buffer, 0, 0, 10, 10, Real(), kWhite);
    m_buffer.Flush();
    dvtest::AppendQuad(m_buffer, 0, 0, 10, 10, Real(), kClear);
    m_buffer.Flush();
    EXPECT_EQ(PixelAt(5, 5), kWhite);
}

TEST_F(RenderBuffer2DTest, ABatchOf339VerticesIsFlushedBeforeThe340thIsWritten)
{
    m_buffer.SetTexture(&m_white);
    // 56 quads and one triangle: 339 vertices over the left half, none drawn yet.
    for (int i = 0; i < 56; ++i)
        dvtest::AppendQuad(m_buffer, 0, 0, 160, 240, Real(), kRed);
    const RenderBuffer2D::Vertex corner[3] = {
        {Real(), Real(), Real(), Real(), Real(), 255, 0, 0, 255},
        {Real(160), Real(), Real(), Real(), Real(), 255, 0, 0, 255},
        {Real(), Real(240), Real(), Real(), Real(), 255, 0, 0, 255}};
    for (const auto& v : corner)
        m_buffer.AddVertex(v);
    ASSERT_EQ(m_buffer.GetVertexCount(), 339u);
    EXPECT_EQ(PixelAt(80, 120), kClear);

    // The next quad starts a new batch; the full one reaches the screen.
    dvtest::AppendQuad(m_buffer, 160, 0, 320, 240, Real(), kBlue);
    EXPECT_EQ(m_buffer.GetVertexCount(), 6u);
    EXPECT_EQ(PixelAt(80, 120), kRed);
    EXPECT_EQ(PixelAt(240, 120), kClear);
    m_buffer.Flush();
    EXPECT_EQ(PixelAt(240, 120), kBlue);
}

TEST_F(RenderBuffer2DTest, ChangingTheTextureSendsWhatWasGatheredWithTheOldOne)
{
    m_buffer.SetTexture(&m_white);
    dvtest::AppendQuad(m_buffer, 0, 0, 10, 10, Real(), kGreen);
    m_buffer.SetTexture(&m_white);
    EXPECT_EQ(m_buffer.GetVertexCount(), 6u) << "the same texture keeps batching";

    m_buffer.SetTexture(&m_fourColours);
    EXPECT_TRUE(m_buffer.IsEmpty());
    EXPECT_EQ(PixelAt(5, 5), kGreen);
    EXPECT_EQ(m_buffer.GetTexture(), &m_fourColours);
}

}  // namespace
