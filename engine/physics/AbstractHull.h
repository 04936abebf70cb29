#pragma once

#include "engine/core/NoCopy.h"
#include "engine/core/RTTI.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/Interval.h"
#include "engine/physics/Particle.h"

#include <cstdint>

namespace dv {

class CircleHull;
class PolyHull;
class RectangleHull;
struct Particle;

// A node of a hull's notifier chain, owned by whoever registers it. A node whose object is null
// is skipped.
struct CollisionNotifier {
    void*              m_pObject;
    void               (*m_callback)(void* object, const CollisionInfo& info);
    CollisionNotifier* m_pNext;
};

// A hull's veto hook, asked before a contact is resolved or notified: false drops the contact.
struct ResolveHandler {
    void* m_pObject;
    bool  (*m_callback)(void* object, const CollisionInfo& info);
};

// The notifier callback that forwards to a member: HullCallback<Rig, &Rig::OnCollision>.
template <typename T, void (T::*Member)(const CollisionInfo&)>
void HullCallback(void* object, const CollisionInfo& info)
{
    (static_cast<T*>(object)->*Member)(info);
}

// A collision shape riding on one particle. The pools project it onto the axes, pair it with
// hulls whose intervals overlap and ask one of each pair to collide with the other; the typed
// collide overloads are the double dispatch onto the detector's shape tests. X.collide(Y) answers
// with an axis and signed depth such that moving X by depth * axis separates X from Y.
class AbstractHull : public NoCopy {
public:
    // A hull spanning 500.0 on each side of its particle's depth, to be initialised before use.
    AbstractHull();
    AbstractHull(Particle* particle, Real elasticity, Real friction, CollisionNotifier* notifier,
                 RTTIBase* owner, Real depth, bool collideWithSameOwner);
    ~AbstractHull() override = default;

    // Set-up: the notifier, when given and not already in the chain, is pushed in front of it.
    virtual void Initialize(Particle* particle, Real elasticity, Real friction, CollisionNotifier* notifier,
                            RTTIBase* owner, Real depth, bool collideWithSameOwner);
    // A node already in the chain stays where it is: linking it again would close a loop.
    void AddNotifier(CollisionNotifier* notifier);
    void RemoveNotifier(CollisionNotifier* notifier);
    virtual void SetResolveHandler(ResolveHandler* handler) { m_pResolveHandler = handler; }
    // Turning a hull back on marks its projection dirty.
    void SetCollidable(bool collidable);

    // Projections
    virtual Interval getProjection(const Vector2& axis) const;
    virtual Interval GetProjectionX() const;
    virtual Interval GetProjectionY() const;
    // GetProjectionX then GetProjectionY in one call, side effects included, taking the position
    // once: the pools project every hull this way at the start of each pass.
    virtual void GetProjectionXY(Interval& x, Interval& y) const;
    virtual Interval GetProjectionZ() const;

    // Extent
    virtual Real GetHeight() const { return kRealOne; }
    virtual Real GetWidth() const { return kRealOne; }
    virtual Vector3 getPosition() const { return m_pParticle->m_position; }
    // The particle besides m_pParticle that the hull rides on, if any.
    Particle* GetSecondParticle() const { return m_pSecondParticle; }
    virtual Real GetLeft() const { return getPosition().x; }
    virtual Real GetTop() const { return getPosition().y; }
    virtual Real GetRight() const { return getPosition().x; }
    virtual Real GetBottom() const { return getPosition().y; }

    // Stepping: update runs before each projection.
    virtual void update() {}
    // The start of a pass: update, then both intervals when the hull is collidable and its
    // particle moved or its shape changed (true), else the y interval alone. Every hull class
    // that overrides update or a projection overrides this too, with UpdateAndProjectAs.
    virtual bool UpdateAndProject(Interval& x, Interval& y);
    // Whether, until its projection is marked dirty, update does nothing and both intervals move
    // with the particle, so long as a hull on two particles finds them where they were to each
    // other: the pools then shift the intervals they last took rather than asking the hull
    // again. Only a class that knows it of itself says so.
    virtual bool HoldsItsShape() const { return false; }
    // Moves only the particles the hull rides on: the pools' sweeps rely on it.
    virtual void resolveCollision(Vector3 offset, Vector3 velocity, Vector3 normal, Real depth, Real factor);

    // Shape tests
    // Which of the detector's tests the collide overloads come to, so that it can run the one a
    // pair needs in one step rather than through two virtual calls. A class whose overloads do
    // anything else sets it to kOther, and is asked through them.
    enum class Shape : uint8_t { kOther, kCircle, kRectangle, kTumble, kPolygon };
    Shape GetShape() const { return m_shape; }
    virtual CollisionInfo collide(AbstractHull& other) = 0;
    virtual CollisionInfo collide(RectangleHull& other) = 0;
    virtual CollisionInfo collide(CircleHull& other) = 0;
    virtual CollisionInfo collide(PolyHull& other) = 0;
    // The segment from origin to destination; hit is written only when the result is true.
    virtual bool intersectsRay(Vector3 origin, Vector3 destination, Vector3& hit) = 0;

    // Debug drawing of the outline; the offset is not used.
    virtual void Draw(const Vector2& offset, uint32_t colour) = 0;

    // Public fields: the pools, the detector, the resolver and owners read and write these.
    Particle*          m_pParticle;
    bool               m_collidable;
    Real               m_friction;
    Real               m_elasticity;
    Real               m_halfDepth;
    CollisionNotifier* m_pNotifiers;
    // The owner object, compared by identity: one owner's hulls (null is one owner too) meet
    // each other only when both allow it. Owners of one kind that must not meet share one instance (every wall names the
    // same one); a contact handler tells the owner's kind by its type record.
    RTTIBase*          m_pOwnerType;
    ResolveHandler*    m_pResolveHandler;
    bool               m_projectionDirty;  // shape changed: project again even if the particle did not move
    bool               m_resolved;         // had a contact in this iteration
    bool               m_notifying;        // its notifier chain is running
    bool               m_collideWithSameOwner;

protected:
    // Whether UpdateAndProject, after update, takes both intervals.
    bool TakesBothIntervals() const
    {
        return m_collidable && (m_pParticle->m_moved || m_projectionDirty);
    }

    // UpdateAndProject with T's own update and projections, bound at compile time: the pools
    // project every hull of every kind, in x order, and two virtual calls a hull cost more than
    // the projections themselves.
    template <typename T>
    static bool UpdateAndProjectAs(T& hull, Interval& x, Interval& y)
    {
        hull.T::update();
        if (!hull.TakesBothIntervals()) {
            y = hull.T::GetProjectionY();
            return false;
        }
        hull.T::GetProjectionXY(x, y);
        return true;
    }

    // Set by the hulls that ride two particles.
    Particle* m_pSecondParticle = nullptr;
    Shape m_shape = Shape::kOther;

    // The ray tests' first check: the segment's bounding box and the box lo..hi are apart on some
    // axis (touching counts as overlapping).
    static bool BoxesApart(const Vector3& origin, const Vector3& destination, const Vector3& lo, const Vector3& hi);
};

}  // namespace dv
