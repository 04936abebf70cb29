/*
 * Groups particles, constraints and hulls so they enter and leave a physics engine together. Each
 * hull's entry holds its pool and whether that pool accepted it. Join and Leave keep that flag in
 * step, so enlist, delist, setPool and deleteTracked add a hull only when it is out of its pool
 * and remove it only when it is in. deleteTracked delists, then deletes constraints, hulls and
 * particles in that order.
 */
#include "engine/agent/Rig.h"

#include "engine/physics/AbstractConstraint.h"
#include "engine/physics/AbstractHull.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsEngine.h"

namespace dv {

Rig::~Rig() { deleteTracked(); }

void Rig::AddParticle(Particle* particle)
{
    if (particle != nullptr)
        m_particles.push_back(particle);
}

void Rig::AddConstraint(AbstractConstraint* constraint)
{
    if (constraint != nullptr)
        m_constraints.push_back(constraint);
}

void Rig::setPool(AbstractHull* hull, CollisionPool* pool)
{
    if (hull == nullptr)
        return;
    // emplace keeps an existing entry; a new hull starts with no pool and out of every pool.
    HullEntry& entry = m_hullPools.emplace(hull, HullEntry{nullptr, false}).first->second;
    // Leaving before the pool is swapped takes the hull out of the old pool; Join then adds it to
    // the new one, or to none for a null pool.
    Leave(hull, entry);
    entry.pool = pool;
    Join(hull, entry);
}

CollisionPool* Rig::GetPool(AbstractHull* hull) const
{
    const auto found = m_hullPools.find(hull);
    return found != m_hullPools.end() ? found->second.pool : nullptr;
}

void Rig::Join(AbstractHull* hull, HullEntry& entry)
{
    // inPool takes addHull's result, so a hull the pool refused is tried again on the next Join.
    if (entry.pool != nullptr && !entry.inPool)
        entry.inPool = entry.pool->addHull(hull);
}

void Rig::Leave(AbstractHull* hull, HullEntry& entry)
{
    if (entry.pool != nullptr && entry.inPool)
        entry.pool->removeHull(hull);
    entry.inPool = false;
}

void Rig::enlist()
{
    if (m_enlisted)
        return;
    if (m_pEngine != nullptr) {
        for (Particle* particle : m_particles)
            m_pEngine->AddParticle(particle);
        for (AbstractConstraint* constraint : m_constraints)
            m_pEngine->AddConstraint(constraint);
    }
    for (auto& entry : m_hullPools)
        Join(entry.first, entry.second);
    m_enlisted = true;
}

void Rig::delist()
{
    if (!m_enlisted)
        return;
    if (m_pEngine != nullptr) {
        for (Particle* particle : m_particles)
            m_pEngine->RemoveParticle(particle);
        for (AbstractConstraint* constraint : m_constraints)
            m_pEngine->RemoveConstraint(constraint);
    }
    for (auto& entry : m_hullPools)
        Leave(entry.first, entry.second);
    m_enlisted = false;
}

void Rig::deleteTracked()
{
    // Delisting first takes every object out of the engine and its pools before any of them is
    // deleted.
    delist();
    for (AbstractConstraint* constraint : m_constraints)
        delete constraint;
    m_constraints.clear();
    // A hull given its pool while the rig was out of the engine is in that pool all the same.
    for (auto& entry : m_hullPools) {
        Leave(entry.first, entry.second);
        delete entry.first;
    }
    m_hullPools.clear();
    for (Particle* particle : m_particles)
        delete particle;
    m_particles.clear();
}

void Rig::setVelocity(const Vector3& velocity)
{
    for (Particle* particle : m_particles)
        particle->m_previousPosition = particle->m_position - velocity;
}

void Rig::addForce(const Vector3& force)
{
    for (Particle* particle : m_particles)
        particle->m_acceleration += force;
}

void Rig::setFixed(bool fixed)
{
    for (Particle* particle : m_particles)
        particle->m_fixed = fixed;
}

void Rig::setFriction(Real friction)
{
    for (const auto& entry : m_hullPools)
        entry.first->m_friction = friction;
}

void Rig::setElasticity(Real elasticity)
{
    for (const auto& entry : m_hullPools)
        entry.first->m_elasticity = elasticity;
}

}  // namespace dv
