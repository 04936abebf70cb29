/*
 * Reads a static-geometry entry from level text and turns each shape into fixed physics hulls,
 * each with its own fixed particle. The entry is a name, an id, a type, a thickness for chains
 * only, then a shape count; each shape is a point count followed by its points. Filled shapes
 * become a rectangle hull when axis-aligned and a polygon hull otherwise. Chains become one line
 * per segment, and loops one line per edge, closing edge included. Keep registers each hull with
 * the collision pool and owns the hull and its particle; Unload takes them out again.
 */
#include "framework/world/Geometry.h"

#include "engine/core/Vector3.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PolyHull.h"
#include "engine/physics/RectangleHull.h"

#include <string>

namespace dvfw {

namespace {

// Shape kinds as numbered in the level text.
enum ShapeType : int32_t {
    eFilled = 0,
    eChain = 1,
    eLoop = 2,
};

constexpr dv::Real kDepth = dv::Real(256);
constexpr dv::Real kFriction = dv::kRealOne;
constexpr dv::Real kRectangleMass = dv::Real(127);
constexpr dv::Real kRectangleInverseMass = dv::Real::FromRaw(516);  // 1/127
constexpr dv::Real kLoopExtent = dv::Real(1000);

std::unique_ptr<dv::Particle> FixedParticle(const dv::Vector2& at, dv::Real mass, dv::Real inverseMass)
{
    auto particle = std::make_unique<dv::Particle>();
    particle->m_position = dv::Vector3(at);
    particle->m_previousPosition = particle->m_position;
    particle->m_mass = mass;
    particle->m_inverseMass = inverseMass;
    particle->m_fixed = true;
    particle->m_moved = true;
    particle->m_holdX = false;
    return particle;
}

// Four points along the axes, starting with a horizontal edge.
bool IsAxisRectangle(const std::vector<dv::Vector2>& p)
{
    // Only one winding matches. (0,0),(4,0),(4,2),(0,2) passes; the same box starting with a
    // vertical edge, (0,0),(0,2),(4,2),(4,0), goes to AddPolygon.
    return p.size() == 4 && p[1].y == p[0].y && p[2].x == p[1].x && p[3].y == p[2].y && p[0].x == p[3].x;
}

}  // namespace

Geometry::Geometry(uint32_t hullCapacity, uint32_t particleCapacity)
{
    // Capacities are only reserved; more shapes still fit, as the vectors grow.
    m_hulls.reserve(hullCapacity);
    m_particles.reserve(particleCapacity);
}

Geometry::~Geometry() { Unload(); }

void Geometry::Init(dv::PhysicsEngine* engine, dv::CollisionPool* pool, std::istream& stream, dv::RTTIBase* owner)
{
    m_pPool = pool;
    ReadShapes(stream, engine, owner, true);
}

void Geometry::ClearStreamEntry(std::istream& stream)
{
    // A throwaway Geometry with add false: the shapes are read and dropped, which keeps the stream
    // in step for the next entry.
    Geometry ignored(0, 0);
    ignored.ReadShapes(stream, nullptr, nullptr, false);
}

void Geometry::ReadShapes(std::istream& stream, dv::PhysicsEngine* engine, dv::RTTIBase* owner, bool add)
{
    // The name is read whole into a string, whatever its length.
    std::string name;
    uint32_t id = 0;
    int32_t type = 0;
    int32_t thickness = 0;
    uint32_t shapeCount = 0;
    // A failed header read returns with nothing added, and the stream keeps its failure state for
    // the caller.
    if (!(stream >> name >> id >> type))
        return;
    // Only chains carry a thickness in the text.
    if (type == eChain && !(stream >> thickness))
        return;
    if (!(stream >> shapeCount))
        return;

    std::vector<dv::Vector2> points;
    // Counts are not trusted: every point is read before it is stored, and a failed read ends it.
    for (uint32_t s = 0; s < shapeCount && stream; ++s) {
        uint32_t pointCount = 0;
        if (!(stream >> pointCount))
            return;
        points.clear();
        for (uint32_t i = 0; i < pointCount; ++i) {
            int32_t x = 0;
            int32_t y = 0;
            // A failed read in the middle of a shape drops that partial shape, while earlier
            // shapes stay added.
            if (!(stream >> x >> y))
                return;
            points.emplace_back(dv::Real(x), dv::Real(y));
        }
        // A shape with zero points is read and skipped.
        if (!add || points.empty())
            continue;
        switch (type) {
        case eFilled:
            // Points 0 and 2 are opposite corners of the box.
            if (IsAxisRectangle(points))
                AddRectangle(points[0], points[2], owner);
            else
                AddPolygon(points, engine, owner);
            break;
        case eChain:
            // A chain of n points gives n-1 lines; a single point gives none.
            for (size_t i = 1; i < points.size(); ++i)
                AddLine(points[i - 1], points[i], dv::Real(thickness), dv::kRealOne, engine, owner);
            break;
        case eLoop:
            // The closing edge, from the last point to the first, comes first. n points give n
            // lines, and a single point gives one line from itself to itself.
            for (size_t i = 0; i < points.size(); ++i)
                AddLine(points[i == 0 ? points.size() - 1 : i - 1], points[i], dv::Real(), kLoopExtent, engine, owner);
            break;
        // An unknown type still reads its shapes, so the stream stays in step, but builds nothing.
        default:
            break;
        }
    }
}

void Geometry::AddRectangle(const dv::Vector2& a, const dv::Vector2& b, dv::RTTIBase* owner)
{
    // Corners (0,0) and (4,2) give a centre of (2,1) and extents of 4 by 2.
    const dv::Vector2 centre(dv::Midpoint(a.x, b.x), dv::Midpoint(a.y, b.y));
    auto particle = FixedParticle(centre, kRectangleMass, kRectangleInverseMass);
    // Corners listed the other way round would give negative extents, which meet nothing.
    auto hull = std::make_unique<dv::RectangleHull>(particle.get(), dv::Abs(b.x - a.x), dv::Abs(b.y - a.y), dv::Real(),
                                                    kFriction, nullptr, owner, kDepth);
    Keep(std::move(particle), std::move(hull));
}

void Geometry::AddPolygon(const std::vector<dv::Vector2>& points, dv::PhysicsEngine* /*engine*/, dv::RTTIBase* owner)
{
    // Fewer than three points make no area, so nothing is built.
    if (points.size() < 3)
        return;
    // Each point is divided before it is summed, so the running sum stays near coordinate size
    // rather than n times it: (0,0),(3,0),(0,3) gives (1,1).
    const dv::Real count = dv::Real(static_cast<uint32_t>(points.size()));
    dv::Vector2 centroid;
    for (const dv::Vector2& p : points)
        centroid += dv::Vector2(p.x / count, p.y / count);
    std::vector<dv::Vector2> centred;
    centred.reserve(points.size());
    // Hull points are relative to the particle, which sits at the centroid.
    for (const dv::Vector2& p : points)
        centred.push_back(p - centroid);

    auto particle = FixedParticle(centroid, dv::kRealOne, dv::kRealOne);
    // The polygon works out its edges from the centred points itself.
    auto hull = std::make_unique<dv::PolyHull>(particle.get(), centred, dv::Real(), kFriction, nullptr, owner, kDepth);
    Keep(std::move(particle), std::move(hull));
}

void Geometry::Keep(std::unique_ptr<dv::Particle> particle, std::unique_ptr<dv::AbstractHull> hull)
{
    // Without a pool, the hull is owned but not registered.
    if (m_pPool != nullptr)
        m_pPool->addHull(hull.get());
    m_hulls.push_back(std::move(hull));
    m_particles.push_back(std::move(particle));
}

void Geometry::Unload()
{
    // Each hull leaves the pool before it is destroyed, so the pool never holds a freed hull.
    for (const auto& hull : m_hulls) {
        if (m_pPool != nullptr)
            m_pPool->removeHull(hull.get());
    }
    // Hulls go before the particles they were built on.
    m_hulls.clear();
    m_particles.clear();
}

}  // namespace dvfw
