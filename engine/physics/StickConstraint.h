#pragma once

#include "engine/physics/DistanceConstraint.h"

namespace dv {

// Keeps two particles at a fixed distance, pulling or pushing.
class StickConstraint : public DistanceConstraint {
public:
    // The rest length is the distance between the particles now.
    StickConstraint(Particle& a, Particle& b) : DistanceConstraint(a, b, Real()) {}
    StickConstraint(Particle& a, Particle& b, Real restLength) : DistanceConstraint(a, b, Real(), restLength) {}

    void resolve() override;
    void Draw(const Vector2& offset, uint32_t colour) override;
};

}  // namespace dv
