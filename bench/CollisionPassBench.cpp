// The collision pass of the physics engine against Box2D's broad and narrow phase, over the same
// hulls in the same layout, moving: the physics benchmark's crowd (tests/support/PhysicsCrowd.h)
// of 250 to 4000 hulls that resolve and notify, in the wide level, one screen high.
//
// Every round the crowd moves one step (its particles integrate and wrap round, untimed), and
// then, in turn (bench/PairedRounds.h):
// - the engine: one solver iteration's collision work, timed here: clearing the resolve flags,
//   the pass (projection, sort, sweeps, shape tests, resolution and notification) and checking
//   the flags;
// - Box2D: one world step that carries every body to its hull's new place. What counts is what
//   Box2D's own profile of the step gives its broad phase (moving the proxies as the bodies
//   moved, finding new pairs) and its narrow phase (every pair whose fat boxes overlap); its
//   solver, which only moves the bodies (a listener switches every contact off), is left out.
// The Box2D world holds one dynamic body per hull, with collision filters that let exactly the
// pools' interacting pairs meet, at 1 or 16 pixels to the metre: the first keeps the numbers as
// they are (hulls of 2 to 14 metres), the second gives the hulls the sizes Box2D is tuned for
// and its boxes wider margins. engine_per_reference is the figure; box2d_pairs the pairs Box2D
// keeps.
//
// Each size runs a fixed number of rounds from the same scatter. The crowd gathers into clumps
// as it runs (at 500 hulls its contacts a pass go from about 120 to about 210 over 400,000
// steps), which costs the engine more and the reference little: a run timed to a duration would
// measure an older crowd on a faster machine.
//
// Measured: the pass is not held to its goal of 0.8 times the reference on crowds that have run
// long enough to gather into clumps. Over 20,000 rounds of each crowd from its scatter (five and
// a half minutes of play at 60 steps a second), over two runs, the pass takes 0.56-0.79 times
// the reference's time at 1 pixel to the metre and 0.46-0.58 at 16, from 500 to 4,000 hulls. At
// 4,000 hulls the figure moves most between runs (0.69-0.79): each of the two, timed in turn,
// finds the caches filled with the other's data. As the crowd runs on, its contacts a pass grow,
// and with them the pass's cost, as each contact is tested and resolved; the reference's cost
// follows the pairs whose boxes overlap, which hardly grow, and leaves out its solver. At 500
// hulls and 1 pixel to the metre the figure is 0.73 over 50,000 rounds and 0.87-0.96 over
// 400,000 to 480,000. Candidate pairs are no longer the cost (pairs that share no y band are
// passed over without reading a record, a sweep against a pool of narrow hulls reads its keys in
// order, the sweep keeps its records current itself while contacts run no code, a hull that holds
// its shape is projected without being asked, two polygons that stand still meet as they met, a
// pair whose x intervals only touch is a miss without its test where that test would part it on
// x, and each pair is tested through one virtual call or none); what remains is the fixed-point
// shape test and resolution of each contact, with the contacts and positions of every pass kept
// as they are.

#include "bench/PairedRounds.h"

#include "engine/physics/PhysicsEngine.h"
#include "tests/support/PhysicsCrowd.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

namespace {

using dvtest::Crowd;

// The pools that meet: Bodies with all three, Walls with Pickups.
constexpr uint16_t kCategories[Crowd::kPools] = {0x1, 0x2, 0x4};
constexpr uint16_t kMasks[Crowd::kPools] = {0x7, 0x5, 0x3};

// Box2D keeps its bodies where the engine's hulls are: every step each body gets the velocity
// that carries it there, and a listener switches every contact off before the solver sees it, so
// that the solver only moves the bodies. Box2D's own profile of the step then times the broad
// phase (moving the proxies as the bodies moved, finding the new pairs) and the narrow phase.
class Box2DCrowd : public b2ContactListener {
public:
    Box2DCrowd(const Crowd& crowd, float pixelsPerMetre)
        : m_world(b2Vec2(0, 0)), m_poses(crowd.solids.size()), m_metresPerPixel(1 / pixelsPerMetre)
    {
        m_world.SetContactListener(this);
        m_world.SetContinuousPhysics(false);
        Take(crowd);
        for (size_t i = 0; i < crowd.solids.size(); ++i) {
            b2BodyDef body;
            body.type = b2_dynamicBody;
            body.position = m_poses[i].position;
            body.angle = m_poses[i].angle;
            m_bodies.push_back(m_world.CreateBody(&body));

            const Crowd::Shape& shape = crowd.shapes[i];
            b2CircleShape circle;
            b2PolygonShape box;
            b2FixtureDef fixture;
            if (shape.kind == Crowd::Shape::kCircle) {
                circle.m_radius = Metres(shape.width) / 2;
                fixture.shape = &circle;
            } else {
                box.SetAsBox(Metres(shape.width) / 2, Metres(shape.height) / 2);
                fixture.shape = &box;
            }
            fixture.filter.categoryBits = kCategories[shape.pool];
            fixture.filter.maskBits = kMasks[shape.pool];
            m_bodies.back()->CreateFixture(&fixture);
        }
    }

    // Where each body must go: its hull's centre and turn.
    void Take(const Crowd& crowd)
    {
        for (size_t i = 0; i < crowd.solids.size(); ++i) {
            const dv::Vector3& first = crowd.solids[i]->first.m_position;
            Pose& pose = m_poses[i];
            if (crowd.shapes[i].kind != Crowd::Shape::kTumble) {
                pose.position.Set(Metres(first.x), Metres(first.y));
                continue;
            }
            const dv::Vector3& second = crowd.solids[i]->second.m_position;
            const float x0 = Metres(first.x), y0 = Metres(first.y);
            const float x1 = Metres(second.x), y1 = Metres(second.y);
            pose.position.Set((x0 + x1) / 2, (y0 + y1) / 2);
            pose.angle = std::atan2(y1 - y0, x1 - x0);
        }
    }

    // One step to the poses; the seconds Box2D's broad and narrow phases took in it.
    double Step()
    {
        for (size_t i = 0; i < m_bodies.size(); ++i) {
            b2Body& body = *m_bodies[i];
            // A wrap round the level is a jump, not a motion.
            const float jump = Metres(kJumpPixels);
            if (b2DistanceSquared(body.GetPosition(), m_poses[i].position) > jump * jump)
                body.SetTransform(m_poses[i].position, m_poses[i].angle);
            body.SetLinearVelocity(kStepsPerSecond * (m_poses[i].position - body.GetPosition()));
            body.SetAngularVelocity(kStepsPerSecond * Turn(body.GetAngle(), m_poses[i].angle));
        }
        m_world.Step(1 / kStepsPerSecond, 8, 3);
        const b2Profile& profile = m_world.GetProfile();
        return (profile.broadphase + profile.collide) / 1000.0;
    }

    int32_t PairCount() const { return m_world.GetContactCount(); }

    void PreSolve(b2Contact* contact, const b2Manifold*) override { contact->SetEnabled(false); }

private:
    struct Pose {
        b2Vec2 position{0, 0};
        float  angle = 0;
    };

    static constexpr float kStepsPerSecond = 60;

    float Metres(dv::Real pixels) const { return pixels.ToFloat() * m_metresPerPixel; }
    static constexpr dv::Real kJumpPixels = 100;

    // The turn from one angle to another, the short way round.
    static float Turn(float from, float to) { return std::remainder(to - from, 2 * b2_pi); }

    b2World              m_world;
    std::vector<Pose>    m_poses;
    float                m_metresPerPixel;
    std::vector<b2Body*> m_bodies;
};

void BM_CollisionPass(benchmark::State& state)
{
    Crowd crowd(static_cast<int>(state.range(0)), false, dv::InteractionType::eResolveAndNotify);
    dv::PhysicsEngine& engine = crowd.world.engine;
    Box2DCrowd box2d(crowd, static_cast<float>(state.range(1)));

    dvbench::PairedRounds rounds(state);
    double pairs = 0;
    for (auto _ : state) {
        engine.integrate();
        crowd.Wrap();
        box2d.Take(crowd);
        rounds.Round(
            [&] {
                engine.clearResolveFlags();
                engine.checkCollisions();
                engine.checkResolveFlags();
            },
            [&] { return box2d.Step(); });
        pairs += box2d.PairCount();
    }
    rounds.Report();
    state.counters["box2d_pairs"] = pairs / double(state.iterations());
}

}  // namespace

BENCHMARK(BM_CollisionPass)
    ->ArgNames({"hulls", "pixels_per_metre"})
    ->ArgsProduct({{250, 500, 1000, 2000, 4000}, {1, 16}})
    ->Iterations(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
