/*
 * Tests WanderFlightHelper, which steers a flying PlatformerCharacter by a horizontal heading and
 * a vertical bob of climb, dive or level. The bob changes on a timer: a random climb or dive for 3
 * s, then level for 5 s. The heading and bob turn away from what the sight helper sees or the
 * surface detector reports touching, and back into any bounds set. GetMoveVelocity turns the
 * direction into a velocity from three speed vectors and the flier's gravity. Each test seeds the
 * random draw, sets the same direction on helper and flier, updates, and reads the result.
 */
#include "framework/world/WanderFlightHelper.h"

#include "engine/core/GameHost.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/CollisionPool.h"
#include "framework/world/SightHelper.h"
#include "framework/world/SurfaceDetector.h"
#include "tests/framework/world/WorldCharacters.h"
#include "tests/support/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using dv::Real;
using dv::Vector3;
using dvfw::WanderFlightHelper;

// Seeds the random numbers so that the next GetRandomU32(2) gives r.
void SeedFirstDraw(unsigned long r)
{
    // Tries seeds from 1 upward until the first std::rand() modulo 2 equals r, then hands that
    // seed to GameHost. Any r other than 0 or 1 would never be matched.
    for (unsigned long seed = 1;; ++seed) {
        std::srand(static_cast<unsigned>(seed));
        if (static_cast<unsigned long>(std::rand()) % 2 == r) {
            dv::GameHost::SetRandomSeed(seed);
            return;
        }
    }
}

class WanderFlightHelperTest : public dvtest::WorldCharacters {
protected:
    // One update, after which the flier takes the helper's direction as its own.
    void Fly(WanderFlightHelper& helper, dvfw::PlatformerCharacter& flier, uint32_t ms)
    {
        helper.Update(ms);
        flier.SetMoveDirection(helper.GetMoveDirection());
    }
};

TEST_F(WanderFlightHelperTest, ALevelFlierClimbsOrDivesForThreeSecondsThenFliesLevelForFive)
{
    struct Case {
        unsigned long r;
        Real          vertical;  // y grows downward: -1.0 climbs
    };
    // A draw of 1 climbs and a draw of 0 dives.
    for (const Case& c : {Case{1, Real(-1)}, Case{0, Real(1)}}) {
        dvfw::PlatformerCharacter& flier = Character(Real(100), Real(100));
        WanderFlightHelper helper(&flier);
        helper.SetMoveDirection(Vector3(Real(1), Real(), Real()));
        flier.SetMoveDirection(helper.GetMoveDirection());
        SeedFirstDraw(c.r);
        // The bob timer starts expired: the first update picks the climb or dive.
        Fly(helper, flier, 250);
        EXPECT_EQ(helper.GetMoveDirection(), Vector3(Real(1), c.vertical, Real())) << c.r;
        // Updates 2 to 12 bring 2750 ms since the bob was picked, still under 3 s.
        for (int update = 2; update <= 12; ++update)
            Fly(helper, flier, 250);
        EXPECT_EQ(helper.GetMoveDirection().y, c.vertical) << c.r;
        Fly(helper, flier, 250);  // 3 s on
        EXPECT_EQ(helper.GetMoveDirection().y, Real()) << c.r;
        // Update 32 is 4750 ms into the level stretch; update 33 reaches 5 s.
        for (int update = 14; update <= 32; ++update)
            Fly(helper, flier, 250);
        EXPECT_EQ(helper.GetMoveDirection().y, Real()) << c.r;
        Fly(helper, flier, 250);  // 5 s on
        // The new bob uses an unseeded draw, so only its size is checked.
        EXPECT_EQ(dv::Abs(helper.GetMoveDirection().y), Real(1)) << c.r;
    }
}

// A flier at (100, 100) seeing 30 around it through the pool "Platform". Its bob is drawn against
// the vertical move expected, so that only the check can give it.
TEST_F(WanderFlightHelperTest, TheFlierTurnsAwayFromWhatItSeesOrTouchesAndBackIntoItsBounds)
{
    // The helper looks for obstacles in this pool. Each solid is kept alive in the vector while
    // its hull is in the pool.
    dv::CollisionPool* platforms = m_world->m_pools.AddDefinition("Platform", 0, false);
    std::vector<std::unique_ptr<dvtest::Solid>> solids;
    const auto solid = [&](Real x, Real y, Real w, Real h) {
        solids.push_back(dvtest::MakeRectangle(x, y, w, h));
        platforms->addHull(solids.back()->hull.get());
    };
    // Reports one collision on the detector with the given normal, as if the body had touched a
    // surface.
    const auto touch = [](dvfw::SurfaceDetector& surface, Real x, Real y) {
        dv::CollisionInfo info;
        info.m_normal = Vector3(x, y, Real());
        surface.OnCollision(info);
    };
    struct Case {
        const char*                                                          name;
        Real                                                                 heading;
        unsigned long                                                        r;
        std::function<void(WanderFlightHelper&, dvfw::SurfaceDetector&)> setUp;
        Vector3                                                              move;
    };
    // Each case's r gives the bob opposite to the one the obstacle should force: dive under a
    // platform, climb under a ceiling. With nothing in the way, r decides the bob, and the heading
    // flips only for a wall, a bound or a touch on the side it faces. A wall on each side, or
    // skipped checks, keep both the heading and the drawn bob.
    const Case kCases[] = {
        {"nothing near", Real(-1), 1, [](auto&, auto&) {}, Vector3(Real(-1), Real(-1), Real())},
        {"a platform 25 below", Real(1), 0, [&](auto&, auto&) { solid(Real(100), Real(130), Real(60), Real(10)); },
         Vector3(Real(1), Real(-1), Real())},
        {"a platform 35 below, within the clearance", Real(1), 0,
         [&](auto&, auto&) { solid(Real(100), Real(140), Real(60), Real(10)); }, Vector3(Real(1), Real(-1), Real())},
        {"a ceiling 25 above", Real(1), 1, [&](auto&, auto&) { solid(Real(100), Real(70), Real(60), Real(10)); },
         Vector3(Real(1), Real(1), Real())},
        {"a wall 20 to the left", Real(-1), 1, [&](auto&, auto&) { solid(Real(80), Real(100), Real(4), Real(20)); },
         Vector3(Real(1), Real(-1), Real())},
        {"walls on both sides", Real(-1), 1,
         [&](auto&, auto&) {
             solid(Real(80), Real(100), Real(4), Real(20));
             solid(Real(120), Real(100), Real(4), Real(20));
         },
         Vector3(Real(-1), Real(-1), Real())},
        {"a wall, checks skipped", Real(-1), 1,
         [&](auto& helper, auto&) {
             solid(Real(80), Real(100), Real(4), Real(20));
             helper.SetSkipChecks(true);
         },
         Vector3(Real(-1), Real(-1), Real())},
        {"past the right bound", Real(1), 1, [](auto& helper, auto&) { helper.SetBounds(Real(), Real(), Real(90), Real(200)); },
         Vector3(Real(-1), Real(-1), Real())},
        {"above the top bound", Real(1), 1, [](auto& helper, auto&) { helper.SetBounds(Real(), Real(110), Real(200), Real(200)); },
         Vector3(Real(1), Real(1), Real())},
        {"touching above and below: above counts", Real(1), 1,
         [&](auto&, auto& surface) {
             touch(surface, Real(), Real(1));
             touch(surface, Real(), Real(-1));
         },
         Vector3(Real(1), Real(1), Real())},
        {"touching on the right", Real(1), 1, [&](auto&, auto& surface) { touch(surface, Real(1), Real()); },
         Vector3(Real(-1), Real(-1), Real())},
    };
    // One flier serves every case, while the sight helper, detector and helper are rebuilt each
    // time.
    dvfw::PlatformerCharacter& flier = Character(Real(100), Real(100));
    for (const Case& c : kCases) {
        dvfw::SightHelper sight(&flier);
        dvfw::SurfaceDetector surface(&flier.GetCollisionHull(), nullptr);
        WanderFlightHelper helper(&flier, &surface);
        // 30 is how far around the flier its sight looks.
        helper.SetupSightDetecting(&sight, Real(30));
        helper.SetMoveDirection(Vector3(c.heading, Real(), Real()));
        flier.SetMoveDirection(helper.GetMoveDirection());
        c.setUp(helper, surface);
        SeedFirstDraw(c.r);
        helper.Update(33);
        EXPECT_EQ(helper.GetMoveDirection(), c.move) << c.name;
        // The next case must start with an empty pool, and the hulls must leave before their
        // solids are freed.
        for (const auto& s : solids)
            platforms->removeHull(s->hull.get());
        solids.clear();
    }
}

TEST_F(WanderFlightHelperTest, TheVelocityTakesTheSpeedOfItsVerticalSenseAndALevelFlierHoldsAgainstGravity)
{
    struct Case {
        const char* name;
        Vector3     direction;
        Real        gravityY;
        bool        noGravity;
        Vector3     velocity;
    };
    const Real g(0.8);
    const Case kCases[] = {
        {"rising", Vector3(Real(1), Real(-1), Real(1)), g, false, Vector3(Real(5), Real(-6), Real(7))},
        {"sinking", Vector3(Real(-1), Real(1), Real()), g, false, Vector3(Real(-8), Real(9), Real())},
        {"level, gravity down", Vector3(Real(1), Real(), Real(1)), g, false, Vector3(Real(2), Real(-3), Real(4))},
        {"level, gravity up", Vector3(Real(1), Real(), Real(1)), -g, false, Vector3(Real(2), Real(3), Real(4))},
        {"level, no gravity", Vector3(Real(1), Real(), Real(1)), Real(), false, Vector3(Real(2), Real(), Real(4))},
        {"level, gravity switched off", Vector3(Real(-1), Real(), Real()), g, true, Vector3(Real(-2), Real(), Real())},
    };
    dvfw::PlatformerCharacter& flier = Character(Real(100), Real(100));
    WanderFlightHelper helper(&flier);
    // Level, rising and sinking speeds. A rising or sinking direction is multiplied through by its
    // own vector. A level flier takes x and z from the first, and its y of 3 pushes against
    // gravity's sign.
    helper.SetSpeeds(Vector3(Real(2), Real(3), Real(4)), Vector3(Real(5), Real(6), Real(7)),
                     Vector3(Real(8), Real(9), Real(10)));
    for (const Case& c : kCases) {
        flier.SetGravity(dv::Vector2(Real(), c.gravityY));
        flier.SetNoGravity(c.noGravity);
        helper.SetMoveDirection(c.direction);
        // Rising: (1, -1, 1) times (5, 6, 7) is (5, -6, 7). Level under gravity 0.8 down gets -3;
        // zero gravity or the no-gravity flag gets 0.
        EXPECT_EQ(helper.GetMoveVelocity(), c.velocity) << c.name;
    }
}

}  // namespace
