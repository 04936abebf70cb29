/*
 * Checks the position-based constraints by resolving each once between two placed particles and
 * comparing where they end up. A case holds a factory that builds its constraint on the two
 * particles with bound extra arguments, so one parameterised test covers the stick, rope, spring,
 * vector and biased-vector types. Separate tests cover two fixed ends and default lengths and
 * offsets taken from where the particles stand. A last test covers a spring stepping its rest
 * length toward a resize target over several resolves.
 */
#include "engine/physics/BiasedVectorConstraint.h"
#include "engine/physics/RopeConstraint.h"
#include "engine/physics/SpringConstraint.h"
#include "engine/physics/StickConstraint.h"
#include "engine/physics/VectorConstraint.h"

#include "tests/support/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using dv::Real;
using dv::Vector3;

// One particle's starting position, mass and flags.
struct End {
    Vector3 position;
    Real    mass;
    bool    fixed;
    bool    holdX;
};

using Make = std::function<std::unique_ptr<dv::AbstractConstraint>(dv::Particle&, dv::Particle&)>;

struct ConstraintCase {
    const char* name;
    Make        make;
    End         a;
    End         b;
    Vector3     afterA;  // after one resolve
    Vector3     afterB;
};

// Captures the extra constructor arguments by value so each table entry can rebuild its constraint
// for fresh particles; they follow the two particles in the constructor call.
template <typename T, typename... Args>
Make Build(Args... args)
{
    return [=](dv::Particle& a, dv::Particle& b) { return std::make_unique<T>(a, b, args...); };
}

// A free unit-mass end at the origin, used as the first end in most cases.
const End kFree{{0, 0, 0}, 1, false, false};

const ConstraintCase kCases[] = {
    {"StickPullsEqualMassesHalfEach", Build<dv::StickConstraint>(Real(10)), kFree, {{20, 0, 0}, 1, false, false},
     {5, 0, 0}, {15, 0, 0}},
    {"StickMovesTheLighterMore", Build<dv::StickConstraint>(Real(10)), kFree, {{20, 0, 0}, 3, false, false},
     {Real(7.5), 0, 0}, {Real(17.5), 0, 0}},
    {"StickPushesApartToo", Build<dv::StickConstraint>(Real(10)), kFree, {{6, 0, 0}, 1, false, false},
     {-2, 0, 0}, {8, 0, 0}},
    {"StickMovesOnlyTheFreeEnd", Build<dv::StickConstraint>(Real(10)), {{0, 0, 0}, 1, true, false},
     {{20, 0, 0}, 1, false, false}, {0, 0, 0}, {10, 0, 0}},
    {"StickPushesCoincidentParticlesApartAlongY", Build<dv::StickConstraint>(Real(3)), kFree,
     {{0, 0, 0}, 1, false, false}, {0, 1, 0}, {0, -1, 0}},
    {"SlackRopeDoesNothing", Build<dv::RopeConstraint>(Real(10)), kFree, {{8, 0, 0}, 1, false, false},
     {0, 0, 0}, {8, 0, 0}},
    {"TautRopePullsBackToItsLength", Build<dv::RopeConstraint>(Real(10)), kFree, {{12, 0, 0}, 1, false, false},
     {1, 0, 0}, {11, 0, 0}},
    {"SpringClosesItsStiffnessOfTheGap", Build<dv::SpringConstraint>(Real(0.5), Real(10)), kFree,
     {{20, 0, 0}, 1, false, false}, {Real(2.5), 0, 0}, {Real(17.5), 0, 0}},
    {"SpringOnCoincidentParticlesActsAsAStick", Build<dv::SpringConstraint>(Real(1), Real(3)), kFree,
     {{0, 0, 0}, 1, false, false}, {0, 1, 0}, {0, -1, 0}},
    {"VectorBringsAFreeEndToItsOffset", Build<dv::VectorConstraint>(Vector3(5, 0, 0), Real(1)),
     {{0, 0, 0}, 1, true, false}, {{3, 0, 0}, 1, false, false}, {0, 0, 0}, {5, 0, 0}},
    {"VectorSharesByMass", Build<dv::VectorConstraint>(Vector3(5, 0, 0), Real(1)), kFree,
     {{1, 0, 0}, 3, false, false}, {-3, 0, 0}, {2, 0, 0}},
    {"VectorGivesAllOfXToTheEndNotHolding", Build<dv::VectorConstraint>(Vector3(4, 4, 4), Real(1)),
     {{0, 0, 0}, 1, false, true}, {{0, 0, 0}, 1, false, false}, {0, -2, 0}, {4, 2, 0}},
    {"VectorWithTheSecondHolding", Build<dv::VectorConstraint>(Vector3(4, 4, 4), Real(1)),
     {{0, 0, 0}, 1, false, false}, {{0, 0, 0}, 1, false, true}, {-4, -2, 0}, {0, 2, 0}},
    {"BiasedVectorJumpsWhenFar", Build<dv::BiasedVectorConstraint>(Vector3(1, 0, 0), Real(0.5)), kFree,
     {{4, 0, 0}, 1, false, false}, {0, 0, 0}, {1, 0, 0}},
    {"BiasedVectorEasesWhenNear", Build<dv::BiasedVectorConstraint>(Vector3(1, 0, 0), Real(0.5)), kFree,
     {{Real(1.5), 0, 0}, 1, false, false}, {0, 0, 0}, {Real(1.25), 0, 0}},
    {"BiasedVectorMovesEvenFixedEnds", Build<dv::BiasedVectorConstraint>(Vector3(1, 0, 0), Real(1)),
     {{0, 0, 0}, 1, true, false}, {{3, 0, 0}, 1, true, false}, {0, 0, 0}, {1, 0, 0}},
    {"MasslessEndsShareEqually", Build<dv::StickConstraint>(Real(10)), {{0, 0, 0}, 0, false, false},
     {{20, 0, 0}, 0, false, false}, {5, 0, 0}, {15, 0, 0}},
};

class Constraints : public ::testing::TestWithParam<ConstraintCase> {};

// Copies mass and flags onto a particle placed at the end's position.
dv::Particle Place(const End& end)
{
    dv::Particle particle = dvtest::ParticleAt(end.position.x, end.position.y, end.position.z);
    particle.m_mass = end.mass;
    particle.m_fixed = end.fixed;
    particle.m_holdX = end.holdX;
    return particle;
}

TEST_P(Constraints, CorrectPositionsInOneResolve)
{
    const ConstraintCase& c = GetParam();
    dv::Particle a = Place(c.a);
    dv::Particle b = Place(c.b);
    // The constraint takes the particles by reference, so a and b are declared first and outlive
    // it.
    std::unique_ptr<dv::AbstractConstraint> constraint = c.make(a, b);
    // Biased-vector cases expect only the second end to move: from 4 it lands on offset 1, from
    // 1.5 it moves half the 0.5 gap to 1.25, and with factor 1 it moves even when fixed.
    constraint->resolve();
    EXPECT_PRED3(dvtest::Near, a.m_position, c.afterA, 4);
    EXPECT_PRED3(dvtest::Near, b.m_position, c.afterB, 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, Constraints, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ConstraintCase>& info) { return info.param.name; });

// Every type except the biased vector should leave two fixed ends in place, even the stick and
// rope, which stand 20 apart against a length of 10.
TEST(Constraints, TwoFixedParticlesStayPut)
{
    dv::Particle a = dvtest::ParticleAt(0, 0);
    dv::Particle b = dvtest::ParticleAt(20, 0);
    a.m_fixed = b.m_fixed = true;
    std::unique_ptr<dv::AbstractConstraint> constraints[] = {
        std::make_unique<dv::StickConstraint>(a, b, Real(10)),
        std::make_unique<dv::RopeConstraint>(a, b, Real(10)),
        std::make_unique<dv::SpringConstraint>(a, b, Real(1), Real(10)),
        std::make_unique<dv::VectorConstraint>(a, b, Vector3(5, 0, 0), Real(1)),
    };
    for (auto& constraint : constraints)
        constraint->resolve();
    EXPECT_EQ(a.m_position, Vector3(0, 0, 0));
    EXPECT_EQ(b.m_position, Vector3(20, 0, 0));
}

TEST(Constraints, LengthsAndOffsetsDefaultToHowTheParticlesStand)
{
    // From (1,2) to (4,6) is a 3-4-5 triangle, so each default length is 5 and the default offset
    // (3,4,0); the centre is the midpoint.
    dv::Particle a = dvtest::ParticleAt(1, 2);
    dv::Particle b = dvtest::ParticleAt(4, 6);
    EXPECT_EQ(dv::StickConstraint(a, b).GetRestLength(), Real(5));
    EXPECT_EQ(dv::RopeConstraint(a, b).GetRestLength(), Real(5));
    EXPECT_EQ(dv::SpringConstraint(a, b, Real(1)).GetRestLength(), Real(5));
    const dv::VectorConstraint vector(a, b, Real(1));
    EXPECT_EQ(vector.GetOffset(), Vector3(3, 4, 0));
    EXPECT_EQ(vector.getCenter(), Vector3(Real(2.5), 4, 0));
    EXPECT_TRUE(vector.checkForIllegalParticlesLocation());
    // Moving b onto a's x and y, differing only in z, must flip the check to false.
    b.m_position = Vector3(1, 2, 9);
    EXPECT_FALSE(vector.checkForIllegalParticlesLocation());
}

TEST(Constraints, ASpringRestLengthStepsToItsTarget)
{
    dv::Particle a = dvtest::ParticleAt(0, 0);
    dv::Particle b = dvtest::ParticleAt(10, 0);
    // With stiffness 0, the resolves watched here are expected to step the rest length 10 → 10.5 →
    // 11 and then hold at 11 with resizing finished.
    dv::SpringConstraint spring(a, b, Real(0), Real(10));
    spring.resizeTo(11);
    spring.resolve();
    EXPECT_EQ(spring.GetRestLength(), Real(10.5));
    EXPECT_TRUE(spring.IsResizing());
    spring.resolve();
    EXPECT_EQ(spring.GetRestLength(), Real(11));
    EXPECT_FALSE(spring.IsResizing());
    spring.resolve();
    EXPECT_EQ(spring.GetRestLength(), Real(11));
}

}  // namespace
