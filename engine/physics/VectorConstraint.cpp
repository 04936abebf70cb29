/*
 * Pulls particle B toward where particle A plus the stored offset says it should be. Error
 * measures how far B misses that spot, and resolve scales the miss by the stiffness and hands it
 * to the base class's Share. When exactly one particle holds x, the x part is split off and given
 * to the other particle.
 */
#include "engine/physics/VectorConstraint.h"

#include "engine/physics/Particle.h"

namespace dv {

VectorConstraint::VectorConstraint(Particle& a, Particle& b, Real stiffness)
    : VectorConstraint(a, b, b.m_position - a.m_position, stiffness)
{
}

VectorConstraint::VectorConstraint(Particle& a, Particle& b, Vector3 offset, Real stiffness)
    : AbstractConstraint(a, b, stiffness), m_offset(offset)
{
}

Vector3 VectorConstraint::Error() const { return m_offset + m_pParticleA->m_position - m_pParticleB->m_position; }

Vector3 VectorConstraint::getCenter() const { return (m_pParticleA->m_position + m_pParticleB->m_position) / Real(2); }

void VectorConstraint::resolve()
{
    Particle& a = *m_pParticleA;
    Particle& b = *m_pParticleB;
    if (a.m_fixed && b.m_fixed)
        return;
    // Example: offset (2,0,0), A at the origin, B at (1,0,0), stiffness 0.5 gives an error of
    // (1,0,0) and c = (0.5,0,0).
    const Vector3 c = Error() * m_stiffness;
    // The whole correction goes to Share when either particle is fixed or when both agree on
    // holding x.
    if (a.m_fixed || b.m_fixed || a.m_holdX == b.m_holdX) {
        Share(c, ShareOrder::CorrectionFirst);
        return;
    }
    // One holds x: the other takes all of x, y is shared and z is left alone.
    Share(Vector3(Real(), c.y, Real()), ShareOrder::CorrectionFirst);
    // The signs follow Error = offset + A - B: moving B by +c.x or A by -c.x both shrink the
    // error.
    if (a.m_holdX)
        b.moveBy(Vector3(c.x, Real(), Real()));
    else
        a.moveBy(Vector3(-c.x, Real(), Real()));
}

}  // namespace dv
