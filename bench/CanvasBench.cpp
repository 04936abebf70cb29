// The canvas's heavy operations on the game's canvas (5-6-5, 512 x 256 pages, a 320 x 240
// buffer) on the headless display:
// - FloodFill of the whole open buffer (76,800 pixels) and of a winding corridor (walls on every
//   other row, one gap at alternating ends: 38,400 pixels along one path). The picture is loaded
//   again, untimed, before each fill; the fill itself works on the buffer only.
// - A long stroke: 1,000 textured segments of width 12 along a spiral, in one painting bracket
//   whose end copies the dirty region back into the page; glFinish closes each stroke. The same
//   stroke in a solid colour for comparison.

#include "engine/core/FixedPoint.h"
#include "engine/graphics/GLTexture.h"
#include "engine/graphics/ScreenManager.h"
#include "formats/PictureFileWriter.h"
#include "framework/ui/Canvas.h"
#include "tests/support/GLFixture.h"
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

void BM_FloodFill(benchmark::State& state)
{
    CanvasRig rig;
    const bool maze = state.range(0) != 0;
    dvfmt::PictureFile picture;
    if (maze)
        picture.Serpentine(dvfmt::PictureFile::kWhite);
    const std::string path = rig.tablet.LocalDataPath() + "Region.bin";
    std::ofstream(path, std::ios::binary) << picture.Bytes();
    const Vector3 red(dv::kRealOne, Real(), Real());
    for (auto _ : state) {
        state.PauseTiming();
        rig.canvas->Load(path);
        state.ResumeTiming();
        rig.canvas->FloodFill(dv::Vector2(Real(), Real()), red);
    }
    state.SetLabel(maze ? "winding corridor" : "open 320 x 240");
    state.counters["pixels_per_second"] =
        benchmark::Counter(double(state.iterations()) * (maze ? 320 * 120 : 320 * 240), benchmark::Counter::kIsRate);
}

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

// The long stroke, one segment drawn by `segment`, timed per whole stroke.
template <typename Segment>
void RunStroke(benchmark::State& state, const Segment& segment)
{
    const std::vector<Vector3> points = Spiral();
    for (auto _ : state) {
        segment.canvas->BeginPaint();
        for (int i = 0; i < kSegments; ++i)
            segment(points[i], points[i + 1]);
        segment.canvas->EndPaint();
        glFinish();
    }
    state.counters["segments_per_second"] =
        benchmark::Counter(double(state.iterations()) * kSegments, benchmark::Counter::kIsRate);
}

// The same stroke in a solid colour, to set the texture's share apart.
struct SolidSegment {
    void operator()(const Vector3& from, const Vector3& to) const
    {
        canvas->DrawLine(from, to, Real(12), Vector3(dv::kRealOne, Real(), Real()), dv::kRealOne, false);
    }
    dvfw::Canvas* canvas;
};

struct TexturedSegment {
    void operator()(const Vector3& from, const Vector3& to) const
    {
        canvas->DrawTexturedLine(from, to, Real(12), *pattern, dv::kRealOne, false);
    }
    dvfw::Canvas*        canvas;
    const dv::GLTexture* pattern;
};

void BM_SolidStroke(benchmark::State& state)
{
    CanvasRig rig;
    RunStroke(state, SolidSegment{rig.canvas.get()});
}

void BM_TexturedStroke(benchmark::State& state)
{
    CanvasRig rig;
    dv::GLTexture pattern(dv::TextureFormat::eRGB);
    std::vector<uint16_t> texels(32 * 32);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = (i / 32 + i % 32) % 8 < 4 ? dvfmt::PictureFile::kWhite : dvfmt::PictureFile::kRed;
    pattern.Update(32, 32, dv::PixelFormat::eRGB565, texels.data());
    RunStroke(state, TexturedSegment{rig.canvas.get(), &pattern});
}

}  // namespace

BENCHMARK(BM_FloodFill)->ArgName("maze")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolidStroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TexturedStroke)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
