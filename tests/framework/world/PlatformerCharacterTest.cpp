/*
 * Checks a platformer character built over a small two-sequence animation: damage and death, the
 * arena guard flag, facing and sprite mirroring, what each update does with the head point, sprite
 * callbacks and gravity, and landing on pass-through platforms. Hero registers one NotingState as
 * state 1 and logs its own deaths into the same m_log, so every test reads hooks and deaths from
 * one list. The fixture loads the animation, builds a world scene, constructs the Hero on the
 * scene's context pool and the loaded data, and calls Init, which enters state 1. TearDown
 * destroys the hero before the world and the data it was built on.
 */
#include "framework/world/PlatformerCharacter.h"

#include "engine/core/Hash.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/physics/CollisionPool.h"
#include "tests/support/AnimDataFixture.h"
#include "tests/support/PhysicsWorld.h"
#include "tests/support/TestWorldScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using dv::HashString;
using dv::Real;
using dv::Vector2;
using dv::Vector3;
using dvfmt::AnimWriter;
using dvfw::Facing::eLeft;
using dvfw::Facing::eRight;
using dvfw::PlatformerCharacter;
using Lines = std::vector<std::string>;

// Compilation fails if any of these ids change; the tests below pass kKeyDirection and kKeyGuard
// straight to HandleAction as action keys.
static_assert(PlatformerCharacter::kKeyDirection == 193489476 && PlatformerCharacter::kKeyGuard == 260616216 &&
                  PlatformerCharacter::kSoundCallbacks == 72426796 && PlatformerCharacter::kStateCallbacks == 1035819259,
              "the platformer's level keys and callback series");

// Hashed at compile time from the same name the "Stand" sequence gives its point, so
// SetHeadPointName below finds that point.
constexpr uint32_t kHead = HashString("Head");

// A state that notes every hook it is given.
class NotingState : public dvfw::PlatformerCharacterState {
public:
    // Keeps a reference to the log rather than a copy, so the log must exist before the state
    // writes to it and must outlive the state.
    NotingState(PlatformerCharacter& character, uint32_t id, Lines& log) : PlatformerCharacterState(character, id), m_log(log) {}
    void OnEnter() override { m_log.push_back("enter"); }
    void OnAnimEnd() override { m_log.push_back("end"); }
    // Ids are logged in decimal, so the "Stand" callbacks show up as "sound 5" and "marker 9".
    void OnStateMarker(uint32_t marker) override { m_log.push_back("marker " + std::to_string(marker)); }
    void OnSoundCallback(uint32_t sound) override { m_log.push_back("sound " + std::to_string(sound)); }

private:
    Lines& m_log;
};

// A character with one noting state, which notes its deaths and stands on pass-through platforms.
class Hero : public PlatformerCharacter {
public:
    // m_log is declared before m_state, so it is constructed before the state takes a reference to
    // it.
    Hero(dv::ContextPool& pool, dv::TileAnimData* data) : PlatformerCharacter(pool, data), m_state(*this, 1, m_log) {}

    void SetStateMachineStates() override { m_stateMachine.AddState(&m_state); }
    // Starting in state 1 runs its OnEnter, which is why the log holds "enter" straight after
    // Init.
    void InitStateMachine() override { m_stateMachine.InitStateMachine(1); }
    void InitializePhysics() override
    {
        PlatformerCharacter::InitializePhysics();
        // Runs after the base setup and gives the hull the character's pass-through handler, which
        // the platform test relies on for its pass-through cases.
        GetCollisionHull().SetResolveHandler(&m_passthroughHandler);
    }
    void Die(dv::RTTIBase* killer) override
    {
        // Logged before the base Die runs, so every call is counted, including those made at zero
        // health.
        m_log.push_back("die");
        PlatformerCharacter::Die(killer);
    }

    Lines       m_log;
    NotingState m_state;
};

// "Stand": a 20 x 40 collision rectangle from the sprite's origin, the head point at (10, -4), a
// sound callback 5 and a state marker 9. "Plain": the same rectangle, nothing else.
AnimWriter HeroAnim()
{
    return AnimWriter()
        .Layer("Body")
        .Sequence("Stand", 1)
        .Tile("Body", 0, 0, dvtest::kRed)
        .Rect("Collision", {0, 0, 20, 40})
        .Point("Head", {10, -4})
        .Callback("SoundFX", {5})
        .Callback("StateMarkers", {9})
        .Sequence("Plain", 1)
        .Tile("Body", 0, 0, dvtest::kRed)
        .Rect("Collision", {0, 0, 20, 40});
}

class PlatformerCharacterTest : public dvtest::AnimDataFixture {
protected:
    void SetUp() override
    {
        AnimDataFixture::SetUp();
        // The data is registered and loaded before the hero exists because the hero is given a raw
        // pointer to it; m_data keeps it alive for the whole test.
        Add("Hero", HeroAnim());
        m_data = Load("Hero");
        m_world = std::make_unique<dvtest::TestWorldScene>();
        m_hero = std::make_unique<Hero>(*m_world->GetContextPool(), m_data.get());
        m_hero->Init();
    }
    void TearDown() override
    {
        // Destroyed in reverse order of creation: the hero goes first since it was built on the
        // world's pool and the loaded data.
        m_hero.reset();
        m_world.reset();
        m_data.reset();
        AnimDataFixture::TearDown();
    }

    std::unique_ptr<dv::TileAnimData>       m_data;
    std::unique_ptr<dvtest::TestWorldScene> m_world;
    std::unique_ptr<Hero>                   m_hero;
};

// Worked numbers: health 10 takes 3 under damage id 1 and drops to 7, and a second blow with the
// same id returns false and changes nothing. A blow of 15 under id 2 stops at 0 rather than -8 and
// kills; a new id 3 at zero still counts and kills again, hence two "die" entries.
TEST_F(PlatformerCharacterTest, ABlowCountsOncePerDamageIdAndHealthStopsAtZeroWhereEachNewBlowKills)
{
    EXPECT_EQ(m_hero->GetHealth(), 10);
    EXPECT_TRUE(m_hero->TakeDamage(3, nullptr, 1));
    EXPECT_FALSE(m_hero->TakeDamage(3, nullptr, 1));
    EXPECT_EQ(m_hero->GetHealth(), 7);

    EXPECT_TRUE(m_hero->TakeDamage(15, nullptr, 2));
    EXPECT_EQ(m_hero->GetHealth(), 0);
    EXPECT_TRUE(m_hero->TakeDamage(1, nullptr, 3));
    EXPECT_EQ(m_hero->GetHealth(), 0);
    EXPECT_EQ(std::count(m_hero->m_log.begin(), m_hero->m_log.end(), "die"), 2);
}

TEST_F(PlatformerCharacterTest, DyingClearsTheGuardOnlyOfACharacterWhoseRunAttributeWasSet)
{
    // A nonzero kKeyGuard value makes the hero an arena guard, and dying alone leaves that set.
    EXPECT_TRUE(m_hero->HandleAction(PlatformerCharacter::kKeyGuard, 1));
    m_hero->Die(nullptr);
    EXPECT_TRUE(m_hero->IsArenaGuard());

    // The run attribute counts as set even with the value 0, and once it is, Die clears the guard.
    EXPECT_TRUE(m_hero->HandleAction(dv::kAttributeRun, 0));
    m_hero->Die(nullptr);
    EXPECT_FALSE(m_hero->IsArenaGuard());
}

TEST_F(PlatformerCharacterTest, ANewFacingMirrorsTheSpriteUnlessFlippingIsOff)
{
    dv::TileAnimation& sprite = *m_hero->GetTileAnimation();
    // The value 0 turns the hero to the left and mirrors the sprite.
    EXPECT_TRUE(m_hero->HandleAction(PlatformerCharacter::kKeyDirection, 0));
    EXPECT_EQ(m_hero->GetFacing(), eLeft);
    EXPECT_TRUE(sprite.GetHFlip());
    sprite.SetHFlip(false);
    // Setting the facing the hero already has changes nothing, so the flip cleared by hand stays
    // off.
    m_hero->SetDirection(eLeft);
    EXPECT_FALSE(sprite.GetHFlip());  // unchanged: nothing happens

    m_hero->HandleAction(PlatformerCharacter::kKeyDirection, 1);
    EXPECT_EQ(m_hero->GetFacing(), eRight);
    // With flipping off, the turn to the left below changes the facing but leaves the flip as it
    // was set by hand.
    m_hero->SetFlipWithFacing(false);
    sprite.SetHFlip(true);
    m_hero->SetDirection(eLeft);
    EXPECT_EQ(m_hero->GetFacing(), eLeft);
    EXPECT_TRUE(sprite.GetHFlip());
}

TEST_F(PlatformerCharacterTest, UpdateFindsTheHeadDispatchesTheCallbacksToTheStateAndAddsGravityOnce)
{
    dv::TileAnimation& sprite = *m_hero->GetTileAnimation();
    EXPECT_EQ(m_hero->m_log, Lines{"enter"});
    m_hero->SetHeadPointName(kHead);
    m_hero->SetPosition(Vector3(Real(100), Real(50), Real()));
    sprite.Play(HashString("Stand"));
    m_hero->m_log.clear();
    m_hero->Update(33);
    // Worked numbers: the position (100, 50) plus the "Stand" head point (10, -4) gives (110, 46);
    // the sound callback reaches the state before the marker.
    EXPECT_EQ(m_hero->GetHeadPosition(), Vector2(Real(110), Real(46)));
    EXPECT_EQ(m_hero->m_log, (Lines{"sound 5", "marker 9"}));
    // One update adds one gravity step to the particle's acceleration; nothing in this test clears
    // it, so the last check expects the sum of two.
    EXPECT_EQ(m_hero->GetParticle().m_acceleration, Vector3(Real(), Real::FromRaw(52428), Real()));

    // Each callback is dispatched once; the sequence's end reaches the state.
    sprite.Update(1000);
    // The sprite has been run 1000 ms past its one-frame sequence; clearing the log now leaves
    // only what the next update dispatches, the end and no repeat of the callbacks.
    m_hero->m_log.clear();
    m_hero->Update(33);
    EXPECT_EQ(m_hero->m_log, Lines{"end"});

    // Without the head point: above the hull's top, toward the facing.
    m_hero->GetTileAnimation()->Play(HashString("Plain"));
    m_hero->PrePhysics();
    m_hero->SetDirection(eLeft);
    m_hero->SetNoGravity(true);
    m_hero->Update(33);
    // Worked numbers: the hull spans x 100 to 120 from the sprite's origin, so facing left gives
    // its left edge, 100, and 42 is 8 above the top at 50.
    EXPECT_EQ(m_hero->GetHeadPosition(), Vector2(Real(100), Real(42)));
    // Two updates with gravity, one without.
    EXPECT_EQ(m_hero->GetParticle().m_acceleration, Vector3(Real(), Real::FromRaw(2 * 52428), Real()));
}

// Over a real detector step: the character's hull in "bodies", which resolves against the pool of
// the platform (top at y 100).
TEST_F(PlatformerCharacterTest, APassThroughPlatformHoldsACharacterLandingOnItAndLetsOneRisingThrough)
{
    // bottom is where the hero's rectangle ends, lastFreeBottom is the bottom recorded as the last
    // free position, and resolved says whether the step must leave the hero at or above the
    // platform's top.
    struct Case {
        const char* name;
        const char* platformPool;
        Real        bottom;          // the character's
        Real        lastFreeBottom;  // before the contact
        bool        resolved;
    };
    // The pool name decides: "rising from below" and "a solid platform" share positions, with the
    // last free bottom of 130 under the platform's underside at 120, and only the solid pool
    // resolves. Coming from above (99) or barely in (100.5), the pass-through pool holds the hero.
    const Case kCases[] = {
        {"barely into the top", "passthroughPlatform", Real(100.5), Real(100.5), true},
        {"rising from below", "passthroughPlatform", Real(115), Real(130), false},
        {"deep in, from above", "passthroughPlatform", Real(115), Real(99), true},
        {"a solid platform", "solid", Real(115), Real(130), true},
    };
    for (const Case& c : kCases) {
        dvtest::TestWorldScene world;
        dv::CollisionPool* bodies = world.m_pools.AddDefinition("bodies", 0, false);
        dv::CollisionPool* platforms = world.m_pools.AddDefinition(c.platformPool, 0, false);
        // eResolve makes the step push the body's hull out of the platform instead of only
        // reporting the contact.
        bodies->interactsWith(*platforms, dv::InteractionType::eResolve);
        auto platform = dvtest::MakeRectangle(Real(50), Real(110), Real(100), Real(20));
        // Fixed, so the resolution moves only the hero.
        platform->first.m_fixed = true;
        platforms->addHull(platform->hull.get());

        Hero hero(*world.GetContextPool(), m_data.get());
        hero.Init();
        bodies->addHull(&hero.GetCollisionHull());
        // The top of the 40-high rectangle goes 40 above the wanted bottom; x 40 to 60 lies over
        // the platform's 0 to 100.
        hero.SetPosition(Vector3(Real(40), c.bottom - Real(40), Real()));
        hero.PrePhysics();
        // Written after PrePhysics and just before the step; it takes off 20, half the rectangle's
        // height, where the position above takes off the full 40.
        hero.GetParticle().m_lastFreePosition.y = c.lastFreeBottom - Real(20);
        world.m_physicsEngine.step(1);
        hero.PostPhysics();

        // Turns the top back into a bottom to compare with the platform's top at 100.
        const Real bottom = hero.GetPosition().y + Real(40);
        if (c.resolved)
            EXPECT_LE(bottom, Real(100)) << c.name;
        else
            EXPECT_EQ(bottom, c.bottom) << c.name;
        // Both hulls leave their pools before the world and the hero go out of scope at the end of
        // the iteration.
        bodies->removeHull(&hero.GetCollisionHull());
        platforms->removeHull(platform->hull.get());
    }
}

}  // namespace
