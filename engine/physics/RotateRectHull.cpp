#include "engine/physics/RotateRectHull.h"

namespace dv {

namespace {

constexpr Real kDegreesPerRadian = Real::FromRaw(3754939);  // 57.2958

}  // namespace

RotateRectHull::RotateRectHull(Particle* particle, Real width, Real height, Real elasticity, Real friction,
                               CollisionNotifier* notifier, RTTIBase* owner, Real depth)
    : RectangleHull(particle, width, height, elasticity, friction, notifier, owner, depth), m_rotation()
{
    setAxes(Real());
}

// A tumble hull turns to the same angle at every contact of a pass: the sine and cosine of the
// last angle are kept.
void RotateRectHull::setAxes(Real radians)
{
    if (!m_turned || radians != m_turnedTo) {
        const Real degrees = radians * kDegreesPerRadian;
        m_sine = sin(degrees);
        m_cosine = cos(degrees);
        m_turnedTo = radians;
        m_turned = true;
    }
    // Turned to where they were, the axes leave the projection as it was.
    const Vector2 axisX(m_cosine, m_sine);
    const Vector2 axisY(-m_sine, m_cosine);
    if (axisX != m_axisX || axisY != m_axisY) {
        m_axisX = axisX;
        m_axisY = axisY;
        TakeOwnReach();
        m_projectionDirty = true;
    }
}

Interval RotateRectHull::getProjection(const Vector2& axis) const { return ProjectionAround(getPosition(), axis); }

// getProjection along (1, 0) and (0, 1), where each dot product with the unit axis is exactly
// the other vector's x or y.
Real RotateRectHull::ReachX() const { return Abs(m_axisX.x) * m_halfWidth + Abs(m_axisY.x) * m_halfHeight; }

Real RotateRectHull::ReachY() const { return Abs(m_axisX.y) * m_halfWidth + Abs(m_axisY.y) * m_halfHeight; }

Interval RotateRectHull::GetProjectionX() const { return Around(getPosition().x, ReachX()); }

Interval RotateRectHull::GetProjectionY() const { return Around(getPosition().y, ReachY()); }

// A tumble hull's position is the midpoint of its particles: taken once, through the override.
void RotateRectHull::GetProjectionXY(Interval& x, Interval& y) const
{
    const Vector3 centre = getPosition();
    x = Around(centre.x, ReachX());
    y = Around(centre.y, ReachY());
}

}  // namespace dv
