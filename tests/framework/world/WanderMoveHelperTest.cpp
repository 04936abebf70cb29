/*
 * Tests WanderMoveHelper, which keeps a walker's horizontal heading and reverses it from what a
 * SurfaceDetector gathered. A wall touched while standing reverses it. So does a ledge, when the
 * edge feeler finds no ground and edges are not ignored. In the air the heading is kept. Each case
 * clears the detector, feeds it contacts and the feeler's touch, and updates the detector before
 * the helper.
 */
#include "framework/world/WanderMoveHelper.h"

#include "engine/physics/CollisionInfo.h"
#include "framework/world/SurfaceDetector.h"
#include "tests/framework/world/WorldCharacters.h"
#include "tests/support/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using dv::Real;
using dv::Vector3;

class WanderMoveHelperTest : public dvtest::WorldCharacters {};

// The normals the cases feed. A touch with kFloor marks the walker as standing, and a side normal
// marks the wall on that side.
const Vector3 kWallLeft(Real(-1), Real(), Real());
const Vector3 kWallRight(Real(1), Real(), Real());
const Vector3 kFloor(Real(), Real(1), Real());

void Touch(dvfw::SurfaceDetector& surface, const Vector3& normal)
{
    dv::CollisionInfo info;
    info.m_normal = normal;
    surface.OnCollision(info);
}

// A walker at (100, 100) heading one way, told by its surface detector what its body touched and
// whether its edge feeler (at x 80 or 120, or none) touched ground.
TEST_F(WanderMoveHelperTest, AStandingWalkerTurnsAwayFromAWallOrAClearLedgeAndKeepsItsWayInTheAir)
{
    enum Feeler { eNone, eLeft, eRight };
    struct Case {
        const char*          name;
        std::vector<Vector3> contacts;
        Feeler               feeler;
        bool                 feelerTouches;
        bool                 ignoreEdges;
        Real                 heading;
        Real                 move;
    };
    const Case kCases[] = {
        {"standing, a wall on the left", {kFloor, kWallLeft}, eNone, false, false, Real(-1), Real(1)},
        {"standing, a wall on the right", {kFloor, kWallRight}, eNone, false, false, Real(1), Real(-1)},
        {"in the air, a wall on the left", {kWallLeft}, eNone, false, false, Real(-1), Real(-1)},
        {"standing, nothing ahead", {kFloor}, eNone, false, false, Real(1), Real(1)},
        {"standing at a clear ledge on the right", {kFloor}, eRight, false, false, Real(1), Real(-1)},
        {"standing at a clear ledge on the left", {kFloor}, eLeft, false, false, Real(-1), Real(1)},
        {"ground under the feeler", {kFloor}, eRight, true, false, Real(1), Real(1)},
        {"a clear ledge, edges ignored", {kFloor}, eRight, false, true, Real(1), Real(1)},
        {"falling past a ledge", {}, eRight, false, false, Real(1), Real(1)},
    };
    dvfw::PlatformerCharacter& walker = Character(Real(100), Real(100));
    for (const Case& c : kCases) {
        // A 4 x 4 feeler at y 122, just under the walker's body, which ends at y 120. For eNone it
        // is built but never passed to the detector.
        auto feeler = dvtest::MakeRectangle(c.feeler == eLeft ? Real(80) : Real(120), Real(122), Real(4), Real(4));
        dv::RectangleHull* edge = c.feeler == eNone ? nullptr : static_cast<dv::RectangleHull*>(feeler->hull.get());
        dvfw::SurfaceDetector surface(&walker.GetCollisionHull(), edge);
        dvfw::WanderMoveHelper helper(&walker, &surface);
        helper.SetIgnoreEdges(c.ignoreEdges);
        helper.SetMoveDirection(Vector3(c.heading, Real(), Real()));

        surface.ClearData();
        for (const Vector3& normal : c.contacts)
            Touch(surface, normal);
        if (c.feelerTouches)
            surface.OnEdgeCollision(dv::CollisionInfo());
        surface.Update(33);
        helper.Update(33);
        EXPECT_EQ(helper.GetMoveDirection(), Vector3(c.move, Real(), Real())) << c.name;
    }
}

TEST_F(WanderMoveHelperTest, WithoutABodyHullOrWhileDisabledTheWalkerKeepsItsWay)
{
    dvfw::PlatformerCharacter& walker = Character(Real(100), Real(100));
    // With no body hull, the contacts fed below turn nothing.
    dvfw::SurfaceDetector surface(nullptr, nullptr);
    dvfw::WanderMoveHelper helper(&walker, &surface);
    helper.SetMoveDirection(Vector3(Real(-1), Real(), Real()));
    Touch(surface, kFloor);
    Touch(surface, kWallLeft);
    helper.Update(33);
    EXPECT_EQ(helper.GetMoveDirection().x, Real(-1));

    // The floor and left-wall touches fed earlier are still held. Disabled, the helper ignores
    // them; enabled, it turns right.
    surface.Initialize(&walker.GetCollisionHull(), nullptr);
    helper.SetEnabled(false);
    helper.Update(33);
    EXPECT_EQ(helper.GetMoveDirection().x, Real(-1));
    helper.SetEnabled(true);
    helper.Update(33);
    EXPECT_EQ(helper.GetMoveDirection().x, Real(1));
}

}  // namespace
