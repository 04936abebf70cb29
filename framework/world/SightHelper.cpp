/*
 * Decides whether an owner character sees its target, in one of three modes set by the constructor
 * or by SetRegion: a distance-limited ray between the two characters' particles, a pixel box
 * around the owner sized by its facing, or blind. CanSee picks the test by the mode. The ray path
 * aims the inherited ray lazily through InitRay and keeps those ends until DeInitRay, so a caller
 * that changes the target must de-initialise it before the next look. InstantRayCheck tests any
 * segment and ignores the target.
 */
#include "framework/world/SightHelper.h"

#include "engine/physics/CollisionPool.h"
#include "framework/world/PlatformerCharacter.h"

namespace dvfw {

// m_onePool starts as one null slot, which the single-pool InstantRayCheck overwrites on each
// call.
SightHelper::SightHelper(PlatformerCharacter* owner, dv::Real rayRange)
    : m_pOwner(owner), m_mode(eRay), m_rayRange(rayRange), m_onePool(1, nullptr)
{}

// The front and back ranges stay 0 until SetRegion; CanSee in this mode always returns false.
SightHelper::SightHelper(PlatformerCharacter* owner)
    : m_pOwner(owner), m_mode(eBlind), m_onePool(1, nullptr)
{}

void SightHelper::SetRegion(uint32_t frontRange, uint32_t backRange)
{
    // After this, CanSee no longer uses the ray range given to the constructor, though it is kept.
    m_mode = eRegion;
    m_frontRange = frontRange;
    m_backRange = backRange;
}

void SightHelper::InitRay()
{
    // Does nothing on an already aimed ray, so a new target only takes effect after DeInitRay.
    if (!IsInitialised() && m_pOwner != nullptr && m_pTarget != nullptr)
        Init(&m_pOwner->GetParticle(), &m_pTarget->GetParticle());
}

bool SightHelper::CanSee()
{
    switch (m_mode) {
    case eRegion: return RegionDetect();
    case eRay: return RayCast();
    default: return false;
    }
}

bool SightHelper::RayCast()
{
    if (m_pOwner == nullptr || m_pTarget == nullptr)
        return false;
    // The range is checked on positions before aiming, so an out-of-range target never aims the
    // ray.
    if (m_pOwner->GetPosition().separation(m_pTarget->GetPosition()) > m_rayRange)
        return false;
    InitRay();
    dv::Vector3 hit;
    // resolveIntersection reports a blocking hit, so seeing means nothing lies between the
    // particles; the hit point is discarded.
    return !resolveIntersection(nullptr, hit, true);
}

bool SightHelper::RegionDetect() const
{
    if (m_pOwner == nullptr || m_pTarget == nullptr)
        return false;
    const dv::Vector3 o = m_pOwner->GetPosition();
    const dv::Vector3 t = m_pTarget->GetPosition();
    const bool facingRight = m_pOwner->GetFacing() == Facing::eRight;
    // Straight above or below counts as behind.
    const bool inFront = facingRight ? t.x > o.x : t.x < o.x;
    // Owner facing right at x 100: a target at 120 uses m_frontRange, and targets at 100 or 80 use
    // m_backRange.
    const uint32_t range = inFront ? m_frontRange : m_backRange;
    if (range == 0)
        return false;
    // Half width 8 and range 40 give a horizontal reach of 48 pixels; the vertical limit is the
    // front range alone on either side.
    const int64_t reach = int64_t((m_pOwner->GetCollisionHull().GetHalfWidth()).ToInt()) + range;
    return dv::WholeDistance(o.x, t.x) <= reach &&
           dv::WholeDistance(o.y, t.y) <= int64_t(m_frontRange);
}

bool SightHelper::InstantRayCheck(const dv::Vector3& from, const dv::Vector3& to,
                                  std::vector<dv::CollisionPool*>& pools, dv::Vector3* hit,
                                  dv::AbstractHull* hull)
{
    dv::Vector3 scratch;
    return !resolveIntersection(from, to, pools, hull, hit != nullptr ? *hit : scratch, false);
}

bool SightHelper::InstantRayCheck(const dv::Vector3& from, const dv::Vector3& to,
                                  dv::CollisionPool* pool, dv::Vector3* hit, dv::AbstractHull* hull)
{
    // Reuses the one-slot vector instead of building one per call; the slot still holds this pool
    // after return.
    m_onePool[0] = pool;
    return InstantRayCheck(from, to, m_onePool, hit, hull);
}

}  // namespace dvfw
