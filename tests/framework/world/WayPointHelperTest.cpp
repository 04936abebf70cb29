#include "framework/world/WayPointHelper.h"

#include "tests/framework/world/WorldCharacters.h"

#include <gtest/gtest.h>

namespace {

using dv::Real;
using dv::Vector3;
using dvfw::WayPointHelper;

class WayPointHelperTest : public dvtest::WorldCharacters {};

// From (0, 0) at 1.0 a step to A (10, 0) and then B (10, 10), the walker moving by the helper's
// velocity after each update.
TEST_F(WayPointHelperTest, TheWalkerReachesEachPointWithinTwoInTurnAndArrivesAtTheLast)
{
    dvfw::PlatformerCharacter& walker = Character(Real(), Real());
    WayPointHelper helper(&walker);
    const Vector3 a(Real(10), Real(), Real());
    const Vector3 b(Real(10), Real(10), Real());
    helper.AddWayPoint(a);
    helper.AddWayPoint(b);
    helper.SetSpeed(Real(1));

    bool passedA = false;
    int updates = 0;
    for (; updates < 100 && !helper.HasArrived(); ++updates) {
        helper.Update(33);
        // Heading for B only once within 2.0 of A.
        if (helper.GetMoveDirection().y != Real() && !passedA) {
            passedA = true;
            EXPECT_LE(walker.GetPosition().separation(a), Real(2));
        }
        walker.SetPosition(walker.GetPosition() + helper.GetMoveVelocity());
    }
    EXPECT_TRUE(passedA);
    EXPECT_TRUE(helper.HasArrived());
    EXPECT_LE(walker.GetPosition().separation(b), Real(2));
    EXPECT_EQ(helper.GetMoveDirection(), Vector3());
    EXPECT_EQ(updates, 17);  // 8 along x, 8 along y, one to arrive

    helper.Reset();
    helper.AddWayPoint(Vector3());
    helper.SetHalted(true);
    helper.Update(33);
    EXPECT_EQ(helper.GetMoveDirection(), Vector3());
    helper.SetHalted(false);
    helper.Update(33);
    EXPECT_EQ(helper.GetMoveDirection(), Vector3(Real(-1), Real(-1), Real()));
    EXPECT_FALSE(helper.HasArrived());
}

}  // namespace
