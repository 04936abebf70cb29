/*
 * Implements a platformer character's frame. Update computes the head position, runs the state
 * machine, and hands the sprite's sound and state-marker callbacks to the current state. It then
 * reports the end of the animation and adds gravity. The physics hooks update rigs before
 * delegating to the base character. Damage is counted once per id and clamped at zero. A
 * pass-through resolve handler decides whether a platform contact is solid.
 */
#include "framework/world/PlatformerCharacter.h"

#include "engine/agent/ContextPool.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/sound/SoundManager.h"

namespace dvfw {

namespace {

constexpr dv::Real kGravityY = dv::Real::FromRaw(52428);  // 0.8
// A hurt character flashes from this red back to white.
const dv::Vector3 kHurtColour(dv::kRealOne, dv::Real::FromRaw(13107), dv::Real::FromRaw(13107));
const dv::Vector3 kWhite(dv::kRealOne, dv::kRealOne, dv::kRealOne);
constexpr uint32_t kHurtFadeMs = 400;
constexpr uint32_t kFullVolume = 100;

// Adapts a member function to the plain (object, info) callback of a ResolveHandler. The object
// pointer must be a PlatformerCharacter.
template <bool (PlatformerCharacter::*Member)(const dv::CollisionInfo&)>
bool ResolveCallback(void* object, const dv::CollisionInfo& info)
{
    return (static_cast<PlatformerCharacter*>(object)->*Member)(info);
}

// Null when there is no state or it is not a PlatformerCharacterState, so callbacks for such
// states are dropped.
PlatformerCharacterState* CurrentState(const dv::StateMachine& machine)
{
    dv::StateBase* state = machine.GetCurrentState();
    if (state == nullptr || !state->IsA(PlatformerCharacterState::typeInfo))
        return nullptr;
    return static_cast<PlatformerCharacterState*>(state);
}

}  // namespace

const dv::Real PlatformerCharacter::s_xHeadAdjustment = dv::Real(8);

PlatformerCharacter::PlatformerCharacter(dv::ContextPool& pool, dv::TileAnimData* data)
    : dv::Character(pool, data),
      m_gravity(dv::Real(), kGravityY),
      m_passthroughHandler{this, &ResolveCallback<&PlatformerCharacter::OnPassthroughCollision>}
{
}

void PlatformerCharacter::Init()
{
    // The base initialises first, then the states are added, then the first is entered, as
    // SetStateMachineStates must precede InitStateMachine.
    dv::Character::Init();
    SetStateMachineStates();
    InitStateMachine();
}

void PlatformerCharacter::InitializePhysics()
{
    dv::Character::InitializePhysics();
    // Rigs are set up after the base has built the physics body.
    InitRigs();
}

void PlatformerCharacter::PrePhysics()
{
    // Rigs are refreshed before the base hook both before and after the step.
    UpdateRigs();
    dv::Character::PrePhysics();
}

void PlatformerCharacter::PostPhysics()
{
    UpdateRigs();
    dv::Character::PostPhysics();
}

void PlatformerCharacter::Update(uint32_t ms)
{
    CalculateHeadPosition();
    m_stateMachine.Update(ms);
    DispatchCallbacks();
    // Checked after the callbacks, so the last frame's sound and markers reach the state before
    // OnAnimEnd.
    if (m_pTileAnimation->IsAnimEnded()) {
        if (PlatformerCharacterState* state = CurrentState(m_stateMachine))
            state->OnAnimEnd();
    }
    if (!m_noGravity)
        ApplyGravity();
}

// Gravity has no z component and is added once per call, not scaled by time.
void PlatformerCharacter::ApplyGravity() { m_particle.m_acceleration += dv::Vector3(m_gravity, dv::Real()); }

void PlatformerCharacter::DispatchCallbacks()
{
    // Each pending callback is cleared before dispatch so it fires only once. Sound goes before
    // the state marker.
    const uint32_t sound = m_pTileAnimation->GetCallback(kSoundCallbacks);
    if (sound != 0) {
        m_pTileAnimation->ClearPendingCallback(kSoundCallbacks);
        SoundCallback(sound);
    }
    const uint32_t marker = m_pTileAnimation->GetCallback(kStateCallbacks);
    if (marker != 0) {
        m_pTileAnimation->ClearPendingCallback(kStateCallbacks);
        StateCallback(marker);
    }
}

void PlatformerCharacter::StateCallback(uint32_t marker)
{
    if (PlatformerCharacterState* state = CurrentState(m_stateMachine))
        state->OnStateMarker(marker);
}

void PlatformerCharacter::SoundCallback(uint32_t sound)
{
    if (PlatformerCharacterState* state = CurrentState(m_stateMachine))
        state->OnSoundCallback(sound);
}

void PlatformerCharacter::CalculateHeadPosition()
{
    // The animation's head point, when the current frame has one, takes priority over the
    // geometric fallback.
    if (m_pTileAnimation->HasPoint(m_headPointName, -1, dv::AnimFile::kCurrentSequence)) {
        const dv::Vector3 head = m_pTileAnimation->GetPoint(m_headPointName, -1, dv::AnimFile::kCurrentSequence);
        m_headPosition = dv::Vector2(head.x, head.y);
        return;
    }
    const dv::Vector3& p = m_particle.m_position;
    const dv::Real halfWidth = dv::Half(m_collisionHull.GetWidth());
    const dv::Real halfHeight = dv::Half(m_collisionHull.GetHeight());
    // Example: position (100, 50), hull 20x40, facing left: head at (90, 50 - 8 - 20 = 22).
    m_headPosition.x = m_facing == Facing::eLeft ? p.x - halfWidth : p.x + halfWidth;
    m_headPosition.y = p.y - s_xHeadAdjustment - halfHeight;
}

void PlatformerCharacter::SetDirection(Facing::eFacing facing)
{
    // An unchanged facing returns early, so the sprite is not flipped again.
    if (facing == m_facing)
        return;
    m_facing = facing;
    if (m_flipWithFacing)
        m_pTileAnimation->SetHFlip(facing == Facing::eLeft);
}

bool PlatformerCharacter::TakeDamage(int32_t amount, dv::RTTIBase* attacker, uint32_t damageId)
{
    // A repeated damage id, such as the same hit over several frames, counts only once.
    if (damageId == m_lastDamageId)
        return false;
    m_lastDamageId = damageId;
    m_pTileAnimation->ModulateColor(kHurtColour, kWhite, kHurtFadeMs);
    // In 64 bits: a large blow on a small health must not wrap round to a healthy value.
    const int64_t left = int64_t(m_health) - amount;
    // Example: health 5 and amount 8 give -3, clamped to 0, then Die. A negative amount heals,
    // capped at INT32_MAX.
    m_health = left > 0 ? static_cast<int32_t>(left < INT32_MAX ? left : INT32_MAX) : 0;
    if (m_health == 0)
        Die(attacker);
    return true;
}

void PlatformerCharacter::Die(dv::RTTIBase* /*killer*/)
{
    if (GetRun() != -1)
        SetArenaGuard(false);
}

bool PlatformerCharacter::HandleAction(uint32_t key, uint32_t value)
{
    switch (key) {
    case kKeyDirection:
        // A value of 1 faces right; every other value faces left.
        SetDirection(value == 1 ? Facing::eRight : Facing::eLeft);
        return true;
    case kKeyGuard:
        SetArenaGuard(value != 0);
        return true;
    default:
        return dv::Character::HandleAction(key, value);
    }
}

void PlatformerCharacter::PlayAttenuatedSound(const char* name, uint32_t category)
{
    // Without a sound manager nothing plays. The volume is always full, since no attenuation is
    // applied here.
    if (dv::SoundManager::sm_pInstance != nullptr)
        dv::SoundManager::sm_pInstance->PlayFromGroup(name, category, kFullVolume);
}

void PlatformerCharacter::PlayAttenuatedSound(const std::string& name, uint32_t category)
{
    PlayAttenuatedSound(name.c_str(), category);
}

uint32_t PlatformerCharacter::CalculateSoundVolumeAttenuation(const dv::Camera& /*camera*/, uint32_t volume)
{
    return volume;
}

bool PlatformerCharacter::OnPassthroughCollision(const dv::CollisionInfo& info)
{
    const dv::PhysicsContext* physics = m_pContextPool->pPhysicsContext;
    const dv::CollisionPoolMap* pools = physics != nullptr ? physics->pCollisionPoolMap : nullptr;
    const dv::CollisionPool* platforms = pools != nullptr ? pools->GetPool(kPassthroughPool) : nullptr;
    // With no pass-through pool, or a contact from another pool, the contact stays solid.
    if (platforms == nullptr || info.m_pOtherPool != platforms)
        return true;
    const dv::AbstractHull& platform = *info.m_pOther;
    const dv::AbstractHull& self = *info.m_pSelf;
    // The platform's top is its centre y minus half its height. The character's feet are its y
    // plus half its height.
    const dv::Real top = platform.getPosition().y - dv::Half(platform.GetHeight());
    // Example: top 200 and feet at 200.5 gives 0.5 < 1, so the contact is solid. With feet at 210
    // it is solid only if the last free feet position was at or above 200.
    const dv::Real halfHeight = dv::Half(self.GetHeight());
    // On the platform, or barely into it.
    if (self.getPosition().y + halfHeight - top < dv::kRealOne)
        return true;
    // Deeper in: solid only for a character that was above it before the contact.
    return top >= self.m_pParticle->m_lastFreePosition.y + halfHeight;
}

}  // namespace dvfw
