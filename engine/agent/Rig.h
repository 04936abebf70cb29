#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <map>
#include <vector>

namespace dv {

class AbstractConstraint;
class AbstractHull;
class CollisionPool;
class PhysicsEngine;
struct Particle;

// A group of particles, constraints and hulls (each with its pool) that enters and leaves a
// physics engine as a whole and is pushed, fixed and tuned as a whole. The rig owns everything it
// tracks: the owner hands it heap objects (AddParticle, AddConstraint, setPool), and
// deleteTracked or the destructor deletes them. Neither may run during a step of the engine:
// removals made then wait for the end of the step, after the objects are gone.
class Rig {
public:
    explicit Rig(PhysicsEngine* engine) : m_pEngine(engine) {}
    virtual ~Rig();
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    // Tracking: the rig takes ownership. Added to the engine with the next enlist.
    void AddParticle(Particle* particle);
    void AddConstraint(AbstractConstraint* constraint);
    // Moves the hull from the pool it had in the rig, if any, into this pool at once, enlisted
    // or not; a hull the rig did not know is tracked from now on. A hull is in its pool at most
    // once: enlist adds only the hulls not already there.
    void setPool(AbstractHull* hull, CollisionPool* pool);
    void deleteTracked();

    // Engine: each does nothing when the rig is already in (out of) the engine.
    void enlist();
    void delist();
    bool IsEnlisted() const { return m_enlisted; }

    // All together
    virtual void setVelocity(const Vector3& velocity);
    // Added to each particle's accumulator for the next step.
    virtual void addForce(const Vector3& force);
    virtual void setFixed(bool fixed);
    virtual void setFriction(Real friction);
    virtual void setElasticity(Real elasticity);

    // Queries
    const std::vector<Particle*>& GetParticles() const { return m_particles; }
    const std::vector<AbstractConstraint*>& GetConstraints() const { return m_constraints; }
    // The pool the rig gives the hull; null for a hull it does not track.
    CollisionPool* GetPool(AbstractHull* hull) const;
    uint32_t GetHullCount() const { return static_cast<uint32_t>(m_hullPools.size()); }

private:
    struct HullEntry {
        CollisionPool* pool;
        bool           inPool;  // added to the pool and not removed since
    };

    static void Join(AbstractHull* hull, HullEntry& entry);
    static void Leave(AbstractHull* hull, HullEntry& entry);

    PhysicsEngine*                          m_pEngine;  // not owned
    std::vector<Particle*>                  m_particles;
    std::vector<AbstractConstraint*>        m_constraints;
    std::map<AbstractHull*, HullEntry> m_hullPools;
    bool                                    m_enlisted = false;
};

}  // namespace dv
