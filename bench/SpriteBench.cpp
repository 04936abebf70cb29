// A screenful of sprites as a busy scene has them: 500 sprites of three layers (two 8 x 8 tiles
// each) over four animations, looping at 12 frames a second, updated and drawn through one
// animation engine's batch every frame on the headless display. glFinish closes each frame, so
// the time includes GL's own work. fps is frames a second; vertices_per_second counts the
// vertices the sprites hand to the batch.
//
// The batch draws once per change of texture. With "grouped" the sprites of one animation lie
// at neighbouring depths (4 draws a frame, plus one per full batch); otherwise the animations
// alternate from one depth to the next and nearly every sprite changes the texture.

#include "engine/core/FixedPoint.h"
#include "engine/core/Hash.h"
#include "engine/core/PathRegistry.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"

#include "tests/support/AnimFixture.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempTablet.h"

#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using dv::Real;

constexpr uint32_t kAnimations = 4;
constexpr uint32_t kFrames = 4;
constexpr uint32_t kTilesPerLayer = 2;
constexpr uint32_t kLayers = 3;
constexpr uint32_t kVerticesPerSprite = kLayers * kTilesPerLayer * 6;
constexpr uint32_t kFrameMs = 16;

constexpr dvtest::Rgba kColours[] = {
    dvtest::kRed, dvtest::kGreen, dvtest::kBlue, dvtest::kYellow, dvtest::kCyan,
};

// Every frame moves its tiles a little, so each frame has its own records.
dvtest::AnimFixture Walker(uint32_t variant)
{
    dvtest::AnimFixture fixture;
    fixture.Layer("Body").Layer("Arm", Real(-0.5)).Layer("Head", Real(-1));
    fixture.Sequence("Walk", kFrames).Point("Origin", {8, 16}).Bounds({0, -8, 16, 16});
    const char* layers[] = {"Body", "Arm", "Head"};
    for (uint32_t f = 0; f < kFrames; ++f) {
        fixture.Frame(f);
        for (uint32_t l = 0; l < kLayers; ++l) {
            const dvtest::Rgba colour = kColours[(variant + l + f) % 5];
            const int16_t y = int16_t(8 - int(l) * 8);
            fixture.Tile(layers[l], int16_t(f), y, colour).Tile(layers[l], int16_t(8 + f), y, colour);
        }
    }
    return fixture;
}

struct Scene {
    dvtest::TempTablet                              tablet;
    std::vector<std::unique_ptr<dv::TileAnimData>>  data;
    std::vector<std::unique_ptr<dv::TileAnimation>> sprites;
    dv::AnimationEngine                             engine;

    Scene(uint32_t count, bool grouped, bool transformed)
    {
        dv::PathRegistry::Create();
        for (uint32_t i = 0; i < kAnimations; ++i) {
            const std::string name = "Walker" + std::to_string(i);
            Walker(i).Write(tablet, name);
            data.push_back(std::make_unique<dv::TileAnimData>(name.c_str(), false, false));
        }
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t animation = grouped ? i * kAnimations / count : i % kAnimations;
            auto sprite = std::make_unique<dv::TileAnimation>(data[animation].get());
            sprite->m_loop = true;
            sprite->SetAnchor(dv::HashString("Origin"));
            sprite->Play(dv::HashString("Walk"), int32_t(i % kFrames), i % 2 == 1, false);
            // Depths 1 to 500 in the order made, so the list keeps that order.
            sprite->SetPosition(Real(int(i * 37 % 320)), Real(int(i * 53 % 240)), Real(int(1 + i)));
            if (transformed) {
                sprite->SetScale(Real(1.5));
                sprite->SetZRotation(Real(int(i % 360)));
            }
            engine.AddAnimation(sprite.get());
            sprites.push_back(std::move(sprite));
        }
    }

    ~Scene()
    {
        for (auto& sprite : sprites)
            engine.RemoveAnimation(sprite.get());
        sprites.clear();
        data.clear();
        dv::PathRegistry::Destroy();
    }
};

void BM_UpdateAndDrawSprites(benchmark::State& state)
{
    dvtest::GLContext gl;
    if (!gl.IsValid()) {
        state.SkipWithError("no display");
        return;
    }
    gl.ResetState();
    dvtest::GLContext::ProjectVirtualPixels();
    const auto count = static_cast<uint32_t>(state.range(0));
    Scene scene(count, state.range(1) != 0, state.range(2) != 0);

    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        scene.engine.Update(kFrameMs);
        scene.engine.Draw();
        glFinish();
    }

    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["vertices_per_second"] =
        benchmark::Counter(frames * count * kVerticesPerSprite, benchmark::Counter::kIsRate);
    state.counters["vertices_per_frame"] = count * kVerticesPerSprite;
}

// The same scene's frame steps alone: what the sprites cost before GL sees them.
void BM_UpdateSprites(benchmark::State& state)
{
    dvtest::GLContext gl;
    if (!gl.IsValid()) {
        state.SkipWithError("no display");
        return;
    }
    const auto count = static_cast<uint32_t>(state.range(0));
    Scene scene(count, true, false);
    for (auto _ : state)
        scene.engine.Update(kFrameMs);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_UpdateSprites)->ArgName("sprites")->Arg(500)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_UpdateAndDrawSprites)
    ->ArgNames({"sprites", "grouped", "scaled_and_turned"})
    ->Args({500, 1, 0})
    ->Args({500, 1, 1})
    ->Args({500, 0, 0})
    ->Args({500, 0, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
