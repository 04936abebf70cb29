/*
 * Table-driven checks of CollisionResolver::resolve on two circle hulls backed by particles. Each
 * case builds both particles at the origin with a chosen velocity, resolves one contact along a
 * normal and depth, then compares the positional pushes within a tolerance and the resulting
 * velocities exactly. The cases pin down four behaviours: elasticities add and clamp to one,
 * frictions multiply into the share of velocity lost, the push splits inversely by mass, and
 * fixed, X-holding and massless particles change that split.
 */
#include "engine/physics/CollisionResolver.h"

#include "engine/physics/CircleHull.h"
#include "tests/support/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace {

using dv::Real;
using dv::Vector3;

// Per-particle inputs; elasticity and friction go to the hull, the rest to the particle.
struct Body {
    Real    mass;
    Real    elasticity;
    Real    friction;
    bool    fixed;
    bool    holdX;
    Vector3 velocity;
};

// moveA and moveB are compared with the final positions, which equal the change only because both
// particles start at the origin.
struct ResolveCase {
    const char* name;
    Body        a;
    Body        b;
    Vector3     normal;
    Real        depth;
    Vector3     moveA;      // position change
    Vector3     moveB;
    Vector3     velocityA;  // after
    Vector3     velocityB;
};

// Both particles start at the origin; only the differences matter.
const ResolveCase kCases[] = {
    {"EqualMassesElasticFrictionlessExchangeNormalVelocities",
     {1, Real(0.5), 0, false, false, {2, 1, 0}}, {1, Real(0.5), 0, false, false, {-1, 3, 0}},
     {1, 0, 0}, 0, {}, {}, {-1, 1, 0}, {2, 3, 0}},
    {"InelasticPairLeavesWithTheMassWeightedMean",
     {1, 0, 0, false, false, {4, 0, 0}}, {3, 0, 0, false, false, {}},
     {1, 0, 0}, 0, {}, {}, {1, 0, 0}, {1, 0, 0}},
    {"AgainstAFixedOneTheNormalVelocityIsReversedAndScaled",
     {1, Real(0.25), 1, false, false, {2, 3, 0}}, {1, Real(0.25), 1, true, false, {}},
     {1, 0, 0}, Real(0.5), {Real(0.5), 0, 0}, {}, {-1, 0, 0}, {}},
    {"ElasticityClampsToOneAndFrictionsCombineToTheKeptShare",
     {1, Real(0.8), Real(0.5), false, false, {2, 4, 0}}, {1, Real(0.7), Real(0.5), true, false, {}},
     {1, 0, 0}, 0, {}, {}, {-2, 3, 0}, {}},
    {"FixedFirstPushesTheSecondTheOtherWay",
     {1, 0, 0, true, false, {}}, {1, 0, 0, false, false, {0, 2, 0}},
     {0, 1, 0}, 3, {}, {0, -3, 0}, {}, {}},
    {"AZeroNormalMovesNothingAndScalesVelocitiesByTheKeptShare",
     {1, Real(0.5), Real(0.5), false, false, {4, 0, 0}}, {1, 0, Real(0.5), false, false, {0, 8, 0}},
     {}, 2, {}, {}, {3, 0, 0}, {0, 6, 0}},
    {"TheLighterParticleTakesMoreOfThePush",
     {1, 0, 0, false, false, {}}, {3, 0, 0, false, false, {}},
     {1, 0, 0}, 4, {3, 0, 0}, {-1, 0, 0}, {}, {}},
    {"AParticleHoldingXLeavesTheHorizontalPushToTheOther",
     {1, 0, 0, false, true, {}}, {3, 0, 0, false, false, {}},
     {Real(0.6), Real(0.8), 0}, 4, {0, Real(2.4), 0}, {-Real(2.4), -Real(0.8), 0}, {}, {}},
    {"TwoHoldersShareAsNeither",
     {1, 0, 0, false, true, {}}, {3, 0, 0, false, true, {}},
     {1, 0, 0}, 4, {3, 0, 0}, {-1, 0, 0}, {}, {}},
    {"TwoFixedParticlesAreLeftAlone",
     {1, 1, 1, true, false, {1, 1, 0}}, {1, 1, 1, true, false, {2, 2, 0}},
     {1, 0, 0}, 4, {}, {}, {1, 1, 0}, {2, 2, 0}},
    {"MasslessPairsShareThePushEqually",
     {0, 0, 0, false, false, {}}, {0, 0, 0, false, false, {}},
     {1, 0, 0}, 4, {2, 0, 0}, {-2, 0, 0}, {}, {}},
};

class CollisionResolverCase : public ::testing::TestWithParam<ResolveCase> {};

// Builds a particle at the origin whose velocity, as position minus previous position, equals
// body.velocity.
dv::Particle Make(const Body& body)
{
    dv::Particle particle = dvtest::ParticleAt(0, 0);
    // Minus the velocity as the previous position makes position minus previous equal
    // body.velocity.
    particle.m_previousPosition = -body.velocity;
    particle.m_mass = body.mass;
    particle.m_fixed = body.fixed;
    particle.m_holdX = body.holdX;
    return particle;
}

TEST_P(CollisionResolverCase, MovesAndSetsVelocities)
{
    const ResolveCase& c = GetParam();
    dv::Particle pa = Make(c.a);
    dv::Particle pb = Make(c.b);
    // Both hulls share the other constructor arguments, so only elasticity and friction vary per
    // case.
    dv::CircleHull a(&pa, 1, c.a.elasticity, c.a.friction, nullptr, nullptr, 0);
    dv::CircleHull b(&pb, 1, c.b.elasticity, c.b.friction, nullptr, nullptr, 0);

    // E.g. TheLighterParticleTakesMoreOfThePush: depth 4 along +x with masses 1 and 3 moves the
    // first 4·3/4 = 3 and the second −4·1/4 = −1; with the first holding X and normal (0.6,0.8),
    // its x share 2.4·3/4 goes to the second instead, leaving the second −2.4 in x.
    dv::CollisionResolver::resolve(a, b, c.normal, c.depth);

    EXPECT_PRED3(dvtest::Near, pa.m_position, c.moveA, 4);
    EXPECT_PRED3(dvtest::Near, pb.m_position, c.moveB, 4);
    // Velocities compare exactly. In InelasticPair, combined elasticity 0 leaves both at (1·4 +
    // 3·0)/4 = 1 along the normal, and frictions 0.5 and 0.5 keep 1 − 0.25 = 0.75 of each velocity
    // in the zero-normal case.
    EXPECT_EQ(dvtest::VelocityOf(pa), c.velocityA);
    EXPECT_EQ(dvtest::VelocityOf(pb), c.velocityB);
}

// Names each instance after its case so that a failure identifies the row.
INSTANTIATE_TEST_SUITE_P(Cases, CollisionResolverCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ResolveCase>& info) { return info.param.name; });

}  // namespace
