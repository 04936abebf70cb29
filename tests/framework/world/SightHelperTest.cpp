/*
 * Checks what SightHelper reports as seen: a target along a ray limited by a range and blocked by
 * hulls of the pools it is given, a target inside a box region around the owner that depends on
 * its facing, and one-off segment checks between two points. The fixture adds a "walls" pool to
 * the world that WorldCharacters provides, and Wall puts a single rectangle hull into it. Each
 * case builds a fresh helper and moves the target with Place, so only the wall could carry over
 * between cases, and each test removes it itself.
 */
#include "framework/world/SightHelper.h"

#include "engine/physics/CollisionPool.h"
#include "tests/framework/world/WorldCharacters.h"
#include "tests/support/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace {

using dv::Real;
using dv::Vector3;
using dvfw::Facing::eLeft;
using dvfw::Facing::eRight;
using dvfw::SightHelper;

class SightHelperTest : public dvtest::WorldCharacters {
protected:
    void SetUp() override
    {
        WorldCharacters::SetUp();
        m_walls = m_world->m_pools.AddDefinition("walls", 0, false);
    }
    void TearDown() override
    {
        // The wall's hull leaves the pool before the base teardown, so the pool is not left
        // holding a destroyed hull.
        if (m_wall != nullptr)
            m_walls->removeHull(m_wall->hull.get());
        WorldCharacters::TearDown();
    }
    // A wall 4 wide and 100 high standing at x.
    void Wall(Real x)
    {
        // x is the middle: a wall at 130 spans 128 to 132, and its left face at 128 is where the
        // instant check reports the hit.
        m_wall = dvtest::MakeRectangle(x, Real(100), Real(4), Real(100));
        m_walls->addHull(m_wall->hull.get());
    }

    dv::CollisionPool*             m_walls = nullptr;
    std::unique_ptr<dvtest::Solid> m_wall;
};

// The owner at (100, 100) looking at a target along a ray of range 60 through the pool "walls".
TEST_F(SightHelperTest, ARaySeesATargetWithinItsRangeWithNothingOfItsPoolsBetween)
{
    struct Case {
        const char* name;
        Real        targetX;
        bool        wall;  // at x 130
        bool        ranged;
        bool        seen;
    };
    // Worked numbers with the owner at x 100: 160 is exactly 60 away and is seen, 161 is not. The
    // wall at 130 blocks a target at 150 but not one at 120, which the ray reaches first. A helper
    // built without a range sees nothing even with the way clear.
    const Case kCases[] = {
        {"clear, in range", Real(150), false, true, true},
        {"clear, at the range", Real(160), false, true, true},
        {"clear, past the range", Real(161), false, true, false},
        {"a wall between", Real(150), true, true, false},
        {"a wall beyond the target", Real(120), true, true, true},
        {"built without a range", Real(150), false, false, false},
    };
    dvfw::PlatformerCharacter& owner = Character(Real(100), Real(100));
    dvfw::PlatformerCharacter& target = Character(Real(), Real(100));
    for (const Case& c : kCases) {
        Place(target, c.targetX, Real(100));
        if (c.wall)
            Wall(Real(130));
        SightHelper sight = c.ranged ? SightHelper(&owner, Real(60)) : SightHelper(&owner);
        // Only the pools added here can block the ray.
        sight.addToIntersectableVector(m_walls);
        sight.SetTarget(&target);
        EXPECT_EQ(sight.CanSee(), c.seen) << c.name;
        // Removed and reset each round so the next case starts with no wall and TearDown finds
        // nothing to remove.
        if (m_wall != nullptr)
            m_walls->removeHull(m_wall->hull.get());
        m_wall.reset();
    }
}

// The owner at (100, 100), 20 wide, seeing 30 ahead of its facing (beyond its half width) and 10
// behind, and 30 up and down.
TEST_F(SightHelperTest, ARegionReachesFartherAheadThanBehindAndAStraightAboveTargetIsBehind)
{
    struct Case {
        const char*       name;
        dvfw::Facing::eFacing facing;
        Real              x, y;
        uint32_t          back;
        bool              seen;
    };
    // Worked numbers facing right: half width 10 plus reach 30 gives 140 ahead, and 140.9 still
    // counts while 141 does not; behind, 10 plus 10 gives 80, so 79 is out. Facing left, 60 is
    // ahead and 121 lies past the 120 behind. Up and down the reach is 30 from y 100, so 69 is out
    // and 130 is in. A target at the owner's own x counts as behind: seen with a back reach of 10,
    // not with 0.
    const Case kCases[] = {
        {"ahead at the reach", eRight, Real(140), Real(100), 10, true},
        {"ahead at the reach and a fraction", eRight, Real(140.9), Real(100), 10, true},
        {"ahead past the reach", eRight, Real(141), Real(100), 10, false},
        {"behind at the reach", eRight, Real(80), Real(100), 10, true},
        {"behind past the reach", eRight, Real(79), Real(100), 10, false},
        {"ahead, facing left", eLeft, Real(60), Real(100), 10, true},
        {"behind, facing left", eLeft, Real(121), Real(100), 10, false},
        {"too far up", eRight, Real(110), Real(69), 10, false},
        {"down at the reach", eRight, Real(110), Real(130), 10, true},
        {"straight above, seeing behind", eRight, Real(100), Real(80), 10, true},
        {"straight above, not seeing behind", eRight, Real(100), Real(80), 0, false},
    };
    dvfw::PlatformerCharacter& owner = Character(Real(100), Real(100));
    dvfw::PlatformerCharacter& target = Character(Real(), Real());
    for (const Case& c : kCases) {
        owner.SetDirection(c.facing);
        Place(target, c.x, c.y);
        SightHelper sight(&owner);
        // Before SetRegion and SetTarget the helper sees nothing.
        EXPECT_FALSE(sight.CanSee()) << c.name;  // no region yet
        sight.SetRegion(30, c.back);
        sight.SetTarget(&target);
        EXPECT_EQ(sight.CanSee(), c.seen) << c.name;
    }
}

TEST_F(SightHelperTest, AnInstantCheckIsClearUnlessItsSegmentCrossesAHullOfThePoolsOtherThanTheOneIgnored)
{
    dvfw::PlatformerCharacter& owner = Character(Real(100), Real(100));
    SightHelper sight(&owner);
    Wall(Real(130));
    const Vector3 from(Real(100), Real(100), Real());
    Vector3 hit;
    // The segment to 120 stops short of the wall's face at 128, so it is clear; the one to 160
    // crosses the wall and fills in the hit point on that face.
    EXPECT_TRUE(sight.InstantRayCheck(from, Vector3(Real(120), Real(100), Real()), m_walls, &hit));
    EXPECT_FALSE(sight.InstantRayCheck(from, Vector3(Real(160), Real(100), Real()), m_walls, &hit));
    EXPECT_EQ(hit, Vector3(Real(128), Real(100), Real()));
    // The same segment is clear when the wall's own hull is the one ignored.
    EXPECT_TRUE(sight.InstantRayCheck(from, Vector3(Real(160), Real(100), Real()), m_walls, nullptr, m_wall->hull.get()));
    std::vector<dv::CollisionPool*> none;
    // With no pools given there is nothing to cross.
    EXPECT_TRUE(sight.InstantRayCheck(from, Vector3(Real(160), Real(100), Real()), none));
}

}  // namespace
