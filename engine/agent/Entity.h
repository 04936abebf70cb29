#pragma once

#include "engine/agent/Agent.h"
#include "engine/core/Vector3.h"

namespace dv {

class Animation;

// An agent with a position, an optional drawable and hooks into the physics step. Enabling an
// initialised entity adds it to the physics engine and disabling removes it.
class Entity : public Agent {
public:
    static constexpr TypeInfo typeInfo = MakeTypeInfo("Entity", Agent::typeInfo);

    explicit Entity(ContextPool& pool) : Agent(pool) {}
    ~Entity() override = default;

    // Types
    const TypeInfo* GetTypeInfo() const override { return &typeInfo; }

    // Attributes: "run" is stored here; the rest go to Agent.
    bool HandleAction(uint32_t key, uint32_t value) override;

    // Placement
    virtual Animation* GetAnimation() { return nullptr; }
    virtual void SetPosition(const Vector3& position) = 0;
    virtual Vector3 GetPosition() const = 0;

    // Physics
    virtual void PrePhysics() {}
    virtual void PostPhysics() {}
    virtual void AddToPhysicsEngine() {}
    virtual void RemoveFromPhysicsEngine() {}

    int32_t GetRun() const { return m_run; }

protected:
    void EnableImpl() override { AddToPhysicsEngine(); }
    void DisableImpl() override { RemoveFromPhysicsEngine(); }
};

}  // namespace dv
