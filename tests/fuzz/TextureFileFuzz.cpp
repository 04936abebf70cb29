// ".tex" files: a texture image loaded and uploaded on the display, and the same bytes walked as
// the layer records of an animation frame.
// Input: u8 texture format, u8 layer count, then the file.

#include "engine/graphics/GLTexture.h"
#include "engine/graphics/TexFile.h"
#include "engine/graphics/TextureFile.h"
#include "formats/AnimWriter.h"
#include "formats/TexFileWriter.h"
#include "tests/fuzz/FuzzHarness.h"
#include "tests/support/AnimDataFixture.h"

namespace dvfuzz {

namespace {

// The first input byte is folded into this many formats: byte 7 gives format 2.
constexpr uint32_t kTextureFormats = 5;

// Builds the two-byte prefix the fuzz input starts with, so seeds match the layout
// LLVMFuzzerTestOneInput reads.
std::string Header(uint8_t textureFormat, uint8_t layers)
{
    return std::string{char(textureFormat), char(layers)};
}

// Reads every field of every record MeasureFrame accepts, as a sprite's drawing does.
uint32_t WalkRecords(const uint8_t* frame, uint64_t held, uint32_t layers)
{
    dv::TexFile::FrameExtent extent;
    // Records are walked only when MeasureFrame accepts them for these held bytes and this layer
    // count, so the walk touches only what was measured.
    if (!dv::TexFile::MeasureFrame(frame, held, layers, extent))
        return 0;
    uint32_t sum = 0;
    dv::TexFile::FrameLayer layer(frame);
    // The bound is the layer count from the input byte, not from the file; each Next steps to the
    // following record.
    for (uint32_t i = 0; i < layers; ++i, layer = layer.Next()) {
        sum += layer.GetName();
        for (uint32_t tile = 0; tile < layer.GetTileCount(); ++tile)
            sum += uint32_t(layer.GetTilePosition(tile).x) +
                   uint32_t(layer.GetTexturePosition(tile).v.raw);
    }
    return sum;
}

}  // namespace

std::vector<Seed> MakeSeeds()
{
    using dv::PixelFormat::ePixelFormat;
    using dvfmt::TexFileWriter;
    std::vector<Seed> seeds;
    const dvtest::Rgba colours[] = {dvtest::kRed, dvtest::kGreen, dvtest::kBlue, dvtest::kWhite};
    // One seed per pixel format up to eByteChannels8, each written both raw and packed.
    for (uint32_t format = 0; format <= dv::PixelFormat::eByteChannels8; ++format) {
        for (const bool packed : {false, true}) {
            TexFileWriter writer(format, 3, 2);
            // Six texels fill the 3 by 2 image, column i % 3 and row i / 3, colours cycling
            // through four: i = 4 lands at (1, 1) in red.
            for (uint32_t i = 0; i < 6; ++i)
                writer.Texel(i % 3, i / 3, colours[i % 4]);
            // Byte-channel formats are paired with the alpha texture format, the others with RGBA.
            const uint8_t textureFormat = format >= dv::PixelFormat::eByteChannels
                                              ? dv::TextureFormat::eAlpha
                                              : dv::TextureFormat::eRGBA;
            seeds.push_back({"image-" + std::to_string(format) + (packed ? "-packed" : "-raw"),
                             Header(textureFormat, 0) + writer.Packed(packed).Bytes()});
        }
    }
    // Frame records as a streamed animation stores them, texels after the records.
    const dvfmt::AnimFiles frames = dvfmt::AnimWriter()
                                         .Layer("Body")
                                         .Layer("Hat")
                                         .Sequence("Walk", 1)
                                         .Tile("Body", 0, 0, dvtest::kRed)
                                         .Tile("Hat", 8, -8, dvtest::kBlue)
                                         .Streamed()
                                         .Build();
    // The layer byte is 2 to match the Body and Hat layers written above.
    seeds.push_back({"frame-records", Header(dv::TextureFormat::eRGBA, 2) + frames.tex});
    return seeds;
}

}  // namespace dvfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace dvfuzz;
    const QuietDebugOutput quiet;
    Input input(data, size);
    const auto textureFormat =
        static_cast<dv::TextureFormat::eTextureFormat>(input.Byte() % kTextureFormats);
    // The layer count is taken raw, anywhere from 0 to 255.
    const uint8_t layers = input.Byte();
    const std::string bytes = input.Rest();

    UseDisplay();
    dv::TextureFile file;
    file.Load(WriteTitleFile("fuzz.tex", bytes));
    // The texture's format comes from the input byte, not from the file, so any pairing of file
    // and upload format is tried.
    dv::GLTexture texture(textureFormat);
    file.UpdateTexture(texture);

    // The same bytes are walked again as frame records, independently of whether the image loaded.
    volatile uint32_t sink =
        WalkRecords(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), layers);
    (void)sink;
    return 0;
}
