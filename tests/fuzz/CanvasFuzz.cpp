// Canvas picture files: a main file and its ".bak" twin of any length and content, asked about
// (IsSaved), loaded into the game's canvas (5-6-5, a 320 x 240 buffer) and read as a thumbnail.
// Only a picture is taken, whole, from one of the two: a file of exactly the picture's size whose
// filler bears out the later half of its pixels; anything else leaves the canvas as it was; the
// live pixels never change by asking; only a file of exactly the thumbnail's size is read as one.
// Input: u8 flags (1: the main file exists, 2: the twin exists), the main file as a part, then
// the twin.

#include "engine/graphics/GLTexture.h"
#include "engine/graphics/ScreenManager.h"
#include "formats/PictureFileWriter.h"
#include "framework/ui/Canvas.h"
#include "tests/fuzz/FuzzHarness.h"
#include "tests/support/TempTablet.h"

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

// Whether the bytes are a picture, written out plainly: from pixel 38,400 on, each pixel is the
// reduction of its four bytes in the filler, all to the nearest step or all down.
bool IsPicture(const std::string& bytes)
{
    if (bytes.size() != kPictureBytes)
        return false;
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
    return {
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
    const bool mainIsPicture = (flags & 1) && IsPicture(main);
    const bool twinIsPicture = (flags & 2) && IsPicture(twin);

    dvfw::Canvas& canvas = TheCanvas();
    const dv::Vector3 before = canvas.GetPixelColor(0, 0);
    Check(canvas.IsSaved(path) == (mainIsPicture || twinIsPicture));
    Check(canvas.GetPixelColor(0, 0) == before);

    const bool loaded = canvas.Load(path);
    Check(loaded == (mainIsPicture || twinIsPicture));
    if (loaded)
        Check(canvas.GetPixelColor(0, 0) == FirstPixel(mainIsPicture ? main : twin));
    else
        Check(canvas.GetPixelColor(0, 0) == before);

    // The main file is read as a thumbnail: only one of exactly 9,600 bytes is taken (a main
    // file of any length but the picture's was rebuilt from a twin that is a picture).
    dv::GLTexture thumbnail(dv::TextureFormat::eRGB);
    Check(canvas.LoadThumbnail(path, thumbnail) ==
          ((flags & 1) && main.size() == 9600 && !twinIsPicture));
    Check(thumbnail.GetWidth() == 128 && thumbnail.GetHeight() == 64);
    return 0;
}
