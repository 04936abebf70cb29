#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/RTTI.h"

#include <vector>

namespace dvfw {

class PlatformerCharacter;
class SightHelper;

// Picks a character's target: a fixed one, or the nearest living character of the listed kinds
// among the agents of the owner's arena, within a range or, with a sight helper, within its ray
// range and in sight. Nothing here is owned.
class TargetDetector {
public:
    TargetDetector(PlatformerCharacter* owner, dv::Real range, bool belowOnly);
    // The range becomes the sight helper's ray range.
    TargetDetector(PlatformerCharacter* owner, SightHelper* sight, bool belowOnly);

    // Wiring: kinds are tested along each candidate's type-record chain.
    void AddTargetKind(const dv::TypeInfo& kind) { m_kinds.push_back(&kind); }
    void SetFixedTarget(PlatformerCharacter* target) { m_pFixedTarget = target; }
    void EnableTargetFixed(bool fixed) { m_targetFixed = fixed; }

    // Queries
    // The fixed target while fixed, else the closest.
    PlatformerCharacter* GetTarget();
    // Null when none qualifies. A sight helper that looked ends with its previous target, not
    // aimed.
    PlatformerCharacter* GetClosestTarget();

private:
    bool IsCandidate(const PlatformerCharacter& agent) const;
    bool IsOfListedKind(const dv::RTTIBase& agent) const;

    std::vector<const dv::TypeInfo*> m_kinds;
    PlatformerCharacter*             m_pOwner;
    PlatformerCharacter*             m_pFixedTarget = nullptr;
    bool                             m_targetFixed = false;
    SightHelper*                     m_pSight;
    dv::Real                         m_range;  // -1.0: no range of its own
    bool                             m_belowOnly;
};

}  // namespace dvfw
