/*
 * Tests how a TargetDetector picks a target around its owner. Among the characters held by one
 * loaded arena, it takes the nearest one that is alive, enabled, of a listed kind and within
 * range. Two flags narrow the search: one keeps only candidates level with or below the owner, and
 * a sight helper keeps only those it can see. A fixed target, while enabled, replaces the search.
 * The fixture writes and loads a one-arena level and adds each character through the arena, so the
 * detector finds them there.
 */
#include "framework/world/TargetDetector.h"

#include "engine/physics/CollisionPool.h"
#include "formats/LevelTextWriter.h"
#include "framework/world/Arena.h"
#include "framework/world/SightHelper.h"
#include "tests/framework/world/WorldCharacters.h"
#include "tests/support/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace {

using dv::Real;
using dvfw::PlatformerCharacter;
using dvfw::TargetDetector;

// The kind the detectors look for.
class Enemy : public PlatformerCharacter {
public:
    // Its own type info, chained to PlatformerCharacter's, is what AddTargetKind is given to pick
    // enemies out from the plain characters.
    static constexpr dv::TypeInfo typeInfo = dv::MakeTypeInfo("Enemy", PlatformerCharacter::typeInfo);
    using PlatformerCharacter::PlatformerCharacter;
    const dv::TypeInfo* GetTypeInfo() const override { return &typeInfo; }
};

// One loaded arena holding the owner at (100, 100) and the characters each test adds.
class TargetDetectorTest : public dvtest::WorldCharacters {
protected:
    void SetUp() override
    {
        WorldCharacters::SetUp();
        const std::string level = m_tablet.TitlePath() + "/Level.txt";
        dvfmt::LevelText().Element(dvfw::Arena::kArenaElementId, {dvfmt::ArenaFields().Text()}).Write(level);
        m_world->LoadLevel(level);
        m_arena = m_world->GetArena(0);
        // Stops the test before a null arena would be used.
        ASSERT_NE(m_arena, nullptr);
        m_arena->Load();
        m_owner = &Add<PlatformerCharacter>(Real(100), Real(100));
    }

    // A character at the point, held by the arena.
    template <typename T>
    T& Add(Real x, Real y)
    {
        // The arena takes the character through AddExternalAgent, and the test keeps only a
        // reference to it.
        T* character = new T(*m_world->GetContextPool(), m_data.get());
        character->Init();
        Place(*character, x, y);
        m_arena->AddExternalAgent(character);
        return *character;
    }

    dvfw::Arena*         m_arena = nullptr;
    PlatformerCharacter* m_owner = nullptr;
};

TEST_F(TargetDetectorTest, TheClosestLivingEnabledCharacterOfAListedKindWithinRangeIsTheTarget)
{
    PlatformerCharacter& ally = Add<PlatformerCharacter>(Real(110), Real(100));
    Enemy& near = Add<Enemy>(Real(130), Real(100));
    // The offset is (50, -30), and the square root of 2500 + 900 is 58.3.
    Enemy& above = Add<Enemy>(Real(150), Real(70));  // 58.3 away
    // These two are nearer than the others, at 5 and 4, so the search must skip the dead and the
    // disabled ones.
    Add<Enemy>(Real(105), Real(100)).SetHealth(0);
    Add<Enemy>(Real(104), Real(100)).Enable(false);

    TargetDetector detector(m_owner, Real(100), false);
    EXPECT_EQ(detector.GetTarget(), nullptr);  // no kinds listed
    detector.AddTargetKind(Enemy::typeInfo);
    EXPECT_EQ(detector.GetTarget(), &near);
    near.SetHealth(0);
    // With near dead, the enemy above at 58.3 is the nearest one left.
    EXPECT_EQ(detector.GetTarget(), &above);

    TargetDetector belowOnly(m_owner, Real(100), true);
    belowOnly.AddTargetKind(Enemy::typeInfo);
    // Near is dead and the other enemy stands above the owner, since a smaller y is higher.
    EXPECT_EQ(belowOnly.GetTarget(), nullptr);
    near.SetHealth(1);
    EXPECT_EQ(belowOnly.GetTarget(), &near);  // level with the owner counts as below

    TargetDetector shortRange(m_owner, Real(50), false);
    shortRange.AddTargetKind(Enemy::typeInfo);
    near.SetHealth(0);
    // Near is dead again and the enemy above at 58.3 lies beyond 50.
    EXPECT_EQ(shortRange.GetTarget(), nullptr);

    TargetDetector noRange(m_owner, -dv::kRealOne, false);
    noRange.AddTargetKind(PlatformerCharacter::typeInfo);
    // A negative range finds nothing, even with the broadest kind listed.
    EXPECT_EQ(noRange.GetTarget(), nullptr);

    detector.SetFixedTarget(&ally);
    detector.EnableTargetFixed(true);
    EXPECT_EQ(detector.GetTarget(), &ally);
    detector.EnableTargetFixed(false);
    // Switching the fixed target off returns to the search, where near is still dead from the
    // shortRange case.
    EXPECT_EQ(detector.GetTarget(), &above);
}

// A wall at x 120 hides the first enemy; the sight ray is aimed anew for each candidate.
TEST_F(TargetDetectorTest, WithSightTheNearestVisibleCandidateWinsWhateverTheFirstWasAimedAt)
{
    // The sight ray is tested against the hulls in this pool.
    dv::CollisionPool* walls = m_world->m_pools.AddDefinition("walls", 0, false);
    // A tall thin wall between the owner at x 100 and the enemy at x 130.
    auto wall = dvtest::MakeRectangle(Real(120), Real(100), Real(4), Real(100));
    walls->addHull(wall->hull.get());
    Add<Enemy>(Real(130), Real(100));                 // 30 away, hidden
    Add<Enemy>(Real(100), Real(180));                 // 80 away, seen
    Enemy& seen = Add<Enemy>(Real(60), Real(100));    // 40 away, seen
    PlatformerCharacter& watched = Add<PlatformerCharacter>(Real(), Real());

    dvfw::SightHelper sight(m_owner, Real(200));
    sight.addToIntersectableVector(walls);
    sight.SetTarget(&watched);
    TargetDetector detector(m_owner, &sight, false);
    detector.AddTargetKind(Enemy::typeInfo);
    // The detector borrows the sight helper: afterwards its target is still watched and it is left
    // uninitialised.
    EXPECT_EQ(detector.GetTarget(), &seen);
    EXPECT_EQ(sight.GetTarget(), &watched);
    EXPECT_FALSE(sight.IsInitialised());
    // Taken out of the pool before the wall object is destroyed at the end of the scope.
    walls->removeHull(wall->hull.get());
}

}  // namespace
