#include "engine/physics/CircleHull.h"

#include "engine/physics/CollisionDetector.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsDebugDraw.h"

namespace dv {

namespace {

constexpr Real kDefaultRadiusStep = Real(0.5);

}  // namespace

CircleHull::CircleHull() : CircleHull(nullptr, Real(), Real(), Real(), nullptr, nullptr, Real()) {}

CircleHull::CircleHull(Particle* particle, Real radius, Real elasticity, Real friction, CollisionNotifier* notifier,
                       RTTIBase* owner, Real depth)
    : AbstractHull(particle, elasticity, friction, notifier, owner, depth, false),
      m_radius(radius),
      m_targetRadius(),
      m_radiusStep(kDefaultRadiusStep),
      m_resizing(false)
{
    m_shape = Shape::kCircle;
}

void CircleHull::Initialize(Particle* particle, Real radius, Real elasticity, Real friction,
                            CollisionNotifier* notifier, RTTIBase* owner, Real depth)
{
    AbstractHull::Initialize(particle, elasticity, friction, notifier, owner, depth, false);
    m_projectionDirty = true;
    m_radius = radius;
}

void CircleHull::resizeTo(Real target)
{
    m_targetRadius = target;
    m_resizing = true;
    m_projectionDirty = true;
}

void CircleHull::resizeTo(Real target, Real step)
{
    m_radiusStep = step;
    resizeTo(target);
}

// getProjection along (1, 0) and (0, 1), where the centre's dot product is exactly its x or y.
void CircleHull::GetProjectionXY(Interval& x, Interval& y) const
{
    const Vector3& centre = Centre();
    x = Around(centre.x, m_radius);
    y = Around(centre.y, m_radius);
}

void CircleHull::update()
{
    if (!m_resizing)
        return;
    m_projectionDirty = true;
    if (m_radius < m_targetRadius)
        m_radius += m_radiusStep;
    else
        m_radius -= m_radiusStep;
    const Real gap = m_targetRadius - m_radius;
    if (-m_radiusStep < gap && gap < m_radiusStep) {
        m_radius = m_targetRadius;
        m_resizing = false;
    }
}

CollisionInfo CircleHull::collide(AbstractHull& other) { return other.collide(*this); }

CollisionInfo CircleHull::collide(RectangleHull& other)
{
    CollisionInfo info = CollisionDetector::testOBBvsCircle(other, *this);
    info.TurnRound();
    return info;
}

CollisionInfo CircleHull::collide(CircleHull& other) { return CollisionDetector::testCirclevsCircle(*this, other); }

CollisionInfo CircleHull::collide(PolyHull& other) { return CollisionDetector::testCirclevsPoly(*this, other); }

// Worked along the unit direction of the segment rather than with its squared length, which
// passes the 16.16 range once the segment is longer than 181.
bool CircleHull::intersectsRay(Vector3 origin, Vector3 destination, Vector3& hit)
{
    const Vector2 start(origin.x, origin.y);
    const Vector2 end(destination.x, destination.y);
    const Vector3 position = getPosition();
    const Vector2 centre(position.x, position.y);
    const Vector2 d = end - start;
    const Real length = d.magnitude();
    if (length == Real())
        return false;
    const Vector2 unit(d.x / length, d.y / length);

    // The point of the line closest to the centre, and its distance from it.
    const Vector2 closest = start + unit * unit.dot(centre - start);
    const Vector2 w = closest - centre;
    if (Abs(w.x) > m_radius || Abs(w.y) > m_radius)
        return false;
    const Real s2 = w.magnitudeSquared();
    const Real r2 = m_radius * m_radius;
    if (s2 > r2)
        return false;

    // The two ends of the chord (one point for a tangent), each taken only when it lies strictly
    // between the segment's ends: a line that touches the circle beyond the segment is no hit.
    Real halfChord;
    if (s2 == Real())
        halfChord = m_radius;
    else if (s2 < r2)
        halfChord = sqrt(r2 - s2);
    const Vector2 step = unit * halfChord;
    const Vector2 candidates[] = {closest + step, closest - step};
    bool found = false;
    Real nearest;
    for (const Vector2& p : candidates) {
        if (!(unit.dot(p - start) > Real() && unit.dot(p - end) < Real()))
            continue;
        const Real distance = Vector3(p.x, p.y, Real()).separation(origin);
        if (!found || distance < nearest) {
            hit = Vector3(p.x, p.y, Real());
            nearest = distance;
            found = true;
        }
    }
    return found;
}

void CircleHull::Draw(const Vector2& /*offset*/, uint32_t colour)
{
    const Vector3 c = getPosition();
    const Real r = m_radius;
    const Real d = m_radius * Real::FromRaw(46333);  // r * 0.70698
    const Vector3 octagon[] = {
        Vector3(c.x, c.y - r, c.z),     Vector3(c.x + d, c.y - d, c.z), Vector3(c.x + r, c.y, c.z),
        Vector3(c.x + d, c.y + d, c.z), Vector3(c.x, c.y + r, c.z),     Vector3(c.x - d, c.y + d, c.z),
        Vector3(c.x - r, c.y, c.z),     Vector3(c.x - d, c.y - d, c.z),
    };
    for (int i = 0; i < 8; ++i)
        PhysicsDebugDraw::Line(octagon[i], octagon[(i + 1) % 8], colour);
}

}  // namespace dv
