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

#include "engine/core/Hash.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/PhysicsEngine.h"

#include "tests/support/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using dv::Real;
using dv::Vector2;
using dv::Vector3;

constexpr int    kPools = 3;
constexpr double kScreenWidth = 320;
constexpr double kScreenHeight = 240;
constexpr int    kScreenHulls = 500;

const char* const kPoolNames[kPools] = {"Bodies", "Walls", "Pickups"};

struct Crowd {
    Crowd(int count, bool ySort, dv::InteractionType::eInteractionType type, bool square = false)
        : world(static_cast<uint32_t>(count)),
          scaleX(square ? std::sqrt(double(count) / kScreenHulls) : double(count) / kScreenHulls),
          scaleY(square ? scaleX : 1.0),
          width(Real(kScreenWidth * scaleX)),
          height(Real(kScreenHeight * scaleY))
    {
        dv::CollisionPool* pools[kPools];
        for (int p = 0; p < kPools; ++p)
            pools[p] = world.pools.AddDefinition(kPoolNames[p], 0, ySort);
        const auto interact = [&](int a, int b) {
            world.pools.SetInteraction(dv::HashString(kPoolNames[a]), dv::HashString(kPoolNames[b]), type);
        };
        interact(0, 0);
        interact(0, 1);
        interact(2, 0);
        interact(1, 2);

        std::mt19937 random(500);
        const auto whole = [&](int lo, int hi) { return Real(lo + static_cast<int>(random() % uint32_t(hi - lo + 1))); };
        for (int i = 0; i < count; ++i) {
            const Real x = Real(static_cast<double>(random() % 10000) / 10000.0 * kScreenWidth * scaleX);
            const Real y = Real(static_cast<double>(random() % 10000) / 10000.0 * kScreenHeight * scaleY);
            std::unique_ptr<dvtest::Solid> solid;
            switch (i % 4) {
            case 0:
                solid = dvtest::MakeCircle(x, y, whole(3, 8));
                break;
            case 1:
                solid = dvtest::MakeRectangle(x, y, whole(4, 14), whole(4, 14));
                break;
            case 2:
                solid = dvtest::MakeSquare(x, y, whole(2, 6));
                break;
            default:
                solid = dvtest::MakeTumble(Vector2(x, y), Vector2(x + whole(4, 10), y + whole(0, 6)), whole(3, 6),
                                           whole(2, 4));
                break;
            }
            solid->first.m_previousPosition = solid->first.m_position - Vector3(whole(-1, 1), whole(-1, 1), 0);
            solid->second.m_previousPosition = solid->second.m_position - Vector3(whole(-1, 1), whole(-1, 1), 0);
            world.engine.AddParticle(&solid->first);
            if (i % 4 == 3)
                world.engine.AddParticle(&solid->second);
            pools[i % kPools]->addHull(solid->hull.get());
            solids.push_back(std::move(solid));
        }
    }

    // Particles leaving the area come back on the other side, keeping their velocity.
    void Wrap()
    {
        for (dv::Particle* particle : world.engine.GetParticles()) {
            Vector3 shift;
            if (particle->m_position.x < Real())
                shift.x = width;
            else if (width < particle->m_position.x)
                shift.x = -width;
            if (particle->m_position.y < Real())
                shift.y = height;
            else if (height < particle->m_position.y)
                shift.y = -height;
            particle->m_position += shift;
            particle->m_previousPosition += shift;
        }
    }

    dvtest::PhysicsWorld                        world;
    double                                      scaleX;
    double                                      scaleY;
    Real                                        width;
    Real                                        height;
    std::vector<std::unique_ptr<dvtest::Solid>> solids;
};

void BM_Step(benchmark::State& state)
{
    Crowd crowd(kScreenHulls, state.range(0) != 0, dv::InteractionType::eResolveAndNotify);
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
