/*
 * Models a rectangle as half sizes and two unit axes about its particle's position, with
 * projections, shape tests, a ray test and debug lines built on them. Every change of size or axes
 * ends in TakeOwnReach, and outside the constructors it also sets m_projectionDirty. collide
 * dispatches twice: the general overload calls back into the other hull, where this rectangle's
 * static type picks the CollisionDetector test.
 */
#include "engine/physics/RectangleHull.h"

#include "engine/physics/CollisionDetector.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsDebugDraw.h"

#include <typeinfo>

namespace dv {

RectangleHull::RectangleHull() : RectangleHull(nullptr, Real(), Real(), Real(), Real(), nullptr, nullptr, Real()) {}

RectangleHull::RectangleHull(Particle* particle, Real width, Real height, Real elasticity, Real friction,
                             CollisionNotifier* notifier, RTTIBase* owner, Real depth)
    : AbstractHull(particle, elasticity, friction, notifier, owner, depth, false),
      m_halfWidth(Half(width)),
      m_halfHeight(Half(height)),
      m_axisX(kRealOne, Real()),
      m_axisY(Real(), kRealOne)
{
    m_shape = Shape::kRectangle;
    TakeOwnReach();
}

void RectangleHull::Initialize(Particle* particle, Real width, Real height, Real elasticity, Real friction,
                               CollisionNotifier* notifier, RTTIBase* owner, Real depth)
{
    AbstractHull::Initialize(particle, elasticity, friction, notifier, owner, depth, false);
    m_halfWidth = Half(width);
    m_halfHeight = Half(height);
    // The axes go back to (1, 0) and (0, 1), undoing any turn a subclass made.
    m_axisX = Vector2(kRealOne, Real());
    m_axisY = Vector2(Real(), kRealOne);
    TakeOwnReach();
    // The size may have changed, so the pools must not keep the old intervals.
    m_projectionDirty = true;
}

void RectangleHull::SetWidth(Real width)
{
    m_halfWidth = Half(width);
    TakeOwnReach();
    m_projectionDirty = true;
}

void RectangleHull::SetHeight(Real height)
{
    m_halfHeight = Half(height);
    TakeOwnReach();
    m_projectionDirty = true;
}

// As ProjectionAround reaches along each axis.
void RectangleHull::TakeOwnReach()
{
    // With axes (1, 0) and (0, 1), half width 3 and half height 2 give reaches 1*3 + 0*2 = 3 and
    // 0*3 + 1*2 = 2.
    m_ownReach[0] = Abs(m_axisX.dot(m_axisX)) * m_halfWidth + Abs(m_axisX.dot(m_axisY)) * m_halfHeight;
    m_ownReach[1] = Abs(m_axisY.dot(m_axisX)) * m_halfWidth + Abs(m_axisY.dot(m_axisY)) * m_halfHeight;
}

Interval RectangleHull::getProjection(const Vector2& axis) const
{
    // Ignores m_axisX and m_axisY; a turned subclass overrides this.
    return UnturnedProjectionAround(getPosition(), axis);
}

Interval RectangleHull::GetProjectionX() const { return Around(getPosition().x, m_halfWidth); }

Interval RectangleHull::GetProjectionY() const { return Around(getPosition().y, m_halfHeight); }

void RectangleHull::GetProjectionXY(Interval& x, Interval& y) const
{
    const Vector3 centre = getPosition();
    x = Around(centre.x, m_halfWidth);
    y = Around(centre.y, m_halfHeight);
}

// Compares dynamic types, so every subclass reports false, even one that never turns.
bool RectangleHull::HoldsItsShape() const { return typeid(*this) == typeid(RectangleHull); }

// Inside the other hull *this is a RectangleHull, so overload resolution picks its rectangle test.
CollisionInfo RectangleHull::collide(AbstractHull& other) { return other.collide(*this); }

CollisionInfo RectangleHull::collide(RectangleHull& other) { return CollisionDetector::testOBBvsOBB(*this, other); }

CollisionInfo RectangleHull::collide(CircleHull& other) { return CollisionDetector::testOBBvsCircle(*this, other); }

CollisionInfo RectangleHull::collide(PolyHull& other) { return CollisionDetector::testOBBvsPoly(*this, other); }

bool RectangleHull::intersectsRay(Vector3 origin, Vector3 destination, Vector3& hit)
{
    const Vector3 c = getPosition();
    const Vector3 extent(m_halfWidth, m_halfHeight, m_halfDepth);
    // When BoxesApart reports the segment and the box apart, no face test or division runs.
    if (BoxesApart(origin, destination, c - extent, c + extent))
        return false;
    const Real half[3] = {m_halfWidth, m_halfHeight, m_halfDepth};
    const Real centre[3] = {c.x, c.y, c.z};
    const Real from[3] = {origin.x, origin.y, origin.z};
    const Real to[3] = {destination.x, destination.y, destination.z};

    // The face on the origin's side of each axis the segment moves along, in x, y, z order.
    const Real d[3] = {to[0] - from[0], to[1] - from[1], to[2] - from[2]};
    for (int axis = 0; axis < 3; ++axis) {
        // An axis the segment does not move along has no crossing, and dividing by its zero delta
        // would fail.
        if (d[axis] == Real())
            continue;
        const Real face = centre[axis] < from[axis] ? centre[axis] + half[axis] : centre[axis] - half[axis];
        // Example: origin x 5, destination x -5, centre 0, half 2: face 2, d -10, t = (2 - 5) /
        // -10 = 0.3.
        const Real t = (face - from[axis]) / d[axis];
        Real point[3] = {from[0] + d[0] * t, from[1] + d[1] * t, from[2] + d[2] * t};
        point[axis] = face;
        // hit is set before the inside test, so a false return may leave it on a face point that
        // missed.
        hit = Vector3(point[0], point[1], point[2]);
        bool inside = true;
        for (int other = 0; other < 3; ++other) {
            if (other != axis && (point[other] < centre[other] - half[other] || centre[other] + half[other] < point[other]))
                inside = false;
        }
        if (inside)
            return true;
    }
    return false;
}

void RectangleHull::Draw(const Vector2& /*offset*/, uint32_t colour)
{
    const Vector3 c = getPosition();
    const Vector3 x(m_axisX * m_halfWidth, Real());
    const Vector3 y(m_axisY * m_halfHeight, Real());
    const Vector3 corners[] = {c - x - y, c + x - y, c + x + y, c - x + y};
    // (i + 1) % 4 joins the fourth corner back to the first; the offset is not applied.
    for (int i = 0; i < 4; ++i)
        PhysicsDebugDraw::Line(corners[i], corners[(i + 1) % 4], colour);
}

}  // namespace dv
