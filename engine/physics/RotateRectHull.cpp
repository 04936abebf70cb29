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

void RotateRectHull::setAxes(Real radians)
{
    const Real degrees = radians * kDegreesPerRadian;
    const Real s = sin(degrees);
    const Real c = cos(degrees);
    m_axisX = Vector2(c, s);
    m_axisY = Vector2(-s, c);
    m_projectionDirty = true;
}

Interval RotateRectHull::getProjection(const Vector2& axis) const
{
    const Real p = getPosition().dot(axis);
    const Real e = Abs(axis.dot(m_axisX)) * m_halfWidth + Abs(axis.dot(m_axisY)) * m_halfHeight;
    return Interval{p - e, p + e};
}

Interval RotateRectHull::GetProjectionX() const { return getProjection(Vector2(kRealOne, Real())); }

Interval RotateRectHull::GetProjectionY() const { return getProjection(Vector2(Real(), kRealOne)); }

}  // namespace dv
