/*
 * Tests TileResourceFile, which opens a tile index (.til) and a packed pixel file (-tiled.tex)
 * from a title's Levels folder and unpacks single tiles with zlib into a buffer the caller
 * supplies. Each test builds its files with TileFileWriter inside a temporary tablet. It then
 * opens them through Open, which counts the debug lines Initialize writes, and reads tiles through
 * Load, which also counts debug lines. The failure cases expect a non-Z_OK result, and most of
 * them also expect exactly one debug line and a zeroed buffer.
 */
#include "engine/graphics/TileResourceFile.h"

#include "engine/core/PathRegistry.h"
#include "formats/TexFileWriter.h"
#include "formats/TileFileWriter.h"
#include "tablet/DebugHox.h"
#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <memory>

using dv::TileIndexData;
using dv::TileResourceFile;
using dvfmt::Rgba;
using dvfmt::TileFileWriter;
using namespace dvfmt::palette;
using Tovarin::Kessa::CDebugHox;

namespace {

// Every test buffer has this size. The stream case calls 3 * kTileBytes "6144 bytes", so it is
// 2048: a 32x32 tile at two bytes per texel.
constexpr uint32_t kTileBytes = TileResourceFile::kMaxTileBytes;

class TileResourceFileTest : public ::testing::Test {
protected:
    // Each test gets a fresh registry and destroys it afterwards, so no state carries from one
    // test to the next.
    void SetUp() override { dv::PathRegistry::Create(); }
    void TearDown() override { dv::PathRegistry::Destroy(); }

    std::string Levels() const { return m_tablet.TitlePath() + "/Levels"; }

    // Initialize, with the debug lines it wrote.
    bool Open(TileResourceFile& file, const std::string& name, size_t& lines)
    {
        // The capture covers only Initialize, so lines counts what opening wrote and nothing from
        // earlier steps.
        CDebugHox::StartCapture();
        const bool opened = file.Initialize(name);
        lines = CDebugHox::StopCapture().size();
        return opened;
    }

    // LoadTile into a buffer that starts dirty, with zlib's result and the debug lines.
    std::string Load(TileResourceFile& file, uint16_t column, uint16_t row, int& result,
                     size_t& lines)
    {
        // The buffer starts as 0xCD, so an expected run of zeros proves LoadTile wrote every byte
        // rather than leaving them alone.
        std::string buffer(kTileBytes, '\xCD');
        CDebugHox::StartCapture();
        result = file.LoadTile(column, row, reinterpret_cast<uint8_t*>(buffer.data()),
                               kTileBytes);
        lines = CDebugHox::StopCapture().size();
        return buffer;
    }

    dvtest::TempTablet m_tablet;
};

}  // namespace

TEST_F(TileResourceFileTest, InitializeReadsTheIndexFromTheLevelsFolder)
{
    // This makes a 3x2 grid in which tile (2,1) reuses the data of (0,0) and (1,1) is empty, so
    // the loop below checks shared, empty and ordinary entries.
    const TileFileWriter tiles =
        TileFileWriter(3, 2).FillAll().SameAs(2, 1, 0, 0).Empty(1, 1);
    tiles.Write(Levels(), "Hills");
    TileResourceFile file;
    size_t lines = 0;
    ASSERT_TRUE(Open(file, "Hills", lines));
    EXPECT_EQ(lines, 0u);
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.GetColumns(), 3u);
    EXPECT_EQ(file.GetRows(), 2u);
    EXPECT_EQ(file.GetPixelFormat(), dv::PixelFormat::eRGBA5551);

    for (uint16_t row = 0; row < 2; ++row)
        for (uint16_t column = 0; column < 3; ++column) {
            TileIndexData entry;
            ASSERT_TRUE(file.FindTileIndexData(column, row, entry));
            EXPECT_EQ(entry.offset, tiles.OffsetOf(column, row)) << column << ", " << row;
            EXPECT_EQ(entry.packedSize, tiles.PackedSizeOf(column, row)) << column << ", " << row;
            EXPECT_EQ(file.GetTileKey(column, row), entry.offset);
        }
    EXPECT_EQ(file.GetTileKey(2, 1), file.GetTileKey(0, 0));
    TileIndexData outside;
    // Column 3 and row 2 are each one past the 3x2 grid, so the lookups fail and the key falls
    // back to 0.
    EXPECT_FALSE(file.FindTileIndexData(3, 0, outside));
    EXPECT_FALSE(file.FindTileIndexData(0, 2, outside));
    EXPECT_EQ(file.GetTileKey(3, 0), 0u);
}

TEST_F(TileResourceFileTest, LoadTileUnpacksTheTexelsAndZeroesAnEmptyTile)
{
    dvfmt::TexFileWriter pattern(dv::PixelFormat::eRGBA4444, 32, 32);
    // These calls draw both diagonals of the 32x32 tile, one white and one green, so a misplaced
    // texel would change the bytes.
    for (uint32_t i = 0; i < 32; ++i)
        pattern.Texel(i, i, kWhite).Texel(31 - i, i, Rgba{0, 136, 0, 255});
    TileFileWriter(2, 1, dv::PixelFormat::eRGBA4444).Tile(0, 0, pattern).Empty(1, 0)
        .Write(Levels(), "Cross");
    TileResourceFile file;
    size_t lines = 0;
    ASSERT_TRUE(Open(file, "Cross", lines));

    int result = -1;
    EXPECT_EQ(Load(file, 0, 0, result, lines), pattern.TexelBytes());
    EXPECT_EQ(result, Z_OK);
    // An empty tile is not an error: it comes back as kTileBytes zeros with Z_OK.
    EXPECT_EQ(Load(file, 1, 0, result, lines), std::string(kTileBytes, '\0'));
    EXPECT_EQ(result, Z_OK);
    // Load resets lines on each call, so this checks only the empty-tile load.
    EXPECT_EQ(lines, 0u);
}

TEST_F(TileResourceFileTest, LoadTileWritesNoMoreThanTheBufferItIsGiven)
{
    // The tile unpacks to 2048 bytes; the caller has room for 100.
    TileFileWriter(1, 1).Tile(0, 0, kWhite).Write(Levels(), "Small");
    TileResourceFile file;
    size_t lines = 0;
    ASSERT_TRUE(Open(file, "Small", lines));
    // make_unique value-initialises the 100 bytes to zero.
    const auto buffer = std::make_unique<uint8_t[]>(100);
    EXPECT_NE(file.LoadTile(0, 0, buffer.get(), 100), Z_OK);
    // A 0xFF in the last byte means white texels filled the whole 100-byte room, and the non-Z_OK
    // result shows that LoadTile stopped there instead of unpacking the rest.
    EXPECT_EQ(buffer[99], 0xFF);
}

TEST_F(TileResourceFileTest, UnusableFilesLeaveNoIndexAndOneDebugLine)
{
    const TileFileWriter good = TileFileWriter(2, 2).FillAll();
    const std::string index = good.IndexBytes();
    struct Case {
        const char* what;
        std::string indexBytes;  // empty: no index file
        bool writePixels;
        std::string name = "Bad";
    };
    // Going by the case names, 12 bytes hold a header with no entries and 11 bytes do not even
    // hold that. The format field values 0, 3 and 9 must all be refused.
    const Case kCases[] = {
        {"no index", "", true},
        {"no pixel file", index, false},
        {"index of 11 bytes", index.substr(0, 11), true},
        {"index without its entries", index.substr(0, 12), true},
        {"index one byte short", index.substr(0, index.size() - 1), true},
        {"pixel format 0", TileFileWriter(2, 2).FillAll().PixelFormatField(0).IndexBytes(), true},
        {"pixel format 5-6-5", TileFileWriter(2, 2).FillAll().PixelFormatField(3).IndexBytes(), true},
        {"pixel format 9", TileFileWriter(2, 2).FillAll().PixelFormatField(9).IndexBytes(), true},
        {"name leaving the folder", index, true, "../Bad"},
        {"absolute name", index, true, m_tablet.TitlePath() + "/Levels/Bad"},
        {"empty name", index, true, ""},
    };
    for (const Case& c : kCases) {
        // The files also lie where "../Bad" leads, so only the refusal keeps them out.
        for (const std::string folder : {"Levels/", ""}) {
            // The previous case's files are removed first, so each case sees only the files it
            // wrote.
            std::remove((m_tablet.TitlePath() + "/" + folder + "Bad.til").c_str());
            std::remove((m_tablet.TitlePath() + "/" + folder + "Bad-tiled.tex").c_str());
            if (!c.indexBytes.empty())
                m_tablet.WriteTitleFile(folder + "Bad.til", c.indexBytes);
            if (c.writePixels)
                m_tablet.WriteTitleFile(folder + "Bad-tiled.tex", good.PixelBytes());
        }
        TileResourceFile file;
        size_t lines = 0;
        EXPECT_FALSE(Open(file, c.name, lines)) << c.what;
        // Each refusal writes exactly one debug line.
        EXPECT_EQ(lines, 1u) << c.what;
        EXPECT_FALSE(file.IsOpen()) << c.what;
        EXPECT_EQ(file.GetColumns(), 0u) << c.what;
        int result = Z_OK;
        // LoadTile on a file that never opened still zeroes the whole buffer and reports failure.
        EXPECT_EQ(Load(file, 0, 0, result, lines), std::string(kTileBytes, '\0')) << c.what;
        EXPECT_NE(result, Z_OK) << c.what;
    }
}

TEST_F(TileResourceFileTest, DamagedTilesAreEmptyWithOneDebugLineEach)
{
    const std::string texels = dvfmt::TexFileWriter(2, 32, 32).Fill(kWhite).TexelBytes();
    std::string noise(3000, '\0');
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919u) >> 3 ^ i);  // stored verbatim, so the file is long enough
    struct Case {
        const char* what;
        TileFileWriter tiles;
    };
    // end is the first byte after the stored noise, given kFillerBytes of filler before it.
    const uint32_t end = uint32_t(TileFileWriter::kFillerBytes + noise.size());
    // With offset end-10 and size 20, the tile runs 10 bytes past the file. With 0xFFFFFFF0 +
    // 0x20, the sum wraps to 0x10 in 32 bits, so the bounds check must not trust a plain sum.
    const Case kCases[] = {
        {"packed size over 2048", TileFileWriter(1, 1).StoredBytes(0, 0, noise)},
        {"offset past the end", TileFileWriter(1, 1).StoredBytes(0, 0, noise).Entry(0, 0, end, 20)},
        {"tile running past the end",
         TileFileWriter(1, 1).StoredBytes(0, 0, noise).Entry(0, 0, end - 10, 20)},
        {"offset wrapping 32 bits",
         TileFileWriter(1, 1).StoredBytes(0, 0, noise).Entry(0, 0, 0xFFFFFFF0u, 0x20)},
    };
    for (const Case& c : kCases) {
        c.tiles.Write(Levels(), "Damaged");
        TileResourceFile file;
        size_t lines = 0;
        ASSERT_TRUE(Open(file, "Damaged", lines)) << c.what;
        int result = Z_OK;
        EXPECT_EQ(Load(file, 0, 0, result, lines), std::string(kTileBytes, '\0')) << c.what;
        EXPECT_EQ(lines, 1u) << c.what;
        EXPECT_NE(result, Z_OK) << c.what;
    }
}

TEST_F(TileResourceFileTest, StreamsThatDoNotUnpackToATileStayInsideTheBuffer)
{
    // A zlib result is not acted upon: the tile shows whatever could be unpacked.
    const std::string big(3 * kTileBytes, '\x11');
    const std::string packed = dvfmt::Deflate(std::string(kTileBytes, '\x22'));
    std::string broken = packed;
    // Flipping bits in one middle byte spoils the stream without changing its length.
    broken[broken.size() / 2] ^= 0x5A;
    struct Case {
        const char* what;
        std::string stored;
    };
    const Case kCases[] = {
        {"unpacks to 6144 bytes", dvfmt::Deflate(big)},
        {"not a zlib stream", std::string(40, '\x77')},
        {"damaged stream", broken},
        {"cut-short stream", packed.substr(0, packed.size() - 3)},
    };
    for (const Case& c : kCases) {
        TileFileWriter(1, 1).StoredBytes(0, 0, c.stored).Write(Levels(), "Broken");
        TileResourceFile file;
        size_t lines = 0;
        ASSERT_TRUE(Open(file, "Broken", lines)) << c.what;
        // The buffer is exactly kTileBytes long, so any write past the tile size would land
        // outside the allocation.
        const auto buffer = std::make_unique<uint8_t[]>(kTileBytes);
        EXPECT_NE(file.LoadTile(0, 0, buffer.get(), kTileBytes), Z_OK) << c.what;
    }
}

TEST_F(TileResourceFileTest, TilesOfACutShortPixelFileAreEmpty)
{
    const TileFileWriter tiles = TileFileWriter(3, 1).FillAll();
    tiles.Write(Levels(), "Cut");
    const std::string pixels = tiles.PixelBytes();
    // The pixel file is cut two bytes into tile 1. Tile 0 stays whole, tile 1 is truncated and
    // tile 2 lies entirely past the end.
    m_tablet.WriteTitleFile("Levels/Cut-tiled.tex", pixels.substr(0, tiles.OffsetOf(1, 0) + 2));
    TileResourceFile file;
    size_t lines = 0;
    ASSERT_TRUE(Open(file, "Cut", lines));
    int result = Z_OK;
    // Tile 0 still unpacks to real texels with Z_OK, so the cut affects only the tiles it reaches.
    EXPECT_NE(Load(file, 0, 0, result, lines), std::string(kTileBytes, '\0'));
    EXPECT_EQ(result, Z_OK);
    for (uint16_t column : {1, 2}) {
        EXPECT_EQ(Load(file, column, 0, result, lines), std::string(kTileBytes, '\0')) << column;
        // Each cut-off tile writes its own single debug line.
        EXPECT_EQ(lines, 1u) << column;
    }
}
