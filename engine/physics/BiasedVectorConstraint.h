#pragma once

#include "engine/physics/VectorConstraint.h"

namespace dv {

// Moves only the second particle towards its offset from the first, jumping there at once when
// it is farther from its place than the offset is long. The fixed flags are not consulted.
class BiasedVectorConstraint : public VectorConstraint {
public:
    BiasedVectorConstraint(Particle& a, Particle& b, Real stiffness);
    BiasedVectorConstraint(Particle& a, Particle& b, Vector3 offset, Real stiffness);

    void resolve() override;
};

}  // namespace dv
