#pragma once

#include "engine/physics/DistanceConstraint.h"

namespace dv {

// Keeps two particles at most a given distance apart; a slack rope does nothing.
class RopeConstraint : public DistanceConstraint {
public:
    // The length is the distance between the particles now.
    RopeConstraint(Particle& a, Particle& b) : DistanceConstraint(a, b, Real()) {}
    RopeConstraint(Particle& a, Particle& b, Real length) : DistanceConstraint(a, b, Real(), length) {}

    void resolve() override;
};

}  // namespace dv
