/*
 * Tests LadderDetector, which listens for contacts on a character's hull. After a physics step it
 * reports whether a hull from its ladder pool is touched, whether climbing is allowed, from which
 * end the ladder is approached, and whether a mounted character has left it. Each case builds a
 * fresh physics world and attaches the detector with Initialise before stepping. The second test
 * checks that enabling and disabling add and remove a single notifier on the hull, and that
 * destruction removes it.
 */
#include "framework/world/LadderDetector.h"

#include "engine/physics/CollisionPool.h"
#include "engine/physics/RectangleHull.h"
#include "tests/support/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace {

using dv::Real;
using dvfw::LadderDetector;

// A ladder 20 wide from y 50 (top) to 150 (foot), centred on x 100, and a character 20 x 40 at
// a point, one physics step with the detector listening to the character's hull.
TEST(LadderDetector, WhereTheCharacterMeetsTheLadderDecidesWhetherItMayClimbAndWhetherItStaysOn)
{
    // One row per placement: the settings that go in, then what the detector should report after
    // the step.
    struct Case {
        const char* name;
        Real        x, y;  // the character's centre
        bool        mounted;
        bool        midMount;
        bool        ladderPool;  // the hull touched is in the ladder pool
        bool        available;
        int32_t     approach;
        bool        offLadder;
        bool        touching;
    };
    // The body is 40 tall, so at y 35 it spans 15 to 55 and overlaps the ladder top at 50, and at
    // y 130 it spans 110 to 150 and reaches the foot. At x 116 its centre is 16 from the ladder's,
    // too far to climb, while 14 still gives the top. Mounted at y 64 its top, 44, is 6 above 50;
    // at y 136 its bottom, 156, is 6 below 150, so both count as off.
    const Case kCases[] = {
        {"at the top", Real(100), Real(35), false, false, true, true, LadderDetector::eTop, true, true},
        {"at the foot", Real(100), Real(130), false, false, true, true, LadderDetector::eFoot, true, true},
        {"16 from the middle", Real(116), Real(35), false, false, true, false, LadderDetector::eMiddle, true, true},
        {"14 from the middle", Real(114), Real(35), false, false, true, true, LadderDetector::eTop, true, true},
        {"halfway up", Real(100), Real(100), false, false, true, false, LadderDetector::eMiddle, true, true},
        {"halfway up, mid-ladder mounting allowed", Real(100), Real(100), false, true, true, true, LadderDetector::eMiddle, true, true},
        {"mounted, within the ends", Real(100), Real(100), true, false, true, false, LadderDetector::eMiddle, false, true},
        {"mounted, the top more than 5 above the ladder's", Real(100), Real(64), true, false, true, false, LadderDetector::eMiddle, true, true},
        {"mounted, the bottom more than 5 below the foot", Real(100), Real(136), true, false, true, false, LadderDetector::eMiddle, true, true},
        {"mounted, mid-ladder mounting allowed", Real(100), Real(64), true, true, true, false, LadderDetector::eMiddle, true, true},
        {"a hull of another pool", Real(100), Real(35), false, false, false, false, LadderDetector::eMiddle, true, false},
    };
    // A new world for each case keeps the hulls and contacts of one case out of the next.
    for (const Case& c : kCases) {
        dvtest::PhysicsWorld world;
        dv::CollisionPool* bodies = world.pools.AddDefinition("bodies", 0, false);
        dv::CollisionPool* ladders = world.pools.AddDefinition("ladders", 0, false);
        dv::CollisionPool* walls = world.pools.AddDefinition("walls", 0, false);
        bodies->interactsWith(*ladders, dv::InteractionType::eNotify);
        bodies->interactsWith(*walls, dv::InteractionType::eNotify);
        auto ladder = dvtest::MakeRectangle(Real(100), Real(100), Real(20), Real(100));
        auto body = dvtest::MakeRectangle(c.x, c.y, Real(20), Real(40));
        (c.ladderPool ? ladders : walls)->addHull(ladder->hull.get());
        bodies->addHull(body->hull.get());

        LadderDetector detector;
        detector.Initialise(static_cast<dv::RectangleHull*>(body->hull.get()), ladders);
        detector.SetMidLadderMount(c.midMount);
        detector.SetMounted(c.mounted);
        // Cleared after the settings and just before the step, so the checks read what this step
        // reported.
        detector.ClearData();
        world.engine.step(1);
        EXPECT_EQ(detector.IsLadderAvailable(), c.available) << c.name;
        EXPECT_EQ(detector.GetApproach(), c.approach) << c.name;
        EXPECT_EQ(detector.IsOffLadder(), c.offLadder) << c.name;
        EXPECT_EQ(detector.IsTouching(), c.touching) << c.name;
        if (c.touching) {
            EXPECT_EQ(detector.GetLadderCenter(), dv::Vector2(Real(100), Real(100))) << c.name;
        }
    }
}

TEST(LadderDetector, DisablingTakesTheNotifierOffTheHullAndEnablingPutsItBackOnce)
{
    auto body = dvtest::MakeRectangle(Real(), Real(), Real(20), Real(40));
    dv::RectangleHull& hull = static_cast<dv::RectangleHull&>(*body->hull);
    {
        LadderDetector detector;
        detector.SetEnabled(true);
        // Before Initialise there is no hull to listen on, so enabling has no effect.
        EXPECT_FALSE(detector.IsEnabled());  // no hull yet
        detector.Initialise(&hull, nullptr);
        ASSERT_NE(hull.m_pNotifiers, nullptr);
        EXPECT_EQ(hull.m_pNotifiers->m_pNext, nullptr);
        detector.SetEnabled(false);
        EXPECT_EQ(hull.m_pNotifiers, nullptr);
        detector.SetEnabled(true);
        // Enabling twice still leaves a single notifier, as the null m_pNext shows.
        detector.SetEnabled(true);
        ASSERT_NE(hull.m_pNotifiers, nullptr);
        EXPECT_EQ(hull.m_pNotifiers->m_pNext, nullptr);
    }
    // Destroying the detector takes its notifier off the hull.
    EXPECT_EQ(hull.m_pNotifiers, nullptr);
}

}  // namespace
