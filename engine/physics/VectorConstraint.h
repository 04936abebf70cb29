#pragma once

#include "engine/physics/AbstractConstraint.h"

namespace dv {

// Keeps the second particle at an offset from the first. A particle holding x leaves the whole
// horizontal correction to the other one.
class VectorConstraint : public AbstractConstraint {
public:
    // The offset is where B is relative to A now.
    VectorConstraint(Particle& a, Particle& b, Real stiffness);
    VectorConstraint(Particle& a, Particle& b, Vector3 offset, Real stiffness);

    void resolve() override;

    const Vector3& GetOffset() const { return m_offset; }
    Real getZRotation() const { return Real(); }
    Vector3 getCenter() const;

protected:
    // Where B should be, minus where it is.
    Vector3 Error() const;

    Vector3 m_offset;
};

}  // namespace dv
