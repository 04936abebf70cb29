#pragma once

#include "engine/core/NoCopy.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Prealloc.h"
#include "engine/physics/ProjectedHull.h"
#include "engine/physics/SweepPass.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace dv {

class AbstractConstraint;
class CollisionPool;
class HeightMap;
struct Particle;

// A scene's Verlet physics: integrates its particles, then relaxes constraints and collisions
// for a number of iterations per step. It lists particles, constraints and pools without owning
// them. Requests made while it steps (from notifiers, handlers or constraints) wait until the end
// of the step; made while it is idle they take effect before they return.
class PhysicsEngine : public NoCopy {
public:
    // projectedHullCount: the sweep-list nodes shared by all its pools.
    PhysicsEngine(Real timeStep, uint32_t projectedHullCount);
    // Deletes the height map and the nodes; nothing it lists is deleted or told.
    ~PhysicsEngine() override;

    // Requests: a second request for one object in one queue is ignored.
    void AddParticle(Particle* particle);
    void RemoveParticle(Particle* particle);
    void AddConstraint(AbstractConstraint* constraint);
    void RemoveConstraint(AbstractConstraint* constraint);
    void AddPool(CollisionPool* pool);
    void RemovePool(CollisionPool* pool);
    // Unlinks removed hulls, then applies removals and additions, last request first.
    void ProcessAllocation();

    // Stepping
    void step(uint8_t iterations);
    void applyGlobalForces();
    void integrate();
    void satisfyConstraints();
    void checkCollisions();
    void clearResolveFlags();
    void checkResolveFlags();
    bool IsStepping() const { return m_stepping; }

    // Forces for the next step, applied once; a vector with x and y both 0 stays pending.
    void SetGlobalForce(const Vector3& force) { m_globalForce = force; }
    void SetGlobalAcceleration(const Vector3& acceleration) { m_globalAcceleration = acceleration; }
    const Vector3& GetGlobalForce() const { return m_globalForce; }
    const Vector3& GetGlobalAcceleration() const { return m_globalAcceleration; }
    void SetDrag(Real drag) { m_drag = drag; }
    Real GetDrag() const { return m_drag; }

    // Queries
    const std::vector<Particle*>& GetParticles() const { return m_particles; }
    const std::vector<AbstractConstraint*>& GetConstraints() const { return m_constraints; }
    const std::vector<CollisionPool*>& GetPools() const { return m_pools; }
    Prealloc<ProjectedHull>& GetHullNodes() { return *m_pHullNodes; }
    // What the pools' sweeps share through a pass.
    SweepPass& GetSweepPass() { return m_sweepPass; }
    HeightMap* GetHeightMap() const { return m_pHeightMap.get(); }

    // Debug drawing, only while the tablet's developer switch is on.
    void SetDrawDebug(bool draw) { m_drawDebug = draw; }
    void Draw();
    void Draw(Vector2& offset);

private:
    // Platform: the tablet's developer switch (PhysicsEngine_pf.cpp).
    static bool AreCheatsEnabled();

    std::unique_ptr<HeightMap>                m_pHeightMap;
    Vector3                                   m_globalForce;
    Vector3                                   m_globalAcceleration;
    Real                                      m_timeStepSquared;
    std::vector<CollisionPool*>               m_pools;
    std::vector<CollisionPool*>               m_poolsToAdd;
    std::vector<CollisionPool*>               m_poolsToRemove;
    std::vector<Particle*>                    m_particles;
    std::vector<Particle*>                    m_particlesToAdd;
    std::vector<Particle*>                    m_particlesToRemove;
    std::vector<AbstractConstraint*>          m_constraints;
    std::vector<AbstractConstraint*>          m_constraintsToAdd;
    std::vector<AbstractConstraint*>          m_constraintsToRemove;
    Real                                      m_drag;
    bool                                      m_drawDebug;
    bool                                      m_stepping;
    std::unique_ptr<Prealloc<ProjectedHull>>  m_pHullNodes;
    SweepPass                                 m_sweepPass;
};

}  // namespace dv
