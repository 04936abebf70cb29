#pragma once

#include "engine/physics/RotateRectHull.h"

namespace dv {

// A rectangle of fixed size centred between two particles and turned along the line from the
// first to the second. A contact moves both particles alike; rays pass through it.
class TumbleRectangleHull : public RotateRectHull {
public:
    TumbleRectangleHull(Particle* first, Particle* second, Real width, Real height, Real elasticity, Real friction,
                        CollisionNotifier* notifier, RTTIBase* owner, Real depth);
    ~TumbleRectangleHull() override = default;

    // Placement: the midpoint of the two particles, z included.
    Vector3 getPosition() const override;
    // The angle of the line from the first particle to the second, in radians.
    virtual Real getZRotation() const;
    // The angle always follows the particles: this does nothing.
    virtual void setZRotation(Real radians);
    virtual void getDelta(Vector2& delta) const;
    virtual void getDelta(Vector3& delta) const;

    // Stepping: the axes follow the particles.
    void update() override;
    bool UpdateAndProject(Interval& x, Interval& y) override
    {
        return UpdateAndProjectAs(*this, x, y);
    }
    // A tumble hull as it is, not a class deriving from it, which may reshape it: while its
    // particles keep their places to each other it keeps its angle.
    bool HoldsItsShape() const override;
    void resolveCollision(Vector3 offset, Vector3 velocity, Vector3 normal, Real depth, Real factor) override;

    // Shape tests
    using RectangleHull::collide;
    CollisionInfo collide(AbstractHull& other) override;
    CollisionInfo collide(RectangleHull& other) override;
    CollisionInfo collide(CircleHull& other) override;
    bool intersectsRay(Vector3 origin, Vector3 destination, Vector3& hit) override;

private:
    mutable Vector2 m_angleOf;  // the line of the last getZRotation, with its angle
    mutable Real    m_angle;
    mutable bool    m_angleKnown = false;
};

}  // namespace dv
