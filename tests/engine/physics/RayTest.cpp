/*
 * Checks how a ray picks its hit from the collision pools it is given, and how
 * CollisionPool::Trace walks one pool. Pools are asked in list order and the first that reports a
 * hull wins; a hull to ignore is skipped, hulls that are not collidable let the ray through, and a
 * ray with no pools or no length reports nothing. The fixture puts a circle at x 10 and a box at x
 * 40 in one pool, and a box at x 25 in the other.
 */
#include "engine/physics/Ray.h"

#include "engine/physics/CollisionPool.h"
#include "tests/support/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using dv::Vector3;

// Two pools along the x axis: a near circle and a far box in the first, a box between them in
// the second.
class RayTest : public ::testing::Test {
protected:
    RayTest()
    {
        m_near->addHull(m_circle->hull.get());
        m_near->addHull(m_far->hull.get());
        m_other->addHull(m_middle->hull.get());
    }

    // Declared first because the pool members below are made from it in their initialisers, and
    // members are initialised in declaration order.
    dvtest::PhysicsWorld           m_world;
    dv::CollisionPool*             m_near = m_world.pools.AddDefinition("Near", 0, false);
    dv::CollisionPool*             m_other = m_world.pools.AddDefinition("Other", 0, false);
    std::unique_ptr<dvtest::Solid> m_circle = dvtest::MakeCircle(10, 0, 2);
    std::unique_ptr<dvtest::Solid> m_far = dvtest::MakeRectangle(40, 0, 4, 4);
    std::unique_ptr<dvtest::Solid> m_middle = dvtest::MakeRectangle(25, 0, 4, 4);
    dv::Particle                   m_origin = dvtest::ParticleAt(0, 0);
    dv::Particle                   m_end = dvtest::ParticleAt(50, 0);
};

TEST_F(RayTest, TheFirstPoolThatReportsAHullWins)
{
    // The other pool is asked first, so its box face at 23 wins over the nearer circle, which
    // spans 8 to 12 in the near pool.
    dv::Ray ray(&m_origin, &m_end, std::vector<dv::CollisionPool*>{m_other, m_near});
    Vector3 hit;
    ASSERT_TRUE(ray.resolveIntersection(nullptr, hit, false));
    EXPECT_EQ(hit, Vector3(23, 0, 0));
}

TEST_F(RayTest, TheHullToIgnoreIsPassedOver)
{
    dv::Ray ray(&m_origin, &m_end, m_near);
    Vector3 hit;
    ASSERT_TRUE(ray.resolveIntersection(m_circle->hull.get(), hit, false));
    EXPECT_EQ(hit, Vector3(38, 0, 0));
    EXPECT_EQ(m_near->Trace({0, 0, 0}, {50, 0, 0}, hit, m_circle->hull.get()), m_far->hull.get());
}

TEST_F(RayTest, HullsThatAreNotCollidableLetTheRayThrough)
{
    m_circle->hull->m_collidable = false;
    Vector3 hit;
    // With the circle passed over and the far box starting at 38, nothing lies within 30, so hit
    // is set to the segment's end.
    EXPECT_EQ(m_near->Trace({0, 0, 0}, {30, 0, 0}, hit), nullptr);
    EXPECT_EQ(hit, Vector3(30, 0, 0));
}

TEST_F(RayTest, NoPoolsNoParticlesOrNoLengthMeanNoHit)
{
    Vector3 hit(7, 7, 7);
    dv::Ray empty;
    EXPECT_FALSE(empty.IsInitialised());
    EXPECT_FALSE(empty.resolveIntersection(nullptr, hit, false));
    empty.Init(&m_origin, &m_end);
    EXPECT_TRUE(empty.IsInitialised());
    EXPECT_FALSE(empty.resolveIntersection(nullptr, hit, false));
    EXPECT_EQ(hit, Vector3(7, 7, 7));

    dv::Particle inside = dvtest::ParticleAt(10, 0);
    dv::Ray point(&inside, &inside, m_near);
    EXPECT_FALSE(point.resolveIntersection(nullptr, hit, false));
}

TEST_F(RayTest, PoolListsKeepDuplicatesUntilRemoved)
{
    dv::Ray ray;
    ray.Init(&m_origin, &m_end, m_near);
    // Init with one pool appends it, so this second call leaves it listed twice; Init with a
    // vector replaces the list, and removal takes out every copy.
    ray.Init(&m_origin, &m_end, m_near);
    ray.addToIntersectableVector(m_other);
    EXPECT_EQ(ray.GetPools(), (std::vector<dv::CollisionPool*>{m_near, m_near, m_other}));
    ray.removeFromIntersectableVector(m_near);
    EXPECT_EQ(ray.GetPools(), std::vector<dv::CollisionPool*>{m_other});
    ray.Init(&m_origin, &m_end, std::vector<dv::CollisionPool*>{m_near});
    EXPECT_EQ(ray.GetPools(), std::vector<dv::CollisionPool*>{m_near});
    ray.clearIntersectableVector();
    EXPECT_TRUE(ray.GetPools().empty());
}

}  // namespace
