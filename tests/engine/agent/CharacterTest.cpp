/*
 * Tests how a Character ties its tile animation to a physics particle and a collision hull. The
 * particle sits at the centre of the current frame's collision rectangle, and the hull takes that
 * rectangle's size. Each test builds the character through Make over a small sprite and a
 * CharacterWorld whose context pool gives it the animation and physics engines. Init or
 * Enable(true) registers the sprite and particle with those engines, and Enable(false) or
 * destruction removes them. PrePhysics and PostPhysics carry the position between the sprite and
 * the particle around a physics step.
 */
#include "engine/agent/Character.h"

#include "engine/agent/AgentEngine.h"
#include "engine/agent/ContextPool.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/TileAnimation.h"
#include "tests/support/AnimDataFixture.h"
#include "tests/support/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using dv::Character;
using dv::HashString;
using dv::Real;
using dv::Vector2;
using dv::Vector3;
using dvfmt::AnimWriter;
using dvtest::kRed;

static_assert(Character::kCollisionRect == 0x5c651ab1 && Character::kFeetPoint == 0x7c852d29,
              "the series names animation files carry");

// The sequence without a collision rectangle, played to check sizing when no rectangle is present.
constexpr uint32_t kGone = HashString("Gone");

// "Stand" has the collision rectangle (10, 20)-(30, 60), and feet at (20, 60) when asked;
// "Gone" has neither.
AnimWriter Body(bool feet = false)
{
    AnimWriter writer;
    // The rectangle centre (20, 40) and half sizes 10 by 20 are the numbers the tests below
    // expect.
    writer.Layer("Body").Sequence("Stand", 1).Tile("Body", 0, 0, kRed).Rect("Collision", {10, 20, 30, 60});
    if (feet)
        writer.Point("Feet", {20, 60});
    return writer.Sequence("Gone", 1).Tile("Body", 0, 0, kRed);
}

// What a character reaches of its scene: world animations, physics and agents.
struct CharacterWorld {
    dv::AnimationEngine  animations;
    dvtest::PhysicsWorld physics;
    // These initialisers take the addresses of the engines declared above, so the members must
    // stay in this order.
    dv::AnimationContext animationContext{&animations, nullptr};
    dv::PhysicsContext   physicsContext{&physics.engine, &physics.pools};
    dv::ContextPool      pool{1, nullptr, &animationContext, nullptr, &physicsContext, nullptr};

    bool HasSprite(Character& c) const { return animations.HasAnimation(c.GetTileAnimation()); }
    bool HasParticle(Character& c) const
    {
        const auto& particles = physics.engine.GetParticles();
        // Membership is by address, so the check finds the character's own particle and not an
        // equal copy.
        return std::find(particles.begin(), particles.end(), &c.GetParticle()) != particles.end();
    }
};

class CharacterTest : public dvtest::AnimDataFixture {
protected:
    std::unique_ptr<Character> Make(const AnimWriter& fixture)
    {
        Add("Body", fixture);
        // The fixture owns the loaded data in m_data, and the character is given only its raw
        // pointer.
        m_data = Load("Body");
        return std::make_unique<Character>(m_world.pool, m_data.get());
    }

    std::unique_ptr<dv::TileAnimData> m_data;
    CharacterWorld                    m_world;
};

TEST_F(CharacterTest, InitPutsTheParticleOnTheCollisionRectangleAndSizesTheHull)
{
    // With no feet point the anchor stays off, so the sprite position is the origin while the
    // particle sits on the rectangle centre.
    auto character = Make(Body());
    EXPECT_FALSE(character->GetTileAnimation()->IsAnchorEnabled());
    character->Init();

    EXPECT_EQ(character->GetParticle().m_position, Vector3(Real(20), Real(40), Real()));
    EXPECT_EQ(character->GetCollisionHull().GetHalfWidth(), Real(10));
    EXPECT_EQ(character->GetCollisionHull().GetHalfHeight(), Real(20));
    EXPECT_EQ(character->GetPosition(), Vector3());
    EXPECT_TRUE(m_world.HasSprite(*character));
    EXPECT_TRUE(m_world.HasParticle(*character));

    // A frame without the rectangle: no size, and the particle at the origin.
    character->GetTileAnimation()->Play(kGone);
    // Sizing again after switching sequences reads the new frame, where no rectangle exists.
    character->SizeCollisionToAnimRect();
    EXPECT_EQ(character->GetParticle().m_position, Vector3());
    EXPECT_EQ(character->GetCollisionHull().GetWidth(), Real());
}

TEST_F(CharacterTest, TheSpriteMovesByWhatThePhysicsStepMovedTheParticle)
{
    auto character = Make(Body());
    character->Init();
    character->SetPosition(Vector3(Real(100), Real(50), Real(3)));

    // PrePhysics adds the rectangle centre offset (20, 40) to the sprite position (100, 50),
    // giving (120, 90), and keeps z.
    character->PrePhysics();
    EXPECT_EQ(character->GetParticle().m_position, Vector3(Real(120), Real(90), Real(3)));
    character->SetVelocity(Vector2(Real(2), Real()));
    // One step at x velocity 2 moves the particle 2 to the right, and PostPhysics moves the sprite
    // by that same delta, so the sprite goes from 100 to 102.
    m_world.physics.engine.step(1);
    character->PostPhysics();

    EXPECT_EQ(character->GetPosition(), Vector3(Real(102), Real(50), Real(3)));
    EXPECT_EQ(character->GetVelocity(), Vector3(Real(2), Real(), Real()));
}

TEST_F(CharacterTest, SizingOnAnUnchangedRectangleKeepsTheVelocityAndTheMovedFlag)
{
    auto character = Make(Body());
    character->Init();
    dv::Particle& particle = character->GetParticle();
    // The flag is cleared first so the test can see whether sizing sets it again.
    particle.m_moved = false;
    character->SetVelocity(Vector3(Real(3), Real(1), Real()));

    character->SizeCollisionToAnimRect();
    EXPECT_FALSE(particle.m_moved);
    EXPECT_EQ(character->GetVelocity(), Vector3(Real(3), Real(1), Real()));
}

TEST_F(CharacterTest, EnablingJoinsAndLeavesBothEnginesAndDestructionLeavesThem)
{
    auto character = Make(Body());
    // Disabling before Init makes Init skip both registrations.
    character->Enable(false);
    character->Init();
    EXPECT_FALSE(m_world.HasSprite(*character));
    EXPECT_FALSE(m_world.HasParticle(*character));

    character->Enable(true);
    EXPECT_TRUE(m_world.HasSprite(*character));
    EXPECT_TRUE(m_world.HasParticle(*character));
    character->Enable(false);
    EXPECT_FALSE(m_world.HasSprite(*character));
    EXPECT_FALSE(m_world.HasParticle(*character));

    // A second Init lists the sprite once, so the destructor leaves nothing behind.
    character->Enable(true);
    // This is a second Init while enabled. A single Enable(false) then clears the sprite, which
    // shows it was not listed twice.
    character->Init();
    const dv::Animation* sprite = character->GetTileAnimation();
    character->Enable(false);
    EXPECT_FALSE(m_world.animations.HasAnimation(sprite));
    character->Enable(true);
    // The character is destroyed while enabled, so the destructor alone must remove the sprite and
    // the particle.
    character.reset();
    EXPECT_FALSE(m_world.animations.HasAnimation(sprite));
    EXPECT_TRUE(m_world.physics.engine.GetParticles().empty());
}

TEST_F(CharacterTest, AFeetSeriesBecomesTheAnchor)
{
    auto character = Make(Body(true));
    dv::TileAnimation& sprite = *character->GetTileAnimation();
    // The anchor is set up when the character is constructed, before Init.
    EXPECT_TRUE(sprite.IsAnchorEnabled());
    EXPECT_EQ(sprite.GetAnchorHash(), Character::kFeetPoint);

    character->Init();
    character->SetPosition(Vector3(Real(50), Real(80), Real()));
    EXPECT_EQ(sprite.GetPoint(Character::kFeetPoint, -1, dv::AnimFile::kCurrentSequence), Vector3(Real(50), Real(80), Real()));
    // The feet are at (20, 60) and the rectangle centre at (20, 40). Moving the feet to (50, 80)
    // puts the centre at (50, 60).
    character->SizeCollisionToAnimRect();
    // The rectangle's centre lies 20 above the feet.
    EXPECT_EQ(character->GetParticle().m_position, Vector3(Real(50), Real(60), Real()));
}

TEST_F(CharacterTest, VelocityInTheScreenPlaneStopsZMotionWhileKillVelocityKeepsIt)
{
    auto character = Make(Body());
    character->Init();
    character->SetVelocity(Vector3(Real(1), Real(1), Real(5)));
    // KillVelocity zeroes only x and y, so the z velocity of 5 survives.
    character->KillVelocity();
    EXPECT_EQ(character->GetVelocity(), Vector3(Real(), Real(), Real(5)));

    // The two-component overload sets z to zero.
    character->SetVelocity(Vector2(Real(3), Real(4)));
    EXPECT_EQ(character->GetVelocity(), Vector3(Real(3), Real(4), Real()));
}

}  // namespace
