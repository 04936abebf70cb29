/*
 * Holds a convex polygon hull and the data derived from its vertices: edge normals, line distances
 * and vertex extents along the normals and along x and y. Projections place a stored extent at the
 * particle's position; the x interval is also cached until the particle moves or the shape
 * changes. Tests between two polygons can be replayed from a small ring of kept meetings. Each
 * meeting is keyed by the other polygon's address and shape number and by both centres. Ray and
 * segment tests stay in 16.16 arithmetic, using 64-bit cross products for rays.
 */
#include "engine/physics/PolyHull.h"

#include "engine/physics/CollisionDetector.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsDebugDraw.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace dv {

namespace {

// Numbers the shapes of all polygons: 0 is none.
std::atomic<uint32_t> s_lastShape{0};

// Tolerance for the near-zero tests in LineIntersect.
constexpr Real epsilon = kRealEpsilon;

// The bounds before they are computed.
const Vector3 kBoundsMarker(Real::FromRaw(1), Real::FromRaw(1), Real::FromRaw(1));

// a x b in raw units squared (2^-32): exact where the 16.16 product of two long vectors would
// leave the range.
int64_t WideCross(const Vector2& a, const Vector2& b)
{
    return int64_t(a.x.raw) * b.y.raw - int64_t(a.y.raw) * b.x.raw;
}

// num / den as a Real for 0 <= num <= den, den > 0.
Real UnitRatio(int64_t num, int64_t den)
{
    // Below 2^32 the numerator shifted left by 16 still fits in 64 bits, since num <= den. Above
    // that the denominator is shifted down instead, which costs its low bits.
    constexpr int64_t kNarrow = int64_t(1) << 32;
    const int64_t raw = den < kNarrow ? (num << 16) / den : num / (den >> 16);
    // Clamped to 0x10000, which is 1.0. For example, num 1 and den 4 give (1 << 16) / 4 = 16384,
    // which is 0.25.
    return Real::FromRaw(static_cast<int32_t>(raw < 0x10000 ? raw : 0x10000));
}

}  // namespace

PolyHull::PolyHull(Particle* particle, const std::vector<Vector2>& points, Real elasticity, Real friction,
                   CollisionNotifier* notifier, RTTIBase* owner, Real depth)
    : AbstractHull(particle, elasticity, friction, notifier, owner, depth, false),
      m_points(points),
      m_boundsMin(kBoundsMarker),
      m_boundsMax(kBoundsMarker),
      m_projectionX()
{
    // With a zero centre, the distances are measured from the particle, like the vertices.
    ConvertPointsToExtents(m_points, Vector2());
    m_projectionDirty = true;
    m_shape = Shape::kPolygon;
}

void PolyHull::ConvertPointsToExtents(std::vector<Vector2>& points, Vector2 centre)
{
    m_normals.clear();
    m_distances.clear();
    m_normals.reserve(points.size());
    m_distances.reserve(points.size());
    // Edge i runs from the previous vertex q to p. Its normal is the normalised perpendicular of p
    // - q, and the distance is p's offset from the centre along it.
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector2& p = points[i];
        const Vector2& q = points[i == 0 ? points.size() - 1 : i - 1];
        Vector2 normal;
        // A zero-length edge cannot be normalised and gets the zero normal.
        if (!(p - q).perpendicular().safeNormalize(normal))
            normal = Vector2();
        m_normals.push_back(normal);
        m_distances.push_back((p - centre).dot(normal));
    }
    m_normalExtents.clear();
    m_normalExtents.reserve(m_normals.size());
    for (const Vector2& normal : m_normals)
        m_normalExtents.push_back(Extent(normal));
    m_extentX = Extent(Vector2(kRealOne, Real()));
    m_extentY = Extent(Vector2(Real(), kRealOne));
    m_hasNormals = false;
    for (const Vector2& normal : m_normals)
        m_hasNormals = m_hasNormals || normal != Vector2();
    // A fresh number stops other polygons from replaying meetings kept with the old shape; this
    // polygon's own meetings are wiped below.
    m_shapeNumber = ++s_lastShape;
    m_projectionDirty = true;
    for (Meeting& meeting : m_meetings)
        meeting = Meeting{};
}

Interval PolyHull::Extent(const Vector2& axis) const
{
    // lo and hi start at zero, so the interval always holds the particle's point. For example,
    // vertices projecting to 2..5 give {0, 5}.
    Real lo;
    Real hi;
    for (const Vector2& v : m_points) {
        const Real p = v.dot(axis);
        if (p < lo)
            lo = p;
        if (hi < p)
            hi = p;
    }
    return Interval{lo, hi};
}

Interval PolyHull::ProjectOntoOtherNormal(const Vector2& axis) const
{
    // Linear search through the 8 kept axes, compared exactly.
    for (const KeptExtent& kept : m_kept) {
        if (kept.axis == axis)
            return Placed(Centre().dot(axis), kept.extent);
    }
    const Interval extent = ExtentAlong(axis);
    // On a miss, the slot under the cursor is overwritten and the cursor wraps, so the oldest
    // entry goes first.
    m_kept[m_nextKept] = KeptExtent{axis, extent};
    m_nextKept = (m_nextKept + 1) % kKeptExtents;
    return Placed(Centre().dot(axis), extent);
}

const PolyHull::Meeting* PolyHull::KeptMeeting(const PolyHull& other) const
{
    const Vector3& own = Centre();
    const Vector3& theirs = other.Centre();
    for (const Meeting& meeting : m_meetings) {
        // A match needs the same address and shape number, and both centres unchanged in x and y
        // exactly; z is not compared.
        if (meeting.other == &other && meeting.otherShape == other.m_shapeNumber && meeting.own.x == own.x &&
            meeting.own.y == own.y && meeting.theirs.x == theirs.x && meeting.theirs.y == theirs.y)
            return &meeting;
    }
    return nullptr;
}

void PolyHull::KeepMeeting(const PolyHull& other, bool hit, const Vector3& normal, Real depth) const
{
    // A meeting with the same polygon is replaced in its place; otherwise the oldest goes.
    Meeting* slot = &m_meetings[m_nextMeeting];
    for (Meeting& meeting : m_meetings) {
        if (meeting.other == &other)
            slot = &meeting;
    }
    // The cursor moves on whenever the slot it points at is written, including when the match was
    // that slot.
    if (slot == &m_meetings[m_nextMeeting])
        m_nextMeeting = (m_nextMeeting + 1) % kKeptMeetings;
    const Vector3& own = Centre();
    const Vector3& theirs = other.Centre();
    *slot = Meeting{&other, other.m_shapeNumber, Vector2(own.x, own.y), Vector2(theirs.x, theirs.y), hit, normal, depth};
}

// Along (1, 0) and (0, 1) the centre's dot product is its x or y, exactly.
Interval PolyHull::CachedProjectionX(Real x) const
{
    // Recomputes while either m_moved or m_projectionDirty is set. Neither flag is cleared here.
    if (m_pParticle->m_moved || m_projectionDirty)
        m_projectionX = Placed(x, m_extentX);
    return m_projectionX;
}

Interval PolyHull::GetProjectionX() const { return CachedProjectionX(Centre().x); }

// y is not cached: placing the stored extent costs two additions.
Interval PolyHull::GetProjectionY() const { return Placed(Centre().y, m_extentY); }

void PolyHull::GetProjectionXY(Interval& x, Interval& y) const
{
    const Vector3& centre = Centre();
    x = CachedProjectionX(centre.x);
    y = Placed(centre.y, m_extentY);
}

// Double dispatch: the other hull's overload for PolyHull picks the shape test.
CollisionInfo PolyHull::collide(AbstractHull& other) { return other.collide(*this); }

CollisionInfo PolyHull::collide(RectangleHull& other)
{
    // The detector takes the box first. TurnRound is applied to its result, which testPolyvsPoly
    // below does not need, since it gets this polygon first.
    CollisionInfo info = CollisionDetector::testOBBvsPoly(other, *this);
    info.TurnRound();
    return info;
}

CollisionInfo PolyHull::collide(CircleHull& other)
{
    CollisionInfo info = CollisionDetector::testCirclevsPoly(other, *this);
    info.TurnRound();
    return info;
}

CollisionInfo PolyHull::collide(PolyHull& other) { return CollisionDetector::testPolyvsPoly(*this, other); }

// The box spans the vertices, relative to the particle, so that it holds every point of the
// polygon wherever the particle is.
void PolyHull::ComputeBounds()
{
    // x and y start at zero, so the box always holds the particle's point; z spans the hull's half
    // depth.
    m_boundsMin = Vector3(Real(), Real(), -m_halfDepth);
    m_boundsMax = Vector3(Real(), Real(), m_halfDepth);
    for (const Vector2& v : m_points) {
        if (v.x < m_boundsMin.x)
            m_boundsMin.x = v.x;
        if (v.y < m_boundsMin.y)
            m_boundsMin.y = v.y;
        if (m_boundsMax.x < v.x)
            m_boundsMax.x = v.x;
        if (m_boundsMax.y < v.y)
            m_boundsMax.y = v.y;
    }
}

bool PolyHull::intersectsRay(Vector3 origin, Vector3 destination, Vector3& hit)
{
    if (m_points.empty())
        return false;
    // Bounds are computed lazily, on the first ray test.
    if (m_boundsMin == kBoundsMarker || m_boundsMax == kBoundsMarker)
        ComputeBounds();
    const Vector3 c = getPosition();
    if (BoxesApart(origin, destination, c + m_boundsMin, c + m_boundsMax))
        return false;

    // Segment o + r t against edge P + e s; 0 <= s, t <= 1 on both, checked without dividing.
    const Vector2 o(origin.x, origin.y);
    const Vector2 r(destination.x - origin.x, destination.y - origin.y);
    const Vector2 centre(c.x, c.y);
    for (size_t i = 0; i < m_points.size(); ++i) {
        const Vector2 p = m_points[i] + centre;
        const Vector2 n = m_points[(i + 1) % m_points.size()] + centre;
        const Vector2 e = n - p;
        int64_t den = WideCross(r, e);
        // A zero cross product means the ray and edge are parallel, or one of them has zero
        // length; the edge is skipped.
        if (den == 0)
            continue;
        const Vector2 po = p - o;
        int64_t s = WideCross(po, r);
        int64_t t = WideCross(po, e);
        // The signs are flipped so den is positive, which lets s/den and t/den be checked against
        // 0..1 by comparison alone.
        if (den < 0) {
            den = -den;
            s = -s;
            t = -t;
        }
        // For example, a ray from (0,0) to (10,0) against edge (5,-1)-(5,1) gives den 20 and s = t
        // = 10. Both ratios are 0.5, so the hit is (5, 0).
        if (s < 0 || s > den || t < 0 || t > den)
            continue;
        // Placed along the edge: in 16.16 the parameter of a long segment would cost precision.
        const Vector2 point = p + e * UnitRatio(s, den);
        // z of the hit is always 0.
        hit = Vector3(point.x, point.y, Real());
        return true;
    }
    return false;
}

bool PolyHull::LineIntersect(Vector2& a1, Vector2& a2, Vector2& b1, Vector2& b2, Vector2& out)
{
    const Real den = (b2.y - b1.y) * (a2.x - a1.x) - (b2.x - b1.x) * (a2.y - a1.y);
    const Real na = (b2.x - b1.x) * (a1.y - b1.y) - (b2.y - b1.y) * (a1.x - b1.x);
    const Real nb = (a2.x - a1.x) * (a1.y - b1.y) - (a2.y - a1.y) * (a1.x - b1.x);
    // All three near zero means the segments are collinear, and the midpoint of a1-a2 stands for
    // their meeting.
    if (Abs(na) < epsilon && Abs(nb) < epsilon && Abs(den) < epsilon) {
        out = Vector2(Midpoint(a1.x, a2.x), Midpoint(a1.y, a2.y));
        return true;
    }
    if (!(Abs(den) < epsilon)) {
        const Real ua = na / den;
        const Real ub = nb / den;
        // For example, a (0,0)-(2,0) against b (1,-1)-(1,1) gives den 4 and na = nb = 2. So ua =
        // ub = 0.5, and out is (1, 0).
        if (Real() <= ua && ua <= kRealOne && Real() <= ub && ub <= kRealOne) {
            out = a1 + (a2 - a1) * ua;
            return true;
        }
    }
    out = Vector2();
    return false;
}

void PolyHull::Draw(const Vector2& /*offset*/, uint32_t colour)
{
    const Vector2 c(m_pParticle->m_position.x, m_pParticle->m_position.y);
    for (size_t i = 0; i < m_points.size(); ++i) {
        // Starting with the edge from the last vertex to the first closes the outline.
        const Vector2& previous = m_points[i == 0 ? m_points.size() - 1 : i - 1];
        PhysicsDebugDraw::Line(Vector3(previous + c), Vector3(m_points[i] + c), colour);
    }
}

}  // namespace dv
