#pragma once

#include "engine/physics/AbstractConstraint.h"

namespace dv {

// Keeps two particles at most a given distance apart; a slack rope does nothing.
class RopeConstraint : public AbstractConstraint {
public:
    // The length is the distance between the particles now.
    RopeConstraint(Particle& a, Particle& b);
    RopeConstraint(Particle& a, Particle& b, Real length);

    void resolve() override;

    Real GetRestLength() const { return m_restLength; }

private:
    Real    m_restLength;
    Vector3 m_delta;
    Real    m_length;
};

}  // namespace dv
