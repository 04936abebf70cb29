/*
 * Each resolve first moves the rest length one step towards its target while resizing, then shares
 * the stiffness-scaled correction between the two particles.
 */
#include "engine/physics/SpringConstraint.h"

namespace dv {

// The step starts at 0.5 until a two-argument resizeTo changes it; the target starts at zero but
// is read only while resizing.
SpringConstraint::SpringConstraint(Particle& a, Particle& b, Real stiffness)
    : DistanceConstraint(a, b, stiffness), m_resizing(false), m_targetRestLength(), m_restLengthStep(0.5)
{
}

SpringConstraint::SpringConstraint(Particle& a, Particle& b, Real stiffness, Real restLength)
    : DistanceConstraint(a, b, stiffness, restLength), m_resizing(false), m_targetRestLength(), m_restLengthStep(0.5)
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
    if (BothFixed())
        return;
    if (m_resizing) {
        // Example: rest 10, target 11, step 0.5: the rest length goes to 10.5, then to 11, where
        // the gap is zero and the resize ends.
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
    const Real f = Stretch();
    Share((m_delta * f) * m_stiffness, ShareOrder::CorrectionFirst);
}

void SpringConstraint::Draw(const Vector2& /*offset*/, uint32_t colour) { DrawLine(colour); }

}  // namespace dv
