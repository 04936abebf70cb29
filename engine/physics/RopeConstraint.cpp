#include "engine/physics/RopeConstraint.h"

#include "engine/physics/Particle.h"

namespace dv {

RopeConstraint::RopeConstraint(Particle& a, Particle& b)
    : AbstractConstraint(a, b, Real()), m_delta(a.m_position - b.m_position)
{
    m_restLength = m_length = m_delta.magnitude();
}

RopeConstraint::RopeConstraint(Particle& a, Particle& b, Real length)
    : AbstractConstraint(a, b, Real()), m_restLength(length), m_delta(), m_length()
{
}

void RopeConstraint::resolve()
{
    if (m_pParticleA->m_fixed && m_pParticleB->m_fixed)
        return;
    Measure(m_delta, m_length);
    const Real f = (m_length - m_restLength) / m_length;
    if (f < kRealEpsilon)
        return;
    Share(m_delta * f, ShareOrder::MassFirst);
}

}  // namespace dv
