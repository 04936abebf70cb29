// A screenful of sprites as a busy scene has them: 500 sprites of three layers (two 8 x 8 tiles
// each) over four animations, looping at 12 frames a second, updated and drawn through one
// animation engine's batch every frame on the headless display.
//
// Every frame ends with glFinish, so its time includes GL's own work. After each engine frame
// the same process draws a raw GL frame: the triangles, textures and order the engine has just
// handed GL, replayed by a hand-written loop that sets its state once and draws one run per
// texture. They are copied, outside the timing, by drawing the engine's frame again with GL
// given the state but no triangles. The first frame of each is read back and the two must be
// identical pixel for pixel, or the case stops with an error. The reported time is the engine's
// frame; raw_ms is the raw frame and engine_per_raw the ratio of the two, timed in turn in one
// loop so that a busy machine slows both alike. state_calls and raw_state_calls count the GL
// state calls of one frame of each (enables, client arrays, pointers, blend, depth and alpha
// functions, colour, texture binds); draws counts the engine's glDrawArrays.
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

#include "formats/AnimWriter.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempTablet.h"

#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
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

// The vertex layout the raw loop draws: x, y, z, s, t in 16.16, then r, g, b, a.
struct RawVertex {
    GLfixed x, y, z, s, t;
    GLubyte rgba[4];
};
static_assert(sizeof(RawVertex) == 24, "interleaved with a stride of 24 bytes");

// The triangles of one frame as GL received them, one run per draw call.
class RawFrame {
public:
    // Forgets the last frame. Checked, each draw of the next is compared with GL's own state.
    void Begin(bool checked);
    void Record(GLenum mode, GLint first, GLsizei count);
    bool IsValid() const { return m_valid && !m_runs.empty(); }
    void Draw() const;

private:
    struct Run {
        GLuint  texture;
        GLint   first;
        GLsizei count;
    };

    std::vector<RawVertex> m_vertices;
    std::vector<Run>       m_runs;
    bool                   m_checked = false;
    bool                   m_valid = true;
};

uint64_t  s_stateCalls = 0;
uint64_t  s_draws = 0;
bool      s_skipDraws = false;  // GL gets the state but not the triangles
RawFrame* s_pRecording = nullptr;
// What the counted entry points were last given: enough to copy a draw without asking GL.
GLuint      s_boundTexture = 0;
const void* s_pVertices = nullptr;

}  // namespace

// The GL entry points the engine and the raw loop call, counted through the linker's --wrap
// (bench/CMakeLists.txt); glDrawArrays also records for the raw loop, or is skipped.
extern "C" {
void __real_glEnable(GLenum cap);
void __real_glDisable(GLenum cap);
void __real_glEnableClientState(GLenum array);
void __real_glDisableClientState(GLenum array);
void __real_glBlendFunc(GLenum source, GLenum destination);
void __real_glDepthFunc(GLenum func);
void __real_glAlphaFuncx(GLenum func, GLclampx reference);
void __real_glColor4x(GLfixed r, GLfixed g, GLfixed b, GLfixed a);
void __real_glBindTexture(GLenum target, GLuint texture);
void __real_glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
void __real_glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
void __real_glColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
void __real_glDrawArrays(GLenum mode, GLint first, GLsizei count);

void __wrap_glEnable(GLenum cap) { ++s_stateCalls; __real_glEnable(cap); }
void __wrap_glDisable(GLenum cap) { ++s_stateCalls; __real_glDisable(cap); }
void __wrap_glEnableClientState(GLenum array) { ++s_stateCalls; __real_glEnableClientState(array); }
void __wrap_glDisableClientState(GLenum array) { ++s_stateCalls; __real_glDisableClientState(array); }
void __wrap_glBlendFunc(GLenum source, GLenum destination) { ++s_stateCalls; __real_glBlendFunc(source, destination); }
void __wrap_glDepthFunc(GLenum func) { ++s_stateCalls; __real_glDepthFunc(func); }
void __wrap_glAlphaFuncx(GLenum func, GLclampx reference) { ++s_stateCalls; __real_glAlphaFuncx(func, reference); }
void __wrap_glColor4x(GLfixed r, GLfixed g, GLfixed b, GLfixed a) { ++s_stateCalls; __real_glColor4x(r, g, b, a); }
void __wrap_glBindTexture(GLenum target, GLuint texture)
{
    ++s_stateCalls;
    s_boundTexture = texture;
    __real_glBindTexture(target, texture);
}
void __wrap_glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    ++s_stateCalls;
    s_pVertices = pointer;
    __real_glVertexPointer(size, type, stride, pointer);
}
void __wrap_glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    ++s_stateCalls;
    __real_glTexCoordPointer(size, type, stride, pointer);
}
void __wrap_glColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    ++s_stateCalls;
    __real_glColorPointer(size, type, stride, pointer);
}
void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    ++s_draws;
    if (s_pRecording)
        s_pRecording->Record(mode, first, count);
    if (!s_skipDraws)
        __real_glDrawArrays(mode, first, count);
}
}  // extern "C"

namespace {

GLint Integer(GLenum what)
{
    GLint value = 0;
    glGetIntegerv(what, &value);
    return value;
}

const uint8_t* Pointer(GLenum what)
{
    void* pointer = nullptr;
    glGetPointerv(what, &pointer);
    return static_cast<const uint8_t*>(pointer);
}

void RawFrame::Begin(bool checked)
{
    m_vertices.clear();
    m_runs.clear();
    m_checked = checked;
    m_valid = true;
}

// Only the batch's layout is replayed: interleaved GL_FIXED position and texture coordinates and
// byte colours, all three arrays on, no buffer object.
bool HasBatchLayout(GLenum mode)
{
    const uint8_t* vertices = Pointer(GL_VERTEX_ARRAY_POINTER);
    return mode == GL_TRIANGLES && vertices != nullptr && vertices == s_pVertices &&
           GLuint(Integer(GL_TEXTURE_BINDING_2D)) == s_boundTexture && glIsEnabled(GL_VERTEX_ARRAY) &&
           glIsEnabled(GL_TEXTURE_COORD_ARRAY) && glIsEnabled(GL_COLOR_ARRAY) &&
           Integer(GL_ARRAY_BUFFER_BINDING) == 0 && Integer(GL_VERTEX_ARRAY_SIZE) == 3 &&
           Integer(GL_VERTEX_ARRAY_TYPE) == GL_FIXED && Integer(GL_VERTEX_ARRAY_STRIDE) == sizeof(RawVertex) &&
           Integer(GL_TEXTURE_COORD_ARRAY_SIZE) == 2 && Integer(GL_TEXTURE_COORD_ARRAY_TYPE) == GL_FIXED &&
           Integer(GL_TEXTURE_COORD_ARRAY_STRIDE) == sizeof(RawVertex) && Integer(GL_COLOR_ARRAY_SIZE) == 4 &&
           Integer(GL_COLOR_ARRAY_TYPE) == GL_UNSIGNED_BYTE && Integer(GL_COLOR_ARRAY_STRIDE) == sizeof(RawVertex) &&
           Pointer(GL_TEXTURE_COORD_ARRAY_POINTER) == vertices + offsetof(RawVertex, s) &&
           Pointer(GL_COLOR_ARRAY_POINTER) == vertices + offsetof(RawVertex, rgba);
}

void RawFrame::Record(GLenum mode, GLint first, GLsizei count)
{
    if (m_checked && !HasBatchLayout(mode))
        m_valid = false;
    if (!m_valid)
        return;
    const auto* vertices = static_cast<const RawVertex*>(s_pVertices) + first;
    m_runs.push_back(Run{s_boundTexture, GLint(m_vertices.size()), count});
    m_vertices.insert(m_vertices.end(), vertices, vertices + count);
}

// The state the engine draws its sprites in, set once; then a draw per run, bound anew only when
// its texture changes.
void RawFrame::Draw() const
{
    constexpr GLfixed kOne = 0x10000;
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_ALPHA_TEST);
    glAlphaFuncx(GL_GREATER, 655);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    const RawVertex* v = m_vertices.data();
    glVertexPointer(3, GL_FIXED, sizeof(RawVertex), &v->x);
    glTexCoordPointer(2, GL_FIXED, sizeof(RawVertex), &v->s);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(RawVertex), v->rgba);
    GLuint bound = 0;
    for (const Run& run : m_runs) {
        if (run.texture != bound)
            glBindTexture(GL_TEXTURE_2D, run.texture);
        bound = run.texture;
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_DEPTH_TEST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glColor4x(kOne, kOne, kOne, kOne);
}

// Every frame moves its tiles a little, so each frame has its own records.
dvfmt::AnimWriter Walker(uint32_t variant)
{
    dvfmt::AnimWriter fixture;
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

    void DrawEngineFrame()
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        engine.Update(kFrameMs);
        engine.Draw();
        glFinish();
    }
};

void DrawRawFrame(const RawFrame& raw)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    raw.Draw();
    glFinish();
}

std::vector<uint8_t> ReadBack(dvtest::GLContext& gl)
{
    std::vector<uint8_t> rgba(size_t(dvtest::Frame::kWidth) * dvtest::Frame::kHeight * 4);
    if (!gl.Config().ReadFrame(rgba.data()))
        rgba.clear();
    return rgba;
}

// The engine's last frame for the raw loop: drawn again, GL given the state but no triangles.
void RecordLastFrame(Scene& scene, RawFrame& raw, bool checked)
{
    raw.Begin(checked);
    s_pRecording = &raw;
    s_skipDraws = true;
    scene.engine.Draw();
    s_skipDraws = false;
    s_pRecording = nullptr;
}

// Null when the raw loop draws the engine's first frame pixel for pixel, otherwise why not.
const char* CheckRawFrame(dvtest::GLContext& gl, Scene& scene, RawFrame& raw)
{
    scene.DrawEngineFrame();
    const std::vector<uint8_t> engineFrame = ReadBack(gl);
    RecordLastFrame(scene, raw, true);
    if (!raw.IsValid())
        return "the engine drew outside the batch layout the raw loop replays";
    DrawRawFrame(raw);
    const std::vector<uint8_t> rawFrame = ReadBack(gl);
    if (engineFrame.empty() || engineFrame != rawFrame)
        return "the raw loop's frame differs from the engine's";
    return nullptr;
}

template <typename Draw>
double SecondsOf(Draw draw)
{
    const auto start = std::chrono::steady_clock::now();
    draw();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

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
    RawFrame raw;
    if (const char* error = CheckRawFrame(gl, scene, raw)) {
        state.SkipWithError(error);
        return;
    }

    double engineSeconds = 0, rawSeconds = 0;
    uint64_t engineStateCalls = 0, rawStateCalls = 0, engineDraws = 0;
    for (auto _ : state) {
        const uint64_t calls0 = s_stateCalls, draws0 = s_draws;
        const double engine = SecondsOf([&scene] { scene.DrawEngineFrame(); });
        engineStateCalls += s_stateCalls - calls0;
        engineDraws += s_draws - draws0;
        RecordLastFrame(scene, raw, false);
        const uint64_t calls1 = s_stateCalls;
        rawSeconds += SecondsOf([&raw] { DrawRawFrame(raw); });
        rawStateCalls += s_stateCalls - calls1;
        engineSeconds += engine;
        state.SetIterationTime(engine);
    }

    const double frames = static_cast<double>(state.iterations());
    state.SetLabel("each frame ends in glFinish");
    state.counters["raw_ms"] = rawSeconds * 1000.0 / frames;
    state.counters["engine_per_raw"] = rawSeconds > 0 ? engineSeconds / rawSeconds : 0.0;
    state.counters["state_calls"] = double(engineStateCalls) / frames;
    state.counters["raw_state_calls"] = double(rawStateCalls) / frames;
    state.counters["draws"] = double(engineDraws) / frames;
    state.counters["vertices_per_frame"] = count * kVerticesPerSprite;
}

// The same scene's frame steps alone, and with "batched" its drawing too, with GL given the state
// but no triangles: what the sprites cost the processor before GL draws them.
void BM_UpdateSprites(benchmark::State& state)
{
    dvtest::GLContext gl;
    if (!gl.IsValid()) {
        state.SkipWithError("no display");
        return;
    }
    gl.ResetState();
    dvtest::GLContext::ProjectVirtualPixels();
    const auto count = static_cast<uint32_t>(state.range(0));
    const bool batched = state.range(1) != 0;
    Scene scene(count, true, false);
    s_skipDraws = true;
    for (auto _ : state) {
        scene.engine.Update(kFrameMs);
        if (batched)
            scene.engine.Draw();
    }
    s_skipDraws = false;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_UpdateSprites)
    ->ArgNames({"sprites", "batched"})
    ->Args({500, 0})
    ->Args({500, 1})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_UpdateAndDrawSprites)
    ->ArgNames({"sprites", "grouped", "scaled_and_turned"})
    ->Args({500, 1, 0})
    ->Args({500, 1, 1})
    ->Args({500, 0, 0})
    ->Args({500, 0, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
