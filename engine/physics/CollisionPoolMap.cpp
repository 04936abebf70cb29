/*
 * Keeps a scene's collision pools keyed by the hash of their name, creating each on its first
 * definition and enlisting it with the engine, and sets one-way interactions between pools found
 * by hash. Destroy, which the destructor also runs, takes the pools out of the engine and deletes
 * them, except while the engine steps.
 */
#include "engine/physics/CollisionPoolMap.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/Hash.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/PhysicsEngine.h"

namespace dv {

CollisionPoolMap::CollisionPoolMap(PhysicsEngine& engine) : m_engine(engine) {}

CollisionPoolMap::~CollisionPoolMap() { Destroy(); }

CollisionPool* CollisionPoolMap::AddDefinition(const std::string& name, uint32_t colour, bool ySort)
{
    // Pools are found only by this hash, so two names with the same hash get one pool.
    const uint32_t hash = HashString(name.c_str());
    CollisionPool* existing = GetPool(hash);
    if (existing != nullptr)
        return existing;
    CollisionPool* pool = new CollisionPool(m_engine, colour, ySort);
    m_pools[hash] = pool;
    m_engine.AddPool(pool);
    return pool;
}

CollisionPool* CollisionPoolMap::GetPool(uint32_t hash) const
{
    const auto found = m_pools.find(hash);
    return found != m_pools.end() ? found->second : nullptr;
}

void CollisionPoolMap::SetInteraction(uint32_t a, uint32_t b, InteractionType::eInteractionType type)
{
    CollisionPool* poolA = GetPool(a);
    CollisionPool* poolB = GetPool(b);
    // Only a sweeps against b; b sweeps against a only if set with the hashes swapped.
    if (poolA != nullptr && poolB != nullptr)
        poolA->interactsWith(*poolB, type);
}

void CollisionPoolMap::Destroy()
{
    // The engine is walking its pools: deleting them now would pull them from under it.
    if (m_engine.IsStepping()) {
        AutomationPrintf("Collision pools: not destroyed during a physics step");
        return;
    }
    for (auto& entry : m_pools) {
        // The engine lets go of the pool before it is deleted, so the engine is left holding no
        // freed pool.
        m_engine.RemovePool(entry.second);
        delete entry.second;
    }
    m_pools.clear();
}

}  // namespace dv
