// Canvas picture files: a main file and its ".bak" twin of any length and content, asked about
// (IsSaved), loaded into the game's canvas (5-6-5, a 320 x 240 buffer) and read as a thumbnail.
// Only a file of exactly the picture's size is taken, whole, from one of the two; anything else
// leaves the canvas as it was; the live pixels never change by asking; only a file of exactly the
// thumbnail's size is read as one.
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

constexpr size_t kPictureBytes = 320 * 240 * 4;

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
    return {
        {"both", Header(3) + Part(picture) + older},
        {"main-only", Header(1) + Part(picture)},
        {"twin-only", Header(2) + Part("") + older},
        {"truncated", Header(1) + Part(picture.substr(0, 1000))},
        {"over-long", Header(3) + Part(picture + "x") + older.substr(2)},
        {"thumbnail-sized", Header(1) + Part(std::string(9600, '\x7f'))},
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
    const bool mainFits = (flags & 1) && main.size() == kPictureBytes;
    const bool twinFits = (flags & 2) && twin.size() == kPictureBytes;

    dvfw::Canvas& canvas = TheCanvas();
    const dv::Vector3 before = canvas.GetPixelColor(0, 0);
    Check(canvas.IsSaved(path) == (mainFits || twinFits));
    Check(canvas.GetPixelColor(0, 0) == before);

    const bool loaded = canvas.Load(path);
    Check(loaded == (mainFits || twinFits));
    if (loaded)
        Check(canvas.GetPixelColor(0, 0) == FirstPixel(mainFits ? main : twin));
    else
        Check(canvas.GetPixelColor(0, 0) == before);

    // The main file is read as a thumbnail: only one of exactly 9,600 bytes is taken (a main
    // file of any length but the picture's was rebuilt from a twin that fits).
    dv::GLTexture thumbnail(dv::TextureFormat::eRGB);
    Check(canvas.LoadThumbnail(path, thumbnail) ==
          ((flags & 1) && main.size() == 9600 && !twinFits));
    Check(thumbnail.GetWidth() == 128 && thumbnail.GetHeight() == 64);
    return 0;
}
