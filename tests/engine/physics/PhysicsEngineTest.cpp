/*
 * Checks PhysicsEngine's step and its particle, constraint and pool lists against a test world. A
 * step integrates particles with any pending global force and acceleration and runs the given
 * number of iterations, each resolving constraints before collisions. Changes to the lists made
 * during a step are queued and applied after it. A constraint that logs its resolves and a probe
 * that reports contacts on a hull let the tests observe this order from outside.
 */
#include "engine/physics/PhysicsEngine.h"

#include "engine/physics/AbstractConstraint.h"
#include "engine/physics/CircleHull.h"
#include "engine/physics/CollisionPool.h"
#include "tests/support/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dv::Real;
using dv::Vector3;
using dvtest::ParticleAt;

// A constraint that only writes its name into a shared log when resolved.
class LoggedConstraint : public dv::AbstractConstraint {
public:
    // Uses p as both ends with a default rest value; resolve only logs, so it never moves the
    // particle. The log is held by reference and must outlive the constraint.
    LoggedConstraint(dv::Particle& p, std::vector<std::string>& log) : AbstractConstraint(p, p, Real()), m_log(log) {}
    void resolve() override { m_log.push_back("constraint"); }

private:
    std::vector<std::string>& m_log;
};

class PhysicsEngineTest : public ::testing::Test {
protected:
    dvtest::PhysicsWorld m_world;
    // Bound after m_world is built, since members initialise in declaration order.
    dv::PhysicsEngine&   m_engine = m_world.engine;
};

// These numbers make light's inverse mass 1: force (4,8) plus acceleration (0,1) moves it (4,9),
// while heavy gets (4,8)·0.25 + (0,1) = (1,3). The step uses up both pending vectors.
TEST_F(PhysicsEngineTest, GlobalForceIsAppliedInOneStepScaledByEachInverseMass)
{
    dv::Particle light = ParticleAt(0, 0);
    dv::Particle heavy = ParticleAt(0, 0);
    heavy.m_inverseMass = Real(0.25);
    m_engine.AddParticle(&light);
    m_engine.AddParticle(&heavy);
    m_engine.SetGlobalForce(Vector3(4, 8, 0));
    m_engine.SetGlobalAcceleration(Vector3(0, 1, 0));

    m_engine.step(1);
    EXPECT_EQ(light.m_position, Vector3(4, 9, 0));
    EXPECT_EQ(heavy.m_position, Vector3(1, 3, 0));
    EXPECT_EQ(m_engine.GetGlobalForce(), Vector3());
    EXPECT_EQ(m_engine.GetGlobalAcceleration(), Vector3());

    // No further push: each keeps the velocity it got.
    m_engine.step(1);
    EXPECT_EQ(light.m_position, Vector3(8, 18, 0));
    EXPECT_EQ(heavy.m_position, Vector3(2, 6, 0));
}

// A force and acceleration with only z must leave the particle at the origin and stay pending.
TEST_F(PhysicsEngineTest, PendingVectorsWithoutXOrYAreNeitherAppliedNorCleared)
{
    dv::Particle particle = ParticleAt(0, 0);
    m_engine.AddParticle(&particle);
    m_engine.SetGlobalForce(Vector3(0, 0, 5));
    m_engine.SetGlobalAcceleration(Vector3(0, 0, 2));
    m_engine.step(1);
    EXPECT_EQ(particle.m_position, Vector3());
    EXPECT_EQ(m_engine.GetGlobalForce(), Vector3(0, 0, 5));
    EXPECT_EQ(m_engine.GetGlobalAcceleration(), Vector3(0, 0, 2));
}

// The step must clear a fixed particle's acceleration and leave it at (3,4,0).
TEST_F(PhysicsEngineTest, AFixedParticleLosesItsAccelerationEveryStep)
{
    dv::Particle particle = ParticleAt(3, 4);
    particle.m_fixed = true;
    m_engine.AddParticle(&particle);
    m_engine.SetGlobalForce(Vector3(1, 1, 0));
    m_engine.step(1);
    EXPECT_EQ(particle.m_position, Vector3(3, 4, 0));
    EXPECT_EQ(particle.m_acceleration, Vector3());
}

// The second AddParticle of p and the removal of a particle never added must both do nothing.
TEST_F(PhysicsEngineTest, RequestsWhileIdleApplyAtOnceAndRepeatsAreIgnored)
{
    dv::Particle p = ParticleAt(0, 0);
    dv::Particle stranger = ParticleAt(0, 0);
    std::vector<std::string> log;
    LoggedConstraint constraint(p, log);
    dv::CollisionPool pool(m_engine, 0, false);

    m_engine.AddParticle(&p);
    m_engine.AddParticle(&p);
    m_engine.AddConstraint(&constraint);
    m_engine.AddPool(&pool);
    m_engine.RemoveParticle(&stranger);
    EXPECT_EQ(m_engine.GetParticles(), std::vector<dv::Particle*>{&p});
    EXPECT_EQ(m_engine.GetConstraints(), std::vector<dv::AbstractConstraint*>{&constraint});
    EXPECT_EQ(m_engine.GetPools(), std::vector<dv::CollisionPool*>{&pool});

    m_engine.RemoveConstraint(&constraint);
    m_engine.RemovePool(&pool);
    m_engine.RemoveParticle(&p);
    EXPECT_TRUE(m_engine.GetParticles().empty());
    EXPECT_TRUE(m_engine.GetConstraints().empty());
    EXPECT_TRUE(m_engine.GetPools().empty());
}

// Changes asked for from a notifier inside the step wait for its end, then apply removals before
// additions, each queue last request first.
TEST_F(PhysicsEngineTest, RequestsDuringAStepApplyAfterItLastRequestFirst)
{
    // Two overlapping hulls in one self-notifying pool give a single contact on hullA, and the
    // probe's callback makes the requests from there.
    dv::CollisionPool* pool = m_world.pools.AddDefinition("Pool", 0, false);
    m_world.pools.SetInteraction(dv::HashString("Pool"), dv::HashString("Pool"), dv::InteractionType::eNotify);
    dv::Particle a = ParticleAt(0, 0);
    dv::Particle b = ParticleAt(1, 0);
    dv::CircleHull hullA(&a, 2, 0, 0, nullptr, nullptr, 10);
    dv::CircleHull hullB(&b, 2, 0, 0, nullptr, nullptr, 10);
    hullA.m_collideWithSameOwner = hullB.m_collideWithSameOwner = true;
    pool->addHull(&hullA);
    pool->addHull(&hullB);
    dv::Particle old = ParticleAt(0, 0);
    dv::Particle p1 = ParticleAt(0, 0);
    dv::Particle p2 = ParticleAt(0, 0);
    dv::Particle p3 = ParticleAt(0, 0);
    p1.m_previousPosition = p2.m_previousPosition = p3.m_previousPosition = Vector3(-1, 0, 0);
    m_engine.AddParticle(&old);

    dvtest::ContactProbe probe;
    probe.Attach(hullA);
    probe.onContact = [&](const dv::CollisionInfo&) {
        m_engine.AddParticle(&p1);
        m_engine.AddParticle(&p2);
        m_engine.AddParticle(&p3);
        m_engine.RemoveParticle(&old);
        m_engine.AddParticle(&old);
        // Mid-step, the list has not changed yet.
        EXPECT_EQ(m_engine.GetParticles(), std::vector<dv::Particle*>{&old});
    };
    m_engine.step(1);
    ASSERT_EQ(probe.Contacts().size(), 1u);
    // The removal of old runs first, then the additions last request first: old, p3, p2, p1.
    EXPECT_EQ(m_engine.GetParticles(), (std::vector<dv::Particle*>{&old, &p3, &p2, &p1}));
    // Not integrated in the step that added them.
    EXPECT_EQ(p1.m_position, Vector3());

    // Cleared so the contact in the next step queues nothing more.
    probe.onContact = nullptr;
    m_engine.step(1);
    // p1's previous position, one unit behind, carries it to (1,0,0) in its first integrated step.
    EXPECT_EQ(p1.m_position, Vector3(1, 0, 0));
}

TEST_F(PhysicsEngineTest, EachIterationResolvesConstraintsBeforeCollisions)
{
    std::vector<std::string> log;
    dv::CollisionPool* pool = m_world.pools.AddDefinition("Pool", 0, false);
    m_world.pools.SetInteraction(dv::HashString("Pool"), dv::HashString("Pool"), dv::InteractionType::eNotify);
    dv::Particle a = ParticleAt(0, 0);
    dv::Particle b = ParticleAt(1, 0);
    a.m_previousPosition = Vector3(-1, 0, 0);
    dv::CircleHull hullA(&a, 2, 0, 0, nullptr, nullptr, 10);
    dv::CircleHull hullB(&b, 2, 0, 0, nullptr, nullptr, 10);
    hullA.m_collideWithSameOwner = hullB.m_collideWithSameOwner = true;
    pool->addHull(&hullA);
    pool->addHull(&hullB);
    dvtest::ContactProbe probe;
    probe.Attach(hullA);
    probe.onContact = [&](const dv::CollisionInfo&) { log.push_back("contact"); };
    LoggedConstraint constraint(a, log);
    m_engine.AddParticle(&a);
    m_engine.AddConstraint(&constraint);

    // Zero iterations still integrate a from one unit of velocity to (1,0,0), but no constraint is
    // resolved and no contact is reported.
    m_engine.step(0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(a.m_position, Vector3(1, 0, 0));

    m_engine.step(2);
    // Two iterations give two constraint-then-contact rounds, and the engine is no longer stepping
    // afterwards.
    EXPECT_EQ(log, (std::vector<std::string>{"constraint", "contact", "constraint", "contact"}));
    EXPECT_FALSE(m_engine.IsStepping());
}

TEST_F(PhysicsEngineTest, LastFreePositionFollowsOnlyParticlesWithoutContact)
{
    dv::CollisionPool* pool = m_world.pools.AddDefinition("Pool", 0, false);
    m_world.pools.SetInteraction(dv::HashString("Pool"), dv::HashString("Pool"), dv::InteractionType::eNotify);
    dv::Particle a = ParticleAt(0, 0);
    dv::Particle b = ParticleAt(3, 0);
    dv::Particle alone = ParticleAt(50, 0);
    dv::CircleHull hullA(&a, 2, 0, 0, nullptr, nullptr, 10);
    dv::CircleHull hullB(&b, 2, 0, 0, nullptr, nullptr, 10);
    dv::CircleHull hullAlone(&alone, 2, 0, 0, nullptr, nullptr, 10);
    for (dv::CircleHull* hull : {&hullA, &hullB, &hullAlone}) {
        hull->m_collideWithSameOwner = true;
        pool->addHull(hull);
    }
    // The marker shows which particles had their last free position rewritten by the step.
    const Vector3 marker(-7, -7, 0);
    a.m_lastFreePosition = b.m_lastFreePosition = alone.m_lastFreePosition = marker;

    m_engine.step(1);
    // a and b, 3 apart, are in contact and keep the marker; alone, 50 away, takes its current
    // position.
    EXPECT_EQ(a.m_lastFreePosition, marker);
    EXPECT_EQ(b.m_lastFreePosition, marker);
    EXPECT_EQ(alone.m_lastFreePosition, Vector3(50, 0, 0));
}

}  // namespace
