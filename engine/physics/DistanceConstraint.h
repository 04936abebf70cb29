#pragma once

#include "engine/physics/AbstractConstraint.h"

namespace dv {

// The constraints that hold two particles at, or within, a distance: the stick, the rope and the
// spring.
class DistanceConstraint : public AbstractConstraint {
public:
    Real GetRestLength() const { return m_restLength; }

protected:
    // The rest length is the distance between the particles now.
    DistanceConstraint(Particle& a, Particle& b, Real stiffness);
    DistanceConstraint(Particle& a, Particle& b, Real stiffness, Real restLength);

    bool BothFixed() const;
    // Measures A - B and gives the share of it to correct, (length - rest) / length.
    // Coincident particles count as 1.0 apart along y, so that they are pushed apart.
    Real Stretch();

    Real    m_restLength;
    Vector3 m_delta;   // A - B at the last resolve
    Real    m_length;  // |A - B| at the last resolve
};

}  // namespace dv
