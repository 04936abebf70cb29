/*
 * Keeps two borrowed particle ends and an ordered list of pools. Each constructor delegates to the
 * default one and then to an Init, and every Init ends in the two-particle one, which alone sets
 * the ends and the flag. Positions are read at trace time, so the ray follows its particles as
 * they move.
 */
#include "engine/physics/Ray.h"

#include "engine/physics/CollisionPool.h"
#include "engine/physics/Particle.h"

#include <algorithm>
#include <utility>

namespace dv {

Ray::Ray() : m_pOrigin(nullptr), m_pDestination(nullptr), m_initialised(false) {}

// Delegating first leaves the list empty, so the pool that Init appends is the only one.
Ray::Ray(const Particle* origin, const Particle* destination, CollisionPool* pool) : Ray()
{
    Init(origin, destination, pool);
}

Ray::Ray(const Particle* origin, const Particle* destination, std::vector<CollisionPool*> pools) : Ray()
{
    Init(origin, destination, std::move(pools));
}

void Ray::Init(const Particle* origin, const Particle* destination)
{
    m_pOrigin = origin;
    m_pDestination = destination;
    m_initialised = true;
}

void Ray::Init(const Particle* origin, const Particle* destination, CollisionPool* pool)
{
    m_pools.push_back(pool);
    Init(origin, destination);
}

void Ray::Init(const Particle* origin, const Particle* destination, std::vector<CollisionPool*> pools)
{
    m_pools = std::move(pools);
    Init(origin, destination);
}

void Ray::addToIntersectableVector(CollisionPool* pool) { m_pools.push_back(pool); }

void Ray::removeFromIntersectableVector(CollisionPool* pool)
{
    // Erase-remove drops every copy of the pool and keeps the others in order.
    m_pools.erase(std::remove(m_pools.begin(), m_pools.end(), pool), m_pools.end());
}

void Ray::clearIntersectableVector() { m_pools.clear(); }

Vector3 Ray::getOriginPosition() const { return m_pOrigin->m_position; }

Vector3 Ray::getDestinationPosition() const { return m_pDestination->m_position; }

bool Ray::resolveIntersection(AbstractHull* ignore, Vector3& hit, bool flag)
{
    if (m_pOrigin == nullptr || m_pDestination == nullptr)
        return false;
    return resolveIntersection(getOriginPosition(), getDestinationPosition(), m_pools, ignore, hit, flag);
}

bool Ray::resolveIntersection(const Vector3& origin, const Vector3& destination, std::vector<CollisionPool*>& pools,
                              AbstractHull* ignore, Vector3& hit, bool /*flag*/)
{
    for (CollisionPool* pool : pools) {
        // Stops at the first pool in list order that reports a hull, even if a later pool's hit
        // lies nearer; null entries are skipped.
        if (pool != nullptr && pool->Trace(origin, destination, hit, ignore) != nullptr)
            return true;
    }
    return false;
}

}  // namespace dv
