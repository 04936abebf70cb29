/*
 * Tests Rig, which groups particles, constraints and hulls, each hull with the collision pool it
 * belongs to. Enlist and delist add or remove the whole group from the physics engine and those
 * pools at once, and repeat calls do not duplicate anything. deleteTracked removes everything from
 * the engine and pools before deleting it. The setters forward to every particle and every hull.
 * SetUp allocates two particles joined by a stick, with a hull on the first, and gives them to the
 * rig.
 */
#include "engine/agent/Rig.h"

#include "engine/physics/RectangleHull.h"
#include "engine/physics/StickConstraint.h"
#include "tests/support/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace {

using dv::Real;
using dv::Vector3;

// A rig of two particles tied by a stick, with a hull on the first.
class RigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_first = new dv::Particle(dvtest::ParticleAt(Real(), Real()));
        m_second = new dv::Particle(dvtest::ParticleAt(Real(10), Real()));
        // The hull is not handed to the rig here; the rig only learns of it through setPool.
        m_hull = new dv::RectangleHull(m_first, Real(4), Real(4), Real(), Real(), nullptr, nullptr, Real(10));
        m_rig.AddParticle(m_first);
        m_rig.AddParticle(m_second);
        m_rig.AddConstraint(new dv::StickConstraint(*m_first, *m_second));
        m_a = m_physics.pools.AddDefinition("a", 0, false);
        m_b = m_physics.pools.AddDefinition("b", 0, false);
    }

    dvtest::PhysicsWorld m_physics;
    dv::Rig              m_rig{&m_physics.engine};
    dv::Particle*        m_first = nullptr;
    dv::Particle*        m_second = nullptr;
    dv::RectangleHull*   m_hull = nullptr;
    dv::CollisionPool*   m_a = nullptr;
    dv::CollisionPool*   m_b = nullptr;
};

TEST_F(RigTest, EnlistAndDelistMoveTheWholeRigOnceAndAHullGivenItsPoolEarlyIsAddedOnce)
{
    // Giving the hull its pool before any enlist adds it to the pool straight away. The later
    // enlists do not add it a second time.
    m_rig.setPool(m_hull, m_a);
    EXPECT_EQ(m_a->GetHullCount(), 1u);
    m_rig.enlist();
    m_rig.enlist();
    EXPECT_EQ(m_physics.engine.GetParticles().size(), 2u);
    EXPECT_EQ(m_physics.engine.GetConstraints().size(), 1u);
    EXPECT_EQ(m_a->GetHullCount(), 1u);

    m_rig.delist();
    EXPECT_TRUE(m_physics.engine.GetParticles().empty());
    EXPECT_TRUE(m_physics.engine.GetConstraints().empty());
    EXPECT_EQ(m_a->GetHullCount(), 0u);
    // Enlisting again puts the hull back into the pool it was remembered with.
    m_rig.enlist();
    EXPECT_EQ(m_a->GetHullCount(), 1u);

    // Everything leaves the engine and the pools before it is deleted.
    m_rig.deleteTracked();
    EXPECT_FALSE(m_rig.IsEnlisted());
    EXPECT_TRUE(m_physics.engine.GetParticles().empty());
    EXPECT_EQ(m_a->GetHullCount(), 0u);
    EXPECT_EQ(m_rig.GetHullCount(), 0u);
}

TEST_F(RigTest, SetPoolMovesAKnownHullAndOnlyAddsANewOne)
{
    // This hull is never given to the rig, so the rig reports no pool for it.
    dv::RectangleHull elsewhere(m_second, Real(2), Real(2), Real(), Real(), nullptr, nullptr, Real(10));
    // The hull is added to m_b directly, outside the rig. setPool to m_a therefore leaves that
    // entry in place.
    m_b->addHull(m_hull);
    m_rig.setPool(m_hull, m_a);
    EXPECT_EQ(m_a->GetHullCount(), 1u);
    EXPECT_EQ(m_b->GetHullCount(), 1u);

    // Moving to m_b removes the hull from m_a and adds it again, so m_b now holds the hull twice.
    m_rig.setPool(m_hull, m_b);
    EXPECT_EQ(m_a->GetHullCount(), 0u);
    EXPECT_EQ(m_b->GetHullCount(), 2u);
    EXPECT_EQ(m_rig.GetPool(m_hull), m_b);
    EXPECT_EQ(m_rig.GetPool(&elsewhere), nullptr);
    // This undoes the direct addHull from the start of the test.
    m_b->removeHull(m_hull);
}

TEST_F(RigTest, SettersReachEveryParticleAndHull)
{
    m_rig.setPool(m_hull, m_a);
    m_rig.setVelocity(Vector3(Real(1), Real(2), Real()));
    // A force appears as each particle's acceleration, as the checks below read it.
    m_rig.addForce(Vector3(Real(), Real(3), Real()));
    m_rig.setFixed(true);
    m_rig.setFriction(Real(0.5));
    m_rig.setElasticity(Real(0.25));
    for (const dv::Particle* particle : {m_first, m_second}) {
        EXPECT_EQ(dvtest::VelocityOf(*particle), Vector3(Real(1), Real(2), Real()));
        EXPECT_EQ(particle->m_acceleration, Vector3(Real(), Real(3), Real()));
        EXPECT_TRUE(particle->m_fixed);
    }
    EXPECT_EQ(m_hull->m_friction, Real(0.5));
    EXPECT_EQ(m_hull->m_elasticity, Real(0.25));
}

}  // namespace
