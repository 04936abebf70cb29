/*
 * Helpers for physics tests. They build particles and hulls bundled in a Solid, compare
 * fixed-point vectors, check ray hits and sweep-list integrity, and record contacts. Each Make
 * function allocates the Solid before creating the hull, so the particles already sit at their
 * final heap address when the hull takes pointers to them. Each then passes the Solid through
 * Finish so test hulls meet one another.
 */
#include "tests/support/PhysicsWorld.h"

#include "engine/physics/CircleHull.h"
#include "engine/physics/PolyHull.h"
#include "engine/physics/RectangleHull.h"
#include "engine/physics/SpringRectangleHull.h"
#include "engine/physics/TumbleRectangleHull.h"

#include <string>
#include <utility>

namespace dvtest {

dv::Particle ParticleAt(dv::Real x, dv::Real y, dv::Real z)
{
    dv::Particle particle;
    particle.m_position = dv::Vector3(x, y, z);
    // The previous position equals the current one, so VelocityOf gives zero.
    particle.m_previousPosition = particle.m_position;
    return particle;
}

dv::Vector3 VelocityOf(const dv::Particle& particle) { return particle.m_position - particle.m_previousPosition; }

namespace {

// Test hulls have no owner: they meet each other only when they allow their own kind.
std::unique_ptr<Solid> Finish(std::unique_ptr<Solid> solid)
{
    solid->hull->m_collideWithSameOwner = true;
    return solid;
}

}  // namespace

bool Near(const dv::Vector3& actual, const dv::Vector3& expected, int32_t raw)
{
    const dv::Vector3 d = actual - expected;
    // Compares raw 16.16 units, so the default of 4 allows 4/65536 per component.
    return dv::Abs(d.x).raw <= raw && dv::Abs(d.y).raw <= raw && dv::Abs(d.z).raw <= raw;
}

::testing::AssertionResult RayMeets(dv::AbstractHull& hull, const RayCase& ray)
{
    // A sentinel the hull must leave alone on a miss; on a miss the point is compared against it.
    const dv::Vector3 untouched(7, 7, 7);
    dv::Vector3 point = untouched;
    const bool hit = hull.intersectsRay(ray.from, ray.to, point);
    const auto describe = [&] {
        return " at (" + std::to_string(point.x.ToFloat()) + ", " + std::to_string(point.y.ToFloat()) + ", " +
               std::to_string(point.z.ToFloat()) + ")";
    };
    if (hit != ray.hit)
        return ::testing::AssertionFailure() << (hit ? "hit" + describe() : std::string("missed"));
    const dv::Vector3 expected = hit ? ray.point : untouched;
    // x and y may differ by 0.01 and z must match exactly. On a miss this checks that the sentinel
    // is still there.
    const bool close = dv::Abs(point.x - expected.x) <= dv::Real(0.01) &&
                       dv::Abs(point.y - expected.y) <= dv::Real(0.01) && point.z == expected.z;
    if (!close)
        return ::testing::AssertionFailure() << "hit point" << describe();
    return ::testing::AssertionSuccess();
}

void Solid::MoveBy(const dv::Vector3& offset)
{
    first.moveBy(offset);
    second.moveBy(offset);
}

std::unique_ptr<Solid> MakeCircle(dv::Real x, dv::Real y, dv::Real radius, dv::Real z)
{
    // The hull gets the address of solid->first inside the heap object, which moving the
    // unique_ptr does not change.
    auto solid = std::make_unique<Solid>();
    solid->first = ParticleAt(x, y, z);
    solid->hull = std::make_unique<dv::CircleHull>(&solid->first, radius, 0, 0, nullptr, nullptr, kSolidDepth);
    return Finish(std::move(solid));
}

std::unique_ptr<Solid> MakeRectangle(dv::Real x, dv::Real y, dv::Real width, dv::Real height)
{
    auto solid = std::make_unique<Solid>();
    solid->first = ParticleAt(x, y);
    solid->hull = std::make_unique<dv::RectangleHull>(&solid->first, width, height, 0, 0, nullptr, nullptr, kSolidDepth);
    return Finish(std::move(solid));
}

// As level geometry is made: a fixed particle at the mean of the outline, the vertices relative
// to it.
std::unique_ptr<Solid> MakePolygon(const std::vector<dv::Vector2>& outline)
{
    // Sums in 64 bits so that many large raw coordinates cannot overflow. The mean is truncated
    // toward zero in raw units.
    int64_t sumX = 0;
    int64_t sumY = 0;
    for (const dv::Vector2& v : outline) {
        sumX += v.x.raw;
        sumY += v.y.raw;
    }
    // An empty outline divides by 1 and gives a mean of zero.
    const int64_t count = outline.empty() ? 1 : int64_t(outline.size());
    const dv::Vector2 mean(dv::Real::FromRaw(int32_t(sumX / count)), dv::Real::FromRaw(int32_t(sumY / count)));
    std::vector<dv::Vector2> points;
    for (const dv::Vector2& v : outline)
        points.push_back(v - mean);

    auto solid = std::make_unique<Solid>();
    solid->first = ParticleAt(mean.x, mean.y);
    solid->first.m_fixed = true;
    solid->hull = std::make_unique<dv::PolyHull>(&solid->first, points, 0, 0, nullptr, nullptr, kSolidDepth);
    return Finish(std::move(solid));
}

std::unique_ptr<Solid> MakeSquare(dv::Real x, dv::Real y, dv::Real half)
{
    // For centre (10, 10) and half 2 the vertices are (12, 8), (12, 12), (8, 12) and (8, 8). Their
    // mean is (10, 10), so the particle sits at the centre and the hull's vertices are (+-2, +-2).
    return MakePolygon({{x + half, y - half}, {x + half, y + half}, {x - half, y + half}, {x - half, y - half}});
}

std::unique_ptr<Solid> MakeTumble(dv::Vector2 from, dv::Vector2 to, dv::Real width, dv::Real height)
{
    auto solid = std::make_unique<Solid>();
    solid->first = ParticleAt(from.x, from.y);
    // A two-particle hull, so both particles are placed.
    solid->second = ParticleAt(to.x, to.y);
    solid->hull = std::make_unique<dv::TumbleRectangleHull>(&solid->first, &solid->second, width, height, 0, 0,
                                                            nullptr, nullptr, kSolidDepth);
    return Finish(std::move(solid));
}

std::unique_ptr<Solid> MakeSpring(dv::Vector2 from, dv::Vector2 to, dv::Real height)
{
    auto solid = std::make_unique<Solid>();
    solid->first = ParticleAt(from.x, from.y);
    solid->second = ParticleAt(to.x, to.y);
    solid->hull = std::make_unique<dv::SpringRectangleHull>(&solid->first, &solid->second, height, 0, 0, nullptr,
                                                            nullptr, kSolidDepth);
    return Finish(std::move(solid));
}

void ContactProbe::OnCollision(const dv::CollisionInfo& info)
{
    m_contacts.push_back(info);
    // An empty onContact is skipped; the contact is still recorded.
    if (onContact)
        onContact(info);
}

std::string SweepListFault(const dv::CollisionPool& pool)
{
    // The head is a sentinel: it carries no hull and has no predecessor.
    const dv::ProjectedHull* head = &pool.GetHead();
    if (head->m_pPrev != nullptr || head->m_pHull != nullptr)
        return "the head has a hull or a predecessor";
    uint32_t count = 0;
    for (const dv::ProjectedHull* node = head->m_pNext; node != nullptr; node = node->m_pNext) {
        ++count;
        if (node->m_pHull == nullptr)
            return "node " + std::to_string(count) + " has no hull";
        if (node->m_pPrev == nullptr || node->m_pPrev->m_pNext != node)
            return "node " + std::to_string(count) + " is not its predecessor's successor";
        // Nodes must have non-decreasing m_minX; the first node after the head is not compared
        // with the head.
        if (node->m_pPrev != head && node->m_minX < node->m_pPrev->m_minX)
            return "node " + std::to_string(count) + " starts before its predecessor";
        // Ends the walk once more nodes than the count have been seen, so a cycle in the links
        // cannot loop forever.
        if (count > pool.GetHullCount())
            return "more nodes than the count of " + std::to_string(pool.GetHullCount());
    }
    if (count != pool.GetHullCount())
        return std::to_string(count) + " nodes for a count of " + std::to_string(pool.GetHullCount());
    // An empty string means the list passed every check.
    return std::string();
}

}  // namespace dvtest
