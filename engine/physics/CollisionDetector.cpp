#include "engine/physics/CollisionDetector.h"

#include "engine/physics/CircleHull.h"
#include "engine/physics/CollisionResolver.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PolyHull.h"
#include "engine/physics/RectangleHull.h"

#include <cstddef>
#include <typeinfo>
#include <vector>

namespace dv {

namespace {

using InteractionType::eInteractionType;

CollisionInfo Miss(AbstractHull& first) { return CollisionInfo(first, false, InteractionType::eShapeTest); }

CollisionInfo Hit(AbstractHull& first, AbstractHull& second, const Vector3& normal, Real depth)
{
    CollisionInfo info(first, true, InteractionType::eShapeTest);
    info.m_pSelf = &second;
    info.m_normal = normal;
    info.m_depth = depth;
    return info;
}

// A rectangle hull seen from one shape test: its centre taken once, since a tumble hull's is the
// midpoint of two particles and each virtual getProjection would take it again.
class Box {
public:
    explicit Box(const RectangleHull& hull)
        : m_hull(hull),
          m_centre(hull.getPosition()),
          m_aligned(hull.GetAxisX() == Vector2(kRealOne, Real()) &&
                    hull.GetAxisY() == Vector2(Real(), kRealOne))
    {}

    const RectangleHull& Hull() const { return m_hull; }
    const Vector3& Centre() const { return m_centre; }
    const Vector2& AxisX() const { return m_hull.GetAxisX(); }
    const Vector2& AxisY() const { return m_hull.GetAxisY(); }

    Interval getProjection(const Vector2& axis) const
    {
        return m_aligned ? m_hull.UnturnedProjectionAround(m_centre, axis)
                         : m_hull.ProjectionAround(m_centre, axis);
    }
    // getProjection along its own axes.
    Interval AlongX() const { return m_hull.AlongOwnX(m_centre); }
    Interval AlongY() const { return m_hull.AlongOwnY(m_centre); }
    // GetProjectionX and GetProjectionY of an axis-aligned rectangle.
    Interval AlignedX() const { return Around(m_centre.x, m_hull.GetHalfWidth()); }
    Interval AlignedY() const { return Around(m_centre.y, m_hull.GetHalfHeight()); }

private:
    const RectangleHull& m_hull;
    const Vector3        m_centre;
    const bool           m_aligned;
};

// The corner of the rectangle on the side of p.
Vector2 ClosestCorner(const Vector2& p, const Box& box)
{
    const Vector2 c(box.Centre().x, box.Centre().y);
    const Vector2 d = p - c;
    const RectangleHull& r = box.Hull();
    const Real x = d.dot(box.AxisX()) < Real() ? -r.GetHalfWidth() : r.GetHalfWidth();
    const Real y = d.dot(box.AxisY()) < Real() ? -r.GetHalfHeight() : r.GetHalfHeight();
    return c + box.AxisX() * x + box.AxisY() * y;
}

// A hull's interval along a polygon's edge normal.
template <typename B>
Interval ProjectionOf(const B& hull, const Vector2& normal)
{
    return hull.getProjection(normal);
}

Interval ProjectionOf(const PolyHull& polygon, const Vector2& normal) { return polygon.ProjectOntoOtherNormal(normal); }

// The separating-axis search over candidate axes in order: an axis along which the intervals
// are apart ends the test, and an axis replaces the kept one only when its depth is strictly
// smaller in magnitude. Zero axes (degenerate edges) separate nothing and are skipped.
class AxisSearch {
public:
    // False when the pair is apart along the axis.
    bool Try(const Vector2& axis, Interval first, Interval second)
    {
        const Real depth = CollisionDetector::testIntervals(first, second);
        if (depth == Real())
            return false;
        if (!m_found || Abs(depth) < Abs(m_depth)) {
            m_axis = axis;
            m_depth = depth;
            m_found = true;
        }
        return true;
    }

    // Along each of the polygon's edge normals, whose extents it keeps; the polygon's interval
    // goes first or second as the test takes the operands. Once the pair was tried along x and y,
    // a normal along either, one way or the other, is passed over: the depth along an axis and
    // along its opposite differ only in sign, so such a normal can neither part the pair nor be
    // kept.
    template <typename B>
    bool AlongNormals(const PolyHull& polygon, const B& other, bool polygonFirst,
                      bool triedXY = false)
    {
        const std::vector<Vector2>& normals = polygon.GetNormals();
        for (std::size_t i = 0; i < normals.size(); ++i) {
            const Vector2& axis = normals[i];
            if (axis == Vector2() || (triedXY && AlongXOrY(axis)))
                continue;
            const Interval own = polygon.ProjectOntoNormal(i);
            const Interval theirs = ProjectionOf(other, axis);
            if (!(polygonFirst ? Try(axis, own, theirs) : Try(axis, theirs, own)))
                return false;
        }
        return true;
    }

    CollisionInfo Result(AbstractHull& first, AbstractHull& second, bool negate = false) const
    {
        if (!m_found)
            return Miss(first);
        return Hit(first, second, Vector3(m_axis), negate ? -m_depth : m_depth);
    }

private:
    static bool AlongXOrY(const Vector2& axis)
    {
        return (axis.x == Real() && Abs(axis.y) == kRealOne) ||
               (axis.y == Real() && Abs(axis.x) == kRealOne);
    }

    bool    m_found = false;
    Vector2 m_axis;
    Real    m_depth;
};

using Shape = AbstractHull::Shape;

constexpr int kShapes = static_cast<int>(Shape::kPolygon) + 1;

constexpr int Pair(Shape second, Shape first)
{
    return static_cast<int>(second) * kShapes + static_cast<int>(first);
}

CircleHull& AsCircle(AbstractHull& hull) { return static_cast<CircleHull&>(hull); }
RectangleHull& AsRectangle(AbstractHull& hull) { return static_cast<RectangleHull&>(hull); }
PolyHull& AsPolygon(AbstractHull& hull) { return static_cast<PolyHull&>(hull); }

// second.collide(first) as the engine's hulls answer it, in one step: a tumbling rectangle is
// updated before its test, as its overloads do, except against a polygon (where the rectangle's
// own overload answers). Where turned is set, the result is the test of the operands the other
// way round, to be turned round: it is built where the caller keeps it, and copying it whole
// right after the test stored its fields one by one would stall.
CollisionInfo Collide(AbstractHull& second, AbstractHull& first, bool& turned)
{
    using T = CollisionDetector;
    turned = false;
    switch (Pair(second.GetShape(), first.GetShape())) {
    case Pair(Shape::kCircle, Shape::kCircle):
        return T::testCirclevsCircle(AsCircle(first), AsCircle(second));
    case Pair(Shape::kCircle, Shape::kTumble): first.update(); [[fallthrough]];
    case Pair(Shape::kCircle, Shape::kRectangle):
        return T::testOBBvsCircle(AsRectangle(first), AsCircle(second));
    case Pair(Shape::kCircle, Shape::kPolygon):
        turned = true;
        return T::testCirclevsPoly(AsCircle(second), AsPolygon(first));
    case Pair(Shape::kTumble, Shape::kCircle): second.update(); [[fallthrough]];
    case Pair(Shape::kRectangle, Shape::kCircle):
        turned = true;
        return T::testOBBvsCircle(AsRectangle(second), AsCircle(first));
    case Pair(Shape::kTumble, Shape::kTumble): second.update(); [[fallthrough]];
    case Pair(Shape::kRectangle, Shape::kTumble):
        first.update();
        return T::testOBBvsOBB(AsRectangle(first), AsRectangle(second));
    case Pair(Shape::kTumble, Shape::kRectangle): second.update(); [[fallthrough]];
    case Pair(Shape::kRectangle, Shape::kRectangle):
        return T::testOBBvsOBB(AsRectangle(first), AsRectangle(second));
    case Pair(Shape::kTumble, Shape::kPolygon): second.update(); [[fallthrough]];
    case Pair(Shape::kRectangle, Shape::kPolygon):
        turned = true;
        return T::testOBBvsPoly(AsRectangle(second), AsPolygon(first));
    case Pair(Shape::kPolygon, Shape::kCircle):
        return T::testCirclevsPoly(AsCircle(first), AsPolygon(second));
    case Pair(Shape::kPolygon, Shape::kRectangle):
    case Pair(Shape::kPolygon, Shape::kTumble):
        return T::testOBBvsPoly(AsRectangle(first), AsPolygon(second));
    case Pair(Shape::kPolygon, Shape::kPolygon):
        return T::testPolyvsPoly(AsPolygon(first), AsPolygon(second));
    default: return second.collide(first);
    }
}

// A contact record as one of the two hulls receives it.
CollisionInfo ContactFor(AbstractHull& self, AbstractHull& other, CollisionPool& selfPool, CollisionPool& otherPool,
                         const CollisionInfo& found, Vector3 normal, eInteractionType type)
{
    CollisionInfo info;
    info.m_pOther = &other;
    info.m_pSelf = &self;
    info.m_pOtherPool = &otherPool;
    info.m_pSelfPool = &selfPool;
    info.m_normal = normal;
    info.m_axis = Vector2(found.m_normal.x, found.m_normal.y);
    info.m_depth = found.m_depth;
    info.m_hit = true;
    info.m_velocity = self.m_pParticle->m_position - self.m_pParticle->m_previousPosition;
    info.m_interaction = type;
    return info;
}

bool Allows(const AbstractHull& hull, const CollisionInfo& info)
{
    const ResolveHandler* handler = hull.m_pResolveHandler;
    return handler == nullptr || handler->m_callback == nullptr || handler->m_callback(handler->m_pObject, info);
}

void Notify(AbstractHull& hull, const CollisionInfo& info)
{
    hull.m_notifying = true;
    for (CollisionNotifier* node = hull.m_pNotifiers; node != nullptr; node = node->m_pNext) {
        if (node->m_pObject != nullptr && node->m_callback != nullptr)
            node->m_callback(node->m_pObject, info);
    }
    hull.m_notifying = false;
}

}  // namespace

void CollisionDetector::test(AbstractHull& a, AbstractHull& b, CollisionPool& poolA, CollisionPool& poolB,
                             eInteractionType type)
{
    if (!a.m_collidable || !b.m_collidable)
        return;
    if (testIntervals(b.GetProjectionY(), a.GetProjectionY()) == Real())
        return;
    testOverlapping(a, b, poolA, poolB, type);
}

bool CollisionDetector::testOverlapping(AbstractHull& a, AbstractHull& b, CollisionPool& poolA, CollisionPool& poolB,
                                        eInteractionType type, bool heard)
{
    // A hull listed twice (in two pools, or twice in one) never meets itself.
    if (&a == &b)
        return false;
    if (!(a.m_collideWithSameOwner && b.m_collideWithSameOwner) && a.m_pOwnerType == b.m_pOwnerType)
        return false;
    bool turned;
    CollisionInfo found = Collide(b, a, turned);
    if (!found.m_hit)
        return false;
    if (turned)
        found.TurnRound();
    a.m_resolved = true;
    b.m_resolved = true;

    const Vector3 v = found.m_normal;
    // Most contacts are heard by nothing, and their records need not be built.
    if (!heard) {
        if (type & InteractionType::eResolve) {
            // Every shape test's normal lies in the plane.
            if (v.z == Real())
                CollisionResolver::resolvePlanar(a, b, v.x, v.y, found.m_depth);
            else
                CollisionResolver::resolve(a, b, v, found.m_depth);
        }
        if (type & InteractionType::eNotify)
            a.m_notifying = b.m_notifying = false;
        return true;
    }
    // Built before the resolution, so they carry the velocities from before the contact.
    const bool positive = Real() <= found.m_depth;
    const CollisionInfo forA = ContactFor(a, b, poolA, poolB, found, positive ? -v : v, type);
    const CollisionInfo forB = ContactFor(b, a, poolB, poolA, found, positive ? v : -v, type);
    if (!Allows(a, forA) || !Allows(b, forB))
        return true;
    if (type & InteractionType::eResolve)
        CollisionResolver::resolve(a, b, v, found.m_depth);
    if (type & InteractionType::eNotify) {
        Notify(a, forA);
        Notify(b, forB);
    }
    return true;
}

// Classes of their own are left out: they may project or take their centre otherwise.
uint8_t CollisionDetector::PartsOnX(const AbstractHull& hull)
{
    if (typeid(hull) == typeid(CircleHull))
        return 1;
    if (typeid(hull) == typeid(RectangleHull))
        return 2;
    if (typeid(hull) == typeid(PolyHull))
        return 3;
    return 0;
}

Real CollisionDetector::testIntervals(Interval first, Interval second)
{
    if (second.min > first.max || first.min > second.max)
        return Real();
    const Real d0 = second.min - first.max;
    const Real d1 = second.max - first.min;
    return Abs(d1) < Abs(d0) ? d1 : d0;
}

CollisionInfo CollisionDetector::testOBBvsOBB(RectangleHull& first, RectangleHull& second)
{
    const Box one(first);
    const Box two(second);
    if (first.IsAABB() && second.IsAABB()) {
        const Real dx = testIntervals(one.AlignedX(), two.AlignedX());
        if (dx == Real())
            return Miss(first);
        const Real dy = testIntervals(one.AlignedY(), two.AlignedY());
        if (dy == Real())
            return Miss(first);
        if (Abs(dx) < Abs(dy))
            return Hit(first, second, Vector3(kRealOne, Real(), Real()), dx);
        return Hit(first, second, Vector3(Real(), kRealOne, Real()), dy);
    }

    // Two pairs of axes; within a pair the second wins a tie, across them the later pair must
    // be strictly better.
    const Vector2 axes[4] = {first.GetAxisX(), second.GetAxisX(), first.GetAxisY(), second.GetAxisY()};
    Real depths[4];
    for (int i = 0; i < 4; ++i) {
        const Interval ones = i == 0 ? one.AlongX() : i == 2 ? one.AlongY() : one.getProjection(axes[i]);
        const Interval twos = i == 1 ? two.AlongX() : i == 3 ? two.AlongY() : two.getProjection(axes[i]);
        depths[i] = testIntervals(ones, twos);
        if (depths[i] == Real())
            return Miss(first);
    }
    int kept = Abs(depths[1]) <= Abs(depths[0]) ? 1 : 0;
    const int later = Abs(depths[3]) <= Abs(depths[2]) ? 3 : 2;
    if (Abs(depths[later]) < Abs(depths[kept]))
        kept = later;
    return Hit(first, second, Vector3(axes[kept]), depths[kept]);
}

CollisionInfo CollisionDetector::testOBBvsCircle(RectangleHull& first, CircleHull& second)
{
    const Box box(first);
    const Vector2& axisX = first.GetAxisX();
    const Vector2& axisY = first.GetAxisY();
    const Real a = testIntervals(box.AlongX(), second.getProjection(axisX));
    if (a == Real())
        return Miss(first);
    const Real c = testIntervals(box.AlongY(), second.getProjection(axisY));
    if (c == Real())
        return Miss(first);
    Vector3 axis(axisX);
    Real depth = a;
    if (Abs(c) < Abs(a)) {
        axis = Vector3(axisY);
        depth = c;
    }

    // Shallow on both axes: the centre lies off a corner, and the corner decides. A centre
    // exactly on the corner gives no direction, so the axis found above stands.
    const Real radius = second.GetRadius();
    if (Abs(a) < radius && Abs(c) < radius) {
        const Vector3 position = second.getPosition();
        const Vector2 centre(position.x, position.y);
        const Vector2 w = ClosestCorner(centre, box) - centre;
        // A corner as far as the radius or farther misses, which needs no root.
        if (Real() < radius && w.magnitudeReaches(radius))
            return Miss(first);
        const Real length = w.magnitude();
        if (length != Real()) {
            depth = radius - length;
            if (depth <= Real())
                return Miss(first);
            axis = Vector3(Vector2(w.x / length, w.y / length));
        }
    }
    return Hit(first, second, axis, depth);
}

CollisionInfo CollisionDetector::testOBBvsPoly(RectangleHull& first, PolyHull& second)
{
    if (!second.HasNormals())
        return Miss(first);
    const Box box(first);
    AxisSearch search;
    bool overlap;
    if (first.IsAABB()) {
        overlap = search.Try(Vector2(Real(), kRealOne), box.AlignedY(), second.GetProjectionY()) &&
                  search.Try(Vector2(kRealOne, Real()), box.AlignedX(), second.GetProjectionX());
    } else {
        const Vector2& axisX = first.GetAxisX();
        const Vector2& axisY = first.GetAxisY();
        overlap = (axisX == Vector2() || search.Try(axisX, box.AlongX(), second.ProjectOntoNewAxis(axisX))) &&
                  (axisY == Vector2() || search.Try(axisY, box.AlongY(), second.ProjectOntoNewAxis(axisY)));
    }
    if (!overlap || !search.AlongNormals(second, box, false, first.IsAABB()))
        return Miss(first);
    return search.Result(first, second);
}

CollisionInfo CollisionDetector::testCirclevsCircle(CircleHull& first, CircleHull& second)
{
    if (testIntervals(first.getIntervalX(), second.getIntervalX()) == Real() ||
        testIntervals(first.getIntervalY(), second.getIntervalY()) == Real())
        return Miss(first);
    const Vector3 w = first.getPosition() - second.getPosition();
    const Real reach = first.GetRadius() + second.GetRadius();
    // Most pairs that get this far are still apart, which needs no root.
    if (Real() <= reach && w.magnitudeReaches(reach))
        return Miss(first);
    const Real length = w.magnitude();
    const Real depth = reach - length;
    if (depth <= Real())
        return Miss(first);
    // Coincident centres give no direction: the first is pushed along y, as constraints do.
    const Vector3 axis = (length == Real()) ? Vector3(Real(), kRealOne, Real())
                                            : Vector3(w.x / length, w.y / length, w.z / length);
    return Hit(first, second, axis, depth);
}

CollisionInfo CollisionDetector::testCirclevsPoly(CircleHull& first, PolyHull& second)
{
    if (!second.HasNormals())
        return Miss(first);
    const Vector3 circle = first.getPosition();
    const Vector3 poly = second.getPosition();
    const Vector2 centre(circle.x, circle.y);
    const Vector2 origin(poly.x, poly.y);
    const std::vector<Vector2>& vertices = second.GetPoints();
    // A circle apart from a polygon is as a rule off its nearest vertex, and any axis that parts
    // the two ends the test: the axis to that vertex is tried first. Its intervals are kept and
    // weighed in their place among the vertices', so that the axis kept is the same.
    std::size_t nearest = 0;
    uint64_t nearestDistance = UINT64_MAX;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vector2 d = origin + vertices[i] - centre;
        const uint64_t distance = uint64_t(int64_t(d.x.raw) * d.x.raw) + uint64_t(int64_t(d.y.raw) * d.y.raw);
        if (distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    Vector2 nearAxis;
    Interval nearPolygon;
    Interval nearCircle;
    const bool nearTried = (origin + vertices[nearest] - centre).safeNormalize(nearAxis) && nearAxis != Vector2();
    if (nearTried) {
        nearPolygon = second.ProjectOntoNewAxis(nearAxis);
        nearCircle = first.getProjection(nearAxis);
        if (testIntervals(nearPolygon, nearCircle) == Real())
            return Miss(first);
    }

    AxisSearch search;
    if (!search.AlongNormals(second, first, true))
        return Miss(first);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (i == nearest) {
            if (nearTried)
                search.Try(nearAxis, nearPolygon, nearCircle);
            continue;
        }
        Vector2 axis;
        if (!(origin + vertices[i] - centre).safeNormalize(axis))
            continue;
        if (axis != Vector2() && !search.Try(axis, second.ProjectOntoNewAxis(axis), first.getProjection(axis)))
            return Miss(first);
    }
    // The depths were measured for the polygon; negated, they move the circle.
    return search.Result(first, second, true);
}

CollisionInfo CollisionDetector::testPolyvsPoly(PolyHull& first, PolyHull& second)
{
    if (!first.HasNormals() || !second.HasNormals())
        return Miss(first);
    if (const PolyHull::Meeting* kept = first.KeptMeeting(second))
        return kept->hit ? Hit(first, second, kept->normal, kept->depth) : Miss(first);
    AxisSearch search;
    const bool overlap = search.AlongNormals(first, second, true) && search.AlongNormals(second, first, false);
    const CollisionInfo info = overlap ? search.Result(first, second) : Miss(first);
    first.KeepMeeting(second, info.m_hit, info.m_normal, info.m_depth);
    return info;
}

void CollisionDetector::testHeightMap(AbstractHull& /*hull*/, HeightMap& /*map*/, eInteractionType /*type*/) {}

Vector2 CollisionDetector::closestVertexOnOBB(const Vector2& p, const RectangleHull& r) { return ClosestCorner(p, Box(r)); }

Vector3 CollisionDetector::getPointOfIntersection(const CollisionInfo& info)
{
    if (info.m_pOther == nullptr || info.m_pSelf == nullptr)
        return Vector3();
    const AbstractHull& first = *info.m_pOther;
    const AbstractHull& second = *info.m_pSelf;
    const Vector2 n = info.m_axis;
    const Vector2 t(n.y, -n.x);
    auto middle = [&](const Vector2& direction) {
        const Interval own = first.getProjection(direction);
        const Real d = testIntervals(own, second.getProjection(direction));
        const Real half = Real::FromRaw(d.raw / 2);  // toward zero
        return (Real() < d ? own.min : own.max) + half;
    };
    const Vector2 point = n * middle(n) + t * middle(t);
    const Real z1 = first.getPosition().z;
    const Real z2 = second.getPosition().z;
    return Vector3(point, (z1 < z2 ? z1 : z2) - kRealOne);
}

}  // namespace dv
