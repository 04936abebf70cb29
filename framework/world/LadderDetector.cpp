/*
 * Tracks a character's contact with ladders by hanging a notifier on the character's hull. Each
 * contact from the ladder pool records that ladder's extents. It then decides either whether an
 * unmounted character may climb on and from which end, or whether a mounted one is still on.
 * ClearData resets the per-step flags, so they describe only the contacts of the latest step.
 * SetMounted snapshots the approach in force at that moment.
 */
#include "framework/world/LadderDetector.h"

#include "engine/physics/CollisionInfo.h"
#include "engine/physics/RectangleHull.h"

namespace dvfw {

// Taking the notifier off the hull here means the hull no longer holds a pointer into this
// detector once it is gone.
LadderDetector::~LadderDetector() { SetEnabled(false); }

void LadderDetector::Initialise(dv::RectangleHull* hull, dv::CollisionPool* ladderPool)
{
    // Disabling first, while m_pHull still names the old hull, takes the notifier off that hull.
    // Re-enabling then adds it to the new one. With a null hull the detector stays disabled.
    SetEnabled(false);
    m_pHull = hull;
    m_pLadderPool = ladderPool;
    m_notifier.m_callback = &dv::HullCallback<LadderDetector, &LadderDetector::OnLadderCollision>;
    SetEnabled(true);
}

void LadderDetector::SetEnabled(bool enabled)
{
    // The early return keeps the notifier from being added twice or removed when it is absent.
    if (enabled == m_enabled || m_pHull == nullptr)
        return;
    m_enabled = enabled;
    if (enabled)
        m_pHull->AddNotifier(&m_notifier);
    else
        m_pHull->RemoveNotifier(&m_notifier);
}

void LadderDetector::ClearData()
{
    m_offLadder = true;
    m_ladderAvailable = false;
    m_touching = false;
}

void LadderDetector::SetMounted(bool mounted)
{
    m_mounted = mounted;
    m_mountedApproach = m_approach;
}

dv::Vector2 LadderDetector::GetLadderCenter() const
{
    return dv::Vector2(GetLadderHorizontalCenter(), GetLadderVerticalCenter());
}

dv::Real LadderDetector::GetLadderHorizontalCenter() const { return dv::Midpoint(m_left, m_right); }

dv::Real LadderDetector::GetLadderVerticalCenter() const { return dv::Midpoint(m_top, m_bottom); }

bool LadderDetector::IsCentred() const
{
    // Only reached with a hull (OnLadderCollision checks it). Example: ladder x 100..140, centre
    // 120, hull at x 132: 12 < 15, so it is centred.
    return dv::Abs(GetLadderHorizontalCenter() - m_pHull->getPosition().x) < m_centringTolerance;
}

void LadderDetector::OnLadderCollision(const dv::CollisionInfo& info)
{
    if (info.m_pOtherPool != m_pLadderPool || m_pHull == nullptr)
        return;
    // Projections onto the unit axes give the ladder's box; the top is the smaller y.
    const dv::Interval x = info.m_pOther->getProjection(dv::Vector2(dv::kRealOne, dv::Real()));
    const dv::Interval y = info.m_pOther->getProjection(dv::Vector2(dv::Real(), dv::kRealOne));
    m_left = x.min;
    m_right = x.max;
    m_top = y.min;
    m_bottom = y.max;

    const dv::Real hullTop = m_pHull->GetTop();
    const dv::Real hullBottom = m_pHull->GetBottom();
    // ClearData sets m_offLadder each step and only this branch clears it, so a mounted character
    // without a qualifying contact this step reads as off.
    if (m_mounted && !m_midLadderMount) {
        // On while the hull's top is below a line just above the ladder's top and its bottom
        // above a line just below the foot.
        if (hullTop - m_mountedTolerance > m_top && m_bottom - m_mountedTolerance > hullBottom)
            m_offLadder = false;
    } else if (!m_mounted && IsCentred()) {
        // The top is tested before the foot. Example: top 100, hull bottom 108: 98 <= 100, so it
        // is the top approach.
        if (hullBottom - m_endTolerance <= m_top) {
            m_approach = eTop;
            m_ladderAvailable = true;
        } else if (hullBottom >= m_bottom - m_endTolerance) {
            m_approach = eFoot;
            m_ladderAvailable = true;
        } else if (m_midLadderMount) {
            m_approach = eMiddle;
            m_ladderAvailable = true;
        }
    }
    // Set for any ladder contact, even one that makes no ladder available.
    m_touching = true;
}

}  // namespace dvfw
