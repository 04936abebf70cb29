#pragma once

#include "engine/physics/TumbleRectangleHull.h"

namespace dv {

// A beam between two particles: a tumble hull of fixed height whose width is always the distance
// between them.
class SpringRectangleHull : public TumbleRectangleHull {
public:
    SpringRectangleHull(Particle* first, Particle* second, Real height, Real elasticity, Real friction,
                        CollisionNotifier* notifier, RTTIBase* owner, Real depth);
    ~SpringRectangleHull() override = default;

    // The width follows the particles: this does nothing.
    void SetWidth(Real width) override;

    // Stepping: axes and width from the particles; the angle is not kept.
    void update() override;
    bool UpdateAndProject(Interval& x, Interval& y) override
    {
        return UpdateAndProjectAs(*this, x, y);
    }
};

}  // namespace dv
