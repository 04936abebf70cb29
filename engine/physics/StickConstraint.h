#pragma once

#include "engine/physics/AbstractConstraint.h"

namespace dv {

// Keeps two particles at a fixed distance, pulling or pushing.
class StickConstraint : public AbstractConstraint {
public:
    // The rest length is the distance between the particles now.
    StickConstraint(Particle& a, Particle& b);
    StickConstraint(Particle& a, Particle& b, Real restLength);

    void resolve() override;
    void Draw(const Vector2& offset, uint32_t colour) override;

    Real GetRestLength() const { return m_restLength; }

private:
    Real    m_restLength;
    Vector3 m_delta;   // A - B at the last resolve
    Real    m_length;  // |A - B| at the last resolve
};

}  // namespace dv
