#pragma once

#include "engine/physics/DistanceConstraint.h"

namespace dv {

// Pulls two particles towards a rest length, closing the stiffness's share of the gap per
// iteration (1.0 is as stiff as a stick). The rest length can move towards a target by a fixed
// step per iteration.
class SpringConstraint : public DistanceConstraint {
public:
    // The rest length is the distance between the particles now.
    SpringConstraint(Particle& a, Particle& b, Real stiffness);
    SpringConstraint(Particle& a, Particle& b, Real stiffness, Real restLength);

    void resolve() override;
    void Draw(const Vector2& offset, uint32_t colour) override;

    // Starts a rest-length change towards the target, by the current step or the given one.
    void resizeTo(Real target);
    void resizeTo(Real target, Real step);

    bool IsResizing() const { return m_resizing; }
    Real getZRotation() const { return Real(); }

private:
    bool m_resizing;
    Real m_targetRestLength;
    Real m_restLengthStep;
};

}  // namespace dv
