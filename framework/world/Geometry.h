#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <vector>

namespace dv {
class AbstractHull;
class CollisionPool;
class PhysicsEngine;
class RTTIBase;
struct Particle;
}  // namespace dv

namespace dvfw {

// A level's static shapes as fixed hulls in one collision pool: axis-aligned rectangles and
// convex polygons that the physics world collides against. It owns the particles and hulls it
// makes; their particles never enter the physics engine (they are fixed, and only their hulls
// take part, through the pool).
//
// Level text of a geometry element (after its type id), whitespace-separated:
//   name id type [thickness, for type 1] count, then count shapes: n, then n points x y
// Type 0 shapes are filled: four points running along the axes from a horizontal edge make a
// rectangle, any other outline of three or more points a polygon. Types 1 (open chains) and 2
// (closed loops) are lines, which add nothing. Points are whole units.
class Geometry {
public:
    // Room for that many hulls and particles before any allocation.
    Geometry(uint32_t hullCapacity, uint32_t particleCapacity);
    // Unloads.
    virtual ~Geometry();
    Geometry(const Geometry&) = delete;
    Geometry& operator=(const Geometry&) = delete;

    // Reading: one geometry element, its shapes added to the pool (null: made but in no pool).
    // Text that ends early keeps the shapes read whole before it.
    void Init(dv::PhysicsEngine* engine, dv::CollisionPool* pool, std::istream& stream, dv::RTTIBase* owner);
    // Reads one geometry element and drops it.
    static void ClearStreamEntry(std::istream& stream);

    // Shapes
    // The rectangle with corners a and b, in either order.
    void AddRectangle(const dv::Vector2& a, const dv::Vector2& b, dv::RTTIBase* owner);
    // A convex polygon on a fixed particle at the points' centroid; fewer than three points add
    // nothing.
    void AddPolygon(const std::vector<dv::Vector2>& points, dv::PhysicsEngine* engine, dv::RTTIBase* owner);
    // Lines add nothing.
    void AddLine(const dv::Vector2& /*a*/, const dv::Vector2& /*b*/, dv::Real /*thickness*/, dv::Real /*extent*/,
                 dv::PhysicsEngine* /*engine*/, dv::RTTIBase* /*owner*/)
    {
    }
    // Takes every hull out of the pool and deletes the hulls and particles.
    void Unload();

    // Queries
    uint32_t GetHullCount() const { return static_cast<uint32_t>(m_hulls.size()); }
    dv::AbstractHull& GetHull(uint32_t index) const { return *m_hulls[index]; }

private:
    // Records both and adds the hull to the pool.
    void Keep(std::unique_ptr<dv::Particle> particle, std::unique_ptr<dv::AbstractHull> hull);
    void ReadShapes(std::istream& stream, dv::PhysicsEngine* engine, dv::RTTIBase* owner, bool add);

    std::vector<std::unique_ptr<dv::Particle>>     m_particles;
    std::vector<std::unique_ptr<dv::AbstractHull>> m_hulls;
    dv::CollisionPool*                             m_pPool = nullptr;  // not owned
};

}  // namespace dvfw
