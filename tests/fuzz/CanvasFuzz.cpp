// Canvas picture files: a main file and its ".bak" twin of any length and content, asked about
// (IsSaved), made into a thumbnail (SaveThumbnailOf), viewed (View) and loaded into the game's
// canvas (5-6-5, a 320 x 240 buffer) and read as a thumbnail.
// A file of exactly the picture's size is a picture unless it bears the game's tag and its
// witness does not bear it out; it is taken whole from the better-witnessed of the two (the
// main file on a tie): a tag and checksum over every pixel, then an earlier version's filler
// bearing out the later half, then nothing. Without a picture the canvas stays as it was; asking
// and making a thumbnail change neither the live pixels nor any picture file, and viewing shows
// what a load shows and writes no picture file either; only a file of exactly the thumbnail's
// size is read as one.
// Input: u8 flags (1: the main file exists, 2: the twin exists), the main file as a part, then
// the twin.

#include "engine/graphics/GLTexture.h"
#include "engine/graphics/ScreenManager.h"
#include "formats/ByteWriter.h"
#include "formats/PictureFileWriter.h"
#include "framework/ui/Canvas.h"
#include "tests/fuzz/FuzzHarness.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempTablet.h"

#include <zlib.h>

#include <cstdio>
#include <memory>

namespace dvfuzz {

namespace {

constexpr size_t kPixels = 320 * 240;
constexpr size_t kPictureBytes = kPixels * 4;

std::string Header(uint8_t flags)
{
    return std::string(1, char(flags));
}

// One canvas for the whole run, on the display with the screen made once.
dvfw::Canvas& TheCanvas()
{
    static dvfw::Canvas* s_pCanvas = [] {
        UseDisplay();
        dv::ScreenManager::Create();
        auto* canvas = new dvfw::Canvas(dv::PixelFormat::eRGB565, dv::TextureFormat::eRGB);
        canvas->Initialize(512, 256);
        return canvas;
    }();
    UseDisplay();
    return *s_pCanvas;
}

// Whether the bytes are a picture of an earlier version, written out plainly: from pixel 38,400
// on, each pixel is the reduction of its four bytes in the filler, all to the nearest step or all
// down.
bool BearsOutLaterHalf(const std::string& bytes)
{
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    for (const uint32_t half : {127u, 0u}) {
        const auto reduce = [half](uint8_t c, uint32_t max) { return (c * max + half) / 255; };
        size_t k = kPixels / 2;
        while (k < kPixels) {
            const uint8_t* rgba = data + k * 4;
            const uint32_t pixel = data[k * 2] | uint32_t(data[k * 2 + 1]) << 8;
            if (pixel !=
                (reduce(rgba[0], 31) << 11 | reduce(rgba[1], 63) << 5 | reduce(rgba[2], 31)))
                break;
            ++k;
        }
        if (k == kPixels)
            return true;
    }
    return false;
}

// How well a file is witnessed: -1 no picture, 1 nothing witnesses it, 2 an earlier version's
// filler, 3 the game's tag and checksum.
int Rank(bool exists, const std::string& bytes)
{
    if (!exists || bytes.size() != kPictureBytes)
        return -1;
    const std::string filler = bytes.substr(kPixels * 2);
    if (filler.compare(0, 8, "PicCRC32") == 0) {
        const uint32_t crc =
            uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), uInt(kPixels * 2)));
        const bool whole = filler.substr(8, 4) == dvfmt::Le32(crc) &&
                           filler.find_first_not_of('\0', 12) == std::string::npos;
        return whole ? 3 : -1;
    }
    return BearsOutLaterHalf(bytes) ? 2 : 1;
}

// The colour of the first pixel of a picture file, as the canvas reads it back.
dv::Vector3 FirstPixel(const std::string& picture)
{
    const uint32_t pixel = uint8_t(picture[0]) | uint32_t(uint8_t(picture[1])) << 8;
    return dv::Vector3(dv::Real(int32_t(pixel >> 11)) / dv::Real(31), dv::Real(int32_t(pixel >> 5 & 0x3F)) / dv::Real(63),
                       dv::Real(int32_t(pixel & 0x1F)) / dv::Real(31));
}

}  // namespace

std::vector<Seed> MakeSeeds()
{
    const std::string picture = dvfmt::PictureFile().Box(0, 0, 40, 40, dvfmt::PictureFile::kRed).Bytes();
    const std::string older = dvfmt::PictureFile(320, 240, dvfmt::PictureFile::kWhite).Bytes();
    // Purple, a green step darker as the older capture saved it.
    const std::string roundedDown = dvfmt::PictureFile()
                                        .Box(0, 100, 320, 240, 0x8996)
                                        .Bytes(dvfmt::PictureFile::Rounding::kDown);
    std::string garbled = picture;
    garbled[kPictureBytes - 4] = char(garbled[kPictureBytes - 4] ^ 0xFF);
    const std::string saved =
        dvfmt::PictureFile().Box(0, 0, 40, 40, dvfmt::PictureFile::kRed).Saved();
    std::string savedGarbled = saved;
    savedGarbled[100] = char(savedGarbled[100] ^ 0xFF);
    const std::string foreign =
        dvfmt::PictureFile(320, 240, dvfmt::PictureFile::kWhite).ZeroFilled();
    return {
        {"saved", Header(3) + Part(saved) + older},
        {"saved-garbled", Header(3) + Part(savedGarbled) + saved},
        {"saved-garbled-alone", Header(1) + Part(savedGarbled)},
        {"foreign-over-saved", Header(3) + Part(foreign) + saved},
        {"foreign-over-earlier", Header(3) + Part(foreign) + older},
        {"both", Header(3) + Part(picture) + older},
        {"main-only", Header(1) + Part(picture)},
        {"twin-only", Header(2) + Part("") + older},
        {"truncated", Header(1) + Part(picture.substr(0, 1000))},
        {"over-long", Header(3) + Part(picture + "x") + older.substr(2)},
        {"thumbnail-sized", Header(1) + Part(std::string(9600, '\x7f'))},
        {"garbled", Header(3) + Part(garbled) + older},
        {"garbled-alone", Header(1) + Part(garbled)},
        {"rounded-down", Header(3) + Part(roundedDown) + garbled},
    };
}

}  // namespace dvfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace dvfuzz;
    const QuietDebugOutput quiet;
    Input input(data, size);
    const uint8_t flags = input.Byte();
    const std::string main = input.Part();
    const std::string twin = input.Rest();

    const std::string path = Tablet().LocalDataPath() + "FreeDraw1.bin";
    WriteBackedUpFiles(path, flags, main, twin);
    const int mainRank = Rank(flags & 1, main);
    const int twinRank = Rank(flags & 2, twin);
    const bool fromMain = mainRank >= 0 && (mainRank == 3 || mainRank >= twinRank);
    const bool reads = fromMain || twinRank >= 0;

    dvfw::Canvas& canvas = TheCanvas();
    const dv::Vector3 before = canvas.GetPixelColor(0, 0);
    Check(canvas.IsSaved(path) == reads);
    // A thumbnail made from the files reads them as the question does and writes itself alone.
    const std::string thumbnailPath = Tablet().LocalDataPath() + "FreeDrawThumb1.bin";
    std::remove(thumbnailPath.c_str());
    Check(canvas.SaveThumbnailOf(path, thumbnailPath) == reads);
    Check(dvtest::ReadFile(thumbnailPath).size() == (reads ? 9600u : 0u));
    Check(canvas.GetPixelColor(0, 0) == before);
    Check(dvtest::ReadFile(path) == ((flags & 1) ? main : ""));
    Check(dvtest::ReadFile(path + ".bak") == ((flags & 2) ? twin : ""));

    // Viewing and loading show the same picture, or leave the canvas as it was; only the load
    // repairs the files.
    const dv::Vector3 shown = reads ? FirstPixel(fromMain ? main : twin) : before;
    Check(canvas.View(path) == reads);
    Check(canvas.GetPixelColor(0, 0) == shown);
    Check(dvtest::ReadFile(path) == ((flags & 1) ? main : ""));
    Check(dvtest::ReadFile(path + ".bak") == ((flags & 2) ? twin : ""));
    Check(canvas.Load(path) == reads);
    Check(canvas.GetPixelColor(0, 0) == shown);

    // The main file is read as a thumbnail: only one of exactly 9,600 bytes is taken (a main
    // file of any length but the picture's was rebuilt from a twin that is a picture).
    dv::GLTexture thumbnail(dv::TextureFormat::eRGB);
    Check(canvas.LoadThumbnail(path, thumbnail) ==
          ((flags & 1) && main.size() == 9600 && twinRank < 0));
    Check(thumbnail.GetWidth() == 128 && thumbnail.GetHeight() == 64);
    return 0;
}
