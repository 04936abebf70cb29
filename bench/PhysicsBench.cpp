// A scene's physics at work. BM_Step steps an engine of 500 hulls (circles, rectangles, polygons
// and turned rectangles) in three pools with self and cross interactions that resolve and notify,
// one solver iteration a step as activity scenes run it; steps_per_second is the figure. Particles
// leaving the screen come back on the other side, so the crowd stays as dense as it started.
//
// BM_Sweep times one collision pass (projection, sort, sweeps and shape tests) over N hulls at the
// density of the 500-hull screen, with notify-only interactions so that nothing moves between
// passes; time_per_hull staying flat as N grows means the sweep costs close to linear time. The
// sweep prunes along x only, so the level grows sideways, one screen high, as side-scrolling
// levels do ("wide"); grown both ways ("square") each hull has more neighbours in x as N grows.
// BM_SweepYSorted is the wide level with every pool sorting by y.

#include "engine/physics/PhysicsEngine.h"

#include "tests/support/PhysicsCrowd.h"

#include <benchmark/benchmark.h>

namespace {

using dvtest::Crowd;

void BM_Step(benchmark::State& state)
{
    Crowd crowd(Crowd::kScreenHulls, state.range(0) != 0, dv::InteractionType::eResolveAndNotify);
    for (auto _ : state) {
        crowd.world.engine.step(1);
        crowd.Wrap();
    }
    state.counters["steps_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void Sweep(benchmark::State& state, bool ySort)
{
    const auto count = static_cast<int>(state.range(0));
    Crowd crowd(count, ySort, dv::InteractionType::eNotify, state.range(1) != 0);
    for (auto _ : state)
        crowd.world.engine.checkCollisions();
    state.counters["time_per_hull"] =
        benchmark::Counter(double(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Sweep(benchmark::State& state) { Sweep(state, false); }
void BM_SweepYSorted(benchmark::State& state) { Sweep(state, true); }

}  // namespace

BENCHMARK(BM_Step)->ArgName("ysort")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sweep)
    ->ArgNames({"hulls", "square"})
    ->ArgsProduct({{250, 500, 1000, 2000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SweepYSorted)
    ->ArgNames({"hulls", "square"})
    ->ArgsProduct({{250, 500, 1000, 2000}, {0}})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
