#pragma once

#include "engine/physics/RectangleHull.h"

namespace dv {

// A rectangle turned about its centre. Only the tumble hulls build one; they set its axes from
// the line between their two particles.
class RotateRectHull : public RectangleHull {
public:
    RotateRectHull(Particle* particle, Real width, Real height, Real elasticity, Real friction,
                   CollisionNotifier* notifier, RTTIBase* owner, Real depth);
    ~RotateRectHull() override = default;

    // Shape: turns the axes to the angle in radians; the angle itself is not stored.
    void setAxes(Real radians);
    bool IsAABB() const override { return false; }

    // Projections
    Interval getProjection(const Vector2& axis) const override;
    Interval GetProjectionX() const override;
    Interval GetProjectionY() const override;
    void GetProjectionXY(Interval& x, Interval& y) const override;
    bool UpdateAndProject(Interval& x, Interval& y) override
    {
        return UpdateAndProjectAs(*this, x, y);
    }
    // It turns.
    bool HoldsItsShape() const override { return false; }

protected:
    Real m_rotation;  // radians

private:
    // How far the turned rectangle reaches either side of its centre along x and along y.
    Real ReachX() const;
    Real ReachY() const;

    Real m_turnedTo;  // the angle of the last setAxes, with its sine and cosine
    Real m_sine;
    Real m_cosine;
    bool m_turned = false;
};

}  // namespace dv
