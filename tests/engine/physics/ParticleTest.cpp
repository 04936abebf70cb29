/*
 * Checks Particle::update as one Verlet step, together with the moved flag that records changes in
 * x or y. The parameterised cases stand a particle at (10,20,5) with a chosen previous position,
 * acceleration, squared time step, drag and fixed flag. They expect the new position and the
 * previous position taking the old one unless the particle is fixed. They also expect the
 * acceleration cleared and m_moved set only by an x or y change.
 */
#include "engine/physics/Particle.h"

#include "tests/support/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace {

using dv::Real;
using dv::Vector3;

struct UpdateCase {
    const char* name;
    Vector3     previous;      // the particle stands at (10, 20, 5)
    Vector3     acceleration;
    Real        timeStepSquared;
    Real        drag;
    bool        fixed;
    Vector3     position;      // after one update
    bool        moved;         // m_moved was cleared before the update
};

// DragScalesTheWholeDelta: delta 10−8 = 2 plus acceleration 2·1 gives 4, halved by drag 0.5 to
// reach 12; AccelerationScaledByTimeStepSquared adds (1,−2)·4 to reach (14,12).
const UpdateCase kUpdates[] = {
    {"OneUnitBehindKeepsMovingOneUnit", {9, 20, 5}, {}, 1, 1, false, {11, 20, 5}, true},
    {"AtRestStaysAndIsNotMoved", {10, 20, 5}, {}, 1, 1, false, {10, 20, 5}, false},
    {"MovingOnlyInDepthIsNotMoved", {10, 20, 4}, {}, 1, 1, false, {10, 20, 6}, false},
    {"AccelerationScaledByTimeStepSquared", {10, 20, 5}, {1, -2, 0}, 4, 1, false, {14, 12, 5}, true},
    {"DragScalesTheWholeDelta", {8, 20, 5}, {2, 0, 0}, 1, Real(0.5), false, {12, 20, 5}, true},
    {"FixedKeepsItsPlace", {9, 20, 5}, {3, 3, 3}, 1, 1, true, {10, 20, 5}, false},
};

class ParticleUpdate : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(ParticleUpdate, MovesByVerletAndClearsItsAcceleration)
{
    const UpdateCase& c = GetParam();
    dv::Particle particle = dvtest::ParticleAt(10, 20, 5);
    particle.m_previousPosition = c.previous;
    particle.m_acceleration = c.acceleration;
    particle.m_fixed = c.fixed;
    // Cleared first so m_moved afterwards reflects this update alone.
    particle.m_moved = false;

    particle.update(c.timeStepSquared, c.drag);

    EXPECT_EQ(particle.m_position, c.position);
    // A fixed particle is expected to keep its old previous position as well as its place.
    EXPECT_EQ(particle.m_previousPosition, c.fixed ? c.previous : Vector3(10, 20, 5));
    EXPECT_EQ(particle.m_acceleration, Vector3());
    EXPECT_EQ(bool(particle.m_moved), c.moved);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParticleUpdate, ::testing::ValuesIn(kUpdates),
                         [](const ::testing::TestParamInfo<UpdateCase>& info) { return info.param.name; });

// ParticleAt leaves m_moved set, and an update that moves nothing must leave it set.
TEST(Particle, UpdateNeverClearsTheMovedFlag)
{
    dv::Particle particle = dvtest::ParticleAt(1, 1);
    ASSERT_TRUE(particle.m_moved);
    particle.update(1, 1);
    EXPECT_TRUE(particle.m_moved);
}

TEST(Particle, MoveBySetsMovedOnlyForAChangeInXOrY)
{
    dv::Particle particle = dvtest::ParticleAt(1, 1);
    particle.m_moved = false;
    particle.moveBy(Vector3(0, 0, 3));
    EXPECT_FALSE(particle.m_moved);
    // A single raw unit in y is enough to count as a move; the earlier z move of 3 stays in the
    // position.
    particle.moveBy(Vector3(0, Real::FromRaw(1), 0));
    EXPECT_TRUE(particle.m_moved);
    EXPECT_EQ(particle.m_position, Vector3(1, Real(1) + Real::FromRaw(1), 3));
}

}  // namespace
