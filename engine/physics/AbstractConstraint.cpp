/*
 * Moves a pair of particles by a correction split by mass, and draws the line between them.
 */
#include "engine/physics/AbstractConstraint.h"

#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsDebugDraw.h"

namespace dv {

AbstractConstraint::AbstractConstraint(Particle& a, Particle& b, Real stiffness)
    : m_stiffness(stiffness), m_pParticleA(&a), m_pParticleB(&b)
{
}

bool AbstractConstraint::checkForIllegalParticlesLocation() const
{
    const Vector3& a = m_pParticleA->m_position;
    const Vector3& b = m_pParticleB->m_position;
    // True when the positions differ in x or y; z is not compared.
    return a.x != b.x || a.y != b.y;
}

void AbstractConstraint::Share(const Vector3& c, ShareOrder order)
{
    Particle& a = *m_pParticleA;
    Particle& b = *m_pParticleB;
    // A fixed particle stays put and the other takes the whole correction: b moves by c, or a
    // moves by -c.
    if (a.m_fixed) {
        b.moveBy(c);
        return;
    }
    if (b.m_fixed) {
        a.moveBy(-c);
        return;
    }
    // Massless pairs share equally.
    const Real sum = a.m_mass + b.m_mass;
    const Real inverse = (sum == Real()) ? kRealOne : kRealOne / sum;
    const Real massA = (sum == Real()) ? Half(kRealOne) : a.m_mass;
    const Real massB = (sum == Real()) ? Half(kRealOne) : b.m_mass;
    // a moves by -c * mB / (mA + mB) and b by c * mA / (mA + mB): masses 1 and 3 with c = (4, 0,
    // 0) move a by -3 and b by +1. The two orders multiply in a different sequence, so fixed-point
    // rounding can differ.
    if (order == ShareOrder::MassFirst) {
        a.moveBy(-(c * (massB * inverse)));
        b.moveBy(c * (massA * inverse));
    } else {
        a.moveBy(-((c * massB) * inverse));
        b.moveBy((c * massA) * inverse);
    }
}

void AbstractConstraint::DrawLine(uint32_t colour) const
{
    PhysicsDebugDraw::Line(m_pParticleA->m_position, m_pParticleB->m_position, colour);
}

}  // namespace dv
