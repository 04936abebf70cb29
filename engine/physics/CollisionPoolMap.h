#pragma once

#include "engine/core/NoCopy.h"
#include "engine/physics/CollisionInfo.h"

#include <cstdint>
#include <map>
#include <string>

namespace dv {

class CollisionPool;
class PhysicsEngine;

// A scene's collision pools by name hash, with their interactions. It owns the pools and enlists
// them with its engine.
class CollisionPoolMap : public NoCopy {
public:
    explicit CollisionPoolMap(PhysicsEngine& engine);
    ~CollisionPoolMap() override;

    // Pools: a name already defined gives its pool back, whatever colour and flag are passed.
    CollisionPool* AddDefinition(const std::string& name, uint32_t colour, bool ySort);
    CollisionPool* GetPool(uint32_t hash) const;
    // Pool a sweeps against pool b; nothing when either is not defined.
    void SetInteraction(uint32_t a, uint32_t b, InteractionType::eInteractionType type);
    // Takes every pool out of the engine and deletes it; refused, with a debug line, while the
    // engine steps.
    void Destroy();

private:
    std::map<uint32_t, CollisionPool*> m_pools;
    PhysicsEngine&                     m_engine;
};

}  // namespace dv
