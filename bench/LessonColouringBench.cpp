// A drawing lesson played over the asset kit's folder on the headless display, from the frame
// after the scene is built to a second into the colouring: Rocket, the blue wing's first lesson
// (six steps, eleven full-screen pieces), each step watched to its end, traced with one stroke and
// left with the forward button, as a child who listens would. The scene runs on the game's
// activity stage (tests/support/game/ActivityStage.h) in the title's frame order, every frame
// drawn and ended with glFinish, so that its time includes GL's own work.
//
// Every timed frame shows the picture: the frame the scene is built in is the game's black one,
// between the scene change's fade-out and fade-in, and is left out. worst_ms is a play's costliest
// frame, the median over the plays (so that a frame a busy machine delays once does not stand for
// the game), median_ms the median frame of the same plays and worst_per_median the ratio of the
// two; max_ms is the costliest frame of all the plays, colouring_ms the median of the frames in
// which the colouring started. A tablet frame is 33 ms. One play before the timed ones warms the
// GL driver (its shaders are compiled on first use) and the file cache.

#include "bench/PairedRounds.h"
#include "engine/graphics/WindowManager.h"
#include "framework/ui/Button.h"
#include "src/common/GameSaveGame.h"
#include "src/common/activity/a5/A5Scene.h"
#include "tablet/DebugHox.h"
#include "tablet/TouchEventQueue.h"
#include "tests/support/game/ActivityStage.h"

#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kTutorialIndex = 4;
constexpr int kBlueWing = 0;
constexpr int kRocket = 15;
// Frames played into the colouring: a second, then a scribble over the first piece.
constexpr int kColouringFrames = 30;
constexpr size_t kFrameLimit = 3000;

// The frames of one play, in milliseconds, and which of them started the colouring.
struct Play {
    std::vector<double> frames;
    size_t colouringFrame = 0;
};

// The lesson on the game's activity stage, over the kit's folder.
class LessonRun : public dvtest::ActivityStage {
public:
    bool Begin()
    {
        SetUp();
        if (!m_gl.IsValid())
            return false;
        UseTitleFolder(DV_KIT_FOLDER);
        m_drawFrames = true;
        // The clips' and assets' debug lines, kept from the figures.
        Tovarin::Kessa::CDebugHox::StartCapture();
        return true;
    }
    void End()
    {
        Tovarin::Kessa::CDebugHox::StopCapture();
        TearDown();
    }

    // Rocket from its scene's construction into the colouring; empty when it did not get there.
    Play PlayLesson()
    {
        std::srand(7);
        game::GameSaveGame& save = *game::GameSaveGame::s_pSaveGame;
        save.SetData_ActivityPlayedTutorial(kTutorialIndex, true);
        save.Data().storyWing[kBlueWing].step = 3;
        save.Data().storyWing[kBlueWing].variant = 0;
        m_play = Play();
        auto scene = std::make_unique<game::A5Scene>(true, true, kBlueWing);
        Shown shown(*scene->GetView(0));
        m_pScene = m_pLesson = scene.get();
        scene->Enter();
        Step();  // under the black screen in the game: not timed

        const bool played = scene->GetImageIndex() == kRocket && PlayToColouring();
        if (played) {
            Frames(kColouringFrames);
            Scribble();
            Frames(kColouringFrames);
        }
        scene->Leave();
        m_pScene = m_pLesson = nullptr;
        if (!played)
            m_play.frames.clear();
        return m_play;
    }

protected:
    void TestBody() override {}

private:
    // Each step watched to its end, traced, and left with the forward button.
    bool PlayToColouring()
    {
        const game::A5Scene& scene = *m_pLesson;
        const auto tracing = [&] { return !scene.IsInputLocked() && !scene.IsAutoDrawing(); };
        while (!scene.IsColouring()) {
            if (m_play.frames.size() >= kFrameLimit)
                return false;
            if (!tracing()) {
                Frame();
                continue;
            }
            Trace();
            const dv::Vector3 forward = scene.GetForwardButton()->GetPosition();
            TapAt(uint16_t(forward.x.ToInt()), uint16_t(forward.y.ToInt()));
        }
        return true;
    }

    // One stroke across the page, away from the buttons.
    void Trace()
    {
        TouchDown(40, 120);
        Frame();
        for (uint16_t x = 60; x <= 160; x += 20) {
            Tovarin::Kessa::CTouchEventQueue::InjectMove(x, uint16_t(120 + x / 10));
            Frame();
        }
        TouchUp();
        Frame();
    }

    // Over Rocket's first piece, top left (assets/manifest/drawing-lessons.txt).
    void Scribble()
    {
        TouchDown(20, 20);
        Frame();
        for (uint16_t i = 1; i <= 8; ++i) {
            Tovarin::Kessa::CTouchEventQueue::InjectMove(uint16_t(20 + 4 * i),
                                                         uint16_t(20 + 6 * (i % 2)));
            Frame();
        }
        TouchUp();
        Frame();
    }

    void TapAt(uint16_t x, uint16_t y)
    {
        TouchDown(x, y);
        Frame();
        TouchUp();
        Frame();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    // One frame of the title's order, drawn, until GL has finished it.
    void Frame()
    {
        const bool colouring = m_pLesson->IsColouring();
        const auto start = std::chrono::steady_clock::now();
        Step();
        glFinish();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        m_play.frames.push_back(took.count());
        if (!colouring && m_pLesson->IsColouring())
            m_play.colouringFrame = m_play.frames.size() - 1;
    }

    game::A5Scene* m_pLesson = nullptr;
    Play m_play;
};

void BM_LessonIntoColouring(benchmark::State& state)
{
    LessonRun run;
    if (!run.Begin()) {
        state.SkipWithError("no OpenGL ES 1.1 context on the surfaceless display");
        run.End();
        return;
    }
    if (run.PlayLesson().frames.empty()) {
        state.SkipWithError("the lesson did not reach its colouring");
        run.End();
        return;
    }

    std::vector<double> frames;
    std::vector<double> worstFrames;
    std::vector<double> colouringFrames;
    for (auto _ : state) {
        const Play play = run.PlayLesson();
        if (play.frames.empty()) {
            state.SkipWithError("the lesson did not reach its colouring");
            break;
        }
        double total = 0.0;
        for (double ms : play.frames)
            total += ms;
        state.SetIterationTime(total / 1000.0);
        frames.insert(frames.end(), play.frames.begin(), play.frames.end());
        worstFrames.push_back(*std::max_element(play.frames.begin(), play.frames.end()));
        colouringFrames.push_back(play.frames[play.colouringFrame]);
    }
    run.End();

    const double median = dvbench::Median(frames);
    const double worst = dvbench::Median(worstFrames);
    state.counters["worst_ms"] = worst;
    state.counters["max_ms"] = *std::max_element(worstFrames.begin(), worstFrames.end());
    state.counters["median_ms"] = median;
    state.counters["worst_per_median"] = median > 0 ? worst / median : 0.0;
    state.counters["colouring_ms"] = dvbench::Median(colouringFrames);
    state.counters["frames"] = double(frames.size()) / double(state.iterations());
}

BENCHMARK(BM_LessonIntoColouring)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace

BENCHMARK_MAIN();
