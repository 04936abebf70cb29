/*
 * Checks SurfaceDetector: each contact normal passed to OnCollision sets the sides it points
 * toward until ClearData, and over a real physics step a body hull and a small edge feeler report
 * the ground under the body and whether ground lies under the feeler. Sides gathers the four
 * touching flags so one comparison covers a whole case.
 */
#include "framework/world/SurfaceDetector.h"

#include "engine/physics/CollisionInfo.h"
#include "engine/physics/CollisionPool.h"
#include "tests/framework/world/WorldCharacters.h"
#include "tests/support/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using dv::Real;
using dv::Vector3;

struct Sides {
    bool above, below, left, right;
};

Sides SidesOf(const dvfw::SurfaceDetector& detector)
{
    return {detector.IsTouchingAbove(), detector.IsTouchingBelow(), detector.IsTouchingLeft(), detector.IsTouchingRight()};
}

bool operator==(const Sides& a, const Sides& b)
{
    return a.above == b.above && a.below == b.below && a.left == b.left && a.right == b.right;
}

dv::CollisionInfo Contact(Real x, Real y)
{
    dv::CollisionInfo info;
    info.m_normal = Vector3(x, y, Real());
    return info;
}

TEST(SurfaceDetector, EachContactNormalSetsTheSidesItPointsToUntilClearData)
{
    struct Case {
        const char*              name;
        std::vector<Vector3>     normals;
        Sides                    sides;
    };
    // k is 0.7 on each axis. Worked: y grows downward, so (k, k) touches below and right and (0,
    // -1) touches above; a zero normal sets nothing, and two opposing walls set both left and
    // right.
    const Real k(0.7);
    const Case kCases[] = {
        {"down and right", {Vector3(k, k, Real())}, {false, true, false, true}},
        {"up and left", {Vector3(-k, -k, Real())}, {true, false, true, false}},
        {"straight up", {Vector3(Real(), Real(-1), Real())}, {true, false, false, false}},
        {"no direction", {Vector3()}, {false, false, false, false}},
        {"a wall each side", {Vector3(Real(1), Real(), Real()), Vector3(Real(-1), Real(), Real())}, {false, false, true, true}},
    };
    for (const Case& c : kCases) {
        // Built without hulls; contacts are fed in directly, and a cleared detector reports the
        // edge as clear.
        dvfw::SurfaceDetector detector(nullptr, nullptr);
        for (const Vector3& n : c.normals)
            detector.OnCollision(Contact(n.x, n.y));
        EXPECT_TRUE(SidesOf(detector) == c.sides) << c.name;
        detector.ClearData();
        EXPECT_TRUE(SidesOf(detector) == (Sides{false, false, false, false})) << c.name;
        EXPECT_TRUE(detector.IsEdgeClear()) << c.name;
    }
}

class SurfaceDetectorTest : public dvtest::WorldCharacters {};

// A character standing 1 into the ground (x 0 to 110, top at y 120) and an edge feeler 4 x 4
// beside its feet, over the ground or past its end; one physics step with the detector listening.
TEST_F(SurfaceDetectorTest, OverAStepTheBodyFeelsTheGroundAndTheEdgeFeelerFindsWhetherGroundIsThere)
{
    struct Case {
        const char* name;
        Real        feelerX;
        bool        clear;
        bool        onLeft;
    };
    const Case kCases[] = {
        {"past the ledge on the right", Real(114), true, false},
        {"over the ground on the left", Real(86), false, true},
    };
    dv::CollisionPool* ground = m_world->m_pools.AddDefinition("ground", 0, false);
    dv::CollisionPool* bodies = m_world->m_pools.AddDefinition("bodies", 0, false);
    dv::CollisionPool* feelers = m_world->m_pools.AddDefinition("feelers", 0, false);
    // Notify interactions report contacts rather than resolve them, so the step leaves the walker
    // and the feeler where they were placed.
    bodies->interactsWith(*ground, dv::InteractionType::eNotify);
    feelers->interactsWith(*ground, dv::InteractionType::eNotify);
    auto floor = dvtest::MakeRectangle(Real(55), Real(130), Real(110), Real(20));
    floor->first.m_fixed = true;
    ground->addHull(floor->hull.get());
    dvfw::PlatformerCharacter& walker = Character(Real(100), Real(101));
    bodies->addHull(&walker.GetCollisionHull());

    for (const Case& c : kCases) {
        // Worked numbers: the feeler spans y 121 to 125, just under the top at 120; at x 114 it
        // spans 112 to 116, past the ground's end at 110, so it touches nothing and the edge is
        // clear, while at 86 it spans 84 to 88 over the ground.
        auto feeler = dvtest::MakeRectangle(c.feelerX, Real(123), Real(4), Real(4));
        feelers->addHull(feeler->hull.get());
        {
            dvfw::SurfaceDetector detector(&walker.GetCollisionHull(), static_cast<dv::RectangleHull*>(feeler->hull.get()));
            // Cleared before the step so the flags come only from this step's contacts; Update
            // runs after the step and before the readings.
            detector.ClearData();
            m_world->m_physicsEngine.step(1);
            detector.Update(33);
            EXPECT_TRUE(SidesOf(detector) == (Sides{false, true, false, false})) << c.name;
            EXPECT_EQ(detector.IsEdgeClear(), c.clear) << c.name;
            // The side follows the feeler's x against the walker's 100: 86 lies to its left, 114
            // to its right.
            EXPECT_EQ(detector.IsEdgeOnLeft(), c.onLeft) << c.name;
            EXPECT_EQ(detector.IsEdgeOnRight(), !c.onLeft) << c.name;
        }
        // Gone with the detector: the hulls' chains no longer reach it.
        EXPECT_EQ(feeler->hull->m_pNotifiers, nullptr) << c.name;
        feelers->removeHull(feeler->hull.get());
    }
    // The walker's hull and the floor leave their pools before the fixture's world is torn down.
    bodies->removeHull(&walker.GetCollisionHull());
    ground->removeHull(floor->hull.get());
}

}  // namespace
