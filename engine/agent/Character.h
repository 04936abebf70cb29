#pragma once

#include "engine/agent/Entity.h"
#include "engine/core/Hash.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/AbstractHull.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"

#include <cstdint>

namespace dv {

class AnimInfo;
class TileAnimData;
class TileAnimation;

// An entity drawn as one tile animation and moved as one particle with a rectangle hull around
// it. The animation leads before a physics step and the particle after it: PrePhysics puts the
// particle on the centre of the current frame's collision rectangle and gives the hull that
// rectangle's size; PostPhysics puts the sprite where the particle went, so the sprite moves by
// exactly what the physics moved the particle. Whoever steps the physics calls both around the
// step (an arena does it for its entities).
//
// Enabling an initialised character adds its sprite to the world animation engine and its
// particle to the physics engine of its context pool; disabling takes both out. The hull joins
// a collision pool only through a derived class or the owner: the character never calls addHull.
class Character : public Entity {
public:
    static constexpr TypeInfo typeInfo = MakeTypeInfo("Character", Entity::typeInfo);
    // The rectangle series that sizes the hull unless SetCollider names another.
    static constexpr uint32_t kCollisionRect = HashString("Collision");
    // The point series that becomes the sprite's anchor when the first sequence has it.
    static constexpr uint32_t kFeetPoint = HashString("Feet");

    // The data must outlive the character. The context pool must hold an animation and a
    // physics context.
    Character(ContextPool& pool, TileAnimData* data);
    // Leaves both engines and deletes the sprite. Never from inside a physics step: the particle's
    // removal would wait for the end of the step, after the particle is gone.
    ~Character() override;

    // Types
    const TypeInfo* GetTypeInfo() const override { return &typeInfo; }

    // Life: Init resets the physics, joins the engines when enabled and sizes the hull.
    void Init() override;
    void Update(uint32_t /*ms*/) override {}

    // Placement: the sprite's position (z is its depth); the particle follows at the next step.
    void SetPosition(const Vector3& position) override;
    virtual void SetPosition(const Vector2& position);
    Vector3 GetPosition() const override;
    // The sprite's own position field, for a camera to track.
    const Vector3& GetPositionReference() const;
    virtual void SetDepth(Real depth);
    virtual Real GetDepth() const { return GetPosition().z; }

    // Animation
    Animation* GetAnimation() override;
    virtual TileAnimation* GetTileAnimation() { return m_pTileAnimation; }
    void InitTileAnimation(TileAnimData* data);
    void UnloadTileAnimation();
    // The rectangle series that sizes the hull.
    void SetCollider(uint32_t rectHash) { m_collider = rectHash; }
    // The point series the sprite's position places (its anchor), switched on.
    void SetRegistration(uint32_t pointHash);

    // Physics
    virtual RectangleHull& GetCollisionHull() { return m_collisionHull; }
    virtual const RectangleHull& GetCollisionHull() const { return m_collisionHull; }
    Particle& GetParticle() { return m_particle; }
    const Particle& GetParticle() const { return m_particle; }
    // Position minus previous position, z included.
    virtual Vector3 GetVelocity() const;
    virtual void SetVelocity(const Vector3& velocity);
    // The z velocity becomes 0.
    virtual void SetVelocity(const Vector2& velocity);
    // Stops x and y; the z velocity stays.
    virtual void KillVelocity();
    void PrePhysics() override;
    void PostPhysics() override;
    void AddToPhysicsEngine() override;
    void RemoveFromPhysicsEngine() override;
    // Every contact reported to the hull's notifier; empty here.
    virtual void OnCollision(const CollisionInfo& /*info*/) {}
    // The particle at rest at the origin and the hull 1 x 1 on it, with the notifier linked.
    virtual void InitializePhysics();
    // The animation-to-physics half of the coupling (see the class comment).
    virtual void SizeCollisionToAnimRect();

protected:
    void EnableImpl() override;
    void DisableImpl() override;
    virtual void AddToAnimationEngine();
    virtual void RemoveFromAnimationEngine();

    Particle          m_particle;
    RectangleHull     m_collisionHull;
    CollisionNotifier m_collisionNotifier{nullptr, nullptr, nullptr};
    Vector3           m_hullOffset;  // sprite position minus particle position
    TileAnimation*    m_pTileAnimation = nullptr;  // owned
    AnimInfo*         m_pAnimInfo = nullptr;       // the same sprite
    uint32_t          m_collider = kCollisionRect;
    uint32_t          m_registration = 0;
};

}  // namespace dv
