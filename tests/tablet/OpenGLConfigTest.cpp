/*
 * Checks the EGL and OpenGL ES 1.1 setup. The configuration makes its context current on a 320 by
 * 240 RGBA8888 surface with 16-bit depth, sets unpack alignment 1 and a full-screen viewport, and
 * is reported as active while it lives. It refuses to finish or read frames when its context is
 * not current. GLFixture supplies a ready configuration as m_gl, plus Capture and PixelAt for
 * reading pixels, and GLContext::FillRect draws the test quads.
 */
#include "tablet/OpenGLConfig.h"

#include "tests/support/GLFixture.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using Tovarin::Kessa::KessaOpenGLConfig;
using dvtest::Frame;
using dvtest::GLContext;
using dvtest::Rgba;
using namespace dvtest::palette;

namespace {

class OpenGLConfigTest : public dvtest::GLFixture {};

// Reads one attribute of the configuration's window surface; a failed query leaves the default of
// 0.
EGLint SurfaceAttrib(KessaOpenGLConfig& config, EGLint name)
{
    EGLint value = 0;
    eglQuerySurface(config.GetDisplay(), config.GetSurface(), name, &value);
    return value;
}

}  // namespace

TEST_F(OpenGLConfigTest, MakesAnEs11ContextOnA320By240Rgba8888Depth16Surface)
{
    KessaOpenGLConfig& config = m_gl.Config();
    EXPECT_EQ(eglGetCurrentContext(), config.GetContext());
    EXPECT_EQ(eglGetCurrentSurface(EGL_DRAW), config.GetSurface());
    EXPECT_EQ(SurfaceAttrib(config, EGL_WIDTH), 320);
    EXPECT_EQ(SurfaceAttrib(config, EGL_HEIGHT), 240);
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // rfind at position 0 is a prefix test, so this passes only when the version string begins
    // with the ES-CM 1.1 name.
    EXPECT_EQ(version.rfind("OpenGL ES-CM 1.1", 0), 0u) << version;

    struct Case { GLenum name; GLint bits; };
    const Case kCases[] = {{GL_RED_BITS, 8}, {GL_GREEN_BITS, 8}, {GL_BLUE_BITS, 8},
                           {GL_ALPHA_BITS, 8}, {GL_DEPTH_BITS, 16}};
    for (const Case& c : kCases) {
        GLint bits = 0;
        glGetIntegerv(c.name, &bits);
        // Printed in hex so a failure shows which GL enum was wrong.
        EXPECT_EQ(bits, c.bits) << std::hex << c.name;
    }
}

TEST(OpenGLConfig, StartsWithUnpackAlignmentOneAndTheWholeViewport)
{
    // Built directly rather than through the fixture; the getters must return the buffer count 2
    // and mode 14 that were passed in.
    KessaOpenGLConfig config(2, 14);
    ASSERT_TRUE(config.IsValid());
    EXPECT_EQ(config.GetBufferCount(), 2);
    EXPECT_EQ(config.GetMode(), 14);
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 1);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 320);
    EXPECT_EQ(viewport[3], 240);
}

TEST(OpenGLConfig, HostFindsTheLiveConfigurationUntilItIsDeleted)
{
    // No configuration exists yet, so GetActive starts out null.
    EXPECT_EQ(KessaOpenGLConfig::GetActive(), nullptr);
    {
        KessaOpenGLConfig config(2, 14);
        EXPECT_EQ(KessaOpenGLConfig::GetActive(), &config);
    }
    EXPECT_EQ(KessaOpenGLConfig::GetActive(), nullptr);
}

TEST(OpenGLConfig, SecondConfigurationOutlivesTheFirst)
{
    // Deleting the first configuration while the second lives must leave the second able to make
    // itself current and draw.
    auto first = std::make_unique<KessaOpenGLConfig>(2, 14);
    KessaOpenGLConfig second(2, 14);
    first.reset();
    ASSERT_TRUE(second.MakeCurrent());
    // Colours are fixed-point 16.16, where 0x10000 is 1.0, so this clears to opaque green and byte
    // 1 of the first pixel reads 255.
    glClearColorx(0, 0x10000, 0, 0x10000);
    glClear(GL_COLOR_BUFFER_BIT);
    const std::vector<uint8_t> frame = second.ReadFrame();
    ASSERT_EQ(frame.size(), KessaOpenGLConfig::kFrameBytes);
    EXPECT_EQ(frame[1], 255);
}

TEST_F(OpenGLConfigTest, SwapIntervalAndSwapSucceedOnTheExposedDisplay)
{
    KessaOpenGLConfig& config = m_gl.Config();
    EXPECT_EQ(eglSwapInterval(config.GetDisplay(), 1), EGL_TRUE);
    EXPECT_EQ(eglSwapBuffers(config.GetDisplay(), config.GetSurface()), EGL_TRUE);
}

TEST_F(OpenGLConfigTest, ClearColourReadsBackEverywhere)
{
    // 0x8080 is 32896/65536, about 0.502, which becomes 128 in an 8-bit channel, giving orange
    // 255, 128, 0.
    glClearColorx(0x10000, 0x8080, 0, 0x10000);
    glClear(GL_COLOR_BUFFER_BIT);
    const Rgba orange{255, 128, 0, 255};
    const Frame frame = Capture();
    EXPECT_EQ(frame.Count(orange), 320 * 240);
    EXPECT_EQ(PixelAt(0, 0), orange);
    EXPECT_EQ(PixelAt(319, 239), orange);
}

TEST_F(OpenGLConfigTest, FixedPointQuadLandsOnItsVirtualPixels)
{
    // Right and bottom are exclusive, so columns 10 to 29 and rows 20 to 24 fill 20 by 5 pixels,
    // as the checks below confirm.
    GLContext::FillRect(10, 20, 30, 25, kRed);
    const Frame frame = Capture();
    EXPECT_TRUE(frame.IsFilled(10, 20, 30, 25, kRed));
    EXPECT_EQ(frame.Count(kRed), 20 * 5);
    // The quad is near the top of the screen: rows are read top first.
    EXPECT_EQ(frame.At(10, 20), kRed);
    EXPECT_EQ(frame.At(9, 20), kClear);
    EXPECT_EQ(frame.At(30, 20), kClear);
    EXPECT_EQ(frame.At(10, 19), kClear);
    EXPECT_EQ(frame.At(10, 25), kClear);
    EXPECT_EQ(PixelAt(29, 24), kRed);
    EXPECT_EQ(PixelAt(29, 25), kClear);
}

TEST_F(OpenGLConfigTest, CornerPixelsOfTheScreenMapToTheirOwnCorners)
{
    struct Case { int x, y; Rgba colour; };
    // Each corner pixel gets its own colour, so a flipped axis would put a colour in the wrong
    // corner.
    const Case kCases[] = {{0, 0, kRed}, {319, 0, kGreen}, {0, 239, kBlue}, {319, 239, kWhite}};
    for (const Case& c : kCases)
        GLContext::FillRect(c.x, c.y, c.x + 1, c.y + 1, c.colour);
    const Frame frame = Capture();
    for (const Case& c : kCases) {
        EXPECT_EQ(frame.At(c.x, c.y), c.colour) << c.x << ", " << c.y;
        EXPECT_EQ(PixelAt(c.x, c.y), c.colour) << c.x << ", " << c.y;
    }
    EXPECT_EQ(frame.Count(kClear), 320 * 240 - 4);
}

TEST_F(OpenGLConfigTest, ReadFrameAndFinishRefuseWhenAnotherContextIsCurrent)
{
    EXPECT_TRUE(m_gl.Config().Finish());
    // Releasing the context leaves nothing current on this thread.
    eglMakeCurrent(m_gl.Config().GetDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    EXPECT_FALSE(m_gl.Config().Finish());
    uint8_t pixels[4];
    EXPECT_FALSE(m_gl.Config().ReadFrame(pixels));
    EXPECT_TRUE(m_gl.Config().ReadFrame().empty());
    // A null buffer is refused as well.
    EXPECT_FALSE(m_gl.Config().ReadFrame(nullptr));
}
