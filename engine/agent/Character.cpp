/*
 * Couples one owned tile animation with one physics particle and rectangle hull. The constructor
 * builds the sprite from the data and anchors it on the feet point when that point is present.
 * Init resets the particle to the origin, lets Entity::Init join the engines when enabled, and
 * then sizes the hull from the current frame. PrePhysics and PostPhysics bracket each physics
 * step: the first moves the particle onto the collision rectangle's centre, and the second moves
 * the sprite by the offset recorded then. Velocity is never stored; it is the gap between the
 * particle's position and its previous position.
 */
#include "engine/agent/Character.h"

#include "engine/agent/ContextPool.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/physics/PhysicsEngine.h"

namespace dv {

namespace {

constexpr Real kHullDepth = Real(1000);

AnimationEngine* WorldAnimationEngine(const ContextPool* pool)
{
    const AnimationContext* context = pool->pAnimationContext;
    return context != nullptr ? context->pAnimationEngine : nullptr;
}

PhysicsEngine* Physics(const ContextPool* pool)
{
    const PhysicsContext* context = pool->pPhysicsContext;
    return context != nullptr ? context->pPhysicsEngine : nullptr;
}

}  // namespace

Character::Character(ContextPool& pool, TileAnimData* data) : Entity(pool)
{
    InitTileAnimation(data);
    // Only the sequence the new sprite starts on is checked; without a feet series the
    // registration stays 0 and no anchor is set here.
    if (m_pTileAnimation->GetPointSeries(kFeetPoint, AnimFile::kCurrentSequence) != nullptr)
        SetRegistration(kFeetPoint);
    m_pTileAnimation->SetPosition(Vector3());
    // Previous equals current, so the particle starts with zero velocity.
    m_particle.m_previousPosition = m_particle.m_position;
}

Character::~Character()
{
    // Here, while the overrides below still exist: Agent's destructor would find only its own.
    Enable(false);
    // This comes after Enable(false), because disabling hands the sprite pointer to
    // RemoveAnimation, which must still find a live sprite.
    UnloadTileAnimation();
}

void Character::InitTileAnimation(TileAnimData* data)
{
    // The data is dereferenced, so it must not be null; the character owns the sprite until
    // UnloadTileAnimation.
    m_pTileAnimation = data->CreateCellAnimation();
    m_pAnimInfo = m_pTileAnimation->GetAnimInfo();
}

void Character::UnloadTileAnimation()
{
    delete m_pTileAnimation;
    // Nulled so that a second unload deletes nothing.
    m_pTileAnimation = nullptr;
    m_pAnimInfo = nullptr;
}

void Character::SetRegistration(uint32_t pointHash)
{
    m_registration = pointHash;
    m_pTileAnimation->SetAnchor(pointHash);
    m_pTileAnimation->SetAnchorEnabled(true);
}

void Character::Init()
{
    // The reset comes first so that a particle joining the physics engine during Entity::Init
    // arrives at rest; the hull is sized last, from the sprite's frame.
    InitializePhysics();
    Entity::Init();
    SizeCollisionToAnimRect();
}

void Character::InitializePhysics()
{
    m_particle.m_lastFreePosition = Vector3();
    m_particle.m_previousPosition = Vector3();
    m_particle.m_position = Vector3();
    m_particle.m_mass = kRealOne;
    // Unit mass, so the inverse mass is 1 as well.
    m_particle.m_inverseMass = kRealOne;
    m_particle.m_fixed = false;
    m_particle.m_moved = true;
    m_particle.m_holdX = false;
    m_collisionHull.Initialize(&m_particle, kRealOne, kRealOne, kRealOne, Real(), &m_collisionNotifier, this,
                               kHullDepth);
    m_collisionNotifier.m_pObject = this;
    // Contacts on the hull reach the virtual OnCollision through this notifier, so a derived class
    // gets them by overriding it.
    m_collisionNotifier.m_callback = &HullCallback<Character, &Character::OnCollision>;
    m_hullOffset = Vector3();
}

void Character::EnableImpl()
{
    AddToAnimationEngine();
    Entity::EnableImpl();
}

void Character::DisableImpl()
{
    RemoveFromAnimationEngine();
    Entity::DisableImpl();
}

void Character::AddToAnimationEngine()
{
    AnimationEngine* engine = WorldAnimationEngine(m_pContextPool);
    // Listed once: the engine's list takes duplicates, and a second entry would outlive the sprite.
    if (engine != nullptr && !engine->HasAnimation(m_pTileAnimation))
        engine->AddAnimation(m_pTileAnimation);
}

void Character::RemoveFromAnimationEngine()
{
    // Without a world animation engine nothing happens, as in the add.
    if (AnimationEngine* engine = WorldAnimationEngine(m_pContextPool))
        engine->RemoveAnimation(m_pTileAnimation);
}

void Character::AddToPhysicsEngine()
{
    if (PhysicsEngine* engine = Physics(m_pContextPool))
        engine->AddParticle(&m_particle);
}

void Character::RemoveFromPhysicsEngine()
{
    if (PhysicsEngine* engine = Physics(m_pContextPool))
        engine->RemoveParticle(&m_particle);
}

void Character::PrePhysics()
{
    // A disabled character's particle and hull are left as they were.
    if (IsEnabled())
        SizeCollisionToAnimRect();
}

void Character::PostPhysics()
{
    if (IsEnabled())
        SetPosition(m_particle.m_position + m_hullOffset);
}

void Character::SizeCollisionToAnimRect()
{
    // Example: a rectangle from (90, 170) to (110, 200) gives the centre (100, 185, the sprite's
    // z), width 20 and height 30.
    const Rectangle r = m_pAnimInfo->GetRect(m_collider, -1, AnimFile::kCurrentSequence);
    const Vector3 centre(HalfTowardZero(r.x0 + r.x1), HalfTowardZero(r.y0 + r.y1), GetPosition().z);
    if (centre != m_particle.m_position)
        m_particle.m_moved = true;
    // Moved with its previous position, so that the jump is no velocity.
    m_particle.m_previousPosition += centre - m_particle.m_position;
    // With position (0, 0) and previous (-2, 0), a new centre of (100, 185) moves previous to (98,
    // 185), which is still 2 per step in x.
    m_particle.m_position = centre;
    // A bounding box: x1 >= x0 and y1 >= y0, so halving toward zero and toward minus infinity agree.
    m_collisionHull.SetWidth(r.x1 - r.x0);
    m_collisionHull.SetHeight(r.y1 - r.y0);
    // Example: a sprite at (100, 200) over the centre (100, 185) records the offset (0, 15); if
    // the step then moves the particle to (103, 185), PostPhysics puts the sprite at (103, 200).
    m_hullOffset = GetPosition() - centre;
}

void Character::SetPosition(const Vector3& position) { m_pTileAnimation->SetPosition(position); }

void Character::SetPosition(const Vector2& position) { m_pTileAnimation->SetPosition(position); }

Vector3 Character::GetPosition() const { return m_pTileAnimation->GetPosition(); }

// The reference is valid only while the sprite lives; UnloadTileAnimation deletes the sprite it
// points into.
const Vector3& Character::GetPositionReference() const { return m_pTileAnimation->GetPosition(); }

void Character::SetDepth(Real depth)
{
    const Vector3 p = GetPosition();
    // x and y are kept; only z changes.
    SetPosition(Vector3(p.x, p.y, depth));
}

Animation* Character::GetAnimation() { return m_pTileAnimation; }

Vector3 Character::GetVelocity() const { return m_particle.m_position - m_particle.m_previousPosition; }

// Velocity (3, 0, 0) at position (10, 5, 0) sets previous to (7, 5, 0), so the next GetVelocity
// returns (3, 0, 0).
void Character::SetVelocity(const Vector3& velocity) { m_particle.m_previousPosition = m_particle.m_position - velocity; }

void Character::SetVelocity(const Vector2& velocity) { SetVelocity(Vector3(velocity, Real())); }

// Example: a velocity of (3, -2, 5) becomes (0, 0, 5).
void Character::KillVelocity() { SetVelocity(Vector3(Real(), Real(), GetVelocity().z)); }

}  // namespace dv
