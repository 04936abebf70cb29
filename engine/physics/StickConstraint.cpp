#include "engine/physics/StickConstraint.h"

#include "engine/physics/Particle.h"

namespace dv {

StickConstraint::StickConstraint(Particle& a, Particle& b)
    : AbstractConstraint(a, b, Real()), m_delta(a.m_position - b.m_position)
{
    m_restLength = m_length = m_delta.magnitude();
}

StickConstraint::StickConstraint(Particle& a, Particle& b, Real restLength)
    : AbstractConstraint(a, b, Real()), m_restLength(restLength), m_delta(), m_length()
{
}

void StickConstraint::resolve()
{
    if (m_pParticleA->m_fixed && m_pParticleB->m_fixed)
        return;
    Measure(m_delta, m_length);
    const Real f = (m_length - m_restLength) / m_length;
    Share(m_delta * f, ShareOrder::CorrectionFirst);
}

void StickConstraint::Draw(const Vector2& /*offset*/, uint32_t colour) { DrawLine(colour); }

}  // namespace dv
