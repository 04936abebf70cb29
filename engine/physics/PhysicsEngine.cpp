/*
 * Lists the particles, constraints and collision pools a scene steps, and changes those lists only
 * through queues that ProcessAllocation drains. A step applies the pending global force and
 * acceleration and integrates every particle. Then, for each iteration, it clears the pools'
 * resolve flags, relaxes constraints, projects and collides the pools, and checks the flags. The
 * sweep pass and the preallocated hull nodes are shared by all pools. The pass learns through
 * ridersChanged that the pool list changed.
 */
#include "engine/physics/PhysicsEngine.h"

#include "engine/core/Settings.h"
#include "engine/physics/AbstractConstraint.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/HeightMap.h"
#include "engine/physics/Particle.h"

#include <algorithm>

namespace dv {

namespace {

constexpr uint32_t kParticleColour = 0x800080c8;
constexpr uint32_t kConstraintColour = 0x00ff00c8;

template <typename T>
bool Holds(const std::vector<T*>& list, T* object)
{
    // Linear search, so queueing and applying grow with the list's length.
    return std::find(list.begin(), list.end(), object) != list.end();
}

template <typename T>
void Queue(std::vector<T*>& queue, T* object)
{
    // Null requests and repeats within one queue are dropped. One pointer can still sit in both
    // the add queue and the remove queue.
    if (object != nullptr && !Holds(queue, object))
        queue.push_back(object);
}

template <typename T>
void ApplyRemovals(std::vector<T*>& live, std::vector<T*>& queue)
{
    // Works from the back of the queue. A removal of an object that is not listed is dropped, and
    // erase keeps the order of the rest.
    while (!queue.empty()) {
        const auto found = std::find(live.begin(), live.end(), queue.back());
        if (found != live.end())
            live.erase(found);
        queue.pop_back();
    }
}

template <typename T>
void ApplyAdditions(std::vector<T*>& live, std::vector<T*>& queue)
{
    while (!queue.empty()) {
        // An object already listed is not added a second time.
        if (!Holds(live, queue.back()))
            live.push_back(queue.back());
        queue.pop_back();
    }
}

}  // namespace

// Squaring the step once here saves doing it for each particle in each step. Drag 1 leaves
// velocities unscaled.
PhysicsEngine::PhysicsEngine(Real timeStep, uint32_t projectedHullCount)
    : m_timeStepSquared(timeStep * timeStep),
      m_drag(kRealOne),
      m_drawDebug(false),
      m_stepping(false),
      m_pHullNodes(std::make_unique<Prealloc<ProjectedHull>>(projectedHullCount))
{
    m_particles.reserve(2000);
    m_sweepPass.riders.reserve(2 * size_t(projectedHullCount));
}

PhysicsEngine::~PhysicsEngine() = default;

void PhysicsEngine::AddParticle(Particle* particle)
{
    Queue(m_particlesToAdd, particle);
    if (!m_stepping)
        ProcessAllocation();
}

void PhysicsEngine::RemoveParticle(Particle* particle)
{
    Queue(m_particlesToRemove, particle);
    if (!m_stepping)
        ProcessAllocation();
}

void PhysicsEngine::AddConstraint(AbstractConstraint* constraint)
{
    Queue(m_constraintsToAdd, constraint);
    if (!m_stepping)
        ProcessAllocation();
}

void PhysicsEngine::RemoveConstraint(AbstractConstraint* constraint)
{
    Queue(m_constraintsToRemove, constraint);
    if (!m_stepping)
        ProcessAllocation();
}

void PhysicsEngine::AddPool(CollisionPool* pool)
{
    Queue(m_poolsToAdd, pool);
    if (!m_stepping)
        ProcessAllocation();
}

void PhysicsEngine::RemovePool(CollisionPool* pool)
{
    Queue(m_poolsToRemove, pool);
    if (!m_stepping)
        ProcessAllocation();
}

void PhysicsEngine::ProcessAllocation()
{
    // Flagged before the queues empty, so the next checkCollisions searches for shared particles
    // again.
    if (!m_poolsToAdd.empty() || !m_poolsToRemove.empty())
        m_sweepPass.ridersChanged = true;
    // Pools queued for removal still collect garbage here, before they leave the list.
    for (CollisionPool* pool : m_pools)
        pool->CollectGarbage();
    // Removals run before additions, so an object both removed and added in one batch ends up
    // listed.
    ApplyRemovals(m_pools, m_poolsToRemove);
    ApplyRemovals(m_particles, m_particlesToRemove);
    ApplyRemovals(m_constraints, m_constraintsToRemove);
    ApplyAdditions(m_pools, m_poolsToAdd);
    ApplyAdditions(m_particles, m_particlesToAdd);
    ApplyAdditions(m_constraints, m_constraintsToAdd);
}

void PhysicsEngine::step(uint8_t iterations)
{
    // Runs even with empty queues, so every pool collects garbage at the start and end of each
    // step.
    ProcessAllocation();
    // From here to the end of the step, requests only queue, so no list changes while it is being
    // iterated.
    m_stepping = true;
    applyGlobalForces();
    integrate();
    // With 0 iterations, only forces and integration run.
    for (uint8_t i = 0; i < iterations; ++i) {
        clearResolveFlags();
        satisfyConstraints();
        checkCollisions();
        checkResolveFlags();
    }
    m_stepping = false;
    ProcessAllocation();
}

void PhysicsEngine::applyGlobalForces()
{
    // Zero x and y skip the loop and leave the vector, z included, pending. For example, force (0,
    // 10) on a particle of inverse mass 0.5 adds (0, 5).
    if (m_globalForce.x != Real() || m_globalForce.y != Real()) {
        for (Particle* particle : m_particles)
            particle->m_acceleration += m_globalForce * particle->m_inverseMass;
        m_globalForce = Vector3();
    }
    if (m_globalAcceleration.x != Real() || m_globalAcceleration.y != Real()) {
        for (Particle* particle : m_particles)
            particle->m_acceleration += m_globalAcceleration;
        m_globalAcceleration = Vector3();
    }
}

void PhysicsEngine::integrate()
{
    for (Particle* particle : m_particles)
        particle->update(m_timeStepSquared, m_drag);
}

void PhysicsEngine::satisfyConstraints()
{
    for (AbstractConstraint* constraint : m_constraints)
        constraint->resolve();
}

void PhysicsEngine::checkCollisions()
{
    m_sweepPass.Begin();
    // Every pool is projected before any pool collides, so the shared-particle search and all
    // collisions see current intervals.
    for (CollisionPool* pool : m_pools)
        pool->projectPool();
    if (m_sweepPass.ridersChanged)
        CollisionPool::FindSharedParticles(m_pools, m_sweepPass);
    for (CollisionPool* pool : m_pools)
        pool->collide();
    // Height-map collision runs after the collisions of every pool.
    for (CollisionPool* pool : m_pools)
        pool->collideWithHeightMap();
}

void PhysicsEngine::clearResolveFlags()
{
    for (CollisionPool* pool : m_pools)
        pool->clearResolveFlags();
}

void PhysicsEngine::checkResolveFlags()
{
    for (CollisionPool* pool : m_pools)
        pool->checkResolveFlags();
}

void PhysicsEngine::Draw()
{
    // This overload needs m_drawDebug itself; the "Draw Physics" setting alone works only through
    // Draw(offset).
    if (!m_drawDebug || !AreCheatsEnabled())
        return;
    Vector2 offset;
    Draw(offset);
}

void PhysicsEngine::Draw(Vector2& offset)
{
    if (!AreCheatsEnabled())
        return;
    // Without a Settings instance the setting counts as off.
    const bool setting = Settings::s_pSettings != nullptr && Settings::s_pSettings->GetBoolValue("Draw Physics");
    if (!m_drawDebug && !setting)
        return;
    for (CollisionPool* pool : m_pools)
        pool->Draw(offset);
    for (Particle* particle : m_particles)
        particle->Draw(offset, kParticleColour);
    for (AbstractConstraint* constraint : m_constraints)
        constraint->Draw(offset, kConstraintColour);
}

}  // namespace dv
