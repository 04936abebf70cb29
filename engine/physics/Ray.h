#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <vector>

namespace dv {

class AbstractHull;
class CollisionPool;
struct Particle;

// A segment between two particles, traced through a list of collision pools to find what it
// hits first. The particles and pools are borrowed and must outlive the ray.
class Ray {
public:
    Ray();
    Ray(const Particle* origin, const Particle* destination, CollisionPool* pool);
    Ray(const Particle* origin, const Particle* destination, std::vector<CollisionPool*> pools);
    virtual ~Ray() = default;

    // Set-up: the first keeps the pool list, the second appends to it, the third replaces it.
    void Init(const Particle* origin, const Particle* destination);
    void Init(const Particle* origin, const Particle* destination, CollisionPool* pool);
    void Init(const Particle* origin, const Particle* destination, std::vector<CollisionPool*> pools);
    bool IsInitialised() const { return m_initialised; }
    // Marks the ray as not aimed; the ends stay until the next Init.
    void DeInit() { m_initialised = false; }

    // Pools, in trace order; duplicates are traced twice.
    void addToIntersectableVector(CollisionPool* pool);
    void removeFromIntersectableVector(CollisionPool* pool);
    void clearIntersectableVector();
    const std::vector<CollisionPool*>& GetPools() const { return m_pools; }

    // Ends
    virtual Vector3 getOriginPosition() const;
    virtual Vector3 getDestinationPosition() const;

    // Tracing: true at the first pool that reports a hull other than ignore, with hit on it. A
    // ray without both particles hits nothing. The flag is not used.
    virtual bool resolveIntersection(AbstractHull* ignore, Vector3& hit, bool flag);
    virtual bool resolveIntersection(const Vector3& origin, const Vector3& destination,
                                     std::vector<CollisionPool*>& pools, AbstractHull* ignore, Vector3& hit, bool flag);

    // Debug drawing: nothing.
    virtual void Draw(const Vector2& /*offset*/, uint32_t /*colour*/) {}

private:
    const Particle*             m_pOrigin;
    const Particle*             m_pDestination;
    bool                        m_initialised;
    std::vector<CollisionPool*> m_pools;
};

}  // namespace dv
