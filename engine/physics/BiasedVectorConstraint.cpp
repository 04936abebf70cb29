/*
 * Gives the biased vector constraint a resolve that moves only particle B, by the whole of its
 * error or a stiffness share of it.
 */
#include "engine/physics/BiasedVectorConstraint.h"

#include "engine/physics/Particle.h"

namespace dv {

BiasedVectorConstraint::BiasedVectorConstraint(Particle& a, Particle& b, Real stiffness)
    : VectorConstraint(a, b, stiffness)
{
}

BiasedVectorConstraint::BiasedVectorConstraint(Particle& a, Particle& b, Vector3 offset, Real stiffness)
    : VectorConstraint(a, b, offset, stiffness)
{
}

// Lengths rather than their 16.16 squares, which leave the range beyond 181.
void BiasedVectorConstraint::resolve()
{
    const Vector3 e = Error();
    // With an offset of length 2, an error of length 3 moves B all of it.
    if (e.magnitude() > m_offset.magnitude())
        m_pParticleB->moveBy(e);
    else
        m_pParticleB->moveBy(e * m_stiffness);
}

}  // namespace dv
