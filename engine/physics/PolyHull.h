#pragma once

#include "engine/physics/AbstractHull.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dv {

// A convex polygon, the hull of static level geometry. The vertices are kept relative to the
// particle; edge i runs from vertex i - 1 to vertex i (vertex -1 is the last) and has one unit
// normal. An edge of zero length gets a zero normal, which no test uses.
class PolyHull final : public AbstractHull {
public:
    // The creator places the particle (as a rule fixed, at the mean of the outline) and passes the
    // vertices relative to it; the particle is left as it is.
    PolyHull(Particle* particle, const std::vector<Vector2>& points, Real elasticity, Real friction,
             CollisionNotifier* notifier, RTTIBase* owner, Real depth);
    ~PolyHull() override = default;

    // Shape
    void ConvertPointsToExtents(std::vector<Vector2>& points, Vector2 centre);
    const std::vector<Vector2>& GetPoints() const { return m_points; }
    const std::vector<Vector2>& GetNormals() const { return m_normals; }
    const std::vector<Real>& GetDistances() const { return m_distances; }
    // False when no edge has a normal: such a polygon meets nothing.
    bool HasNormals() const { return m_hasNormals; }

    // Projections: the x interval is cached while the particle rests.
    // Inline, with what they use: the shape tests ask for them several times a contact.
    Interval getProjection(const Vector2& axis) const override { return Placed(Centre().dot(axis), ExtentAlong(axis)); }
    Interval GetProjectionX() const override;
    Interval GetProjectionY() const override;
    void GetProjectionXY(Interval& x, Interval& y) const override;
    bool UpdateAndProject(Interval& x, Interval& y) override
    {
        return UpdateAndProjectAs(*this, x, y);
    }
    // Its vertices change only with its shape, which marks the projection dirty. The cached x
    // interval need not be taken with the others: it is taken afresh whenever it is asked for
    // after the particle moved.
    bool HoldsItsShape() const override { return true; }
    // getProjection along an edge normal of another polygon. Polygons rest as a rule, and a pair
    // that touches asks the same normals every pass: the extents along the last few are kept.
    Interval ProjectOntoOtherNormal(const Vector2& axis) const;
    // getProjection along an axis it keeps no extent for, as a rule (a vertex's, or a turned
    // box's): the extent is taken at once.
    Interval ProjectOntoNewAxis(const Vector2& axis) const { return Placed(Centre().dot(axis), Extent(axis)); }
    // getProjection onto edge normal i, from the extent the polygon keeps for it.
    Interval ProjectOntoNormal(std::size_t i) const { return Placed(Centre().dot(m_normals[i]), m_normalExtents[i]); }
    Real GetHeight() const override { return kRealOne; }

    // What a shape test of this polygon against another found (hit, normal and depth), kept by
    // the first of the two while both stand where they stood and keep their shapes: polygons
    // rest as a rule, and two resting ones that overlap meet alike every pass.
    struct Meeting {
        const PolyHull* other = nullptr;
        uint32_t        otherShape = 0;
        Vector2         own;     // where each centre stood, in x and y
        Vector2         theirs;
        bool            hit = false;
        Vector3         normal;
        Real            depth;
    };
    // The meeting kept with other, or null.
    const Meeting* KeptMeeting(const PolyHull& other) const;
    void KeepMeeting(const PolyHull& other, bool hit, const Vector3& normal, Real depth) const;

    // Shape tests
    CollisionInfo collide(AbstractHull& other) override;
    CollisionInfo collide(RectangleHull& other) override;
    CollisionInfo collide(CircleHull& other) override;
    CollisionInfo collide(PolyHull& other) override;
    // The first edge crossed in vertex order, after a bounding-box check.
    bool intersectsRay(Vector3 origin, Vector3 destination, Vector3& hit) override;

    // Segment a1-a2 against b1-b2. Coincident segments give the midpoint of a1-a2; parallel ones
    // and crossings outside either segment give (0, 0) and false.
    static bool LineIntersect(Vector2& a1, Vector2& a2, Vector2& b1, Vector2& b2, Vector2& out);

    // Debug drawing: the edges.
    void Draw(const Vector2& offset, uint32_t colour) override;

private:
    void ComputeBounds();
    // The vertices' extent along the axis, relative to the particle and spanning it.
    Interval Extent(const Vector2& axis) const;
    // The same, kept for the axes the tests ask along again and again: the edge normals, x and y.
    Interval ExtentAlong(const Vector2& axis) const
    {
        for (std::size_t i = 0; i < m_normals.size(); ++i) {
            if (m_normals[i] == axis)
                return m_normalExtents[i];
        }
        if (axis == Vector2(kRealOne, Real()))
            return m_extentX;
        if (axis == Vector2(Real(), kRealOne))
            return m_extentY;
        return Extent(axis);
    }
    // A vertex extent placed at the centre's coordinate along its axis.
    static Interval Placed(Real centre, const Interval& extent) { return Interval{centre + extent.min, centre + extent.max}; }
    // The class is final: its position is its particle's.
    const Vector3& Centre() const { return m_pParticle->m_position; }
    // The x interval with the centre at x, taken afresh and cached when the particle moved or the
    // shape changed; otherwise the cached one.
    Interval CachedProjectionX(Real x) const;

    std::vector<Vector2> m_points;
    std::vector<Vector2> m_normals;
    std::vector<Real>    m_distances;
    Vector3              m_boundsMin;  // the ray box relative to the particle
    Vector3              m_boundsMax;
    mutable Interval     m_projectionX;
    // The vertices' extents along the axes the shape tests and the pools ask for every pass:
    // along each edge normal, x and y.
    std::vector<Interval> m_normalExtents;
    Interval              m_extentX;
    Interval              m_extentY;
    bool                  m_hasNormals = false;
    // Extents along other polygons' normals, the oldest replaced first. The vertices never
    // change, so a kept extent never goes stale; the zero axis's extent is {0, 0}.
    struct KeptExtent {
        Vector2  axis;
        Interval extent{};
    };
    static constexpr std::size_t kKeptExtents = 8;
    mutable KeptExtent  m_kept[kKeptExtents] = {};
    mutable std::size_t m_nextKept = 0;
    // The shape's number, new with every change of shape in any polygon, so that a meeting kept
    // with a polygon whose shape changed, or with another polygon since made at its address,
    // is not taken for its own.
    uint32_t m_shapeNumber = 0;
    static constexpr std::size_t kKeptMeetings = 4;
    mutable Meeting     m_meetings[kKeptMeetings];
    mutable std::size_t m_nextMeeting = 0;
};

}  // namespace dv
