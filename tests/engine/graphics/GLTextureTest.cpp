/*
 * Checks GLTexture. A texture name is made on the first Update, filled from texels in one of
 * several pixel formats, bound through a cache of the last bound name, freed and resized. Rows of
 * colours are encoded with the test format helpers, uploaded, drawn one texel per pixel and read
 * back from the frame, so each test checks both GL state and pixels. Bind skips GL when the cached
 * name matches, so the tests also check what Free and UnBind do to the cache.
 */
#include "engine/graphics/GLTexture.h"

#include "formats/TexFileWriter.h"
#include "tests/support/GLFixture.h"

#include <gtest/gtest.h>

#include <string>

using dv::GLTexture;
using dv::PixelFormat::ePixelFormat;
using dv::TextureFormat::eTextureFormat;
using dvtest::Frame;
using dvtest::GLContext;
using dvtest::Rgba;
using namespace dvtest::palette;

namespace {

// A colour with alpha below 255 and uneven channels, so a wrong channel order or a dropped alpha
// shows.
const Rgba kPaleGrey{200, 180, 170, 96};

class GLTextureTest : public dvtest::GLFixture {
protected:
    GLint BoundInGL() const
    {
        GLint name = -1;
        // Asks GL itself, not the texture's cache, which name is bound.
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
        return name;
    }

    // Uploads a width x 1 row of texels in the pixel format.
    static void UploadRow(GLTexture& texture, uint32_t pixelFormat, const std::vector<Rgba>& row,
                          GLenum channels = GL_RGBA)
    {
        std::string bytes;
        for (const Rgba& c : row)
            bytes += dvfmt::EncodeTexel(pixelFormat, c, channels);
        // The width is the number of texels, and the height is 1.
        texture.Update(uint16_t(row.size()), 1, ePixelFormat(pixelFormat), bytes.data());
    }

    // Draws the texture one texel per pixel at (x, y).
    static void Draw(const GLTexture& texture, int x, int y)
    {
        texture.Bind();
        // One pixel per texel, from (x, y) to (x + width, y + height).
        GLContext::DrawTexturedRect(x, y, x + texture.GetWidth(), y + texture.GetHeight());
    }
};

}  // namespace

TEST_F(GLTextureTest, FirstUpdateMakesANearestClampedTextureAndLeavesTextureZeroBound)
{
    GLTexture texture(dv::TextureFormat::eRGBA);
    // No GL texture exists before the first Update.
    EXPECT_EQ(texture.GetTextureId(), 0u);
    UploadRow(texture, dv::PixelFormat::eRGBA8888, {kRed, kGreen, kBlue});
    const uint32_t name = texture.GetTextureId();
    ASSERT_NE(name, 0u);
    EXPECT_EQ(texture.GetWidth(), 3);
    EXPECT_EQ(texture.GetHeight(), 1);
    // Update leaves texture 0 bound, both in GL and in the cache.
    EXPECT_EQ(BoundInGL(), 0);
    EXPECT_EQ(GLTexture::GetBoundTexture(), 0u);

    texture.Bind();
    struct Case { GLenum name; GLint value; };
    const Case kCases[] = {{GL_TEXTURE_MIN_FILTER, GL_NEAREST}, {GL_TEXTURE_MAG_FILTER, GL_NEAREST},
                           {GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE},
                           {GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE}};
    for (const Case& c : kCases) {
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, c.name, &value);
        EXPECT_EQ(value, c.value) << std::hex << c.name;
    }

    // A second Update keeps the same name and takes the new width.
    UploadRow(texture, dv::PixelFormat::eRGBA8888, {kBlue, kRed});
    EXPECT_EQ(texture.GetTextureId(), name);
    EXPECT_EQ(texture.GetWidth(), 2);

    Draw(texture, 10, 10);
    const Frame frame = Capture();
    EXPECT_EQ(frame.At(10, 10), kBlue);
    EXPECT_EQ(frame.At(11, 10), kRed);
    // Only the two texels of the new row are drawn.
    EXPECT_EQ(frame.At(12, 10), kClear);
}

TEST_F(GLTextureTest, BindTrustsTheCacheAndUnBindAlwaysReachesGL)
{
    GLTexture a, b;
    UploadRow(a, dv::PixelFormat::eRGBA8888, {kRed});
    UploadRow(b, dv::PixelFormat::eRGBA8888, {kGreen});

    a.Bind();
    EXPECT_EQ(GLTexture::GetBoundTexture(), a.GetTextureId());
    EXPECT_EQ(BoundInGL(), GLint(a.GetTextureId()));
    // Behind the cache's back: a second Bind of a makes no GL call, so GL keeps b.
    glBindTexture(GL_TEXTURE_2D, b.GetTextureId());
    a.Bind();
    EXPECT_EQ(BoundInGL(), GLint(b.GetTextureId()));

    // b.Bind reaches GL because the cache held a.
    b.Bind();
    EXPECT_EQ(BoundInGL(), GLint(b.GetTextureId()));
    // GL now has a bound behind the cache's back; UnBind still unbinds in GL and clears the cache.
    glBindTexture(GL_TEXTURE_2D, a.GetTextureId());
    GLTexture::UnBind();
    EXPECT_EQ(BoundInGL(), 0);
    EXPECT_EQ(GLTexture::GetBoundTexture(), 0u);
}

TEST_F(GLTextureTest, FreeingTheBoundTextureLetsATextureReusingItsNameBindAndDraw)
{
    auto first = std::make_unique<GLTexture>();
    UploadRow(*first, dv::PixelFormat::eRGBA8888, {kRed});
    first->Bind();
    const uint32_t name = first->GetTextureId();
    // Freeing the bound texture clears the cache. If the cache still held the name, binding a new
    // texture given the same name would skip GL.
    first->Free();
    EXPECT_EQ(GLTexture::GetBoundTexture(), 0u);

    GLTexture second;
    UploadRow(second, dv::PixelFormat::eRGBA8888, {kGreen, kBlue});
    EXPECT_EQ(second.GetTextureId(), name) << "GL did not reuse the name; the check is weaker";
    Draw(second, 0, 0);
    EXPECT_EQ(PixelAt(0, 0), kGreen);
    EXPECT_EQ(PixelAt(1, 0), kBlue);
}

TEST_F(GLTextureTest, FreeForgetsSizeAndTheNextUpdateMakesANewTexture)
{
    GLTexture never;
    // Freeing a texture that was never created leaves its name at 0.
    never.Free();
    EXPECT_EQ(never.GetTextureId(), 0u);

    GLTexture texture;
    UploadRow(texture, dv::PixelFormat::eRGBA8888, {kRed, kRed});
    texture.Free();
    EXPECT_EQ(texture.GetTextureId(), 0u);
    EXPECT_EQ(texture.GetWidth(), 0);
    EXPECT_EQ(texture.GetHeight(), 0);

    // After Free, the next Update creates a texture again.
    UploadRow(texture, dv::PixelFormat::eRGBA8888, {kBlue});
    EXPECT_NE(texture.GetTextureId(), 0u);
    Draw(texture, 5, 6);
    EXPECT_EQ(PixelAt(5, 6), kBlue);
}

TEST_F(GLTextureTest, TextureFormatChoosesTheGLFormatAndUnknownOnesAreRgba)
{
    struct Case { uint32_t format; GLenum gl; };
    // Formats 0 to 4 map to their own GL formats; 5, the all-ones value and any other value map to
    // GL_RGBA.
    const Case kCases[] = {{0, GL_ALPHA}, {1, GL_RGB}, {2, GL_RGBA}, {3, GL_LUMINANCE},
                           {4, GL_LUMINANCE_ALPHA}, {5, GL_RGBA}, {0xffffffff, GL_RGBA}};
    for (const Case& c : kCases) {
        GLTexture texture(eTextureFormat(c.format));
        EXPECT_EQ(texture.GetGLFormat(), c.gl) << c.format;
        GLTexture later;
        later.Initialize(eTextureFormat(c.format));
        EXPECT_EQ(later.GetGLFormat(), c.gl) << c.format;
    }

    // Format 7 is taken as RGBA, so the pale grey keeps its alpha of 96.
    GLTexture unknown(eTextureFormat(7));
    UploadRow(unknown, dv::PixelFormat::eRGBA8888, {kPaleGrey});
    Draw(unknown, 0, 0);
    EXPECT_EQ(PixelAt(0, 0), kPaleGrey);
}

// Every pixel format uploads with its own GL type and reads back as its texels.
TEST_F(GLTextureTest, EachPixelFormatUploadsItsTexelsExactly)
{
    struct Case { uint32_t pixelFormat; eTextureFormat textureFormat; GLenum channels; };
    const Case kCases[] = {
        {dv::PixelFormat::eRGBA8888, dv::TextureFormat::eRGBA, GL_RGBA},
        {dv::PixelFormat::eRGBA4444, dv::TextureFormat::eRGBA, GL_RGBA},
        {dv::PixelFormat::eRGBA5551, dv::TextureFormat::eRGBA, GL_RGBA},
        {dv::PixelFormat::eRGB565, dv::TextureFormat::eRGB, GL_RGB},
        {dv::PixelFormat::eByteChannels, dv::TextureFormat::eRGBA, GL_RGBA},
        {dv::PixelFormat::eByteChannels8, dv::TextureFormat::eRGB, GL_RGB},
        {9, dv::TextureFormat::eRGBA, GL_RGBA},  // unknown: 4-4-4-4 shorts
    };
    const std::vector<Rgba> row = {kRed, kGreen, kBlue, kPaleGrey, Rgba{17, 34, 51, 255}};
    for (const Case& c : kCases) {
        // Each case starts from fresh GL state and the pixel projection, so every case draws from
        // the same state.
        m_gl.ResetState();
        GLContext::ProjectVirtualPixels();
        GLTexture texture(c.textureFormat);
        // Pixel format 9 is unknown, so its texels are written as 4-4-4-4 shorts, the form it is
        // expected to upload as.
        const uint32_t encodeAs = c.pixelFormat == 9 ? dv::PixelFormat::eRGBA4444 : c.pixelFormat;
        std::string bytes;
        for (const Rgba& texel : row)
            bytes += dvfmt::EncodeTexel(encodeAs, texel, c.channels);
        texture.Update(uint16_t(row.size()), 1, ePixelFormat(c.pixelFormat), bytes.data());
        Draw(texture, 0, 0);
        const Frame frame = Capture();
        for (size_t i = 0; i < row.size(); ++i) {
            // Formats with fewer bits lose precision, so the expected colour is the texel after
            // quantising to the format.
            Rgba expected = dvfmt::QuantiseTexel(encodeAs, row[i]);
            if (c.channels == GL_RGB)
                expected.a = 255;
            EXPECT_EQ(frame.At(int(i), 0), expected) << "format " << c.pixelFormat << " texel " << i;
        }
    }
}

TEST_F(GLTextureTest, ByteFormatsCarryAsManyChannelsAsTheGLFormat)
{
    GLTexture alpha(dv::TextureFormat::eAlpha);
    // One alpha byte per texel for an alpha texture, and two bytes for luminance-alpha.
    UploadRow(alpha, dv::PixelFormat::eByteChannels, {Rgba{0, 0, 0, 77}}, GL_ALPHA);
    GLTexture luminanceAlpha(dv::TextureFormat::eLuminanceAlpha);
    UploadRow(luminanceAlpha, dv::PixelFormat::eByteChannels, {Rgba{90, 0, 0, 200}},
              GL_LUMINANCE_ALPHA);
    Draw(alpha, 0, 0);
    Draw(luminanceAlpha, 1, 0);
    EXPECT_EQ(PixelAt(0, 0), (Rgba{255, 255, 255, 77}));  // colour from the white vertex
    // Luminance 90 fills all three colour channels.
    EXPECT_EQ(PixelAt(1, 0), (Rgba{90, 90, 90, 200}));
}

TEST_F(GLTextureTest, UpdateSubRegionReplacesOnlyTheRegionAndKeepsTheSize)
{
    GLTexture texture;
    const std::vector<Rgba> red(4 * 3, kRed);
    std::string bytes;
    for (const Rgba& c : red)
        bytes += dvfmt::EncodeTexel(dv::PixelFormat::eRGBA8888, c);
    texture.Update(4, 3, dv::PixelFormat::eRGBA8888, bytes.data());
    const std::string blue = dvfmt::EncodeTexel(dv::PixelFormat::eRGBA8888, kBlue) +
                             dvfmt::EncodeTexel(dv::PixelFormat::eRGBA8888, kBlue);
    // Two blue texels at column 1, row 2, two wide and one high.
    texture.UpdateSubRegion(1, 2, 2, 1, dv::PixelFormat::eRGBA8888, blue.data());
    EXPECT_EQ(texture.GetWidth(), 4);
    EXPECT_EQ(texture.GetHeight(), 3);
    EXPECT_EQ(BoundInGL(), 0);

    Draw(texture, 20, 30);
    const Frame frame = Capture();
    // Rows 0 and 1 stay red across all four columns.
    EXPECT_TRUE(frame.IsFilled(20, 30, 24, 32, kRed));
    EXPECT_EQ(frame.At(20, 32), kRed);
    // In row 2 only columns 1 and 2 turn blue; columns 0 and 3 stay red.
    EXPECT_TRUE(frame.IsFilled(21, 32, 23, 33, kBlue));
    EXPECT_EQ(frame.At(23, 32), kRed);
}

TEST_F(GLTextureTest, UpdateWithoutTexelsSizesTheTextureForLaterRegions)
{
    GLTexture texture(dv::TextureFormat::eRGB);
    // A null texel pointer creates and sizes the texture without filling it.
    texture.Update(8, 4, dv::PixelFormat::eRGB565, nullptr);
    EXPECT_NE(texture.GetTextureId(), 0u);
    EXPECT_EQ(texture.GetWidth(), 8);
    EXPECT_EQ(texture.GetHeight(), 4);
    std::string green;
    for (int i = 0; i < 8 * 4; ++i)
        green += dvfmt::EncodeTexel(dv::PixelFormat::eRGB565, kGreen);
    texture.UpdateSubRegion(0, 0, 8, 4, dv::PixelFormat::eRGB565, green.data());
    Draw(texture, 0, 0);
    EXPECT_TRUE(Capture().IsFilled(0, 0, 8, 4, kGreen));
    // The region upload into the unfilled storage raised no GL error.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
