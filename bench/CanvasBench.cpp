// The canvas's heavy operations on the game's canvas (5-6-5, 512 x 256 pages, a 320 x 240
// buffer) on the headless display, each against a reference doing the same work in the same
// process, the two timed in turn (bench/PairedRounds.h); engine_per_reference is the figure.
// - BM_FloodFill: the canvas's fill against a plain scanline fill written here, over the same
//   pixels from the same seed: the whole open buffer (76,800 pixels), a winding corridor (walls on
//   every other row, one gap at alternating ends: 38,400 pixels along one path), and a scribbled
//   outline filled from inside and from outside. The picture is loaded again, untimed, before
//   each fill. The two fills of the first round must leave identical pixels, or the case stops
//   with an error.
// - BM_TexturedStroke: a long stroke, 1,000 textured segments of width 12 along a spiral in one
//   painting bracket, against the same triangles drawn by a raw GL loop that sets the state and
//   binds the texture once. What is timed is the segments and the glFinish after them: the
//   bracket around them (drawing the page in, copying it back) is the same for both. A first
//   stroke of each over the same cleared page must read back identical.
// - BM_SolidStroke: the same stroke in a solid colour, timed alone, to set the texture's share
//   apart.

#include "bench/PairedRounds.h"

#include "engine/core/FixedPoint.h"
#include "engine/graphics/GLTexture.h"
#include "engine/graphics/ScreenManager.h"
#include "formats/PictureFileWriter.h"
#include "framework/ui/Canvas.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempTablet.h"

#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using dv::Real;
using dv::Vector3;
using dvfmt::PictureFile;

constexpr int32_t kWidth = 320;
constexpr int32_t kHeight = 240;
constexpr int kSegments = 1000;

// The display, the screen and a canvas, for one benchmark run.
struct CanvasRig {
    CanvasRig()
    {
        dv::ScreenManager::Create();
        canvas = std::make_unique<dvfw::Canvas>(dv::PixelFormat::eRGB565, dv::TextureFormat::eRGB);
        canvas->Initialize(512, 256);
    }
    ~CanvasRig()
    {
        canvas.reset();
        dv::ScreenManager::Destroy();
    }

    dvtest::GLContext             gl;
    dvtest::TempTablet            tablet;
    std::unique_ptr<dvfw::Canvas> canvas;
};

// --- Flood fill ---

struct Seed {
    int32_t x;
    int32_t y;
};

// The reference: the plain scanline fill. It takes a seed, runs left to the start of the seed's
// span, fills the span rightwards and pushes one seed for every run of target pixels it passes in
// the rows below and above. A pixel is pushed at most once from each of those rows, so the stack
// never holds more than twice the pixels.
void ScanlineFill(uint16_t* pixels, int32_t width, int32_t height, Seed start, uint16_t fill, Seed* stack)
{
    const uint16_t target = pixels[start.x + start.y * width];
    if (target == fill)
        return;
    int32_t top = 0;
    stack[top++] = start;
    while (top > 0) {
        const Seed seed = stack[--top];
        uint16_t* row = pixels + seed.y * width;
        int32_t x = seed.x;
        if (row[x] != target)
            continue;
        while (x > 0 && row[x - 1] == target)
            --x;
        bool inBelow = false;
        bool inAbove = false;
        for (; x < width && row[x] == target; ++x) {
            row[x] = fill;
            if (seed.y > 0) {
                const bool open = row[x - width] == target;
                if (open && !inBelow)
                    stack[top++] = Seed{x, seed.y - 1};
                inBelow = open;
            }
            if (seed.y + 1 < height) {
                const bool open = row[x + width] == target;
                if (open && !inAbove)
                    stack[top++] = Seed{x, seed.y + 1};
                inAbove = open;
            }
        }
    }
}

struct FillCase {
    const char* name;
    PictureFile picture;
    Seed        seed;
};

FillCase MakeFillCase(int64_t index)
{
    switch (index) {
    case 0:
        return {"open page", PictureFile(), {0, 0}};
    case 1:
        return {"winding corridor", PictureFile().Serpentine(PictureFile::kWhite), {0, 0}};
    case 2:
        return {"inside a scribble", PictureFile().Scribble(PictureFile::kWhite), {kWidth / 2, kHeight / 2}};
    default:
        return {"outside a scribble", PictureFile().Scribble(PictureFile::kWhite), {0, 0}};
    }
}

std::vector<uint16_t> PixelsOf(const PictureFile& picture)
{
    std::vector<uint16_t> pixels(size_t(kWidth) * kHeight);
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x)
            pixels[size_t(x + y * kWidth)] = picture.At(uint32_t(x), uint32_t(y));
    return pixels;
}

// Whether the canvas's buffer, saved to the path, holds exactly these pixels.
bool SavedPixelsAre(dvfw::Canvas& canvas, const std::string& path, const std::vector<uint16_t>& pixels)
{
    if (!canvas.Save(path))
        return false;
    const std::string bytes = dvtest::ReadFile(path);
    if (bytes.size() < pixels.size() * 2)
        return false;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const auto pixel = uint16_t(uint8_t(bytes[i * 2]) | uint8_t(bytes[i * 2 + 1]) << 8);
        if (pixel != pixels[i])
            return false;
    }
    return true;
}

void BM_FloodFill(benchmark::State& state)
{
    CanvasRig rig;
    const FillCase fill = MakeFillCase(state.range(0));
    const std::string path = rig.tablet.LocalDataPath() + "Region.bin";
    std::ofstream(path, std::ios::binary) << fill.picture.Bytes();
    const std::vector<uint16_t> picture = PixelsOf(fill.picture);
    std::vector<uint16_t> pixels;
    std::vector<Seed> stack(picture.size() * 2 + 1);
    const Vector3 red(dv::kRealOne, Real(), Real());
    const uint16_t redPixel = static_cast<uint16_t>(rig.canvas->VectorToColor(red));
    const dv::Vector2 seed(Real(fill.seed.x), Real(fill.seed.y));

    dvbench::PairedRounds rounds(state);
    bool checked = false;
    for (auto _ : state) {
        rig.canvas->Load(path);
        pixels = picture;
        rounds.Round([&] { rig.canvas->FloodFill(seed, red); },
                     [&] { ScanlineFill(pixels.data(), kWidth, kHeight, fill.seed, redPixel, stack.data()); });
        if (!checked) {
            checked = true;
            if (pixels == picture || !SavedPixelsAre(*rig.canvas, rig.tablet.LocalDataPath() + "Filled.bin", pixels)) {
                state.SkipWithError("the canvas's fill and the scanline fill differ");
                return;
            }
        }
    }
    rounds.Report();
    state.SetLabel(fill.name);
}

// --- Strokes ---

// The spiral of the long stroke, centred on the buffer.
std::vector<Vector3> Spiral()
{
    std::vector<Vector3> points;
    for (int i = 0; i <= kSegments; ++i) {
        const double turn = i * 0.05;
        const double radius = 10.0 + i * 0.1;
        points.emplace_back(Real(int32_t(160 + radius * std::cos(turn))), Real(int32_t(120 + radius * std::sin(turn))),
                            Real());
    }
    return points;
}

constexpr Real kStrokeWidth = 12;

// The raw loop: the triangles of the canvas's textured stroke, built the same way, with the
// state set and the texture bound once for the whole stroke.
class RawStroke {
public:
    explicit RawStroke(const dv::GLTexture& texture)
        : m_texture(texture),
          m_textureWidth(static_cast<int32_t>(texture.GetWidth())),
          m_textureHeight(static_cast<int32_t>(texture.GetHeight()))
    {
    }

    void Draw(const std::vector<Vector3>& points) const
    {
        glEnable(GL_TEXTURE_2D);
        m_texture.Bind();
        glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glColor4x(dv::kRealOne.raw, dv::kRealOne.raw, dv::kRealOne.raw, dv::kRealOne.raw);
        glDisable(GL_BLEND);
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        for (int i = 0; i < kSegments; ++i)
            Segment(points[size_t(i)], points[size_t(i) + 1]);
        glMatrixMode(GL_TEXTURE);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisable(GL_TEXTURE_2D);
        dv::GLTexture::UnBind();
    }

private:
    void Segment(const Vector3& from, const Vector3& to) const
    {
        static const GLubyte kIndices[] = {0, 1, 2, 2, 3, 4, 0, 2, 4, 0, 4, 5, 0, 5, 9, 5, 7, 9, 5, 6, 7, 7, 8, 9};
        const Real h = kStrokeWidth / Real(2);
        const Real k = h * Real::FromRaw(46333);
        const Real length = (to - from).magnitude();
        const Real z = from.z;
        const Vector3 corners[10] = {
            {length, h, z}, {length + k, k, z}, {length + h, Real(), z}, {length + k, -k, z}, {length, -h, z},
            {Real(), -h, z}, {-k, -k, z},       {-h, Real(), z},         {-k, k, z},          {Real(), h, z},
        };
        GLfixed uv[20];
        for (int i = 0; i < 10; ++i) {
            uv[i * 2] = (corners[i].x / m_textureWidth).raw;
            uv[i * 2 + 1] = (corners[i].y / m_textureHeight).raw;
        }
        const Real angle = dv::atan2(to.y - from.y, to.x - from.x) * Real::FromRaw(3754939);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatex(from.x.raw, from.y.raw, 0);
        glRotatex(angle.raw, 0, 0, dv::kRealOne.raw);
        glVertexPointer(3, GL_FIXED, 0, corners);
        glTexCoordPointer(2, GL_FIXED, 0, uv);
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glScalex(dv::kRealOne.raw, -dv::kRealOne.raw, dv::kRealOne.raw);
        glTranslatex((from.x / m_textureWidth).raw, (from.y / m_textureHeight).raw, 0);
        glRotatex(angle.raw, 0, 0, dv::kRealOne.raw);
        glDrawElements(GL_TRIANGLES, sizeof kIndices, GL_UNSIGNED_BYTE, kIndices);
    }

    const dv::GLTexture& m_texture;
    Real                 m_textureWidth;
    Real                 m_textureHeight;
};

// Draws the stroke inside a painting bracket; only the drawing and the glFinish after it count.
template <typename Stroke>
double TimedStroke(dvfw::Canvas& canvas, const Stroke& stroke)
{
    canvas.BeginPaint();
    const double seconds = dvbench::SecondsOf([&] {
        stroke();
        glFinish();
    });
    canvas.EndPaint();
    glFinish();
    return seconds;
}

// The frame buffer's buffer-sized corner, where the canvas paints.
std::vector<uint8_t> ReadBack()
{
    std::vector<uint8_t> rgba(size_t(kWidth) * kHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

// The frame after the stroke over a cleared page, read back inside the bracket.
template <typename Stroke>
std::vector<uint8_t> StrokeOnClearedPage(dvfw::Canvas& canvas, const Stroke& stroke)
{
    canvas.BeginPaint();
    canvas.Clear(Vector3(Real(0.25), Real(0.5), Real(0.75)), dv::kRealOne);
    canvas.EndPaint();
    canvas.BeginPaint();
    const std::vector<uint8_t> before = ReadBack();
    stroke();
    std::vector<uint8_t> after = ReadBack();
    canvas.EndPaint();
    if (after == before)
        after.clear();  // the stroke drew nothing
    return after;
}

// Diagonal stripes of white and red, 32 x 32.
void DrawPattern(dv::GLTexture& pattern)
{
    std::vector<uint16_t> texels(32 * 32);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = (i / 32 + i % 32) % 8 < 4 ? PictureFile::kWhite : PictureFile::kRed;
    pattern.Update(32, 32, dv::PixelFormat::eRGB565, texels.data());
}

void BM_TexturedStroke(benchmark::State& state)
{
    CanvasRig rig;
    dv::GLTexture pattern(dv::TextureFormat::eRGB);
    DrawPattern(pattern);
    const std::vector<Vector3> points = Spiral();
    const auto engine = [&] {
        for (int i = 0; i < kSegments; ++i)
            rig.canvas->DrawTexturedLine(points[size_t(i)], points[size_t(i) + 1], kStrokeWidth, pattern, dv::kRealOne,
                                         false);
    };
    const RawStroke raw(pattern);
    const auto reference = [&] { raw.Draw(points); };
    const std::vector<uint8_t> engineFrame = StrokeOnClearedPage(*rig.canvas, engine);
    if (engineFrame.empty() || engineFrame != StrokeOnClearedPage(*rig.canvas, reference)) {
        state.SkipWithError("the canvas's stroke and the raw loop's differ");
        return;
    }

    dvbench::PairedRounds rounds(state);
    for (auto _ : state)
        rounds.Round([&] { return TimedStroke(*rig.canvas, engine); }, [&] { return TimedStroke(*rig.canvas, reference); });
    rounds.Report();
    state.counters["segments_per_second"] =
        benchmark::Counter(double(state.iterations()) * kSegments, benchmark::Counter::kIsRate);
}

void BM_SolidStroke(benchmark::State& state)
{
    CanvasRig rig;
    const std::vector<Vector3> points = Spiral();
    const Vector3 red(dv::kRealOne, Real(), Real());
    for (auto _ : state) {
        state.SetIterationTime(TimedStroke(*rig.canvas, [&] {
            for (int i = 0; i < kSegments; ++i)
                rig.canvas->DrawLine(points[size_t(i)], points[size_t(i) + 1], kStrokeWidth, red, dv::kRealOne, false);
        }));
    }
    state.counters["segments_per_second"] =
        benchmark::Counter(double(state.iterations()) * kSegments, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_FloodFill)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TexturedStroke)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolidStroke)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
