#include "src/common/activity/PieceMask.h"

#include "engine/core/PathRegistry.h"
#include "engine/graphics/PixelFormat.h"
#include "formats/ByteWriter.h"
#include "formats/TexFileWriter.h"
#include "tablet/DebugHox.h"
#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dvfmt::Le16;
using dvfmt::Le32;
using game::PieceMask;
using Tovarin::Kessa::CDebugHox;

// Four keys: two 16-bit ones, one that needs the whole 32-bit word, and black.
constexpr uint32_t kKeys[] = {0xF800, 0x07FF, 0xF800F800, 0x0000};
uint32_t Key(int piece) { return kKeys[piece]; }
constexpr int32_t kKeyCount = 4;

dv::Vector2 At(double x, double y) { return dv::Vector2(dv::Real(x), dv::Real(y)); }

class PieceMaskTest : public testing::Test {
protected:
    void SetUp() override { dv::PathRegistry::Create(); }
    void TearDown() override { dv::PathRegistry::Destroy(); }

    // A 2 x 2 mask; texels are given top row first and stored bottom row first.
    void WriteMask(const char* name, uint32_t format, const std::string& top,
                   const std::string& bottom) const
    {
        m_tablet.WriteTitleFile(std::string("Textures/") + name + ".tex",
                                dvfmt::TexFileWriter(format, 2, 2).RawTexels(bottom + top).Bytes());
    }

    dvtest::TempTablet m_tablet;
};

// Each point reads its own row (stored bottom first) at the whole-number part of its place; a
// 32-bit texel is a key only as a whole word; a mask of one byte a texel reads no piece anywhere,
// not black's key where its bytes would make one.
TEST_F(PieceMaskTest, APointNamesThePieceWhoseKeyItsTexelIsAndNothingOffTheMask)
{
    WriteMask("Rgb565", dv::PixelFormat::eRGB565, Le16(0xF800) + Le16(0x07FF),
              Le16(0x1234) + Le16(0x0000));
    WriteMask("Rgba8888", dv::PixelFormat::eRGBA8888, Le32(0xF800F800) + Le32(0x1234F800),
              Le32(0x00000000) + Le32(0x000007FF));
    WriteMask("Bytes", dv::PixelFormat::eByteChannels, std::string(2, '\0'), std::string(2, '\0'));
    struct Case {
        const char* mask;
        double x, y;
        int32_t count;
        int32_t piece;
    };
    const Case kCases[] = {
        {"Rgb565", 0, 0, 4, 0},
        {"Rgb565", 1.9, 0.9, 4, 1},
        {"Rgb565", 0, 1, 4, -1},  // no key
        {"Rgb565", 1, 1, 4, 3},
        {"Rgb565", 1, 1, 3, -1},  // past the pieces counted
        {"Rgb565", 1, 0, 1, -1},
        {"Rgb565", 0, 1, 9, -1},  // more pieces than keys: only the keys are read
        {"Rgb565", -0.5, 0, 4, -1},
        {"Rgb565", 0, -0.5, 4, -1},
        {"Rgb565", 2, 0, 4, -1},
        {"Rgb565", 0, 2, 4, -1},
        {"Rgba8888", 0, 0, 4, 2},
        {"Rgba8888", 1, 0, 4, -1},  // the low half is key 0's
        {"Rgba8888", 0, 1, 4, 3},
        {"Rgba8888", 1, 1, 4, 1},
        {"Bytes", 0, 1, 4, -1},  // two of its bytes 0, black's key, as a 16-bit texel
        {"Bytes", 1, 1, 4, -1},
        {"Bytes", 0, 0, 4, -1},
        {"Bytes", 1, 0, 4, -1},
    };
    PieceMask mask(&Key, kKeyCount);
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message()
                     << c.mask << " at " << c.x << "," << c.y << ", " << c.count << " pieces");
        ASSERT_TRUE(mask.Load(c.mask));
        EXPECT_EQ(mask.Piece(At(c.x, c.y), c.count), c.piece);
    }
}

TEST_F(PieceMaskTest, AMaskNotThereOrNotReadableFindsNoPieceAndReplacesTheOneBefore)
{
    WriteMask("Good", dv::PixelFormat::eRGB565, Le16(0xF800) + Le16(0xF800),
              Le16(0xF800) + Le16(0xF800));
    m_tablet.WriteTitleFile(
        "Textures/Short.tex",
        dvfmt::TexFileWriter(dv::PixelFormat::eRGB565, 2, 2).RawTexels(Le16(0xF800)).Bytes());
    PieceMask mask(&Key, kKeyCount);
    uint32_t texel = 7;
    EXPECT_FALSE(mask.Texel(At(0, 0), texel));

    ASSERT_TRUE(mask.Load("Good"));
    EXPECT_EQ(mask.Piece(At(1, 1), 1), 0);
    EXPECT_FALSE(mask.Load("Missing"));
    EXPECT_FALSE(mask.HasPixels());
    EXPECT_EQ(mask.Piece(At(1, 1), 1), -1);

    ASSERT_TRUE(mask.Load("Good"));
    CDebugHox::StartCapture();
    EXPECT_TRUE(mask.Load("Short"));
    const std::vector<std::string> lines = CDebugHox::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Short.tex"), std::string::npos) << lines[0];
    EXPECT_FALSE(mask.HasPixels());
    EXPECT_EQ(mask.Piece(At(0, 0), 1), -1);

    ASSERT_TRUE(mask.Load("Good"));
    mask.Clear();
    EXPECT_EQ(mask.Piece(At(0, 0), 1), -1);
}

// The rule of both the drawing lessons and the colouring book at a stroke's end.
TEST(MostSampledPiece, TheFirstPieceWithTheMostSamplesWinsAndNoneWithoutASample)
{
    struct Piece {
        int samples;
    };
    struct Case {
        std::vector<int> samples;
        int32_t winner;
    };
    const Case kCases[] = {
        {{}, -1},       {{0, 0, 0}, -1}, {{0, 2, 1}, 1}, {{3, 5, 5}, 1},
        {{4, 0, 4}, 0}, {{0, 0, 1}, 2},  {{1, 2, 3}, 2},
    };
    for (const Case& c : kCases) {
        for (const game::SampleCounts after :
             {game::SampleCounts::eKept, game::SampleCounts::eCleared}) {
            SCOPED_TRACE(testing::Message()
                         << testing::PrintToString(c.samples)
                         << (after == game::SampleCounts::eCleared ? " cleared" : " kept"));
            std::vector<Piece> pieces;
            for (int samples : c.samples)
                pieces.push_back({samples});
            EXPECT_EQ(game::MostSampledPiece(pieces, &Piece::samples, after), c.winner);
            for (size_t i = 0; i < pieces.size(); ++i)
                EXPECT_EQ(pieces[i].samples,
                          after == game::SampleCounts::eCleared ? 0 : c.samples[i])
                    << i;
        }
    }
}

}  // namespace
