#include "framework/ui/Canvas.h"

#include "engine/core/FixedPoint.h"
#include "engine/core/Hash.h"
#include "engine/core/PathRegistry.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "formats/AnimWriter.h"
#include "formats/ByteWriter.h"
#include "formats/PictureFileWriter.h"
#include "formats/TexFileWriter.h"
#include "host/PngFile.h"
#include "tablet/AtomicFile.h"
#include "tablet/DebugHox.h"
#include "tablet/GalleryIO.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempTablet.h"
#include "tests/support/UntouchedFiles.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using dv::Real;
using dv::Vector3;
using dvfw::Canvas;
using dvfmt::PictureFile;
using dvtest::Rgba;
using Tovarin::Kessa::CDebugHox;

constexpr uint32_t kWidth = 320;
constexpr uint32_t kHeight = 240;
constexpr size_t kPictureBytes = kWidth * kHeight * 4;

Vector3 Colour(Rgba c)
{
    return Vector3(Real(int32_t(c.r)) / Real(255), Real(int32_t(c.g)) / Real(255), Real(int32_t(c.b)) / Real(255));
}

Vector3 At(int32_t x, int32_t y)
{
    return Vector3(Real(x), Real(y), Real());
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A picture file and its twin as given; null leaves one out.
void WriteCopies(const std::string& path, const std::string* main, const std::string* twin)
{
    std::remove(path.c_str());
    std::remove((path + ".bak").c_str());
    if (main != nullptr)
        WriteBytes(path, *main);
    if (twin != nullptr)
        WriteBytes(path + ".bak", *twin);
}

// Each channel within two steps of 5-6-5 of the other: a blended pixel is rounded and dithered.
::testing::AssertionResult NearColour(const Vector3& actual, const Vector3& expected)
{
    const Real step = Real(2) / Real(31);
    if (dv::Abs(actual.x - expected.x) <= step && dv::Abs(actual.y - expected.y) <= step &&
        dv::Abs(actual.z - expected.z) <= step)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x.ToFloat() << ", " << actual.y.ToFloat() << ", " << actual.z.ToFloat()
           << ") is not (" << expected.x.ToFloat() << ", " << expected.y.ToFloat() << ", "
           << expected.z.ToFloat() << ")";
}

// The seed's 4-connected region of equal pixels recoloured, by the plainest walk there is: what
// the canvas's fill must do.
PictureFile Filled(PictureFile picture, uint32_t seedX, uint32_t seedY, uint16_t fill)
{
    const uint16_t target = picture.At(seedX, seedY);
    if (target == fill)
        return picture;
    picture.Set(seedX, seedY, fill);
    std::vector<std::pair<int32_t, int32_t>> stack{{int32_t(seedX), int32_t(seedY)}};
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        const std::pair<int32_t, int32_t> neighbours[] = {{x, y - 1}, {x, y + 1}, {x - 1, y}, {x + 1, y}};
        for (const auto& [nx, ny] : neighbours) {
            if (nx < 0 || ny < 0 || nx >= int32_t(kWidth) || ny >= int32_t(kHeight) || picture.At(nx, ny) != target)
                continue;
            picture.Set(nx, ny, fill);
            stack.emplace_back(nx, ny);
        }
    }
    return picture;
}

// Every 5-6-5 value once, in buffer order from the first pixel.
PictureFile EveryValue()
{
    PictureFile every;
    for (uint32_t v = 0; v <= 0xFFFF; ++v)
        every.Set(v % kWidth, v / kWidth, uint16_t(v));
    return every;
}

// Bytes of a picture file's length, at random.
std::string Noise(uint32_t seed)
{
    std::mt19937 random(seed);
    std::string noise(kPictureBytes, '\0');
    for (char& c : noise)
        c = char(random());
    return noise;
}

// Every third pixel or so white, at random.
PictureFile Speckled()
{
    std::mt19937 random(76800);
    PictureFile picture;
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x)
            if (random() % 100 < 35)
                picture.Set(x, y, PictureFile::kWhite);
    return picture;
}

// A canvas as the game makes them (5-6-5 over GL_RGB, 512 x 256) on the 320 x 240 screen, on a
// temporary tablet whose player folder takes the pictures.
class CanvasTest : public dvtest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        dv::PathRegistry::Create();  // brushes and stamps are found in the temporary title
        m_canvas = MakeCanvas();
    }

    void TearDown() override
    {
        m_canvas.reset();
        dv::PathRegistry::Destroy();
        AtomicFileClearFaults();
        ScreenFixture::TearDown();
    }

    static std::unique_ptr<Canvas>
    MakeCanvas(dv::PixelFormat::ePixelFormat format = dv::PixelFormat::eRGB565,
               dv::TextureFormat::eTextureFormat texture = dv::TextureFormat::eRGB)
    {
        auto canvas = std::make_unique<Canvas>(format, texture);
        canvas->Initialize(512, 256);
        return canvas;
    }

    std::string PathOf(const std::string& name) const { return m_tablet.LocalDataPath() + name; }

    void Line(Vector3 from, Vector3 to, Rgba colour, int32_t width = 6)
    {
        m_canvas->BeginPaint();
        m_canvas->DrawLine(from, to, Real(width), Colour(colour), dv::kRealOne, false);
        m_canvas->EndPaint();
    }

    // The picture file's pixels for a loaded picture.
    void LoadPicture(const PictureFile& picture,
                     PictureFile::Rounding rounding = PictureFile::Rounding::kNearest)
    {
        WriteBytes(PathOf("Fixture.bin"), picture.Bytes(rounding));
        std::remove(PathOf("Fixture.bin.bak").c_str());  // the picture before must not stand in
        ASSERT_TRUE(m_canvas->Load(PathOf("Fixture.bin")));
    }

    // Draws a point beside the buffer: the next reader captures the page afresh.
    static void MakeStale(Canvas& canvas)
    {
        canvas.BeginPaint();
        canvas.DrawPoint(Vector3(Real(400), Real(250), Real()), dv::kRealOne,
                         Colour(dvtest::palette::kRed), dv::kRealOne, false);
        canvas.EndPaint();
    }

    Vector3 Pixel(uint16_t x, uint16_t y) { return m_canvas->GetPixelColor(x, y); }

    // The texture at its own size in the top-left of the screen, over white.
    dvtest::Frame Show(dv::GLTexture& texture) const
    {
        glViewport(0, 0, dvtest::Frame::kWidth, dvtest::Frame::kHeight);
        glDisable(GL_BLEND);
        glClearColorx(0x10000, 0x10000, 0x10000, 0x10000);
        glClear(GL_COLOR_BUFFER_BIT);
        dvtest::GLContext::ProjectVirtualPixels();
        texture.Bind();
        dvtest::GLContext::DrawTexturedRect(0, 0, texture.GetWidth(), texture.GetHeight());
        return Capture();
    }

    dvtest::TempTablet      m_tablet;
    std::unique_ptr<Canvas> m_canvas;
};

TEST_F(CanvasTest, AFreshCanvasIsBlackAndSavesItsWholeScreenSizedBuffer)
{
    EXPECT_EQ(m_canvas->GetBufferWidth(), kWidth);
    EXPECT_EQ(m_canvas->GetBufferHeight(), kHeight);
    EXPECT_EQ(Pixel(0, 0), Colour(dvtest::palette::kBlack));
    ASSERT_TRUE(m_canvas->Save(PathOf("DrawIt.bin")));
    const std::string saved = dvtest::ReadFile(PathOf("DrawIt.bin"));
    EXPECT_EQ(saved.size(), kPictureBytes);
    EXPECT_EQ(saved.substr(0, kPictureBytes / 2), std::string(kPictureBytes / 2, '\0'));
}

TEST_F(CanvasTest, ARedLineReadsBackRedOnTheLineAndBlackOffIt)
{
    Line(At(20, 100), At(200, 100), dvtest::palette::kRed);
    const Vector3 red = Colour(dvtest::palette::kRed);
    const Vector3 black = Colour(dvtest::palette::kBlack);
    struct Case {
        uint16_t x, y;
        Vector3  colour;
    };
    const Case kCases[] = {
        {20, 100, red}, {110, 100, red}, {199, 100, red}, {110, 102, red}, {110, 97, red},   // on it
        {110, 110, black}, {110, 90, black}, {210, 100, black}, {10, 100, black},             // off it
        {320, 100, black}, {0, 240, black}, {65535, 65535, black},                            // outside the buffer
    };
    for (const Case& c : kCases)
        EXPECT_EQ(Pixel(c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST_F(CanvasTest, ReadsOutsideTheBufferAreBlackEvenOnAWhitePage)
{
    m_canvas->BeginPaint();
    m_canvas->Clear(Colour(dvtest::palette::kWhite), dv::kRealOne);
    m_canvas->EndPaint();
    EXPECT_EQ(Pixel(319, 239), Colour(dvtest::palette::kWhite));
    EXPECT_EQ(Pixel(320, 0), Colour(dvtest::palette::kBlack));
    EXPECT_EQ(Pixel(0, 240), Colour(dvtest::palette::kBlack));
}

TEST_F(CanvasTest, VectorToColorPacksFiveSixFive)
{
    EXPECT_EQ(m_canvas->VectorToColor(Vector3(dv::kRealOne, dv::kRealHalf, Real())), 31u << 11 | 31u << 5);
    EXPECT_EQ(m_canvas->VectorToColor(Colour(dvtest::palette::kWhite)), 0xFFFFu);
}

TEST_F(CanvasTest, AFloodFillStaysInsideAClosedShape)
{
    // A white square outline drawn with strokes, filled red from inside.
    const Rgba white = dvtest::palette::kWhite;
    Line(At(100, 60), At(200, 60), white, 4);
    Line(At(200, 60), At(200, 160), white, 4);
    Line(At(200, 160), At(100, 160), white, 4);
    Line(At(100, 160), At(100, 60), white, 4);
    m_canvas->FloodFillSolid(At(150, 110), Colour(dvtest::palette::kRed));
    EXPECT_EQ(Pixel(150, 110), Colour(dvtest::palette::kRed));
    EXPECT_EQ(Pixel(105, 65), Colour(dvtest::palette::kRed));
    EXPECT_EQ(Pixel(100, 110), Colour(white));
    EXPECT_EQ(Pixel(50, 110), Colour(dvtest::palette::kBlack));
    EXPECT_EQ(Pixel(250, 200), Colour(dvtest::palette::kBlack));
}

TEST_F(CanvasTest, AFloodFillDoesNotPassBetweenPixelsThatTouchOnlyAtACorner)
{
    PictureFile picture;
    for (uint32_t i = 0; i < kHeight; ++i)
        picture.Set(i, i, PictureFile::kWhite);  // a one-pixel diagonal from corner to corner
    LoadPicture(picture);
    m_canvas->FloodFill(dv::Vector2(Real(300), Real(10)), Colour(dvtest::palette::kRed));
    m_canvas->SendBuffer(m_canvas->GetCurrentPage());
    EXPECT_EQ(Pixel(300, 10), Colour(dvtest::palette::kRed));
    EXPECT_EQ(Pixel(11, 10), Colour(dvtest::palette::kRed));
    EXPECT_EQ(Pixel(10, 11), Colour(dvtest::palette::kBlack));
    EXPECT_EQ(Pixel(0, 239), Colour(dvtest::palette::kBlack));
}

TEST_F(CanvasTest, FloodFillsReachEveryPixelOfAWholeScreenAndOfAWindingCorridor)
{
    struct Case {
        const char* name;
        PictureFile picture;
    };
    const Case kCases[] = {
        {"open", PictureFile()},
        {"serpentine", PictureFile().Serpentine(PictureFile::kWhite)},
    };
    for (const Case& c : kCases) {
        LoadPicture(c.picture);
        m_canvas->FloodFillSolid(At(0, 0), Colour(dvtest::palette::kRed));
        ASSERT_TRUE(m_canvas->Save(PathOf("Filled.bin")));
        const std::string saved = dvtest::ReadFile(PathOf("Filled.bin"));
        PictureFile expected = c.picture;
        for (uint32_t y = 0; y < kHeight; ++y)
            for (uint32_t x = 0; x < kWidth; ++x)
                if (c.picture.At(x, y) == PictureFile::kBlack)
                    expected.Set(x, y, PictureFile::kRed);
        EXPECT_EQ(saved.substr(0, kPictureBytes / 2), expected.Bytes().substr(0, kPictureBytes / 2)) << c.name;
    }
}

TEST_F(CanvasTest, AFloodFillRecoloursExactlyTheSeedsFourConnectedRegion)
{
    struct Case {
        const char* name;
        PictureFile picture;
        uint32_t    x, y;
    };
    const PictureFile corridor = PictureFile().Serpentine(PictureFile::kWhite);
    const PictureFile scribble = PictureFile().Scribble(PictureFile::kWhite);
    uint32_t outline = kWidth / 2;  // where the scribble crosses the middle row on the right
    while (scribble.At(outline, kHeight / 2) != PictureFile::kWhite)
        ++outline;
    PictureFile diagonal;
    for (uint32_t i = 0; i < kHeight; ++i)
        diagonal.Set(i, i, PictureFile::kWhite);
    const PictureFile speckled = Speckled();
    const Case kCases[] = {
        {"open page", PictureFile(), 0, 0},
        {"open page from the top right", PictureFile(), 319, 239},
        {"winding corridor", corridor, 0, 0},
        {"one wall of the corridor", corridor, 100, 5},
        {"inside a scribble", scribble, 160, 120},
        {"outside a scribble", scribble, 0, 0},
        {"the scribble's own line", scribble, outline, kHeight / 2},
        {"beside a diagonal", diagonal, 300, 10},
        {"speckles", speckled, 160, 120},
        {"a speckle", speckled, 0, 0},
        {"speckles from the top right", speckled, 319, 239},
    };
    for (const Case& c : kCases) {
        LoadPicture(c.picture);
        m_canvas->FloodFill(dv::Vector2(Real(int32_t(c.x)), Real(int32_t(c.y))), Colour(dvtest::palette::kRed));
        ASSERT_TRUE(m_canvas->Save(PathOf("Filled.bin")));
        const std::string filled = dvtest::ReadFile(PathOf("Filled.bin")).substr(0, kPictureBytes / 2);
        const std::string expected = Filled(c.picture, c.x, c.y, PictureFile::kRed).Bytes().substr(0, kPictureBytes / 2);
        EXPECT_NE(expected, c.picture.Bytes().substr(0, kPictureBytes / 2)) << c.name;
        EXPECT_EQ(filled, expected) << c.name;
    }
}

TEST_F(CanvasTest, FloodFillsFromSeedsOutsideTheBufferOrOfTheFillColourChangeNothing)
{
    LoadPicture(PictureFile().Box(10, 10, 20, 20, PictureFile::kRed));
    ASSERT_TRUE(m_canvas->Save(PathOf("Before.bin")));
    const dv::Vector2 kSeeds[] = {
        {Real(-1), Real(5)}, {Real(5), Real(-1)}, {Real(320), Real(5)}, {Real(5), Real(240)}, {Real(15), Real(15)},
    };
    for (const dv::Vector2& seed : kSeeds)
        m_canvas->FloodFill(seed, Colour(dvtest::palette::kRed));
    ASSERT_TRUE(m_canvas->Save(PathOf("After.bin")));
    EXPECT_EQ(dvtest::ReadFile(PathOf("After.bin")), dvtest::ReadFile(PathOf("Before.bin")));
}

// Entering a scene makes its canvases; none of the game's activities fills, so a canvas holds
// no fill stack until its first fill, and every later fill uses that one.
TEST_F(CanvasTest, TheFirstFloodFillMakesTheStackEveryFillUses)
{
    EXPECT_EQ(m_canvas->GetFillStack(), nullptr);
    m_canvas->FloodFill(dv::Vector2(Real(5), Real(5)), Colour(dvtest::palette::kRed));
    const void* stack = m_canvas->GetFillStack();
    EXPECT_NE(stack, nullptr);
    LoadPicture(Speckled());
    m_canvas->FloodFill(dv::Vector2(Real(160), Real(120)), Colour(dvtest::palette::kRed));
    m_canvas->FloodFill(dv::Vector2(Real(0), Real(0)), Colour(dvtest::palette::kWhite));
    EXPECT_EQ(m_canvas->GetFillStack(), stack);
}

TEST_F(CanvasTest, TwoUndosRestoreThePicture)
{
    Line(At(20, 50), At(200, 50), dvtest::palette::kRed);
    m_canvas->CacheUndo();
    Line(At(20, 150), At(200, 150), dvtest::palette::kBlue);
    EXPECT_EQ(Pixel(100, 150), Colour(dvtest::palette::kBlue));

    m_canvas->Undo();
    EXPECT_EQ(Pixel(100, 150), Colour(dvtest::palette::kBlack));
    EXPECT_EQ(Pixel(100, 50), Colour(dvtest::palette::kRed));
    m_canvas->Undo();
    EXPECT_EQ(Pixel(100, 150), Colour(dvtest::palette::kBlue));
    EXPECT_EQ(Pixel(100, 50), Colour(dvtest::palette::kRed));
}

TEST_F(CanvasTest, SaveAndLoadRoundTripAPictureBitForBit)
{
    Line(At(20, 50), At(200, 180), dvtest::palette::kGreen);
    Line(At(10, 200), At(300, 20), dvtest::palette::kYellow, 11);
    ASSERT_TRUE(m_canvas->Save(PathOf("FreeDraw1.bin")));
    const std::string saved = dvtest::ReadFile(PathOf("FreeDraw1.bin"));

    std::unique_ptr<Canvas> other = MakeCanvas();
    ASSERT_TRUE(other->Load(PathOf("FreeDraw1.bin")));
    EXPECT_EQ(other->GetPixelColor(110, 115), Pixel(110, 115));
    // The loaded pages hold the picture: a capture after a redraw reads the same pixels back.
    other->BeginPaint();
    other->DrawPoint(Vector3(Real(400), Real(250), Real()), dv::kRealOne, Colour(dvtest::palette::kRed), dv::kRealOne,
                     false);
    other->EndPaint();
    ASSERT_TRUE(other->Save(PathOf("FreeDraw2.bin")));
    const std::string again = dvtest::ReadFile(PathOf("FreeDraw2.bin"));
    EXPECT_EQ(again.substr(0, kPictureBytes / 2), saved.substr(0, kPictureBytes / 2));
}

// Every 5-6-5 value once, loaded, shown by the page, read back by a capture and saved, then
// loaded and saved again: each comes back as it was. Reading back to 5-6-5 by rounding down
// darkened 15 of the 32 red and blue values and 30 of the 64 green ones by a step at each save.
TEST_F(CanvasTest, EverySaveAndLoadKeepsEveryFiveSixFiveValue)
{
    LoadPicture(EveryValue());
    for (int save = 1; save <= 2; ++save) {
        MakeStale(*m_canvas);  // the save captures the page again
        ASSERT_TRUE(m_canvas->Save(PathOf("FreeDraw1.bin")));
        const std::string saved =
            dvtest::ReadFile(PathOf("FreeDraw1.bin")).substr(0, kPictureBytes / 2);
        int changed = 0;
        for (uint32_t v = 0; v <= 0xFFFF; ++v) {
            const uint16_t got = uint16_t(uint8_t(saved[v * 2]) | uint8_t(saved[v * 2 + 1]) << 8);
            if (got != v && changed++ == 0)
                ADD_FAILURE() << "save " << save << ": 0x" << std::hex << v << " came back as 0x"
                              << got;
        }
        EXPECT_EQ(changed, 0) << "save " << save;
        ASSERT_TRUE(m_canvas->Load(PathOf("FreeDraw1.bin")));
    }
}

// However the buffer stands when it is saved, the file is a picture: another canvas reads it
// without a word, holds it byte for byte, and shows it pixel for pixel. A fill changes pixels
// without the screen's bytes that the filler keeps for them; the older capture rounded down.
TEST_F(CanvasTest, EveryPictureTheCanvasSavesIsReadElsewhereAsItWas)
{
    const Rgba purple{140, 48, 181, 255};  // no channel a whole 5-6-5 step
    const auto draw = [this, purple] {
        Line(At(20, 50), At(300, 200), purple, 12);
        Line(At(10, 220), At(300, 230), dvtest::palette::kYellow, 9);
    };
    const PictureFile every = EveryValue();
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case kCases[] = {
        {"fresh", [] {}},
        {"drawn", draw},
        {"undone",
         [&] {
             draw();
             m_canvas->CacheUndo();
             Line(At(0, 235), At(319, 235), dvtest::palette::kRed);
             m_canvas->Undo();
         }},
        {"filled and shown",
         [&] {
             draw();
             m_canvas->FloodFillSolid(At(300, 120), Colour(dvtest::palette::kRed));
         }},
        {"filled in the buffer only",
         [&] {
             LoadPicture(Speckled());
             m_canvas->FloodFill(dv::Vector2(Real(160), Real(200)), Colour(purple));
         }},
        {"filled before any capture",
         [&] { m_canvas->FloodFill(dv::Vector2(Real(5), Real(230)), Colour(purple)); }},
        {"loaded", [&] { LoadPicture(every); }},
        {"saved by the older capture", [&] { LoadPicture(every, PictureFile::Rounding::kDown); }},
        {"saved by the older capture, then filled",
         [&] {
             LoadPicture(every, PictureFile::Rounding::kDown);
             m_canvas->FloodFillSolid(At(0, 239), Colour(purple));
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        m_canvas = MakeCanvas();
        c.make();
        ASSERT_TRUE(m_canvas->Save(PathOf("FreeDraw1.bin")));
        const std::string saved = dvtest::ReadFile(PathOf("FreeDraw1.bin"));

        std::unique_ptr<Canvas> other = MakeCanvas();
        CDebugHox::StartCapture();
        EXPECT_TRUE(other->IsSaved(PathOf("FreeDraw1.bin")));
        ASSERT_TRUE(other->Load(PathOf("FreeDraw1.bin")));
        EXPECT_EQ(CDebugHox::StopCapture(), std::vector<std::string>{});
        ASSERT_TRUE(other->Save(PathOf("Again.bin")));
        EXPECT_TRUE(dvtest::ReadFile(PathOf("Again.bin")) == saved) << "held byte for byte";
        MakeStale(*other);
        ASSERT_TRUE(other->Save(PathOf("Shown.bin")));
        EXPECT_TRUE(dvtest::ReadFile(PathOf("Shown.bin")).substr(0, kPictureBytes / 2) ==
                    saved.substr(0, kPictureBytes / 2))
            << "shown pixel for pixel";
    }
    // The older capture's pictures hold pixels that today's never does.
    EXPECT_FALSE(
        every.Bytes(PictureFile::Rounding::kDown).substr(kPictureBytes / 4, kPictureBytes / 4) ==
        every.Bytes().substr(kPictureBytes / 4, kPictureBytes / 4));
}

// In every format with a buffer, a picture fresh, drawn or filled is read again as it was; only
// the 16-bit formats keep a filler to bear their pixels out, so only they refuse a flipped byte.
// A 4-4-4-4 picture saved before any capture has pixels of opaque black over a zero filler.
TEST_F(CanvasTest, EachFormatsPicturesAreReadAgainAndOnlyAFillerRefusesAFlippedByte)
{
    struct Case {
        dv::PixelFormat::ePixelFormat format;
        bool checked;
    };
    const Case kCases[] = {
        {dv::PixelFormat::eRGB565, true},
        {dv::PixelFormat::eRGBA4444, true},
        {dv::PixelFormat::eRGBA8888, false},
    };
    const std::string path = PathOf("Picture.bin");
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.format);
        std::unique_ptr<Canvas> canvas = MakeCanvas(c.format, dv::TextureFormat::eRGBA);
        ASSERT_TRUE(canvas->Save(path));
        EXPECT_TRUE(MakeCanvas(c.format, dv::TextureFormat::eRGBA)->Load(path)) << "fresh";

        canvas->BeginPaint();
        canvas->DrawLine(At(20, 50), At(300, 200), Real(12), Colour(Rgba{140, 48, 181, 255}),
                         dv::kRealOne, false);
        canvas->EndPaint();
        canvas->FloodFill(dv::Vector2(Real(160), Real(230)), Colour(dvtest::palette::kGreen));
        ASSERT_TRUE(canvas->Save(path));
        const std::string saved = dvtest::ReadFile(path);
        std::unique_ptr<Canvas> other = MakeCanvas(c.format, dv::TextureFormat::eRGBA);
        EXPECT_TRUE(other->Load(path)) << "drawn and filled";
        ASSERT_TRUE(other->Save(PathOf("Again.bin")));
        EXPECT_TRUE(dvtest::ReadFile(PathOf("Again.bin")) == saved) << "held byte for byte";

        std::string flipped = saved;
        flipped[kPictureBytes - 4] = char(flipped[kPictureBytes - 4] ^ 0xFF);
        WriteBytes(path, flipped);
        std::remove((path + ".bak").c_str());
        EXPECT_EQ(MakeCanvas(c.format, dv::TextureFormat::eRGBA)->Load(path), !c.checked)
            << "flipped";
    }
}

// A picture the game saved, garbled anywhere at its own length, loses to its good twin: the
// twin's picture is loaded pixel for pixel, the twin stays byte for byte, the main file is rebuilt
// from it and named once. A garble of the pixels is refused outright; one that takes the tag with
// it leaves a picture no better witnessed than another writer's, which the twin outranks.
TEST_F(CanvasTest, AGarbledPictureIsPassedOverForItsTwinWhichSurvives)
{
    Line(At(20, 50), At(300, 200), Rgba{140, 48, 181, 255}, 12);
    ASSERT_TRUE(m_canvas->Save(PathOf("Good.bin")));
    const std::string good = dvtest::ReadFile(PathOf("Good.bin"));
    const std::string noise = Noise(1);
    const auto garbled = [&](size_t from, size_t count) {
        return std::string(good).replace(from, count, noise.substr(from, count));
    };
    const auto flipped = [&good](std::initializer_list<size_t> offsets) {
        std::string bytes = good;
        for (size_t offset : offsets)
            bytes[offset] = char(bytes[offset] ^ 0xFF);
        return bytes;
    };
    const size_t corner = size_t(kHeight - 1) * kWidth;  // the top-left pixel, black
    const size_t filler = kPictureBytes / 2;
    const PictureFile every = EveryValue();
    std::string mixed = every.Bytes();  // pixels 38,400 to 57,599 rounded down
    mixed.replace(
        kPictureBytes / 4, kPictureBytes / 8,
        every.Bytes(PictureFile::Rounding::kDown).substr(kPictureBytes / 4, kPictureBytes / 8));
    const std::string refused = "content refused", outranked = "its twin better borne out";
    struct Case {
        const char* what;
        std::string main;
        const std::string& reason;
    };
    const Case kCases[] = {
        {"the first quarter random", garbled(0, kPictureBytes / 4), refused},
        {"the second half random", garbled(filler, filler), outranked},
        {"the whole file random", noise, outranked},
        {"a pixel's byte flipped", flipped({corner * 2 + 1}), refused},
        {"a checksum byte flipped", flipped({filler + 9}), refused},
        {"a filler byte past the witness flipped", flipped({kPictureBytes - 4}), refused},
        {"a tag byte flipped", flipped({filler + 2}), outranked},
        {"an earlier version's picture of two roundings", mixed, outranked},
    };
    const std::string path = PathOf("FreeDraw2.bin");
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        WriteCopies(path, &c.main, &good);
        std::unique_ptr<Canvas> other = MakeCanvas();
        CDebugHox::StartCapture();
        EXPECT_TRUE(other->Load(path));
        EXPECT_EQ(CDebugHox::StopCapture(),
                  std::vector<std::string>{"Backed-up file passed over (" + c.reason +
                                           "): " + path + "; read its twin\n"});
        EXPECT_TRUE(dvtest::ReadFile(path + ".bak") == good) << "the twin survives";
        EXPECT_TRUE(dvtest::ReadFile(path) == good) << "the main file is rebuilt from it";
        MakeStale(*other);
        ASSERT_TRUE(other->Save(PathOf("Shown.bin")));
        EXPECT_TRUE(dvtest::ReadFile(PathOf("Shown.bin")) == good) << "shown pixel for pixel";
    }
}

// Whether a picture reads is a question: it is answered as Load would read, and no file is
// written, made or named, whatever a load would repair. A thumbnail made from the picture reads
// it so too: the thumbnail of the picture a load would show is the one file written and the live
// pixels stay; with no picture, nothing is written and the file is named once. A picture viewed
// is read so as well, and shows as a load shows it.
TEST_F(CanvasTest, AskingWhetherAPictureReadsAndMakingItsThumbnailWriteNoPictureFile)
{
    Line(At(20, 50), At(300, 200), dvtest::palette::kGreen, 12);
    ASSERT_TRUE(m_canvas->Save(PathOf("Good.bin")));
    ASSERT_TRUE(m_canvas->SaveThumbnail(PathOf("GoodThumb.bin")));
    const std::string good = dvtest::ReadFile(PathOf("Good.bin"));
    const std::string shown = dvtest::ReadFile(PathOf("GoodThumb.bin"));
    Line(At(20, 150), At(200, 150), dvtest::palette::kRed);  // the live page is another picture
    const std::string older = PictureFile(kWidth, kHeight, PictureFile::kWhite).Saved();
    const std::string garbled = std::string(good).replace(0, 1000, Noise(4).substr(0, 1000));
    const std::string foreign = Speckled().ZeroFilled();
    struct Case {
        const char* what;
        const std::string* main;  // null: no file
        const std::string* twin;
        bool reads;
    };
    const Case kCases[] = {
        {"a picture without its twin", &good, nullptr, true},
        {"a picture and an older twin", &good, &older, true},
        {"garbled, its twin good", &garbled, &good, true},
        {"missing, its twin good", nullptr, &good, true},
        {"another writer's, its twin good", &foreign, &good, true},
        {"garbled, no twin", &garbled, nullptr, false},
    };
    const std::string path = PathOf("FreeDraw4.bin"), thumbnail = PathOf("FreeDrawThumb4.bin");
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        WriteCopies(path, c.main, c.twin);
        const dvtest::UntouchedFiles untouched({path, path + ".bak"});
        CDebugHox::StartCapture();
        EXPECT_EQ(MakeCanvas()->IsSaved(path), c.reads);
        const std::vector<std::string> lines = CDebugHox::StopCapture();
        EXPECT_EQ(lines.size(), c.reads ? 0u : 1u);
        EXPECT_TRUE(untouched.Verify());

        std::filesystem::remove(thumbnail);
        CDebugHox::StartCapture();
        EXPECT_EQ(m_canvas->SaveThumbnailOf(path, thumbnail), c.reads);
        EXPECT_EQ(CDebugHox::StopCapture().size(), c.reads ? 0u : 1u);
        EXPECT_TRUE(untouched.Verify());
        EXPECT_TRUE(dvtest::ReadFile(thumbnail) == (c.reads ? shown : std::string()));
        EXPECT_EQ(Pixel(100, 150), Colour(dvtest::palette::kRed)) << "the live pixels stay";

        std::unique_ptr<Canvas> viewer = MakeCanvas();
        EXPECT_EQ(viewer->View(path), c.reads);
        EXPECT_TRUE(untouched.Verify());
        if (!c.reads)
            continue;
        MakeStale(*viewer);
        ASSERT_TRUE(viewer->Save(PathOf("Shown.bin")));
        EXPECT_TRUE(dvtest::ReadFile(PathOf("Shown.bin")) == good) << "shown pixel for pixel";
    }
}

// A picture without the game's witness is still a picture: one an earlier version saved, whose
// filler bears out the later half of its pixels, or another writer's, pixels over zeros. It loads
// when neither copy holds a better-witnessed one, and a load replaces a twin only with a picture
// witnessed at least as well, and a valid twin only with one the witness bears out whole.
TEST_F(CanvasTest, APictureWithoutTheWitnessLoadsUnlessItsTwinIsBetterWitnessed)
{
    const PictureFile every = EveryValue();
    const PictureFile speckled = Speckled();
    const std::string earlier = every.Bytes(), earlierSpeckled = speckled.Bytes();
    const std::string foreign = every.ZeroFilled(), foreignSpeckled = speckled.ZeroFilled();
    const std::string saved = every.Saved(), savedSpeckled = speckled.Saved();
    struct Case {
        const char* what;
        const std::string& main;
        const std::string* twin;  // null: no twin
        const std::string& loaded;
        const std::string& twinAfter;
    };
    const Case kCases[] = {
        {"another writer's, alone", foreign, nullptr, foreign, foreign},
        {"an earlier version's, alone", earlier, nullptr, earlier, earlier},
        {"an earlier version's over another writer's", earlier, &foreignSpeckled, earlier,
         foreignSpeckled},
        {"another writer's over an earlier version's", foreign, &earlierSpeckled, earlierSpeckled,
         earlierSpeckled},
        {"another writer's over the game's", foreign, &savedSpeckled, savedSpeckled, savedSpeckled},
        {"another writer's over another writer's", foreign, &foreignSpeckled, foreign,
         foreignSpeckled},
        {"the game's over an earlier version's", saved, &earlierSpeckled, saved, saved},
    };
    const std::string path = PathOf("FreeDraw5.bin");
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        WriteCopies(path, &c.main, c.twin);
        std::unique_ptr<Canvas> other = MakeCanvas();
        ASSERT_TRUE(other->Load(path));
        EXPECT_TRUE(dvtest::ReadFile(path) == c.loaded) << "the main file holds what loaded";
        EXPECT_TRUE(dvtest::ReadFile(path + ".bak") == c.twinAfter) << "the twin";
        ASSERT_TRUE(other->Save(PathOf("Shown.bin")));
        EXPECT_TRUE(dvtest::ReadFile(PathOf("Shown.bin")).substr(0, kPictureBytes / 2) ==
                    c.loaded.substr(0, kPictureBytes / 2))
            << "loaded pixel for pixel";
    }
}

// A picture saved where none was keeps the twin too, so that one garble loses nothing; a later
// save keeps the picture before it there.
TEST_F(CanvasTest, APictureIsNeverOnDiskInOneCopyAlone)
{
    const std::string path = PathOf("ColoringBook2.bin");
    const std::string garbled = PictureFile().Saved().replace(0, 100, 100, 'x');
    struct Case {
        const char* what;
        const std::string* main;  // null: no file
    };
    const Case kCases[] = {{"a first save", nullptr}, {"a save over a garbled file", &garbled}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        WriteCopies(path, c.main, nullptr);
        m_canvas = MakeCanvas();
        Line(At(20, 50), At(200, 50), dvtest::palette::kRed);
        ASSERT_TRUE(m_canvas->Save(path));
        const std::string first = dvtest::ReadFile(path);
        EXPECT_TRUE(dvtest::ReadFile(path + ".bak") == first);

        Line(At(20, 150), At(200, 150), dvtest::palette::kBlue);
        ASSERT_TRUE(m_canvas->Save(path));
        EXPECT_FALSE(dvtest::ReadFile(path) == first);
        EXPECT_TRUE(dvtest::ReadFile(path + ".bak") == first);
    }
}

TEST_F(CanvasTest, ASaveThatFailsLeavesThePreviousPictureIntact)
{
    Line(At(20, 50), At(200, 50), dvtest::palette::kRed);
    ASSERT_TRUE(m_canvas->Save(PathOf("ColoringBook1.bin")));
    const std::string before = dvtest::ReadFile(PathOf("ColoringBook1.bin"));

    Line(At(20, 150), At(200, 150), dvtest::palette::kBlue);
    AtomicFileFailNextWrite(1000);
    EXPECT_FALSE(m_canvas->Save(PathOf("ColoringBook1.bin")));
    EXPECT_EQ(dvtest::ReadFile(PathOf("ColoringBook1.bin")), before);

    std::unique_ptr<Canvas> other = MakeCanvas();
    ASSERT_TRUE(other->Load(PathOf("ColoringBook1.bin")));
    EXPECT_EQ(other->GetPixelColor(100, 50), Colour(dvtest::palette::kRed));
    EXPECT_EQ(other->GetPixelColor(100, 150), Colour(dvtest::palette::kBlack));
}

// With no picture in the file or its twin the canvas keeps its page and buffer, and names the
// file in one line; a picture never saved is no damage, and says nothing.
TEST_F(CanvasTest, WithNoPictureInTheFileOrItsTwinTheCanvasKeepsItsPageAndNamesTheFile)
{
    Line(At(20, 50), At(200, 50), dvtest::palette::kRed);
    const std::string shortFile(kPictureBytes - 1, '\xff'), longFile(kPictureBytes + 1, '\xff');
    // Pictures the game saved, their pixels garbled: their witness refuses them.
    const auto garbledPicture = [](uint32_t seed) {
        return PictureFile().Saved().replace(0, kPictureBytes / 4,
                                             Noise(seed).substr(0, kPictureBytes / 4));
    };
    const std::string empty, noise = garbledPicture(2), otherNoise = garbledPicture(3);
    struct Case {
        const char* what;
        const std::string* main;  // null: no file
        const std::string* twin;
        bool named;
    };
    const Case kCases[] = {
        {"one byte short", &shortFile, nullptr, true},
        {"one byte long", &longFile, nullptr, true},
        {"empty", &empty, nullptr, true},
        {"garbled", &noise, nullptr, true},
        {"garbled, its twin too", &noise, &otherNoise, true},
        {"missing, its twin garbled", nullptr, &noise, true},
        {"never saved", nullptr, nullptr, false},
    };
    struct Call {
        const char* name;
        std::function<bool(const std::string&)> read;
    };
    const Call kCalls[] = {
        {"Canvas::Load()", [this](const std::string& path) { return m_canvas->Load(path); }},
        {"Canvas::IsSaved()", [this](const std::string& path) { return m_canvas->IsSaved(path); }},
        {"Canvas::View()", [this](const std::string& path) { return m_canvas->View(path); }},
    };
    const std::string path = PathOf("Bad.bin");
    for (const Case& c : kCases) {
        WriteCopies(path, c.main, c.twin);
        for (const Call& call : kCalls) {
            SCOPED_TRACE(std::string(c.what) + ", " + call.name);
            CDebugHox::StartCapture();
            EXPECT_FALSE(call.read(path));
            const std::vector<std::string> named = {std::string(call.name) + " neither " + path +
                                                    " nor its twin holds a picture\n"};
            EXPECT_EQ(CDebugHox::StopCapture(), c.named ? named : std::vector<std::string>{});
        }
        EXPECT_EQ(Pixel(100, 50), Colour(dvtest::palette::kRed));
        MakeStale(*m_canvas);  // what the page itself holds
        EXPECT_EQ(Pixel(100, 50), Colour(dvtest::palette::kRed));
        EXPECT_EQ(Pixel(100, 150), Colour(dvtest::palette::kBlack));
    }
}

TEST_F(CanvasTest, IsSavedReadsAsideAndNeverOverwritesTheLivePixels)
{
    WriteBytes(PathOf("Other.bin"), PictureFile(kWidth, kHeight, PictureFile::kWhite).Bytes());
    Line(At(20, 50), At(200, 50), dvtest::palette::kRed);
    EXPECT_EQ(Pixel(100, 50), Colour(dvtest::palette::kRed));  // the buffer is fresh now
    EXPECT_TRUE(m_canvas->IsSaved(PathOf("Other.bin")));
    EXPECT_EQ(Pixel(100, 50), Colour(dvtest::palette::kRed));
    EXPECT_EQ(Pixel(100, 150), Colour(dvtest::palette::kBlack));
    ASSERT_TRUE(m_canvas->Save(PathOf("Mine.bin")));
    EXPECT_NE(dvtest::ReadFile(PathOf("Mine.bin")), dvtest::ReadFile(PathOf("Other.bin")));
}

TEST_F(CanvasTest, AThumbnailIsEveryFourthPixelOfEveryFourthRow)
{
    constexpr uint16_t kDark = 0x1234;  // red 2, green 17, blue 20
    LoadPicture(PictureFile()
                    .Box(0, 0, 4, 4, PictureFile::kRed)
                    .Set(4, 0, PictureFile::kWhite)
                    .Set(8, 4, kDark));
    m_canvas->SaveThumbnail(PathOf("FreeDrawThumb1.bin"));
    const std::string thumbnail = dvtest::ReadFile(PathOf("FreeDrawThumb1.bin"));
    ASSERT_EQ(thumbnail.size(), 9600u);
    EXPECT_EQ(thumbnail.substr(0, 4), dvfmt::Le16(PictureFile::kRed) + dvfmt::Le16(PictureFile::kWhite));
    EXPECT_EQ(thumbnail.substr((80 + 2) * 2, 2), dvfmt::Le16(kDark));

    // The texture shows the thumbnail's rows in its top-left 80 x 60, first row first.
    dv::GLTexture texture(dv::TextureFormat::eRGB);
    m_canvas->LoadThumbnail(PathOf("FreeDrawThumb1.bin"), texture);
    EXPECT_EQ(texture.GetWidth(), 128);
    EXPECT_EQ(texture.GetHeight(), 64);
    const dvtest::Frame shown = Show(texture);
    const Rgba dark = dvfmt::QuantiseTexel(dv::PixelFormat::eRGB565, Rgba{16, 69, 165, 255});
    EXPECT_EQ(shown.At(0, 0), dvtest::palette::kRed);
    EXPECT_EQ(shown.At(1, 0), dvtest::palette::kWhite);
    EXPECT_EQ(shown.At(2, 1), dark);
    EXPECT_EQ(shown.At(2, 0), dvtest::palette::kBlack);
    EXPECT_EQ(shown.At(79, 59), dvtest::palette::kBlack);
    EXPECT_EQ(shown.Count(dvtest::palette::kRed), 1);

    // A missing file shows black: the thumbnail's pixels start cleared.
    m_canvas->LoadThumbnail(PathOf("Missing.bin"), texture);
    EXPECT_TRUE(Show(texture).IsFilled(0, 0, 80, 60, dvtest::palette::kBlack));
}

// Only a file of exactly the thumbnail's size is a thumbnail: anything else at the path is
// named, and the caller is told, so that it can show the slot another way. A missing file says
// nothing here: whether a slot has a thumbnail is its owner's question.
TEST_F(CanvasTest, AThumbnailOfAnyOtherLengthIsNamedAndReportedUnread)
{
    enum Kind { kFile, kMissing, kFolder };
    struct Case {
        const char* what;
        Kind kind;
        long bytes;  // of a file; -1 where no file is
        bool read;
    };
    const Case kCases[] = {
        {"whole", kFile, 9600, true},
        {"one byte short", kFile, 9599, false},
        {"half", kFile, 4800, false},
        {"empty", kFile, 0, false},
        {"one byte long", kFile, 9601, false},
        {"missing", kMissing, -1, false},
        {"a folder in its place", kFolder, -1, false},
    };
    dv::GLTexture texture(dv::TextureFormat::eRGB);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::string path = PathOf("FreeDrawThumb2.bin");
        std::filesystem::remove(path);
        if (c.kind == kFile)
            WriteBytes(path, std::string(size_t(c.bytes), '\x1f'));
        if (c.kind == kFolder)
            std::filesystem::create_directory(path);
        CDebugHox::StartCapture();
        EXPECT_EQ(m_canvas->LoadThumbnail(path, texture), c.read);
        const std::vector<std::string> lines = CDebugHox::StopCapture();
        EXPECT_EQ(texture.GetWidth(), 128);
        if (c.read || c.kind == kMissing) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0], "Canvas::LoadThumbnail() damaged thumbnail (" +
                                    std::to_string(c.bytes) + " bytes, not 9600): " + path + "\n");
        }
    }
}

// A thumbnail that cannot be written is named with its error, and the caller is told.
TEST_F(CanvasTest, AThumbnailThatCannotBeWrittenIsNamedAndReportedUnwritten)
{
    EXPECT_TRUE(m_canvas->SaveThumbnail(PathOf("FreeDrawThumb1.bin")));
    struct Case {
        const char* what;
        std::string path;
        const char* error;
    };
    dvtest::TempDir dir;
    dir.MakeDir("FreeDrawThumb1.bin");
    const Case kCases[] = {
        {"a folder in its place", dir / "FreeDrawThumb1.bin", "Is a directory"},
        {"a full disk", "/dev/full", "No space left on device"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        CDebugHox::StartCapture();
        EXPECT_FALSE(m_canvas->SaveThumbnail(c.path));
        EXPECT_EQ(CDebugHox::StopCapture(),
                  std::vector<std::string>{"Canvas::SaveThumbnail() cannot write " + c.path + ": " +
                                           c.error + "\n"});
    }
}

TEST_F(CanvasTest, TheGalleryExportWritesTheWholePictureAndSaysWhere)
{
    Line(At(20, 50), At(200, 50), dvtest::palette::kRed);
    CDebugHox::StartCapture();
    EXPECT_TRUE(m_canvas->SaveToGallery(true));
    const std::vector<std::string> lines = CDebugHox::StopCapture();
    ASSERT_EQ(CGalleryIO::ExportedFiles().size(), 1u);
    const std::string path = CGalleryIO::ExportedFiles()[0];
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Canvas::SaveToGallery() path:" + path + "\n");

    const std::string png = dvtest::ReadFile(path);
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x01\x40\0\0\0\xf0", 8));  // 320 x 240
}

// The child sees the page drawn as the scenes draw it, its first row at the top of the screen;
// the gallery's PNG must hold the same pixels, top row first. The picture differs at the top and
// the bottom, in colours that 5-6-5 cannot hold exactly: a page fresh from drawing keeps 8 bits a
// channel in this driver, so the picture, which is kept in 5-6-5, is as near as 5-6-5 comes; once
// loaded from its file the page holds the 5-6-5 picture itself (as the tablet's pages always do),
// and the PNG is the screen exactly.
TEST_F(CanvasTest, TheGalleryPngHoldsThePixelsTheScreenShowed)
{
    const Rgba purple{140, 48, 181, 255};
    const Rgba olive{107, 142, 35, 255};
    Line(At(20, 30), At(300, 30), purple, 12);
    m_canvas->BeginPaint();
    m_canvas->DrawSolidTriangle(At(40, 220), At(140, 220), At(90, 150), Colour(olive), dv::kRealOne,
                                false);
    m_canvas->DrawPoint(At(250, 200), Real(9), Colour(dvtest::palette::kWhite), dv::kRealHalf,
                        false);
    m_canvas->EndPaint();

    // Each exported picture against the screen, channel by channel within the given steps.
    const auto expectPngShows = [this](Canvas& canvas, int nearRedBlue, int nearGreen) {
        const size_t exported = CGalleryIO::ExportedFiles().size();
        ASSERT_TRUE(canvas.SaveToGallery(true));
        ASSERT_EQ(CGalleryIO::ExportedFiles().size(), exported + 1);
        const dvtest::Frame screen = Show(*canvas.GetCurrentPage());
        EXPECT_NE(screen.At(160, 30), dvtest::palette::kBlack);  // the line is at the top
        EXPECT_EQ(screen.At(160, 210), dvtest::palette::kBlack);
        std::vector<uint8_t> png;
        uint32_t width = 0, height = 0;
        ASSERT_TRUE(host::ReadPngRgb(CGalleryIO::ExportedFiles().back(), png, width, height));
        ASSERT_EQ(width, kWidth);
        ASSERT_EQ(height, kHeight);
        int differing = 0;
        for (uint32_t y = 0; y < kHeight; ++y) {
            for (uint32_t x = 0; x < kWidth; ++x) {
                const uint8_t* p = &png[(y * kWidth + x) * 3];
                const Rgba shown = screen.At(int(x), int(y));
                const bool near = std::abs(p[0] - shown.r) <= nearRedBlue &&
                                  std::abs(p[1] - shown.g) <= nearGreen &&
                                  std::abs(p[2] - shown.b) <= nearRedBlue;
                if (!near && differing++ == 0)
                    ADD_FAILURE() << "first difference at " << x << "," << y << ": the PNG has "
                                  << int(p[0]) << "," << int(p[1]) << "," << int(p[2])
                                  << ", the screen " << int(shown.r) << "," << int(shown.g) << ","
                                  << int(shown.b);
            }
        }
        EXPECT_EQ(differing, 0);
    };
    expectPngShows(*m_canvas, 4, 2);  // half a 5-6-5 step

    ASSERT_TRUE(m_canvas->Save(PathOf("FreeDraw1.bin")));
    std::unique_ptr<Canvas> loaded = MakeCanvas();
    ASSERT_TRUE(loaded->Load(PathOf("FreeDraw1.bin")));
    expectPngShows(*loaded, 0, 0);
}

TEST_F(CanvasTest, AFailedGalleryExportSaysFailedAndAnswersFalse)
{
    CGalleryIO::FailNextSave();
    CDebugHox::StartCapture();
    EXPECT_FALSE(m_canvas->SaveToGallery(true));
    EXPECT_EQ(CDebugHox::StopCapture(), (std::vector<std::string>{"Canvas::SaveToGallery() failed\n"}));
    EXPECT_TRUE(CGalleryIO::ExportedFiles().empty());
}

TEST_F(CanvasTest, TexturedStrokesAndStampsDrawInsideTheBracket)
{
    dvfmt::TexFileWriter(dv::PixelFormat::eRGB565, 16, 16)
        .Fill(dvtest::palette::kYellow)
        .Write(m_tablet.TitlePath() + "/Textures", "Brush.tex");
    m_canvas->SetDrawTexture("Brush");
    m_canvas->SetDrawTexture("Missing");  // the brush stays as it was
    dv::GLTexture pattern(dv::TextureFormat::eRGB);
    const std::vector<uint16_t> texels(16 * 16, PictureFile::kWhite);
    pattern.Update(16, 16, dv::PixelFormat::eRGB565, texels.data());
    // A stamp: a picture of 32 x 16, green on the left and clear on the right.
    dvfmt::Image picture(32, 16);
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
            picture.Set(x, y, dvtest::palette::kGreen);
    dvfmt::AnimWriter()
        .Layer("Body")
        .Sequence("Idle", 1)
        .Picture("Body", 0, 0, picture)
        .Bounds({0, 0, 32, 16})
        .Write(m_tablet, "Stamp");
    dv::TileAnimData stampData("Stamp", false, false);
    ASSERT_TRUE(stampData.IsLoaded());
    dv::TileAnimation stamp(&stampData);
    stamp.Hold(dv::HashString("Idle"));

    Line(At(160, 200), At(168, 200), dvtest::palette::kRed, 10);  // under the stamp's clear half
    m_canvas->BeginPaint();
    m_canvas->DrawTexturedLine(At(20, 100), At(200, 100), Real(8), pattern, dv::kRealOne, false);
    m_canvas->DrawTexturedLine(At(20, 20), At(200, 20), Real(8), dv::kRealOne, false);
    m_canvas->DrawLine(At(20, 150), At(200, 150), Real(8), Colour(dvtest::palette::kRed), dv::kRealOne, false);
    m_canvas->DrawSolidTriangle(At(250, 10), At(300, 10), At(275, 60), Colour(dvtest::palette::kGreen), dv::kRealOne,
                                false);
    m_canvas->DrawAnimation(At(140, 192), &stamp, dv::kRealOne);
    m_canvas->EndPaint();
    EXPECT_EQ(Pixel(100, 100), Colour(dvtest::palette::kWhite));
    EXPECT_EQ(Pixel(100, 20), Colour(dvtest::palette::kYellow));
    EXPECT_EQ(Pixel(100, 150), Colour(dvtest::palette::kRed));
    EXPECT_EQ(Pixel(275, 30), Colour(dvtest::palette::kGreen));
    EXPECT_EQ(Pixel(148, 200), Colour(dvtest::palette::kGreen));
    EXPECT_EQ(Pixel(163, 200),
              Colour(dvtest::palette::kRed));  // the stamp's clear half lets it through
    EXPECT_EQ(Pixel(148, 186), Colour(dvtest::palette::kBlack));
}

// Pages are drawn through a viewport of their own; the screen's windows draw after them with
// the one they had.
TEST_F(CanvasTest, APaintingBracketGivesBackTheViewportItFound)
{
    glViewport(5, 7, 100, 80);
    m_canvas->BeginPaint();
    m_canvas->DrawLine(At(20, 50), At(200, 50), Real(6), Colour(dvtest::palette::kRed),
                       dv::kRealOne, false);
    m_canvas->EndPaint();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{5, 7, 100, 80}));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

// Colours out of 0..1 take the nearest end, channel by channel, in every pixel format; a
// channel never spills into its neighbour.
TEST_F(CanvasTest, VectorToColorClampsEachChannelInEveryFormat)
{
    const Real two(2), minusOne(-1), half = dv::kRealHalf;
    struct Case {
        dv::PixelFormat::ePixelFormat format;
        Vector3 colour;
        uint32_t packed;
    };
    const Case kCases[] = {
        {dv::PixelFormat::eRGB565, Vector3(two, minusOne, half), 31u << 11 | 15u},
        {dv::PixelFormat::eRGB565, Vector3(minusOne, two, Real(100)), 63u << 5 | 31u},
        {dv::PixelFormat::eRGBA4444, Vector3(two, half, minusOne), 15u << 12 | 7u << 8 | 0xFu},
        {dv::PixelFormat::eRGBA8888, Vector3(minusOne, two, half), 255u << 16 | 127u << 8 | 0xFFu},
    };
    for (const Case& c : kCases) {
        const Canvas canvas(c.format, dv::TextureFormat::eRGB);
        EXPECT_EQ(canvas.VectorToColor(c.colour), c.packed) << c.format;
    }

    // A fill in an over-bright red is red.
    m_canvas->FloodFillSolid(At(10, 10), Vector3(two, minusOne, minusOne));
    EXPECT_EQ(Pixel(10, 10), Colour(dvtest::palette::kRed));
}

// Over a red page, blue at half opacity: blended, written as colour x alpha (overwrite), or at
// full opacity replacing; a clear is the colour whatever its alpha.
TEST_F(CanvasTest, EveryDrawingCallBlendsOrOverwritesByItsAlphaAndFlag)
{
    enum Call { kLine, kPoint, kTriangle, kClear };
    struct Case {
        Call call;
        Real alpha;
        bool overwrite;
        Vector3 seen;
    };
    const Real half = dv::kRealHalf, one = dv::kRealOne, zero;
    const Vector3 blended(half, zero, half), overwritten(zero, zero, half), blue(zero, zero, one);
    const Case kCases[] = {
        {kLine, half, false, blended},     {kLine, half, true, overwritten},
        {kLine, one, true, blue},          {kPoint, half, false, blended},
        {kPoint, half, true, overwritten}, {kPoint, one, false, blue},
        {kTriangle, half, false, blended}, {kTriangle, half, true, overwritten},
        {kTriangle, one, false, blue},     {kClear, half, false, blue},
        {kClear, one, false, blue},
    };
    const Vector3 colour = Colour(dvtest::palette::kBlue);
    for (const Case& c : kCases) {
        m_canvas->BeginPaint();
        m_canvas->Clear(Colour(dvtest::palette::kRed), one);
        switch (c.call) {
        case kLine:
            m_canvas->DrawLine(At(50, 100), At(150, 100), Real(10), colour, c.alpha, c.overwrite);
            break;
        case kPoint:
            m_canvas->DrawPoint(At(100, 100), Real(10), colour, c.alpha, c.overwrite);
            break;
        case kTriangle:
            m_canvas->DrawSolidTriangle(At(80, 80), At(120, 80), At(100, 130), colour, c.alpha,
                                        c.overwrite);
            break;
        case kClear: m_canvas->Clear(colour, c.alpha); break;
        }
        m_canvas->EndPaint();
        EXPECT_TRUE(NearColour(Pixel(100, 100), c.seen))
            << "call " << c.call << ", alpha " << c.alpha.ToFloat() << ", overwrite "
            << c.overwrite;
        EXPECT_EQ(Pixel(10, 10), c.call == kClear ? blue : Colour(dvtest::palette::kRed));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
    }
}

// Textured strokes one after another keep their texturing on between them; whatever else is
// drawn in the same bracket, and the bracket's end, must find it off, so that a bracket of many
// calls paints what the same calls paint each in a bracket of its own.
TEST_F(CanvasTest, ABracketOfManyCallsPaintsWhatTheCallsPaintEachInABracketOfItsOwn)
{
    dv::GLTexture stripes(dv::TextureFormat::eRGB);
    dv::GLTexture checks(dv::TextureFormat::eRGB);
    std::vector<uint16_t> texels(16 * 16);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = (i / 16 + i % 16) % 8 < 4 ? PictureFile::kWhite : PictureFile::kRed;
    stripes.Update(16, 16, dv::PixelFormat::eRGB565, texels.data());
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = (i / 16 / 4 + i % 16 / 4) % 2 == 0 ? 0x07E0 : 0x001F;  // green and blue squares
    checks.Update(16, 16, dv::PixelFormat::eRGB565, texels.data());
    const Real half = dv::kRealHalf;
    const std::function<void(Canvas&)> kCalls[] = {
        [&](Canvas& c) { c.DrawTexturedLine(At(20, 20), At(150, 40), Real(10), stripes, dv::kRealOne, false); },
        [&](Canvas& c) { c.DrawTexturedLine(At(150, 40), At(200, 120), Real(10), stripes, dv::kRealOne, false); },
        [&](Canvas& c) { c.DrawTexturedLine(At(200, 120), At(60, 150), Real(14), checks, dv::kRealOne, false); },
        [&](Canvas& c) { c.DrawLine(At(10, 200), At(300, 200), Real(8), Colour(dvtest::palette::kRed), dv::kRealOne, false); },
        [&](Canvas& c) { c.DrawTexturedLine(At(30, 190), At(290, 210), Real(12), stripes, half, false); },
        [&](Canvas& c) { c.DrawPoint(At(250, 60), Real(9), Colour(dvtest::palette::kGreen), dv::kRealOne, false); },
        [&](Canvas& c) { c.DrawTexturedLine(At(240, 50), At(300, 100), Real(10), checks, dv::kRealOne, false); },
        [&](Canvas& c) { c.DrawSolidTriangle(At(100, 60), At(140, 60), At(120, 100), Colour(dvtest::palette::kBlue), half, false); },
        [&](Canvas& c) { c.DrawTexturedLine(At(90, 70), At(150, 90), Real(10), stripes, half, true); },
        [&](Canvas& c) { c.DrawTexturedLine(At(10, 10), At(10, 10), Real(6), checks, dv::kRealOne, false); },
    };

    std::unique_ptr<Canvas> apart = MakeCanvas();
    for (const auto& call : kCalls) {
        apart->BeginPaint();
        call(*apart);
        apart->EndPaint();
    }
    m_canvas->BeginPaint();
    for (const auto& call : kCalls)
        call(*m_canvas);
    m_canvas->EndPaint();

    // The bracket leaves texturing as it found it.
    GLint depth = 0;
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_STACK_DEPTH, &depth);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(bound, 0);

    ASSERT_TRUE(apart->Save(PathOf("Apart.bin")));
    ASSERT_TRUE(m_canvas->Save(PathOf("Together.bin")));
    const std::string together = dvtest::ReadFile(PathOf("Together.bin")).substr(0, kPictureBytes / 2);
    EXPECT_EQ(together, dvtest::ReadFile(PathOf("Apart.bin")).substr(0, kPictureBytes / 2));
    EXPECT_EQ(Pixel(10, 200), Colour(dvtest::palette::kRed));  // the solid line is not textured
    EXPECT_EQ(Pixel(250, 60), Colour(dvtest::palette::kGreen));
}

}  // namespace
