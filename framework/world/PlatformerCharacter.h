#pragma once

#include "engine/agent/Character.h"
#include "engine/agent/StateBase.h"
#include "engine/agent/StateMachine.h"
#include "engine/core/Hash.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <string>

namespace dv {
class Camera;
}

namespace dvfw {

namespace Facing {
enum eFacing : int32_t {
    eLeft = -1,
    eRight = 1,
};
}  // namespace Facing

// The base of the characters of side-scrolling level worlds (player, enemies, arena guards): a
// character with gravity, health whose blows count once per damage id, a facing that mirrors the
// sprite, a head point, a state machine of PlatformerCharacterStates that hear the sprite's
// sound and state-marker callbacks, and the arena-guard flag that keeps its arena from being
// done. Derived characters fill in the hooks (states, rigs, hit reactions, Die's removal).
//
// Each Update, in order: head position, state update, sprite callbacks, the state's OnAnimEnd
// when the sequence ended, then gravity once (whatever the frame time) unless switched off.
//
// Pass-through platforms: OnPassthroughCollision is a resolve handler for the character's hull
// that lets it jump up through hulls of the pool "passthroughPlatform" and land on them. The base
// does not install it; a derived character installs it after InitializePhysics (which clears the
// hull's handler): GetCollisionHull().SetResolveHandler(&m_passthroughHandler).
class PlatformerCharacter : public dv::Character {
public:
    static constexpr dv::TypeInfo typeInfo = dv::MakeTypeInfo("PlatformerCharacter", dv::Character::typeInfo);
    static constexpr uint32_t kKeyDirection = dv::HashString("dir");
    static constexpr uint32_t kKeyGuard = dv::HashString("guard");
    static constexpr uint32_t kSoundCallbacks = dv::HashString("SoundFX");
    static constexpr uint32_t kStateCallbacks = dv::HashString("StateMarkers");
    static constexpr uint32_t kPassthroughPool = dv::HashString("passthroughPlatform");
    // How far above the hull's top the geometric head lies.
    static const dv::Real s_xHeadAdjustment;

    PlatformerCharacter(dv::ContextPool& pool, dv::TileAnimData* data);
    ~PlatformerCharacter() override = default;

    // Types
    const dv::TypeInfo* GetTypeInfo() const override { return &typeInfo; }

    // Life: Init sets the states up and enters the first.
    void Init() override;
    void Update(uint32_t ms) override;
    // "dir" (1 faces right, anything else left) and "guard"; the rest go to Entity.
    bool HandleAction(uint32_t key, uint32_t value) override;

    // Physics
    void InitializePhysics() override;
    void PrePhysics() override;
    void PostPhysics() override;
    // Adds gravity to the particle's accumulator.
    virtual void ApplyGravity();
    void SetGravity(const dv::Vector2& gravity) { m_gravity = gravity; }
    const dv::Vector2& GetGravity() const { return m_gravity; }
    void SetNoGravity(bool off) { m_noGravity = off; }
    bool HasNoGravity() const { return m_noGravity; }
    // The resolve handler for pass-through platforms (see the class comment): false vetoes the
    // contact. In the record the other hull is the platform and this hull the character.
    virtual bool OnPassthroughCollision(const dv::CollisionInfo& info);

    // Direction: a new facing mirrors the sprite (unless flipping with the facing is off).
    virtual void SetDirection(Facing::eFacing facing);
    Facing::eFacing GetFacing() const { return m_facing; }
    void SetFlipWithFacing(bool flip) { m_flipWithFacing = flip; }
    virtual void SetMoveDirection(const dv::Vector3& direction) { m_moveDirection = direction; }
    const dv::Vector3& GetMoveDirection() const { return m_moveDirection; }

    // Health: a blow with the damage id of the last one counts not (false); health stops at 0,
    // where Die is called for every new blow.
    virtual bool TakeDamage(int32_t amount, dv::RTTIBase* attacker, uint32_t damageId);
    // Clears the arena-guard flag of a character whose "run" attribute was set; removing the
    // character is the derived class's business.
    virtual void Die(dv::RTTIBase* killer);
    int32_t GetHealth() const { return m_health; }
    void SetHealth(int32_t health) { m_health = health; }
    virtual bool IsArenaGuard() const { return m_arenaGuard; }
    virtual void SetArenaGuard(bool guard) { m_arenaGuard = guard; }

    // Head: the head point of the current frame, or the hull's top centre (toward the facing)
    // lifted by s_xHeadAdjustment; worked out at the start of each Update.
    virtual dv::Vector2& GetHeadPosition() { return m_headPosition; }
    void SetHeadPointName(uint32_t pointHash) { m_headPointName = pointHash; }

    // Sound
    virtual void PlayAttenuatedSound(const char* name, uint32_t category);
    virtual void PlayAttenuatedSound(const std::string& name, uint32_t category);
    // The volume unchanged: the base applies no attenuation.
    virtual uint32_t CalculateSoundVolumeAttenuation(const dv::Camera& camera, uint32_t volume);

    // States
    virtual void SwitchToState(uint32_t id) { m_stateMachine.SwitchToState(id); }
    dv::StateMachine& GetStateMachine() { return m_stateMachine; }

    // Hooks of derived characters; empty here.
    virtual void OnDamageHit(int /*index*/, const dv::CollisionInfo& /*info*/) {}
    virtual void OnBodyHit(int /*index*/, const dv::CollisionInfo& /*info*/) {}
    virtual void OnFeelerHit(int /*index*/, const dv::CollisionInfo& /*info*/) {}
    // Adds the states to the machine (Init, before InitStateMachine).
    virtual void SetStateMachineStates() {}
    // Enters the first state.
    virtual void InitStateMachine() {}
    virtual void InitRigs() {}
    virtual void UpdateRigs() {}

protected:
    virtual void DispatchCallbacks();
    virtual void CalculateHeadPosition();
    virtual void StateCallback(uint32_t marker);
    virtual void SoundCallback(uint32_t sound);

    dv::Vector2        m_gravity;
    dv::StateMachine   m_stateMachine;
    int32_t            m_health = 10;
    uint32_t           m_lastDamageId = UINT32_MAX;
    bool               m_arenaGuard = false;
    Facing::eFacing    m_facing = Facing::eRight;
    dv::Vector3        m_moveDirection{dv::kRealOne, dv::Real(), dv::Real()};
    uint32_t           m_headPointName = 0;  // set by a derived character
    dv::ResolveHandler m_passthroughHandler;
    dv::Vector2        m_headPosition{-dv::kRealOne, -dv::kRealOne};
    bool               m_noGravity = false;
    bool               m_flipWithFacing = true;
};

// A state of a platformer character: it hears the sprite's callbacks and the end of its sequence.
class PlatformerCharacterState : public dv::StateBase {
public:
    static constexpr dv::TypeInfo typeInfo = dv::MakeTypeInfo("PlatformerCharacterState", dv::StateBase::typeInfo);

    PlatformerCharacterState(PlatformerCharacter& character, uint32_t id) : dv::StateBase(character, id), m_pCharacter(&character) {}

    // Types
    const dv::TypeInfo* GetTypeInfo() const override { return &typeInfo; }

    // Hooks; empty here.
    virtual void OnAnimEnd() {}
    virtual void OnStateMarker(uint32_t /*marker*/) {}
    virtual void OnSoundCallback(uint32_t /*sound*/) {}
    virtual void OnPhysicsCallback(uint32_t /*id*/, const dv::CollisionInfo& /*info*/, int /*index*/) {}

protected:
    PlatformerCharacter* m_pCharacter;
};

}  // namespace dvfw
