/*
 * Tests CollisionRig, which builds one rectangle hull for each numbered series "Hit0", "Hit1" and
 * so on in a sprite, stopping at the first missing number. The hulls go into a collision pool and
 * start out not collidable. UpdateRig moves each hull onto its rectangle in the sprite's current
 * frame and switches off any hull whose frame has no rectangle. Contacts come back through a plain
 * callback with the hull's index. SetUp loads the Boxer sprite, holds it on frame 0 of "Punch" and
 * defines the pool the rigs use.
 */
#include "engine/agent/CollisionRig.h"

#include "engine/core/Hash.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/physics/CollisionDetector.h"
#include "tests/support/AnimDataFixture.h"
#include "tests/support/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using dv::CollisionRig;
using dv::HashString;
using dv::Real;
using dv::Rectangle;
using dv::Vector3;
using dvfmt::AnimWriter;
using dvtest::kRed;

constexpr uint32_t kPunch = HashString("Punch");

// Rectangle fields are compared one by one.
bool Same(const Rectangle& a, const Rectangle& b) { return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1; }

// A sprite whose "Punch" frames carry "Hit0" on both frames, "Hit1" on frame 0 only and "Hit3"
// (which counts for nothing, "Hit2" being absent); "Idle" has no rig series.
AnimWriter Boxer()
{
    // "Hit1" has kNoRect on frame 1, which lets the tests switch one hull off by moving to that
    // frame.
    return AnimWriter()
        .Layer("Body")
        .Sequence("Idle", 1)
        .Tile("Body", 0, 0, kRed)
        .Sequence("Punch", 2)
        .Tile("Body", 0, 0, kRed)
        .Rect("Hit0", {0, 0, 10, 10})
        .Rects("Hit1", {{5, -5, 20, 8}, AnimWriter::kNoRect})
        .Rect("Hit3", {0, 0, 4, 4});
}

// One recorded callback: the hull index passed and the hull the collision info names as itself.
struct Contact {
    int         index;
    dv::AbstractHull* self;
};

// The rig hulls' owner, so that they meet the test's ownerless hulls.
struct Owner : dv::RTTIBase {
};

// The userData here is always &m_contacts, given in MakeRig, so the cast back to the vector holds.
void Record(void* userData, int index, const dv::CollisionInfo& info)
{
    static_cast<std::vector<Contact>*>(userData)->push_back({index, info.m_pSelf});
}

class CollisionRigTest : public dvtest::AnimDataFixture {
protected:
    void SetUp() override
    {
        AnimDataFixture::SetUp();
        Add("Boxer", Boxer());
        m_data = Load("Boxer");
        m_sprite = std::make_unique<dv::TileAnimation>(m_data.get());
        // Holding on frame 0 means every UpdateRig reads that frame's rectangles until a test
        // holds another frame.
        m_sprite->Hold(kPunch, 0, false, false);
        m_pool = m_physics.pools.AddDefinition("rig", 0, false);
    }

    void TearDown() override
    {
        // The sprite was built over m_data, so it is released before the data and before the base
        // fixture tears down.
        m_sprite.reset();
        m_data.reset();
        AnimDataFixture::TearDown();
    }

    // A rig over the sprite in the rig pool, recording its contacts.
    std::unique_ptr<CollisionRig> MakeRig(const char* name = "Hit")
    {
        auto rig = std::make_unique<CollisionRig>();
        // The arguments are the sprite, the series prefix, the pool, the callback with its
        // userData, and the owner the hulls carry.
        rig->Initialize(m_sprite.get(), name, m_pool, &Record, &m_contacts, &m_owner);
        return rig;
    }

    Owner                              m_owner;
    dvtest::PhysicsWorld               m_physics;
    dv::CollisionPool*                 m_pool = nullptr;
    std::unique_ptr<dv::TileAnimData>  m_data;
    std::unique_ptr<dv::TileAnimation> m_sprite;
    std::vector<Contact>               m_contacts;
};

TEST_F(CollisionRigTest, CountsTheSeriesUpToTheFirstMissingDigitAndStartsNotCollidable)
{
    auto rig = MakeRig();
    // "Hit0" and "Hit1" exist and "Hit2" does not, so the count is 2 and "Hit3" is never reached.
    ASSERT_EQ(rig->GetHullCount(), 2);
    EXPECT_EQ(m_pool->GetHullCount(), 2u);
    EXPECT_FALSE(rig->GetHullAtIndex(0).m_collidable);
    EXPECT_FALSE(rig->GetHullAtIndex(1).m_collidable);

    auto none = MakeRig("Kick");
    EXPECT_EQ(none->GetHullCount(), 0);
    EXPECT_EQ(none->GetMaxWidthHeight(), dv::Vector2());
    EXPECT_TRUE(Same(none->GetMaxExtents(), Rectangle{}));

    // Destroying the rig removes its hulls from the pool.
    rig.reset();
    EXPECT_EQ(m_pool->GetHullCount(), 0u);
}

TEST_F(CollisionRigTest, UpdatePlacesEachHullOnItsRectangleAndSwitchesOffOneWithout)
{
    auto rig = MakeRig();
    // The first argument gives z = 3, and a depth of 8 gives halfDepth 4. Hull 0's rectangle (0,
    // 0)-(10, 10) gives centre (5, 5) and half width 5.
    rig->UpdateRig(Real(3), Real(8));
    dv::RectangleHull& hull0 = rig->GetHullAtIndex(0);
    dv::RectangleHull& hull1 = rig->GetHullAtIndex(1);
    EXPECT_TRUE(hull0.m_collidable);
    EXPECT_TRUE(hull1.m_collidable);
    EXPECT_EQ(hull0.getPosition(), Vector3(Real(5), Real(5), Real(3)));
    EXPECT_EQ(hull0.GetHalfWidth(), Real(5));
    EXPECT_EQ(hull0.m_halfDepth, Real(4));
    // The centre of (5, -5)-(20, 8) halves 25 and 3 toward minus infinity.
    EXPECT_EQ(hull1.getPosition(), Vector3(Real(12.5), Real(1.5), Real(3)));
    EXPECT_EQ(hull1.GetHalfWidth(), Real(7.5));
    EXPECT_EQ(hull1.GetHalfHeight(), Real(6.5));
    // The extents are the union of both rectangles, (0, -5)-(20, 10). The max size takes the
    // larger width, max(10, 15) = 15, and the larger height, max(10, 13) = 13.
    EXPECT_TRUE(Same(rig->GetMaxExtents(), Rectangle{Real(), Real(-5), Real(20), Real(10)}));
    EXPECT_EQ(rig->GetMaxWidthHeight(), dv::Vector2(Real(15), Real(13)));

    m_sprite->Hold(kPunch, 1, false, false);
    // Frame 1 has no "Hit1" rectangle, so hull 1 is switched off and keeps its last position.
    rig->UpdateRig(Real(3), Real(8));
    EXPECT_TRUE(hull0.m_collidable);
    EXPECT_FALSE(hull1.m_collidable);
    EXPECT_EQ(hull1.getPosition(), Vector3(Real(12.5), Real(1.5), Real(3)));
}

TEST_F(CollisionRigTest, EnableUpdatesOnlyARigThatWasDisabled)
{
    auto rig = MakeRig();
    // The rig is already enabled, so Enable does not run an update and the hull stays not
    // collidable.
    rig->Enable(Real(), Real(2));
    EXPECT_FALSE(rig->GetHullAtIndex(0).m_collidable);

    rig->Disable();
    EXPECT_FALSE(rig->IsEnabled());
    // A disabled rig's update leaves the hull switched off.
    rig->UpdateRig(Real(), Real(2));
    EXPECT_FALSE(rig->GetHullAtIndex(0).m_collidable);
    // Enabling a disabled rig updates it at once, so the hull is collidable and placed at z 0.
    rig->Enable(Real(), Real(2));
    EXPECT_TRUE(rig->GetHullAtIndex(0).m_collidable);
    EXPECT_EQ(rig->GetHullAtIndex(0).getPosition(), Vector3(Real(5), Real(5), Real()));
}

TEST_F(CollisionRigTest, AContactOnAHullReachesTheCallbackWithItsIndex)
{
    auto rig = MakeRig();
    rig->UpdateRig(Real(), Real(10));
    auto target = dvtest::MakeRectangle(Real(14), Real(2), Real(4), Real(4));
    dv::CollisionPool* others = m_physics.pools.AddDefinition("others", 0, false);

    // Hull 1 spans x 5 to 20 and y -5 to 8 after the update. The notify test passes the contact to
    // Record with hull 1's index.
    dv::CollisionDetector::test(rig->GetHullAtIndex(1), *target->hull, *m_pool, *others, dv::InteractionType::eNotify);
    ASSERT_EQ(m_contacts.size(), 1u);
    EXPECT_EQ(m_contacts[0].index, 1);
    EXPECT_EQ(m_contacts[0].self, &rig->GetHullAtIndex(1));
}

}  // namespace
