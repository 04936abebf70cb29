/*
 * Puts a volume's particle and rectangle hull into the physics world and takes them out again.
 * Adding registers the particle with the engine and the hull with the pool named by the pool id;
 * removing undoes both in reverse order. The in-physics flag makes repeated adds or removes do
 * nothing. When the physics context, engine or pool is missing, the matching step is skipped
 * without error.
 */
#include "framework/world/Volume.h"

#include "engine/agent/ContextPool.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/PhysicsEngine.h"

namespace dvfw {

namespace {

constexpr dv::Real kHullDepth = dv::Real(1000);

dv::PhysicsEngine* Physics(const dv::ContextPool& pool)
{
    return pool.pPhysicsContext != nullptr ? pool.pPhysicsContext->pPhysicsEngine : nullptr;
}

dv::CollisionPool* FindPool(const dv::ContextPool& pool, uint32_t id)
{
    const dv::PhysicsContext* context = pool.pPhysicsContext;
    if (context == nullptr || context->pCollisionPoolMap == nullptr)
        return nullptr;
    return context->pCollisionPoolMap->GetPool(id);
}

}  // namespace

Volume::Volume(dv::ContextPool& pool, uint32_t poolId, dv::RTTIBase* owner)
    : dv::Entity(pool),
      m_hull(&m_particle, dv::kRealOne, dv::kRealOne, dv::kRealOne, dv::Real(), &m_notifier,
             owner != nullptr ? owner : this, kHullDepth),
      m_notifier{this, &dv::HullCallback<Volume, &Volume::OnCollision>, nullptr},
      m_poolId(poolId)
{
    // A new volume starts with its particle marked as not moved.
    m_particle.m_moved = false;
}

Volume::~Volume() { RemoveFromPhysicsEngine(); }

bool Volume::HandleAction(uint32_t key, uint32_t value)
{
    const int32_t v = static_cast<int32_t>(value);
    switch (key) {
    case kKeyWidth:
        SetWidth(dv::Real(v));
        return true;
    case kKeyHeight:
        SetHeight(dv::Real(v));
        return true;
    case kKeyFixed:
        m_particle.m_fixed = value != 0;
        return true;
    case kKeyPool:
        // The pool changes while the volume is out of physics, because removal looks the pool up
        // by the current id.
        if (m_inPhysics) {
            RemoveFromPhysicsEngine();
            m_poolId = value;
            AddToPhysicsEngine();
        } else {
            m_poolId = value;
        }
        return true;
    default:
        return dv::Entity::HandleAction(key, value);
    }
}

void Volume::SetPosition(const dv::Vector3& position)
{
    m_position = position;
    // Only a real change of position sets the moved flag; an equal position leaves the flag as it
    // was.
    if (position != m_particle.m_position)
        m_particle.m_moved = true;
    // Moving the previous position by the same amount keeps the gap between the two. Example:
    // previous (-1,0) and current (0,0), moved to (5,0), gives previous (4,0).
    m_particle.m_previousPosition += position - m_particle.m_position;
    m_particle.m_position = position;
}

void Volume::SetWidth(dv::Real width) { m_hull.SetWidth(width); }

void Volume::SetHeight(dv::Real height) { m_hull.SetHeight(height); }

void Volume::AddToPhysicsEngine()
{
    dv::PhysicsEngine* engine = Physics(*m_pContextPool);
    if (m_inPhysics || engine == nullptr)
        return;
    // The flag is set even when no pool is found, so a later removal still takes the particle out.
    m_inPhysics = true;
    engine->AddParticle(&m_particle);
    if (dv::CollisionPool* pool = FindPool(*m_pContextPool, m_poolId))
        pool->addHull(&m_hull);
}

void Volume::RemoveFromPhysicsEngine()
{
    if (!m_inPhysics)
        return;
    m_inPhysics = false;
    if (dv::CollisionPool* pool = FindPool(*m_pContextPool, m_poolId))
        pool->removeHull(&m_hull);
    if (dv::PhysicsEngine* engine = Physics(*m_pContextPool))
        engine->RemoveParticle(&m_particle);
}

void Volume::AddToPhysicsEngineManually()
{
    // A volume with pool id 0 is never added by hand.
    if (Physics(*m_pContextPool) != nullptr && m_poolId != 0)
        AddToPhysicsEngine();
}

}  // namespace dvfw
