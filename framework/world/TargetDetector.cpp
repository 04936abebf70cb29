/*
 * Picks a target for an owner character: either a fixed one, or the closest eligible character in
 * the owner's arena. A candidate must be a valid, enabled platformer character of a listed kind,
 * alive, not the owner, and, with belowOnly, not above the owner. With a sight helper, the
 * helper's ray range limits the distance and the helper is re-aimed at each candidate, then given
 * back its earlier target. Without one, a plain distance range applies.
 */
#include "framework/world/TargetDetector.h"

#include "framework/world/Arena.h"
#include "framework/world/PlatformerCharacter.h"
#include "framework/world/SightHelper.h"

namespace dvfw {

namespace {

// Marks a detector built on a sight helper; its range is never compared as a distance.
constexpr dv::Real kNoRange = -dv::kRealOne;
// The largest raw value, so any real distance beats it.
constexpr dv::Real kFarthest = dv::Real::FromRaw(INT32_MAX);

}  // namespace

TargetDetector::TargetDetector(PlatformerCharacter* owner, dv::Real range, bool belowOnly)
    : m_pOwner(owner), m_pSight(nullptr), m_range(range), m_belowOnly(belowOnly)
{}

TargetDetector::TargetDetector(PlatformerCharacter* owner, SightHelper* sight, bool belowOnly)
    : m_pOwner(owner), m_pSight(sight), m_range(kNoRange), m_belowOnly(belowOnly)
{}

PlatformerCharacter* TargetDetector::GetTarget()
{
    return m_targetFixed ? m_pFixedTarget : GetClosestTarget();
}

bool TargetDetector::IsOfListedKind(const dv::RTTIBase& agent) const
{
    // With no kinds listed, no agent qualifies.
    for (const dv::TypeInfo* kind : m_kinds) {
        if (agent.IsA(*kind))
            return true;
    }
    return false;
}

bool TargetDetector::IsCandidate(const PlatformerCharacter& agent) const
{
    if (&agent == m_pOwner || agent.GetHealth() <= 0)
        return false;
    // A candidate at the owner's exact height still passes the below-only test.
    return !m_belowOnly || agent.GetPosition().y >= m_pOwner->GetPosition().y;
}

PlatformerCharacter* TargetDetector::GetClosestTarget()
{
    if (m_pOwner == nullptr || m_pOwner->GetParent() == nullptr ||
        !m_pOwner->GetParent()->IsA(Arena::typeInfo))
        return nullptr;
    const Arena& arena = *static_cast<const Arena*>(m_pOwner->GetParent());
    PlatformerCharacter* const previousTarget =
        m_pSight != nullptr ? m_pSight->GetTarget() : nullptr;
    bool looked = false;
    PlatformerCharacter* best = nullptr;
    dv::Real bestDistance = kFarthest;
    const dv::Vector3 here = m_pOwner->GetPosition();

    for (uint32_t i = 0; i < arena.GetNumAgents(); ++i) {
        dv::Agent* agent = arena.GetAgentById(i);
        // Health lives on platformer characters, so only they can be targets.
        if (!agent->IsValid() || !agent->IsEnabled() ||
            !agent->IsA(PlatformerCharacter::typeInfo) || !IsOfListedKind(*agent))
            continue;
        PlatformerCharacter& candidate = *static_cast<PlatformerCharacter*>(agent);
        if (!IsCandidate(candidate))
            continue;
        const dv::Real distance = here.separation(candidate.GetPosition());
        // Strict comparison keeps the earlier agent on ties and skips the ray test for anything
        // farther.
        if (distance >= bestDistance)
            continue;
        if (m_pSight != nullptr) {
            if (distance > m_pSight->GetRayRange())
                continue;
            // Aimed anew for each candidate: an aimed ray keeps its ends.
            looked = true;
            m_pSight->SetTarget(&candidate);
            // De-aims first, because InitRay does nothing on a ray that is already aimed.
            m_pSight->DeInitRay();
            m_pSight->InitRay();
            if (!m_pSight->CanSee())
                continue;
        } else if (m_range == kNoRange || distance > m_range) {
            continue;
        }
        best = &candidate;
        bestDistance = distance;
    }

    // Restores the helper's target only if it was changed, and leaves the ray unaimed so the next
    // look aims it afresh.
    if (looked) {
        m_pSight->SetTarget(previousTarget);
        m_pSight->DeInitRay();
    }
    return best;
}

}  // namespace dvfw
