/*
 * Keeps the geometry shared by distance constraints: the constructors set the rest length, and
 * Stretch measures the two particles afresh before each correction.
 */
#include "engine/physics/DistanceConstraint.h"

#include "engine/physics/Particle.h"

namespace dv {

DistanceConstraint::DistanceConstraint(Particle& a, Particle& b, Real stiffness)
    : AbstractConstraint(a, b, stiffness), m_delta(a.m_position - b.m_position)
{
    // m_delta is measured in the initialiser list, so rest length and length start equal and the
    // first Stretch gives 0.
    m_restLength = m_length = m_delta.magnitude();
}

DistanceConstraint::DistanceConstraint(Particle& a, Particle& b, Real stiffness, Real restLength)
    : AbstractConstraint(a, b, stiffness), m_restLength(restLength), m_delta(), m_length()
{
}

bool DistanceConstraint::BothFixed() const { return m_pParticleA->m_fixed && m_pParticleB->m_fixed; }

Real DistanceConstraint::Stretch()
{
    m_delta = m_pParticleA->m_position - m_pParticleB->m_position;
    m_length = m_delta.magnitude();
    if (m_length == Real()) {
        m_length = kRealOne;
        m_delta = Vector3(Real(), kRealOne, Real());
    }
    // For example, length 12 and rest 10 give 2 / 12 = 1/6. The result is negative when the
    // particles are closer than rest.
    return (m_length - m_restLength) / m_length;
}

}  // namespace dv
