#pragma once

#include "engine/physics/AbstractHull.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dvtest {

// A scene's physics as an activity scene builds it: an engine of time step 1.0 and its pool map,
// which goes first.
struct PhysicsWorld {
    explicit PhysicsWorld(uint32_t hullNodes = 825) : engine(dv::Real(1), hullNodes) {}
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    dv::PhysicsEngine    engine;
    dv::CollisionPoolMap pools{engine};
};

// A particle at rest at the point, with the usual values of the other fields.
dv::Particle ParticleAt(dv::Real x, dv::Real y, dv::Real z = dv::Real());

// The velocity Verlet keeps: position minus previous position.
dv::Vector3 VelocityOf(const dv::Particle& particle);

// Each component within raw units of the other: 16.16 holds fractions such as 0.6 or 1/6 only
// to within a unit or two.
bool Near(const dv::Vector3& actual, const dv::Vector3& expected, int32_t raw = 4);

// A segment and what it should hit: the point (to within 0.01 in x and y, exactly in z), or
// nothing, in which case the hit argument must stay as it was.
struct RayCase {
    const char* name;
    dv::Vector3 from;
    dv::Vector3 to;
    bool        hit;
    dv::Vector3 point;
};

::testing::AssertionResult RayMeets(dv::AbstractHull& hull, const RayCase& ray);

// A hull with the particles it rides on, kept together on the heap so that the hull's pointers
// stay valid. The second particle is used by the two-particle hulls only. The hulls have no
// owner and allow their own kind, so that they meet each other.
struct Solid {
    dv::Particle                      first;
    dv::Particle                      second;
    std::unique_ptr<dv::AbstractHull> hull;

    // Moves every particle the hull rides on, as a contact would.
    void MoveBy(const dv::Vector3& offset);
};

constexpr dv::Real kSolidDepth = 10;

std::unique_ptr<Solid> MakeCircle(dv::Real x, dv::Real y, dv::Real radius, dv::Real z = dv::Real());
std::unique_ptr<Solid> MakeRectangle(dv::Real x, dv::Real y, dv::Real width, dv::Real height);
// Vertices in world space; the particle is placed at their mean.
std::unique_ptr<Solid> MakePolygon(const std::vector<dv::Vector2>& outline);
// A square of the given half size centred on (x, y), vertices clockwise on screen from top right.
std::unique_ptr<Solid> MakeSquare(dv::Real x, dv::Real y, dv::Real half);
std::unique_ptr<Solid> MakeTumble(dv::Vector2 from, dv::Vector2 to, dv::Real width, dv::Real height);
// A beam from one particle to the other, as wide as they are apart once updated.
std::unique_ptr<Solid> MakeSpring(dv::Vector2 from, dv::Vector2 to, dv::Real height);

// Records every contact record its hull's notifier chain passes on; onContact runs after each.
class ContactProbe {
public:
    ContactProbe() = default;
    ContactProbe(const ContactProbe&) = delete;
    ContactProbe& operator=(const ContactProbe&) = delete;

    void Attach(dv::AbstractHull& hull) { hull.AddNotifier(&m_node); }
    const std::vector<dv::CollisionInfo>& Contacts() const { return m_contacts; }

    std::function<void(const dv::CollisionInfo&)> onContact;

private:
    void OnCollision(const dv::CollisionInfo& info);

    dv::CollisionNotifier          m_node{this, &dv::HullCallback<ContactProbe, &ContactProbe::OnCollision>, nullptr};
    std::vector<dv::CollisionInfo> m_contacts;
};

// Empty when the pool's sweep list is well formed: links mirrored from the head on, every node
// carrying a hull, sorted by m_minX, as many nodes as the pool counts. Otherwise what is wrong.
std::string SweepListFault(const dv::CollisionPool& pool);

}  // namespace dvtest
