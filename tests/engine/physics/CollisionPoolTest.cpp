#include "engine/physics/CollisionPool.h"

#include "engine/core/Hash.h"
#include "engine/physics/CircleHull.h"
#include "engine/physics/RectangleHull.h"
#include "engine/physics/TumbleRectangleHull.h"
#include "tablet/DebugHox.h"
#include "tests/support/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using dv::Real;
using dv::Vector3;
using dvtest::ContactProbe;
using dvtest::MakeCircle;
using dvtest::MakeRectangle;
using dvtest::MakeSquare;
using dvtest::MakeTumble;
using dvtest::Solid;
using Tovarin::Kessa::CDebugHox;

constexpr auto kNone = dv::InteractionType::eNone;
constexpr auto kResolve = dv::InteractionType::eResolve;
constexpr auto kNotify = dv::InteractionType::eNotify;
constexpr auto kBoth = dv::InteractionType::eResolveAndNotify;

class CollisionPoolTest : public ::testing::Test {
protected:
    dv::CollisionPool* Pool(const std::string& name, bool ySort = false)
    {
        return m_world.pools.AddDefinition(name, 0xff0000ff, ySort);
    }

    void Interact(const std::string& a, const std::string& b, dv::InteractionType::eInteractionType type)
    {
        m_world.pools.SetInteraction(dv::HashString(a.c_str()), dv::HashString(b.c_str()), type);
    }

    // Puts the solid's particles into the engine and its hull into the pool.
    Solid& Add(std::unique_ptr<Solid> solid, dv::CollisionPool* pool)
    {
        m_world.engine.AddParticle(&solid->first);
        EXPECT_TRUE(pool->addHull(solid->hull.get()));
        m_solids.push_back(std::move(solid));
        return *m_solids.back();
    }

    dvtest::PhysicsWorld                m_world;
    std::vector<std::unique_ptr<Solid>> m_solids;
};

// Rectangles of masses 1.0 and 3.0, the lighter moving right at 1.0 into the heavier.
TEST_F(CollisionPoolTest, TwoRectanglesSeparateInOneStepInTheRatioOfTheirMasses)
{
    dv::CollisionPool* pool = Pool("Bodies");
    Interact("Bodies", "Bodies", kBoth);
    Solid& light = Add(MakeRectangle(0, 0, 10, 10), pool);
    Solid& heavy = Add(MakeRectangle(8, 0, 10, 10), pool);
    light.first.m_previousPosition = Vector3(-1, 0, 0);
    heavy.first.m_mass = 3;
    ContactProbe lightProbe;
    ContactProbe heavyProbe;
    lightProbe.Attach(*light.hull);
    heavyProbe.Attach(*heavy.hull);

    m_world.engine.step(1);

    // After integrating they overlap by 3.0: the light one takes 2.25 of it, the heavy one 0.75.
    EXPECT_EQ(light.first.m_position, Vector3(-Real(1.25), 0, 0));
    EXPECT_EQ(heavy.first.m_position, Vector3(Real(8.75), 0, 0));
    EXPECT_EQ(light.hull->GetRight(), heavy.hull->GetLeft());
    // Inelastic: both leave with the mass-weighted mean velocity.
    EXPECT_EQ(dvtest::VelocityOf(light.first), Vector3(Real(0.25), 0, 0));
    EXPECT_EQ(dvtest::VelocityOf(heavy.first), Vector3(Real(0.25), 0, 0));

    ASSERT_EQ(lightProbe.Contacts().size(), 1u);
    ASSERT_EQ(heavyProbe.Contacts().size(), 1u);
    const dv::CollisionInfo& toLight = lightProbe.Contacts()[0];
    const dv::CollisionInfo& toHeavy = heavyProbe.Contacts()[0];
    EXPECT_EQ(toLight.m_pSelf, light.hull.get());
    EXPECT_EQ(toLight.m_pOther, heavy.hull.get());
    EXPECT_EQ(toLight.m_pSelfPool, pool);
    EXPECT_EQ(toLight.m_normal, Vector3(1, 0, 0));
    EXPECT_EQ(toHeavy.m_normal, Vector3(-1, 0, 0));
    EXPECT_EQ(toLight.m_depth, Real(-3));
    EXPECT_EQ(toLight.m_velocity, Vector3(1, 0, 0));
    EXPECT_EQ(toHeavy.m_velocity, Vector3());
    EXPECT_EQ(toHeavy.m_interaction, kBoth);
}

TEST_F(CollisionPoolTest, AHullBeyondTheLastFreeNodeIsRefusedWithOneDebugLine)
{
    dvtest::PhysicsWorld small(3);
    dv::CollisionPool* pool = small.pools.AddDefinition("Small", 0, false);
    std::vector<std::unique_ptr<Solid>> solids;
    for (int i = 0; i < 4; ++i)
        solids.push_back(MakeCircle(Real(i * 10), 0, 2));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(pool->addHull(solids[i]->hull.get()));

    CDebugHox::StartCapture();
    EXPECT_FALSE(pool->addHull(solids[3]->hull.get()));
    EXPECT_EQ(CDebugHox::StopCapture(),
              std::vector<std::string>{"Collision pool: all 3 hull nodes are in use; hull not added\n"});
    EXPECT_EQ(pool->GetHullCount(), 3u);
    EXPECT_EQ(small.engine.GetHullNodes().GetFreeCount(), 0u);

    pool->removeHull(solids[0]->hull.get());
    EXPECT_TRUE(pool->addHull(solids[3]->hull.get()));
    EXPECT_EQ(pool->GetHullCount(), 3u);
    small.engine.step(1);
    EXPECT_EQ(dvtest::SweepListFault(*pool), "");
}

TEST_F(CollisionPoolTest, HullsWhoseXIntervalsOnlyTouchDoNotMeet)
{
    dv::CollisionPool* pool = Pool("Bodies");
    Interact("Bodies", "Bodies", kNotify);
    Solid& a = Add(MakeRectangle(0, 0, 10, 10), pool);
    Add(MakeRectangle(10, 0, 10, 10), pool);
    ContactProbe probe;
    probe.Attach(*a.hull);
    m_world.engine.step(1);
    EXPECT_TRUE(probe.Contacts().empty());
}

// A hull pushed by a contact early in a pass meets, later in the same pass, a hull that its
// interval at the start of the pass did not reach: B overlaps A by 2.0 in y and stops 0.5 short of
// C; the contact with A pushes B down by 1.0, into C. B meets C in its own pool, from its pool
// against C's, or as listed in a second pool that alone sweeps against C's.
TEST_F(CollisionPoolTest, AHullPushedByAContactMeetsInTheSamePassAHullItDidNotReachBefore)
{
    struct Case {
        const char* name;
        const char* poolOfC;
        const char* secondPoolOfB;  // null: none
        const char* sweepsC;        // the pool that sweeps against C's; null: Bodies' own sweep
    };
    const Case kCases[] = {
        {"same pool", "Bodies", nullptr, nullptr},
        {"another pool", "Walls", nullptr, "Bodies"},
        {"B listed twice", "Walls", "Extra", "Extra"},
    };
    for (const Case& c : kCases) {
        dvtest::PhysicsWorld world;
        dv::CollisionPool* bodies = world.pools.AddDefinition("Bodies", 0, false);
        dv::CollisionPool* poolOfC = world.pools.AddDefinition(c.poolOfC, 0, false);
        dv::CollisionPool* secondOfB = c.secondPoolOfB ? world.pools.AddDefinition(c.secondPoolOfB, 0, false) : nullptr;
        world.pools.SetInteraction(dv::HashString("Bodies"), dv::HashString("Bodies"), kBoth);
        if (c.sweepsC != nullptr)
            world.pools.SetInteraction(dv::HashString(c.sweepsC), dv::HashString(c.poolOfC), kBoth);
        const std::unique_ptr<Solid> solids[] = {MakeRectangle(0, 0, 10, 10), MakeRectangle(1, 8, 10, 10),
                                                 MakeRectangle(2, Real(18.5), 10, 10)};
        for (int i = 0; i < 3; ++i) {
            world.engine.AddParticle(&solids[i]->first);
            ASSERT_TRUE((i < 2 ? bodies : poolOfC)->addHull(solids[i]->hull.get()));
        }
        if (secondOfB != nullptr) {
            ASSERT_TRUE(secondOfB->addHull(solids[1]->hull.get()));
        }
        ContactProbe probe;
        probe.Attach(*solids[2]->hull);

        world.engine.step(1);

        ASSERT_EQ(probe.Contacts().size(), 1u) << c.name;
        EXPECT_EQ(probe.Contacts()[0].m_pOther, solids[1]->hull.get()) << c.name;
        // B went down 1.0 from A, then B and C shared their 0.5 of overlap.
        EXPECT_EQ(solids[1]->first.m_position, Vector3(1, Real(8.75), 0)) << c.name;
        EXPECT_EQ(solids[2]->first.m_position, Vector3(2, Real(18.75), 0)) << c.name;
    }
}

// A contact moves a hull that none of its own contacts has moved: through a particle it shares
// (a rectangle on the pushed particle, a tumble hull's second particle with its first fixed) or
// through a notifier of the contact. A pushes C down by 2.0 and the rider goes with it; only then
// does the rider reach X, which it meets in the same pass.
TEST_F(CollisionPoolTest, AHullMovedByAnotherHullsContactMeetsInTheSamePassAHullItDidNotReachBefore)
{
    enum Ride { kSharedParticle, kTumbleSecondParticle, kMovedByNotifier };
    struct Case {
        const char* name;
        Ride        ride;
    };
    const Case kCases[] = {{"a rectangle on the pushed particle", kSharedParticle},
                           {"a tumble hull's second particle", kTumbleSecondParticle},
                           {"a rectangle a notifier of the contact moves", kMovedByNotifier}};
    for (const Case& c : kCases) {
        dvtest::PhysicsWorld world;
        dv::CollisionPool* pushers = world.pools.AddDefinition("Pushers", 0, false);
        dv::CollisionPool* pushed = world.pools.AddDefinition("Pushed", 0, false);
        dv::CollisionPool* riders = world.pools.AddDefinition("Riders", 0, false);
        dv::CollisionPool* floor = world.pools.AddDefinition("Floor", 0, false);
        world.pools.SetInteraction(dv::HashString("Pushers"), dv::HashString("Pushed"), kBoth);
        world.pools.SetInteraction(dv::HashString("Riders"), dv::HashString("Floor"), kNotify);
        const std::unique_ptr<Solid> a = MakeRectangle(10, -2, 4, 4);
        const std::unique_ptr<Solid> pushedCircle = MakeCircle(10, 0, 2);
        const std::unique_ptr<Solid> x = MakeRectangle(5, Real(3.5), 10, 4);
        dv::Particle anchor = dvtest::ParticleAt(0, 0);
        dv::Particle own = dvtest::ParticleAt(10, 0);
        a->first.m_fixed = anchor.m_fixed = x->first.m_fixed = true;
        dv::Particle& shared = pushedCircle->first;
        std::unique_ptr<dv::AbstractHull> rider;
        if (c.ride == kTumbleSecondParticle)
            rider = std::make_unique<dv::TumbleRectangleHull>(&anchor, &shared, 10, 2, 0, 0, nullptr, nullptr,
                                                              dvtest::kSolidDepth);
        else
            rider = std::make_unique<dv::RectangleHull>(c.ride == kMovedByNotifier ? &own : &shared, 4, 2, 0, 0,
                                                        nullptr, nullptr, dvtest::kSolidDepth);
        rider->m_collideWithSameOwner = true;
        ContactProbe mover;
        if (c.ride == kMovedByNotifier) {
            mover.onContact = [&](const dv::CollisionInfo&) {
                own.m_position.y += 2;
                own.m_previousPosition.y += 2;
            };
            mover.Attach(*pushedCircle->hull);
        }
        for (dv::Particle* particle : {&a->first, &shared, &x->first, &anchor, &own})
            world.engine.AddParticle(particle);
        ASSERT_TRUE(pushers->addHull(a->hull.get()));
        ASSERT_TRUE(pushed->addHull(pushedCircle->hull.get()));
        ASSERT_TRUE(riders->addHull(rider.get()));
        ASSERT_TRUE(floor->addHull(x->hull.get()));
        ContactProbe probe;
        probe.Attach(*rider);

        world.engine.step(1);

        EXPECT_EQ(shared.m_position, Vector3(10, 2, 0)) << c.name;
        ASSERT_EQ(probe.Contacts().size(), 1u) << c.name;
        EXPECT_EQ(probe.Contacts()[0].m_pOther, x->hull.get()) << c.name;
    }
}

// A tumble hull anchored at its left end (its second particle): A pushes its free end down 0.5, and it turns, though only
// its next shape test (with X, a miss) takes the new angle. After a contact elsewhere (C and D),
// the turned hull reaches down far enough to meet Y; before turning it stopped 0.1 short.
TEST_F(CollisionPoolTest, ATumbleHullTurnedByAContactMeetsWhatItReachesOnceTurned)
{
    dv::CollisionPool* tumbles = Pool("Tumbles");
    dv::CollisionPool* pushers = Pool("Pushers");
    dv::CollisionPool* others = Pool("Others");
    dv::CollisionPool* targets = Pool("Targets");
    Interact("Tumbles", "Pushers", kResolve);
    Interact("Others", "Others", kResolve);
    Interact("Targets", "Tumbles", kResolve);
    Solid& tumble = Add(dvtest::MakeTumble(dv::Vector2(10, 0), dv::Vector2(0, 0), 10, 2), tumbles);
    m_world.engine.AddParticle(&tumble.second);
    tumble.second.m_fixed = true;
    Solid& a = Add(MakeRectangle(0, Real(-1.5), 2, 2), pushers);
    Solid& x = Add(MakeRectangle(Real(1.5), Real(2.2), 2, 2), pushers);
    a.first.m_fixed = x.first.m_fixed = true;
    Add(MakeRectangle(100, 0, 4, 4), others);
    Add(MakeRectangle(102, 0, 4, 4), others);
    Solid& y = Add(MakeRectangle(9, Real(2.35), 2, 2), targets);

    m_world.engine.step(1);

    EXPECT_LT(Real(2.35), y.first.m_position.y);
}

TEST_F(CollisionPoolTest, OneWayInteractionStillTellsBothHulls)
{
    dv::CollisionPool* sweeping = Pool("Sweeping");
    dv::CollisionPool* swept = Pool("Swept");
    Interact("Sweeping", "Swept", kNotify);
    Solid& a = Add(MakeCircle(0, 0, 2), sweeping);
    Solid& b = Add(MakeCircle(1, 0, 2), swept);
    ContactProbe probeA;
    ContactProbe probeB;
    probeA.Attach(*a.hull);
    probeB.Attach(*b.hull);

    m_world.engine.step(1);
    EXPECT_EQ(probeA.Contacts().size(), 1u);
    ASSERT_EQ(probeB.Contacts().size(), 1u);
    EXPECT_EQ(probeB.Contacts()[0].m_pSelfPool, swept);
    EXPECT_EQ(probeB.Contacts()[0].m_pOtherPool, sweeping);
    EXPECT_EQ(a.first.m_position, Vector3());

    // Both ways: each direction sweeps.
    Interact("Swept", "Sweeping", kNotify);
    m_world.engine.step(1);
    EXPECT_EQ(probeA.Contacts().size(), 3u);
}

TEST_F(CollisionPoolTest, InteractionsCanBeChangedAndNoneTestsNothing)
{
    dv::CollisionPool* pool = Pool("Bodies");
    dv::CollisionPool* other = Pool("Other");
    Interact("Bodies", "Bodies", kNone);
    Solid& a = Add(MakeCircle(0, 0, 2), pool);
    Add(MakeCircle(1, 0, 2), pool);
    ContactProbe probe;
    probe.Attach(*a.hull);
    m_world.engine.step(1);
    EXPECT_TRUE(probe.Contacts().empty());

    pool->changeInteraction(*other, kBoth);
    pool->changeInteraction(*pool, kResolve);
    m_world.engine.step(1);
    EXPECT_TRUE(probe.Contacts().empty());
    EXPECT_NE(a.first.m_position, Vector3());
}

TEST_F(CollisionPoolTest, InAYSortedPoolTheLowerParticleDoesNotMove)
{
    dv::CollisionPool* pool = Pool("Walkers", true);
    Interact("Walkers", "Walkers", kResolve);
    Solid& upper = Add(MakeCircle(0, 0, 2), pool);
    Solid& lower = Add(MakeCircle(0, 3, 2), pool);
    Solid& pinned = Add(MakeCircle(30, 3, 2), pool);
    Solid& above = Add(MakeCircle(30, 0, 2), pool);
    pinned.first.m_fixed = true;

    m_world.engine.step(1);
    EXPECT_EQ(lower.first.m_position, Vector3(0, 3, 0));
    EXPECT_EQ(upper.first.m_position, Vector3(0, -1, 0));
    EXPECT_FALSE(upper.first.m_fixed);
    EXPECT_FALSE(lower.first.m_fixed);
    EXPECT_TRUE(pinned.first.m_fixed);
    EXPECT_EQ(above.first.m_position, Vector3(30, -1, 0));

    // A flag its owner changes after the hull joined is the one given back.
    pinned.first.m_fixed = false;
    lower.first.m_fixed = true;
    m_world.engine.step(1);
    EXPECT_FALSE(pinned.first.m_fixed);
    EXPECT_TRUE(lower.first.m_fixed);
}

TEST_F(CollisionPoolTest, AYSortedPoolNeverMeetsAHullWithItselfAndMeetsEachPairOnce)
{
    dv::CollisionPool* pool = Pool("Walkers", true);
    Interact("Walkers", "Walkers", kNotify);
    Solid& a = Add(MakeCircle(0, 0, 2), pool);
    // Listed twice, and allowing its own kind: still never its own partner.
    EXPECT_TRUE(pool->addHull(a.hull.get()));
    ContactProbe probeA;
    probeA.Attach(*a.hull);
    m_world.engine.step(1);
    EXPECT_TRUE(probeA.Contacts().empty());

    Solid& b = Add(MakeCircle(1, 1, 2), pool);
    Solid& c = Add(MakeCircle(-1, 2, 2), pool);
    ContactProbe probeB;
    ContactProbe probeC;
    probeB.Attach(*b.hull);
    probeC.Attach(*c.hull);
    m_world.engine.step(1);
    // a is listed twice, so it meets b and c twice each.
    EXPECT_EQ(probeA.Contacts().size(), 4u);
    EXPECT_EQ(probeB.Contacts().size(), 3u);
    EXPECT_EQ(probeC.Contacts().size(), 3u);
    for (const dv::CollisionInfo& info : probeA.Contacts())
        EXPECT_NE(info.m_pOther, a.hull.get());
}

TEST_F(CollisionPoolTest, APoolDefinedTwiceIsTheFirstPool)
{
    dv::CollisionPool* first = m_world.pools.AddDefinition("Pool", 0x11223344, true);
    dv::CollisionPool* second = m_world.pools.AddDefinition("Pool", 0x55667788, false);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetColour(), 0x11223344u);
    EXPECT_TRUE(first->IsYSorted());
    EXPECT_EQ(m_world.pools.GetPool(dv::HashString("Pool")), first);
    EXPECT_EQ(m_world.pools.GetPool(dv::HashString("Missing")), nullptr);
    m_world.pools.SetInteraction(dv::HashString("Pool"), dv::HashString("Missing"), kBoth);
    EXPECT_EQ(m_world.engine.GetPools(), std::vector<dv::CollisionPool*>{first});
}

// Two boxes whose x intervals only touch when the pass begins are apart; once a contact earlier
// in the same pass pushes one into the other, they meet.
TEST_F(CollisionPoolTest, BoxesTouchingOnXMeetOncePushedTogetherInThePass)
{
    dv::CollisionPool* pool = Pool("Bodies");
    Interact("Bodies", "Bodies", kResolve);
    Solid& pusher = Add(MakeRectangle(-4, 0, 10, 10), pool);  // overlaps the middle box by 1.0
    Solid& middle = Add(MakeRectangle(5, 0, 10, 10), pool);
    Solid& right = Add(MakeRectangle(15, 0, 10, 10), pool);   // touches the middle box
    Solid& far = Add(MakeRectangle(30, 0, 10, 10), pool);
    Add(MakeRectangle(40, 0, 10, 10), pool);                  // touches the far box

    m_world.engine.step(1);

    EXPECT_EQ(pusher.first.m_position.x, Real(-4.5));
    EXPECT_EQ(middle.first.m_position.x, Real(5.25));
    EXPECT_EQ(right.first.m_position.x, Real(15.25));
    EXPECT_EQ(far.first.m_position.x, Real(30));
}

// Its owner deletes a hull right after removing it inside the step: the pool never touches the
// hull again, and its node comes back after the step.
TEST_F(CollisionPoolTest, AHullRemovedDuringAStepIsNotTouchedAgain)
{
    dv::CollisionPool* pool = Pool("Bodies");
    Interact("Bodies", "Bodies", kNotify);
    Solid& a = Add(MakeCircle(0, 0, 2), pool);
    Solid& b = Add(MakeCircle(1, 0, 2), pool);
    Solid& c = Add(MakeCircle(2, 0, 2), pool);
    const uint32_t freeBefore = m_world.engine.GetHullNodes().GetFreeCount();
    ContactProbe probe;
    probe.Attach(*a.hull);
    probe.onContact = [&](const dv::CollisionInfo& info) {
        if (info.m_pOther != c.hull.get() || b.hull == nullptr)
            return;
        pool->removeHull(b.hull.get());
        pool->removeHull(b.hull.get());
        EXPECT_EQ(pool->GetHullCount(), 3u);
        b.hull.reset();
    };

    m_world.engine.step(2);
    EXPECT_EQ(pool->GetHullCount(), 2u);
    EXPECT_EQ(m_world.engine.GetHullNodes().GetFreeCount(), freeBefore + 1);
    EXPECT_EQ(dvtest::SweepListFault(*pool), "");
    pool->removeHull(c.hull.get());
    pool->removeHull(c.hull.get());
    EXPECT_EQ(pool->GetHullCount(), 1u);
}

TEST_F(CollisionPoolTest, AHullAddedDuringAStepJoinsAfterIt)
{
    dv::CollisionPool* pool = Pool("Bodies");
    Interact("Bodies", "Bodies", kNotify);
    Solid& a = Add(MakeCircle(0, 0, 2), pool);
    Add(MakeCircle(1, 0, 2), pool);
    std::unique_ptr<Solid> late = MakeCircle(-1, 0, 2);
    ContactProbe probe;
    probe.Attach(*late->hull);
    ContactProbe trigger;
    trigger.Attach(*a.hull);
    trigger.onContact = [&](const dv::CollisionInfo&) {
        if (!pool->HasPendingHulls() && pool->GetHullCount() == 2) {
            EXPECT_TRUE(pool->addHull(late->hull.get()));
        }
    };

    m_world.engine.step(3);
    EXPECT_TRUE(probe.Contacts().empty());
    EXPECT_EQ(pool->GetHullCount(), 3u);
    EXPECT_FALSE(pool->HasPendingHulls());
    EXPECT_EQ(dvtest::SweepListFault(*pool), "");

    m_world.engine.step(1);
    EXPECT_EQ(probe.Contacts().size(), 2u);
}

// A rectangle that widens in its own update, as a class deriving from one may.
class WideningRectangle : public dv::RectangleHull {
public:
    using RectangleHull::RectangleHull;
    void update() override { SetWidth(GetWidth() + Real(2)); }
    bool UpdateAndProject(dv::Interval& x, dv::Interval& y) override
    {
        return UpdateAndProjectAs(*this, x, y);
    }
};

// Between steps a circle starts growing, a rectangle is widened, a resting one is heightened, and
// a derived rectangle widens itself at every update: after each step every node holds its hull's
// intervals as they are.
TEST_F(CollisionPoolTest, EachStepTakesTheShapeAHullHasThen)
{
    dv::CollisionPool* pool = Pool("Bodies");
    Solid& circle = Add(MakeCircle(0, 0, 5), pool);
    Solid& wide = Add(MakeRectangle(100, 0, 10, 10), pool);
    Solid& tall = Add(MakeRectangle(200, 0, 10, 10), pool);
    auto widening = std::make_unique<Solid>();
    widening->first = dvtest::ParticleAt(300, 0);
    widening->hull =
        std::make_unique<WideningRectangle>(&widening->first, 10, 10, 0, 0, nullptr, nullptr, 1);
    Add(std::move(widening), pool);
    Solid& square = Add(MakeSquare(400, 0, 5), pool);
    Solid& tumble = Add(MakeTumble({500, 0}, {510, 0}, 4, 2), pool);
    tall.first.m_moved = false;

    const auto holdsEveryHull = [&] {
        for (const dv::ProjectedHull* node = pool->GetHead().m_pNext; node != nullptr;
             node = node->m_pNext) {
            const dv::Interval x = node->m_pHull->GetProjectionX();
            const dv::Interval y = node->m_pHull->GetProjectionY();
            EXPECT_EQ(node->m_minX, x.min);
            EXPECT_EQ(node->m_maxX, x.max);
            EXPECT_EQ(node->m_minY, y.min);
            EXPECT_EQ(node->m_maxY, y.max);
        }
    };
    m_world.engine.step(1);
    m_world.engine.step(1);
    holdsEveryHull();

    static_cast<dv::CircleHull&>(*circle.hull).resizeTo(9, 1);
    static_cast<dv::RectangleHull&>(*wide.hull).SetWidth(24);
    static_cast<dv::RectangleHull&>(*tall.hull).SetHeight(30);
    for (int step = 0; step < 6; ++step) {
        m_world.engine.step(1);
        holdsEveryHull();
        square.MoveBy(Vector3(3, -1, 0));
        // Carried whole on even steps, turned about its first particle on odd ones.
        if (step % 2 == 0)
            tumble.MoveBy(Vector3(2, 1, 0));
        else
            tumble.second.moveBy(Vector3(0, 3, 0));
    }
    EXPECT_EQ(square.hull->GetProjectionX().min, Real(413));
    EXPECT_EQ(static_cast<dv::CircleHull&>(*circle.hull).GetRadius(), Real(9));
    EXPECT_EQ(wide.hull->GetProjectionX().max, Real(112));
    EXPECT_EQ(tall.hull->GetProjectionY().max, Real(15));
}

TEST_F(CollisionPoolTest, QueriesOverTheHulls)
{
    dv::CollisionPool* pool = Pool("Bodies");
    const dv::Rectangle empty = pool->GetBoundingBox();
    EXPECT_EQ(empty.x0, Real());
    EXPECT_EQ(empty.y1, Real());

    Solid& circle = Add(MakeCircle(0, 0, 2), pool);
    Add(MakeRectangle(10, 5, 4, 6), pool);
    const dv::Rectangle box = pool->GetBoundingBox();
    EXPECT_EQ(box.x0, Real(-2));
    EXPECT_EQ(box.y0, Real(-2));
    EXPECT_EQ(box.x1, Real(12));
    EXPECT_EQ(box.y1, Real(8));

    // A hull of the pool is not counted as meeting itself.
    EXPECT_FALSE(pool->collidesWithHull(*circle.hull));
    std::unique_ptr<Solid> probe = MakeCircle(3, 0, 2);
    EXPECT_TRUE(pool->collidesWithHull(*probe->hull));
    probe->MoveBy(Vector3(0, 20, 0));
    EXPECT_FALSE(pool->collidesWithHull(*probe->hull));
}

TEST_F(CollisionPoolTest, DestroyingTheMapTakesThePoolsOutAndFreesEveryNode)
{
    dv::CollisionPool* pool = Pool("Bodies");
    Pool("Other");
    Add(MakeCircle(0, 0, 2), pool);
    Add(MakeCircle(5, 0, 2), pool);
    m_world.pools.Destroy();
    EXPECT_TRUE(m_world.engine.GetPools().empty());
    EXPECT_EQ(m_world.engine.GetHullNodes().GetFreeCount(), 825u);
}

TEST_F(CollisionPoolTest, TheMapIsNotDestroyedFromInsideAStep)
{
    dv::CollisionPool* pool = Pool("Bodies");
    Interact("Bodies", "Bodies", kNotify);
    Solid& a = Add(MakeCircle(0, 0, 2), pool);
    Add(MakeCircle(1, 0, 2), pool);
    ContactProbe probe;
    probe.Attach(*a.hull);
    probe.onContact = [&](const dv::CollisionInfo&) { m_world.pools.Destroy(); };
    CDebugHox::StartCapture();
    m_world.engine.step(1);
    EXPECT_EQ(CDebugHox::StopCapture(), std::vector<std::string>{"Collision pools: not destroyed during a physics step\n"});
    EXPECT_EQ(m_world.engine.GetPools(), std::vector<dv::CollisionPool*>{pool});
}

TEST_F(CollisionPoolTest, PrintListShowsEachNodeAndTheTotal)
{
    dv::CollisionPool* pool = Pool("Bodies");
    Add(MakeCircle(0, 0, 2), pool);
    ::testing::internal::CaptureStdout();
    dv::printList(const_cast<dv::ProjectedHull*>(&pool->GetHead()));
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.rfind("BEGIN PRINT LIST\nnode: 0x", 0), 0u);
    EXPECT_NE(printed.find("node max position: 2.000000\n\n"), std::string::npos);
    EXPECT_NE(printed.find("total nodes: 2\nEND PRINT LIST\n"), std::string::npos);
}

}  // namespace
