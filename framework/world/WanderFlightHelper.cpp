/*
 * Steers a flying mover through turn requests collected in a query direction. ProcessData raises
 * these requests in order: a random climb, dive or level stretch when the bob timer fires, a push
 * up when the clearance ray is blocked, a random side when there is no horizontal motion, then the
 * sight rays, the body contacts and the bounds. A later request overrides an earlier one.
 * ChangeDir, through DerivedProcess, sets each flagged component of the move direction to the
 * opposite of the query. Any vertical change restarts the bob timer. GetMoveVelocity scales the
 * direction by the speed that matches its vertical sense.
 */
#include "framework/world/WanderFlightHelper.h"

#include "engine/agent/ContextPool.h"
#include "engine/core/GameHost.h"
#include "engine/physics/CollisionPoolMap.h"
#include "framework/world/PlatformerCharacter.h"
#include "framework/world/SightHelper.h"
#include "framework/world/SurfaceDetector.h"

namespace dvfw {

namespace {

constexpr dv::Real kPlatformClearance = dv::Real(40);
constexpr dv::Real kClimbSeconds = dv::Real(3);
constexpr dv::Real kLevelSeconds = dv::Real(5);
// Query directions; y grows downward, so +1.0 in y is down.
constexpr dv::Real kOne = dv::kRealOne;

// The timer's data is the helper, and the timer id is passed through unchanged.
void OnBobTimer(void* data, unsigned long id)
{
    static_cast<WanderFlightHelper*>(data)->OnTimerFire(static_cast<uint32_t>(id));
}

dv::CollisionPool* PlatformPool(const PlatformerCharacter& owner)
{
    const dv::PhysicsContext* physics = owner.GetContextPool().pPhysicsContext;
    if (physics == nullptr || physics->pCollisionPoolMap == nullptr)
        return nullptr;
    return physics->pCollisionPoolMap->GetPool(WanderFlightHelper::kPlatformPool);
}

}  // namespace

WanderFlightHelper::WanderFlightHelper(PlatformerCharacter* owner, SurfaceDetector* surface)
    : BasicGroundMover(owner, surface), m_bobTimer(dv::Real(), false, &OnBobTimer, this, 0, true)
{}

void WanderFlightHelper::SetSpeeds(const dv::Vector3& base, const dv::Vector3& rising,
                                   const dv::Vector3& sinking)
{
    m_baseSpeed = base;
    m_risingSpeed = rising;
    m_sinkingSpeed = sinking;
}

void WanderFlightHelper::Update(uint32_t ms)
{
    if (!m_enabled)
        return;
    // The bob timer advances only while the helper is enabled.
    m_bobTimer.Update(ms);
    BasicGroundMover::Update(ms);
}

void WanderFlightHelper::OnTimerFire(uint32_t /*id*/) { m_timerFired = true; }

void WanderFlightHelper::ClearQueryData()
{
    m_horizontalChange = false;
    m_verticalChange = false;
    BasicGroundMover::ClearQueryData();
}

void WanderFlightHelper::PointX(dv::Real towards)
{
    m_queryDirection.x = towards;
    m_horizontalChange = true;
}

void WanderFlightHelper::PointY(dv::Real towards)
{
    m_queryDirection.y = towards;
    m_verticalChange = true;
}

void WanderFlightHelper::ProcessData()
{
    if (m_pOwner == nullptr)
        return;
    dv::CollisionPool* pool = PlatformPool(*m_pOwner);
    const dv::Vector3 p = m_pOwner->GetPosition();
    // The flag set by the callback is used up here, so one firing gives one random vertical
    // change.
    if (m_timerFired) {
        m_timerFired = false;
        RandomVerticalChange();
    }
    // Keeps its clearance above platforms; without sight it cannot look.
    const dv::Vector3 below = p + dv::Vector3(dv::Real(), kPlatformClearance, dv::Real());
    if (m_pSight != nullptr && !m_pSight->InstantRayCheck(p, below, pool))
        PointY(kOne);
    // A result of 1 points the query left and any other result points it right; the mover then
    // heads the other way.
    if (m_pOwner->GetMoveDirection().x == dv::Real())
        PointX(dv::GameHost::GetRandomU32(2) == 1 ? -kOne : kOne);
    // The bounds are checked last, so a mover outside its box turns back in even when sight or
    // contacts asked for another way.
    if (!m_skipChecks) {
        SightCheck(p, pool);
        CollisionCheck();
    }
    BoundsCheck(p);
    // Any vertical change in this pass restarts the full bob period, which pushes back the next
    // random change.
    if (m_verticalChange) {
        m_bobTimer.m_remaining = m_bobTimer.m_period;
        m_bobTimer.m_running = 1;
    }
    // Saved for the next random change, which chooses by whether the flier was level or fully
    // climbing or diving.
    m_lastVerticalDir = m_pOwner->GetMoveDirection().y;
}

void WanderFlightHelper::RandomVerticalChange()
{
    const unsigned long r = dv::GameHost::GetRandomU32(2);
    // From level flight the flier climbs or dives for 3 seconds; from full vertical motion it
    // flies level for 5 seconds. Any other vertical value changes nothing and leaves the timer as
    // it is.
    if (m_lastVerticalDir == dv::Real()) {
        m_bobTimer.m_period = m_bobTimer.m_remaining = kClimbSeconds;
        PointY(r == 1 ? kOne : -kOne);
    } else if (dv::Abs(m_lastVerticalDir) == dv::kRealOne) {
        m_bobTimer.m_period = m_bobTimer.m_remaining = kLevelSeconds;
        PointY(dv::Real());
    } else {
        return;
    }
    m_bobTimer.m_running = 1;
}

bool WanderFlightHelper::SightCheck(const dv::Vector3& p, dv::CollisionPool* pool)
{
    if (m_pSight == nullptr)
        return false;
    const dv::Real d = m_sightDistance;
    // A ray counts as blocked when the instant check over the sight distance fails; a negative y
    // goes up.
    const auto blocked = [&](dv::Real dx, dv::Real dy) {
        return !m_pSight->InstantRayCheck(p, p + dv::Vector3(dx, dy, dv::Real()), pool);
    };
    const bool left = blocked(-d, dv::Real());
    const bool right = blocked(d, dv::Real());
    const bool up = blocked(dv::Real(), -d);
    const bool down = blocked(dv::Real(), d);
    // When only one side is blocked, the query points at it so the mover heads away. When both
    // sides are blocked, that query component is zeroed without flagging a change, so the move
    // direction keeps its value unless a later check flags it.
    if (left != right)
        PointX(left ? -kOne : kOne);
    else if (left)
        m_queryDirection.x = dv::Real();
    if (up != down)
        PointY(up ? -kOne : kOne);
    else if (up)
        m_queryDirection.y = dv::Real();
    return down;
}

void WanderFlightHelper::CollisionCheck()
{
    if (m_pSurface == nullptr || m_pSurface->GetBodyHull() == nullptr)
        return;
    // In this order: a later contact overrides an earlier one.
    if (m_pSurface->IsTouchingBelow())
        PointY(kOne);
    if (m_pSurface->IsTouchingAbove())
        PointY(-kOne);
    if (m_pSurface->IsTouchingLeft())
        PointX(-kOne);
    if (m_pSurface->IsTouchingRight())
        PointX(kOne);
}

void WanderFlightHelper::BoundsCheck(const dv::Vector3& p)
{
    // Outside the box the query points outward, so the negated move direction heads back in. An x
    // below the minimum gives a query of -1.0 and a move of +1.0.
    if (p.x < m_minX)
        PointX(-kOne);
    else if (p.x > m_maxX)
        PointX(kOne);
    if (p.y < m_minY)
        PointY(-kOne);
    else if (p.y > m_maxY)
        PointY(kOne);
}

void WanderFlightHelper::DerivedProcess()
{
    // Only flagged components change; the rest of the move direction is kept.
    if (m_horizontalChange || m_verticalChange)
        ChangeDir();
}

void WanderFlightHelper::ChangeDir()
{
    if (m_horizontalChange)
        m_moveDirection.x = -m_queryDirection.x;
    if (m_verticalChange)
        m_moveDirection.y = -m_queryDirection.y;
}

dv::Vector3 WanderFlightHelper::GetMoveVelocity() const
{
    const dv::Vector3& d = m_moveDirection;
    dv::Vector3 v = d;
    // A negative y means rising, so the whole direction is scaled by the rising speed; a positive
    // y uses the sinking speed.
    if (d.y < dv::Real())
        return v *= m_risingSpeed;
    if (d.y > dv::Real())
        return v *= m_sinkingSpeed;
    v *= m_baseSpeed;
    v.y = dv::Real();
    // In level flight the vertical speed is replaced by the base speed's y, set against the
    // gravity's sign: a positive gravity y gives -base y, which is upward. With no owner, with
    // gravity off, or with zero gravity, the vertical speed stays 0.
    const dv::Real gravity = m_pOwner != nullptr ? m_pOwner->GetGravity().y : dv::Real();
    if (m_pOwner != nullptr && !m_pOwner->HasNoGravity() && gravity != dv::Real())
        v.y = gravity > dv::Real() ? -m_baseSpeed.y : m_baseSpeed.y;
    return v;
}

}  // namespace dvfw
