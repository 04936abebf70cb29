#include "engine/physics/SpringConstraint.h"

#include "engine/physics/Particle.h"

namespace dv {

SpringConstraint::SpringConstraint(Particle& a, Particle& b, Real stiffness)
    : SpringConstraint(a, b, stiffness, (a.m_position - b.m_position).magnitude())
{
}

SpringConstraint::SpringConstraint(Particle& a, Particle& b, Real stiffness, Real restLength)
    : AbstractConstraint(a, b, stiffness),
      m_restLength(restLength),
      m_delta(),
      m_length(),
      m_resizing(false),
      m_targetRestLength(),
      m_restLengthStep(0.5)
{
}

void SpringConstraint::resizeTo(Real target)
{
    m_targetRestLength = target;
    m_resizing = true;
}

void SpringConstraint::resizeTo(Real target, Real step)
{
    m_restLengthStep = step;
    resizeTo(target);
}

void SpringConstraint::resolve()
{
    if (m_pParticleA->m_fixed && m_pParticleB->m_fixed)
        return;
    if (m_resizing) {
        if (m_restLength < m_targetRestLength)
            m_restLength += m_restLengthStep;
        else
            m_restLength -= m_restLengthStep;
        const Real gap = m_targetRestLength - m_restLength;
        if (-m_restLengthStep < gap && gap < m_restLengthStep) {
            m_restLength = m_targetRestLength;
            m_resizing = false;
        }
    }
    Measure(m_delta, m_length);
    const Real f = (m_length - m_restLength) / m_length;
    Share((m_delta * f) * m_stiffness, ShareOrder::CorrectionFirst);
}

void SpringConstraint::Draw(const Vector2& /*offset*/, uint32_t colour) { DrawLine(colour); }

}  // namespace dv
