#pragma once

#include "engine/agent/Entity.h"
#include "engine/core/Hash.h"
#include "engine/physics/AbstractHull.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"

#include <cstdint>

namespace dvfw {

// An invisible rectangle of a level in the physics world: a particle with a rectangle hull in
// the collision pool named by its pool id. It is in the physics world while it is enabled and
// initialised (or after an explicit AddToPhysicsEngine); its hull joins the pool only when the
// scene's pool map has that pool. Derived volumes hear of their hull's contacts in OnCollision.
//
// Level keys: "width" and "height" in whole units, "fixed", and "pool" (which moves the hull to
// the new pool at once when the volume is in the physics world); the rest go to Entity.
class Volume : public dv::Entity {
public:
    static constexpr dv::TypeInfo typeInfo = dv::MakeTypeInfo("Volume", dv::Entity::typeInfo);
    static constexpr uint32_t kKeyWidth = dv::HashString("width");
    static constexpr uint32_t kKeyHeight = dv::HashString("height");
    static constexpr uint32_t kKeyFixed = dv::HashString("fixed");
    static constexpr uint32_t kKeyPool = dv::HashString("pool");

    // A 1 x 1 hull at the origin; owner is the hull's owner (null: the volume itself).
    Volume(dv::ContextPool& pool, uint32_t poolId, dv::RTTIBase* owner = nullptr);
    // Leaves the physics world: a volume added by hand is still in it after Deinit.
    ~Volume() override;

    // Types
    const dv::TypeInfo* GetTypeInfo() const override { return &typeInfo; }

    // Life
    void Update(uint32_t /*ms*/) override {}
    bool HandleAction(uint32_t key, uint32_t value) override;

    // Placement: the particle is moved with its velocity kept.
    void SetPosition(const dv::Vector3& position) override;
    dv::Vector3 GetPosition() const override { return m_position; }

    // Size
    virtual void SetWidth(dv::Real width);
    virtual void SetHeight(dv::Real height);
    virtual dv::Real GetWidth() const { return m_hull.GetWidth(); }
    virtual dv::Real GetHeight() const { return m_hull.GetHeight(); }

    // Physics
    void AddToPhysicsEngine() override;
    void RemoveFromPhysicsEngine() override;
    // Added only when the scene has a physics engine and the pool id is not 0.
    virtual void AddToPhysicsEngineManually();
    virtual void RemoveFromPhysicsEngineManually() { RemoveFromPhysicsEngine(); }
    virtual void OnCollision(const dv::CollisionInfo& /*info*/) {}
    bool IsInPhysics() const { return m_inPhysics; }
    uint32_t GetPoolId() const { return m_poolId; }
    dv::RectangleHull& GetHull() { return m_hull; }
    dv::Particle& GetParticle() { return m_particle; }

protected:
    dv::Particle          m_particle;
    dv::RectangleHull     m_hull;
    dv::CollisionNotifier m_notifier;
    uint32_t              m_poolId;
    dv::Vector3           m_position;
    bool                  m_inPhysics = false;
};

}  // namespace dvfw
