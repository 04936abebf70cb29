// ".til" and "-tiled.tex" of a tiled background: the index loaded from the Levels folder and
// every tile it names unpacked.
// Input: the ".til" as a part, then the "-tiled.tex".

#include "engine/graphics/TileResourceFile.h"
#include "formats/TexFileWriter.h"
#include "formats/TileFileWriter.h"
#include "tests/fuzz/FuzzHarness.h"
#include "tests/support/AnimDataFixture.h"

#include <algorithm>

namespace dvfuzz {

namespace {

// A corner of a large index is as telling as the whole of it.
constexpr uint16_t kMaxSide = 24;

std::string Files(const dvfmt::TileFileWriter& tiles)
{
    return Part(tiles.IndexBytes()) + tiles.PixelBytes();
}

}  // namespace

std::vector<dvfuzz::Seed> MakeSeeds()
{
    using dvfmt::TileFileWriter;
    constexpr uint32_t kSide = TileFileWriter::kTileSize;
    const dvfmt::TexFileWriter picture = dvfmt::TexFileWriter(1 /* 4-4-4-4 */, kSide, kSide)
                                              .Fill(dvtest::kBlue)
                                              .Texel(3, 4, dvtest::kRed);
    return {
        {"hills", Files(TileFileWriter(3, 2).FillAll().SameAs(2, 1, 0, 0).Empty(1, 1))},
        {"picture-4444",
         Files(TileFileWriter(2, 1, 1).Tile(0, 0, picture).Tile(1, 0, dvtest::kGreen))},
        {"one-tile", Files(TileFileWriter(1, 1).Tile(0, 0, dvtest::kWhite))},
    };
}

}  // namespace dvfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace dvfuzz;
    const QuietDebugOutput quiet;
    Input input(data, size);
    WriteTitleFile("Levels/Fuzz.til", input.Part());
    WriteTitleFile("Levels/Fuzz-tiled.tex", input.Rest());

    dv::TileResourceFile file;
    if (!file.Initialize("Fuzz"))
        return 0;
    uint8_t buffer[dv::TileResourceFile::kMaxTileBytes];
    uint32_t sum = 0;
    // One past the edges too: the lookups must refuse them.
    for (uint16_t row = 0; row <= std::min(file.GetRows(), kMaxSide); ++row) {
        for (uint16_t column = 0; column <= std::min(file.GetColumns(), kMaxSide); ++column) {
            dv::TileIndexData entry;
            if (file.FindTileIndexData(column, row, entry))
                sum += entry.packedSize;
            sum += file.GetTileKey(column, row);
            file.LoadTile(column, row, buffer, sizeof(buffer));
            sum += buffer[sizeof(buffer) - 1];
        }
    }
    volatile uint32_t sink = sum;
    (void)sink;
    return 0;
}
