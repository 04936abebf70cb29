/*
 * Shared set-up and base behaviour of every hull. Initialize refills the fields but keeps the
 * notifier chain, a singly linked list of caller-owned nodes pushed onto its front. Projections go
 * through getProjection along unit axes, with z spanning the particle's depth. UpdateAndProject
 * steps the hull before retaking them, and resolveCollision moves the particle and rewrites its
 * previous position to set its velocity.
 */
#include "engine/physics/AbstractHull.h"

#include "engine/physics/Particle.h"

namespace dv {

AbstractHull::AbstractHull()
    : m_pParticle(nullptr),
      m_collidable(true),
      m_friction(),
      m_elasticity(),
      m_halfDepth(500),
      m_pNotifiers(nullptr),
      m_pOwnerType(nullptr),
      m_pResolveHandler(nullptr),
      m_projectionDirty(true),
      m_resolved(false),
      m_notifying(false),
      m_collideWithSameOwner(false)
{
}

AbstractHull::AbstractHull(Particle* particle, Real elasticity, Real friction, CollisionNotifier* notifier,
                           RTTIBase* owner, Real depth, bool collideWithSameOwner)
    : m_pParticle(particle),
      m_collidable(true),
      m_friction(friction),
      m_elasticity(elasticity),
      m_halfDepth(Half(depth)),
      m_pNotifiers(notifier),
      m_pOwnerType(owner),
      m_pResolveHandler(nullptr),
      m_projectionDirty(true),
      m_resolved(false),
      m_notifying(false),
      m_collideWithSameOwner(collideWithSameOwner)
{
}

void AbstractHull::Initialize(Particle* particle, Real elasticity, Real friction, CollisionNotifier* notifier,
                              RTTIBase* owner, Real depth, bool collideWithSameOwner)
{
    // The existing chain is kept and the notifier added to it, not put in its place.
    if (notifier != nullptr)
        AddNotifier(notifier);
    m_pParticle = particle;
    m_pOwnerType = owner;
    m_collideWithSameOwner = collideWithSameOwner;
    // A hull that was switched off is marked dirty, as SetCollidable(true) would do; one that was
    // on gets a clean flag.
    m_projectionDirty = !m_collidable;
    m_collidable = true;
    m_pResolveHandler = nullptr;
    m_resolved = false;
    m_elasticity = elasticity;
    m_friction = friction;
    m_halfDepth = Half(depth);
}

void AbstractHull::AddNotifier(CollisionNotifier* notifier)
{
    for (const CollisionNotifier* node = m_pNotifiers; node != nullptr; node = node->m_pNext) {
        if (node == notifier)
            return;
    }
    notifier->m_pNext = m_pNotifiers;
    m_pNotifiers = notifier;
}

void AbstractHull::RemoveNotifier(CollisionNotifier* notifier)
{
    if (m_pNotifiers == notifier) {
        m_pNotifiers = notifier->m_pNext;
        return;
    }
    for (CollisionNotifier* node = m_pNotifiers; node != nullptr; node = node->m_pNext) {
        if (node->m_pNext == notifier) {
            node->m_pNext = notifier->m_pNext;
            return;
        }
    }
}

void AbstractHull::SetCollidable(bool collidable)
{
    // Only an off-to-on turn marks the projection dirty; switching off leaves the flag as it was.
    if (collidable && !m_collidable)
        m_projectionDirty = true;
    m_collidable = collidable;
}

Interval AbstractHull::getProjection(const Vector2& /*axis*/) const { return Interval{}; }

Interval AbstractHull::GetProjectionX() const { return getProjection(Vector2(kRealOne, Real())); }

Interval AbstractHull::GetProjectionY() const { return getProjection(Vector2(Real(), kRealOne)); }

void AbstractHull::GetProjectionXY(Interval& x, Interval& y) const
{
    x = GetProjectionX();
    y = GetProjectionY();
}

Interval AbstractHull::GetProjectionZ() const
{
    return Around(m_pParticle->m_position.z, m_halfDepth);
}

bool AbstractHull::UpdateAndProject(Interval& x, Interval& y)
{
    update();
    // When false, x keeps whatever the caller passed in and only y is fresh.
    if (!TakesBothIntervals()) {
        y = GetProjectionY();
        return false;
    }
    GetProjectionXY(x, y);
    return true;
}

void AbstractHull::resolveCollision(Vector3 offset, Vector3 velocity, Vector3 /*normal*/, Real /*depth*/,
                                    Real /*factor*/)
{
    Particle& particle = *m_pParticle;
    if (particle.m_fixed)
        return;
    const Vector3 position = particle.m_position + offset;
    // m_moved is set only on a real change, so a zero offset does not make TakesBothIntervals
    // retake both intervals next pass.
    if (position != particle.m_position)
        particle.m_moved = true;
    particle.m_position = position;
    // Position minus previous is the particle's velocity: at (10,0,0) with velocity (2,0,0), the
    // previous position becomes (8,0,0).
    particle.m_previousPosition = position - velocity;
}

bool AbstractHull::BoxesApart(const Vector3& origin, const Vector3& destination, const Vector3& lo, const Vector3& hi)
{
    const Real from[3] = {origin.x, origin.y, origin.z};
    const Real to[3] = {destination.x, destination.y, destination.z};
    const Real low[3] = {lo.x, lo.y, lo.z};
    const Real high[3] = {hi.x, hi.y, hi.z};
    // x from 5 to 1 spans 1..5: a box at 6..9 is apart, while one at 5..9 touches and is not.
    for (int axis = 0; axis < 3; ++axis) {
        const Real segmentMin = from[axis] < to[axis] ? from[axis] : to[axis];
        const Real segmentMax = from[axis] < to[axis] ? to[axis] : from[axis];
        if (segmentMax < low[axis] || high[axis] < segmentMin)
            return true;
    }
    return false;
}

}  // namespace dv
