/*
 * Checks rectangle hulls stretched between two particles. After update() a TumbleRectangleHull
 * sits at the midpoint of the particles with its x axis along the line joining them, and a
 * SpringRectangleHull also takes their distance as its width. Contacts move each free particle
 * alike and rays pass through. The centre matches dv::Midpoint even at the ends of the raw range,
 * and the reach along the hull's own axes follows every change of size and turn.
 */
#include "engine/physics/TumbleRectangleHull.h"

#include "engine/physics/SpringRectangleHull.h"
#include "tests/support/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace {

using dv::Real;
using dv::Vector2;
using dv::Vector3;

TEST(TumbleRectangleHull, SitsBetweenItsParticlesAlongTheLineJoiningThem)
{
    dv::Particle first = dvtest::ParticleAt(0, 0);
    dv::Particle second = dvtest::ParticleAt(10, 0, 4);
    dv::TumbleRectangleHull hull(&first, &second, 4, 2, 0, 0, nullptr, nullptr, 10);
    hull.update();
    // (5, 0, 2) lies halfway between (0, 0, 0) and (10, 0, 4).
    EXPECT_EQ(hull.getPosition(), Vector3(5, 0, 2));
    EXPECT_EQ(hull.GetAxisX(), Vector2(1, 0));
    EXPECT_EQ(hull.GetAxisY(), Vector2(0, 1));
    EXPECT_FALSE(hull.IsAABB());
    // The depth extent stays on the first particle.
    EXPECT_EQ(hull.GetProjectionZ().min, Real(-5));

    second.m_position = Vector3(0, 10, 0);
    hull.m_projectionDirty = false;
    // update() overwrites the rotation set here with the angle of the joining line, now straight
    // along y, pi / 2, and marks the projection dirty.
    hull.setZRotation(3);
    hull.update();
    EXPECT_NEAR(hull.getZRotation().ToFloat(), 1.5708, 0.0001);
    EXPECT_NEAR(hull.GetAxisX().x.ToFloat(), 0.0, 0.001);
    EXPECT_NEAR(hull.GetAxisX().y.ToFloat(), 1.0, 0.001);
    EXPECT_TRUE(hull.m_projectionDirty);
    Vector3 delta;
    hull.getDelta(delta);
    EXPECT_EQ(delta, Vector3(0, 10, 0));
}

TEST(SpringRectangleHull, SpansTheDistanceBetweenItsParticles)
{
    dv::Particle first = dvtest::ParticleAt(0, 0);
    dv::Particle second = dvtest::ParticleAt(6, 0);
    dv::SpringRectangleHull hull(&first, &second, 2, 0, 0, nullptr, nullptr, 10);
    EXPECT_EQ(hull.GetWidth(), Real(1));
    // update() replaces the width set here with the distance between the particles, 6, so the x
    // interval around the centre at 3 starts at 0.
    hull.SetWidth(40);
    hull.update();
    EXPECT_EQ(hull.GetWidth(), Real(6));
    EXPECT_EQ(hull.GetHeight(), Real(2));
    EXPECT_EQ(hull.GetProjectionX().min, Real(0));
}

TEST(TumbleRectangleHull, AContactMovesEachFreeParticleAlike)
{
    dv::Particle first = dvtest::ParticleAt(0, 0);
    dv::Particle second = dvtest::ParticleAt(10, 0);
    // With the first particle fixed, only the second takes the step of 3 in y, and the second
    // vector becomes its velocity; its moved flag stays as it was.
    first.m_fixed = true;
    first.m_moved = second.m_moved = false;
    dv::TumbleRectangleHull hull(&first, &second, 4, 2, 0, 0, nullptr, nullptr, 10);
    hull.resolveCollision(Vector3(0, 3, 0), Vector3(1, 0, 0), Vector3(), 0, -1);
    EXPECT_EQ(first.m_position, Vector3(0, 0, 0));
    EXPECT_EQ(second.m_position, Vector3(10, 3, 0));
    EXPECT_EQ(dvtest::VelocityOf(second), Vector3(1, 0, 0));
    EXPECT_FALSE(second.m_moved);
}

TEST(TumbleRectangleHull, RaysPassThrough)
{
    auto tumble = dvtest::MakeTumble({0, 0}, {10, 0}, 4, 2);
    Vector3 hit(7, 7, 7);
    // hit keeps its starting value, so a miss writes nothing.
    EXPECT_FALSE(tumble->hull->intersectsRay({5, -10, 0}, {5, 10, 0}, hit));
    EXPECT_EQ(hit, Vector3(7, 7, 7));
}

}  // namespace

// The centre is put together from its parts as one word for x and y: each keeps its own sign
// and rounding.
TEST(TumbleRectangleHull, CentresOnTheMidpointOfItsParticlesInEveryQuadrant)
{
    // Mixed signs, single raw units, coordinates of plus and minus 32000, and the raw extremes,
    // where adding the two ends would overflow a 32-bit word.
    const Vector3 ends[][2] = {
        {{-3, -7, 0}, {-4, 2, -1}},
        {{Real::FromRaw(-1), Real::FromRaw(1), Real::FromRaw(-3)}, {0, 0, 0}},
        {{Real(-32000), Real(32000), 0}, {Real(-32000), Real(-32000), 0}},
        {{Real::FromRaw(INT32_MAX), Real::FromRaw(INT32_MIN), 5},
         {Real::FromRaw(INT32_MAX), Real::FromRaw(INT32_MIN), 6}},
    };
    for (const auto& pair : ends) {
        dv::Particle first = dvtest::ParticleAt(0, 0);
        dv::Particle second = dvtest::ParticleAt(0, 0);
        first.m_position = pair[0];
        second.m_position = pair[1];
        // Read straight after construction, with no update().
        const dv::TumbleRectangleHull hull(&first, &second, 4, 2, 0, 0, nullptr, nullptr, 10);
        const Vector3 centre = hull.getPosition();
        EXPECT_EQ(centre.x, dv::Midpoint(pair[0].x, pair[1].x));
        EXPECT_EQ(centre.y, dv::Midpoint(pair[0].y, pair[1].y));
        EXPECT_EQ(centre.z, dv::Midpoint(pair[0].z, pair[1].z));
    }
}

// The shape tests take a turned rectangle's intervals along its own axes from the reach it
// keeps: it must follow every change of size and turn.
TEST(TumbleRectangleHull, ReachesAlongItsOwnAxesAsItsProjectionDoesThroughEveryChange)
{
    dv::Particle first = dvtest::ParticleAt(0, 0);
    dv::Particle second = dvtest::ParticleAt(7, 3);
    dv::TumbleRectangleHull tumble(&first, &second, 5, 3, 0, 0, nullptr, nullptr, 10);
    dv::Particle springFirst = dvtest::ParticleAt(1, 1);
    dv::Particle springSecond = dvtest::ParticleAt(4, 9);
    dv::SpringRectangleHull spring(&springFirst, &springSecond, 2, 0, 0, nullptr, nullptr, 10);
    // Compares raw words, so even one raw unit of difference between the kept reach and a fresh
    // projection fails.
    const auto agrees = [](const dv::RectangleHull& hull, const char* when) {
        const Vector3 centre = hull.getPosition();
        const dv::Interval x = hull.ProjectionAround(centre, hull.GetAxisX());
        const dv::Interval y = hull.ProjectionAround(centre, hull.GetAxisY());
        EXPECT_EQ(hull.AlongOwnX(centre).min.raw, x.min.raw) << when;
        EXPECT_EQ(hull.AlongOwnX(centre).max.raw, x.max.raw) << when;
        EXPECT_EQ(hull.AlongOwnY(centre).min.raw, y.min.raw) << when;
        EXPECT_EQ(hull.AlongOwnY(centre).max.raw, y.max.raw) << when;
    };
    tumble.update();
    agrees(tumble, "turned");
    // Size changes made with no update() between them must still refresh the reach.
    tumble.SetWidth(9);
    agrees(tumble, "wider");
    tumble.SetHeight(Real(1.5));
    agrees(tumble, "lower");
    second.m_position = Vector3(2, 8, 0);
    tumble.update();
    agrees(tumble, "turned again");
    spring.update();
    agrees(spring, "stretched");
    springSecond.m_position = Vector3(-6, 2, 0);
    spring.update();
    agrees(spring, "stretched and turned");
}
