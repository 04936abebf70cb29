/*
 * Checks that TextureFile reads a texture file into memory, reports its pixel format, size and
 * byte count, and uploads it into a GLTexture that draws texel for texel. Each test writes its
 * files with TexFileWriter into a temporary folder and loads them. It then either compares the
 * bytes with the writer's own texels, or draws the texture through GLFixture and reads back the
 * captured frame. Damaged, missing and mismatched files must leave the object empty, give exactly
 * one debug line where the test captures output, and leave the target texture without an id.
 * Loading again replaces the earlier image, even when the new load fails.
 */
#include "engine/graphics/TextureFile.h"

#include "formats/TexFileWriter.h"
#include "tablet/DebugHox.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>

using dv::GLTexture;
using dv::TextureFile;
using dvtest::Frame;
using dvtest::GLContext;
using dvtest::Rgba;
using dvfmt::TexFileWriter;
using namespace dvtest::palette;

namespace {

// kGlass has alpha 130, so it is the one colour here whose alpha must survive the load and the
// upload.
const Rgba kOrange{255, 132, 16, 255};
const Rgba kTeal{8, 180, 160, 255};
const Rgba kGlass{40, 80, 120, 130};

class TextureFileTest : public dvtest::GLFixture {
protected:
    // Texel (x, y) takes colours[(x*7 + y*3) % n]; with four colours, texel (1, 2) gives 7 + 6 =
    // 13, and 13 % 4 = 1, so it takes the second colour. For the four- and five-colour lists used
    // here, each step in x or in y changes the index, so a shifted or transposed upload shows up
    // as a wrong colour.
    static TexFileWriter Checker(uint32_t pixelFormat, uint32_t width, uint32_t height,
                                 const std::vector<Rgba>& colours)
    {
        TexFileWriter writer(pixelFormat, width, height);
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                writer.Texel(x, y, colours[(x * 7 + y * 3) % colours.size()]);
        return writer;
    }

    // Draws the texture one texel per pixel at (x0, y0) and checks every texel.
    void ExpectDrawnExactly(const GLTexture& texture, uint32_t pixelFormat, uint32_t width,
                            uint32_t height, const std::vector<Rgba>& colours)
    {
        // The offset keeps the rectangle away from the frame's origin, so a draw anchored at (0,
        // 0) fails the checks.
        const int x0 = 37, y0 = 101;
        texture.Bind();
        GLContext::DrawTexturedRect(x0, y0, x0 + int(width), y0 + int(height));
        const Frame frame = Capture();
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x) {
                // QuantiseTexel reduces the colour to what the pixel format can store, so texels
                // from a 565 file are compared with their rounded colours rather than the colours
                // written.
                const Rgba expected =
                    dvfmt::QuantiseTexel(pixelFormat, colours[(x * 7 + y * 3) % colours.size()]);
                ASSERT_EQ(frame.At(x0 + int(x), y0 + int(y)), expected) << x << ", " << y;
            }
        // The pixel just left of the first row and the pixel just right of the last row must stay
        // clear, so a rectangle drawn one texel too wide or shifted by one fails.
        EXPECT_EQ(frame.At(x0 - 1, y0), kClear);
        EXPECT_EQ(frame.At(x0 + int(width), y0 + int(height) - 1), kClear);
    }

    static void ExpectEmpty(const TextureFile& file)
    {
        EXPECT_EQ(file.GetPixels(), nullptr);
        EXPECT_EQ(file.GetWidth(), 0u);
        EXPECT_EQ(file.GetHeight(), 0u);
        EXPECT_EQ(file.GetByteCount(), 0u);
    }

    // Each test writes its files here, so no test reads another's files.
    dvtest::TempDir m_dir;
};

}  // namespace

TEST_F(TextureFileTest, RawRgb565FileLoadsAndDrawsItsTexelsExactly)
{
    const std::vector<Rgba> colours = {kRed, kOrange, kTeal, kBlack};
    const std::string path =
        Checker(dv::PixelFormat::eRGB565, 7, 5, colours).Write(m_dir, "raw565.tex");
    TextureFile file;
    file.Load(path);
    ASSERT_NE(file.GetPixels(), nullptr);
    EXPECT_EQ(file.GetPixelFormat(), dv::PixelFormat::eRGB565);
    EXPECT_EQ(file.GetWidth(), 7u);
    EXPECT_EQ(file.GetHeight(), 5u);
    // 7 x 5 texels at two bytes each give 70 bytes.
    EXPECT_EQ(file.GetByteCount(), 7u * 5 * 2);

    GLTexture texture(dv::TextureFormat::eRGB);
    // The texture takes its width and height from the file, which the two checks below require.
    file.UpdateTexture(texture);
    EXPECT_EQ(texture.GetWidth(), 7);
    EXPECT_EQ(texture.GetHeight(), 5);
    ExpectDrawnExactly(texture, dv::PixelFormat::eRGB565, 7, 5, colours);
}

TEST_F(TextureFileTest, PackedRgba8888FileInflatesAndDrawsItsTexelsExactly)
{
    const std::vector<Rgba> colours = {kGlass, kOrange, kTeal, Rgba{1, 2, 3, 4}, kRed};
    const TexFileWriter writer = Checker(dv::PixelFormat::eRGBA8888, 9, 6, colours).Packed();
    TextureFile file;
    file.Load(writer.Write(m_dir, "packed.tex"));
    ASSERT_NE(file.GetPixels(), nullptr);
    // TexelBytes are the texels before packing, so the memcmp shows that Load inflated the stream
    // back to exactly those bytes.
    const std::string texels = writer.TexelBytes();
    ASSERT_EQ(file.GetByteCount(), texels.size());
    EXPECT_EQ(std::memcmp(file.GetPixels(), texels.data(), texels.size()), 0);

    GLTexture texture(dv::TextureFormat::eRGBA);
    file.UpdateTexture(texture);
    ExpectDrawnExactly(texture, dv::PixelFormat::eRGBA8888, 9, 6, colours);
}

TEST_F(TextureFileTest, StoredBytesMatchThePixelFormatsTexelSize)
{
    struct Case { uint32_t pixelFormat; uint32_t bytesPerTexel; };
    // Each pixel format code is paired with its bytes per texel. For example, code 0 at 3 x 2 must
    // store 3 * 2 * 4 = 24 bytes, whether it is written raw or packed.
    const Case kCases[] = {{0, 4}, {1, 2}, {2, 2}, {3, 2}, {4, 1}, {6, 1}, {8, 1}};
    for (const Case& c : kCases) {
        for (bool packed : {false, true}) {
            TextureFile file;
            // Every case reuses one file name; each Load reads the file written just before it.
            file.Load(TexFileWriter(c.pixelFormat, 3, 2).Fill(kGlass).Packed(packed)
                          .Write(m_dir, "sized.tex"));
            EXPECT_EQ(file.GetByteCount(), 3 * 2 * c.bytesPerTexel)
                << c.pixelFormat << (packed ? " packed" : " raw");
        }
    }
}

// Damaged files load nothing, say why in a debug line, and upload nothing.
TEST_F(TextureFileTest, DamagedFilesLoadNothingAndUploadNothing)
{
    // A header of format 3 (eRGB565 in the tests below) at 4 x 4, as three little-endian words;
    // the stream cases append a packed-size word and the stream itself.
    const std::string header565 = dvfmt::Le32(3) + dvfmt::Le32(4) + dvfmt::Le32(4);
    const std::string whole = TexFileWriter(3, 4, 4).Fill(kRed).Bytes();
    // These streams inflate to 30 and 38 bytes, against the 4 * 4 * 2 = 32 bytes the header asks
    // for.
    const std::string inflatesShort = dvfmt::Deflate(std::string(4 * 4 * 2 - 2, 'x'));
    const std::string inflatesLong = dvfmt::Deflate(std::string(4 * 4 * 2 + 6, 'y'));
    struct Case { const char* what; std::string bytes; };
    // Each case breaks a single rule. Some cut the header, the raw texels or the packed stream
    // short. Others give a packed size larger than the file, a stream of the wrong length or one
    // that is not zlib, or an unknown format code. The rest give a zero width, or sizes whose byte
    // count is far beyond the bytes present.
    const Case kCases[] = {
        {"empty", ""},
        {"header cut short", whole.substr(0, 10)},
        {"raw texels cut short", whole.substr(0, whole.size() - 1)},
        {"packed stream cut short",
         TexFileWriter(0, 8, 8).Fill(kTeal).Texel(3, 3, kRed).Packed().Bytes().substr(0, 30)},
        {"packed size beyond the file",
         TexFileWriter(3, 4, 4).Fill(kRed).Packed().PackedSizeField(4096).Bytes()},
        {"stream inflates short",
         header565 + dvfmt::Le32(uint32_t(inflatesShort.size())) + inflatesShort},
        {"stream inflates long",
         header565 + dvfmt::Le32(uint32_t(inflatesLong.size())) + inflatesLong},
        {"stream is not zlib", header565 + dvfmt::Le32(12) + std::string(12, '\x55')},
        {"unknown pixel format", TexFileWriter(9, 2, 2).RawTexels(std::string(16, 'x')).Bytes()},
        {"huge pixel format", TexFileWriter(0x80000000u, 2, 2).RawTexels("xxxx").Bytes()},
        {"zero width", TexFileWriter(0, 0, 5).Bytes()},
        {"absurd size, small stream",
         TexFileWriter(0, 0xffffffffu, 0xffffffffu).RawTexels("abcd").Packed().Bytes()},
        {"absurd size, raw", TexFileWriter(0, 0x10000, 0x10000).RawTexels("abcd").Bytes()},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        TextureFile file;
        Tovarin::Kessa::CDebugHox::StartCapture();
        file.Load(m_dir.Write("damaged.tex", c.bytes));
        // Each damaged file must give exactly one debug line, neither silence nor a cascade of
        // reports.
        EXPECT_EQ(Tovarin::Kessa::CDebugHox::StopCapture().size(), 1u);
        ExpectEmpty(file);
        GLTexture texture(dv::TextureFormat::eRGB);
        file.UpdateTexture(texture);
        // Updating a texture from an empty object leaves its id at 0, so no GL texture is created.
        EXPECT_EQ(texture.GetTextureId(), 0u);
    }
}

TEST_F(TextureFileTest, MissingFileLeavesTheObjectEmpty)
{
    TextureFile file;
    // The path is never written, so the load finds no file.
    file.Load(m_dir / "absent.tex");
    ExpectEmpty(file);
}

TEST_F(TextureFileTest, LoadingAgainFreesTheFirstImageFirst)
{
    TextureFile file;
    file.Load(TexFileWriter(0, 4, 4).Fill(kRed).Write(m_dir, "first.tex"));
    // Format 0 at 4 x 4 holds 4 * 4 * 4 = 64 bytes.
    ASSERT_EQ(file.GetByteCount(), 64u);
    // The second load must replace the format, the size and the bytes: 2 x 1 at two bytes per
    // texel gives 4.
    file.Load(TexFileWriter(3, 2, 1).Fill(kTeal).Packed().Write(m_dir, "second.tex"));
    EXPECT_EQ(file.GetPixelFormat(), dv::PixelFormat::eRGB565);
    EXPECT_EQ(file.GetWidth(), 2u);
    EXPECT_EQ(file.GetHeight(), 1u);
    EXPECT_EQ(file.GetByteCount(), 4u);
    Tovarin::Kessa::CDebugHox::StartCapture();
    file.Load(m_dir.Write("third.tex", "short"));
    // The capture only swallows the debug line of the five-byte damaged file; a failed load must
    // empty the object rather than keep the second image.
    Tovarin::Kessa::CDebugHox::StopCapture();
    ExpectEmpty(file);
}

// A byte-format file holds one byte per texel: it fits a one-channel texture only.
TEST_F(TextureFileTest, ByteFormatUploadsOnlyWhereGLReadsNoMoreThanTheFileHolds)
{
    TextureFile file;
    file.Load(TexFileWriter(dv::PixelFormat::eByteChannels, 3, 2)
                  .Channels(GL_ALPHA).Fill(kGlass).Write(m_dir, "alpha.tex"));
    // 3 x 2 texels at one byte each give 6 bytes.
    ASSERT_EQ(file.GetByteCount(), 6u);

    struct Case { dv::TextureFormat::eTextureFormat format; bool uploads; };
    // Alpha and luminance read one byte per texel. Luminance-alpha, RGB and RGBA would read 2, 3
    // or 4 bytes per texel, which runs past the 6 bytes held, so they get no texture and one debug
    // line each.
    const Case kCases[] = {{dv::TextureFormat::eAlpha, true},
                           {dv::TextureFormat::eLuminance, true},
                           {dv::TextureFormat::eLuminanceAlpha, false},
                           {dv::TextureFormat::eRGB, false},
                           {dv::TextureFormat::eRGBA, false}};
    for (const Case& c : kCases) {
        GLTexture texture(c.format);
        Tovarin::Kessa::CDebugHox::StartCapture();
        file.UpdateTexture(texture);
        const size_t lines = Tovarin::Kessa::CDebugHox::StopCapture().size();
        EXPECT_EQ(texture.GetTextureId() != 0, c.uploads) << c.format;
        EXPECT_EQ(lines, c.uploads ? 0u : 1u) << c.format;
    }

    GLTexture alpha(dv::TextureFormat::eAlpha);
    file.UpdateTexture(alpha);
    alpha.Bind();
    GLContext::DrawTexturedRect(0, 0, 3, 2);
    // The drawn alpha texture must cover the 3 x 2 rectangle in white with the file's alpha of
    // 130.
    EXPECT_TRUE(Capture().IsFilled(0, 0, 3, 2, (Rgba{255, 255, 255, kGlass.a})));
}
