#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/physics/AbstractHull.h"

#include <cstdint>

namespace dv {
class CollisionPool;
class RectangleHull;
struct CollisionInfo;
}  // namespace dv

namespace dvfw {

// Whether a character touches a ladder (a hull of the ladder pool), whether it may climb on at
// the ladder's top or foot, and, once mounted, whether it is still on it. It listens to the
// contacts of the character's hull; the owner calls ClearData before each physics step. The hull
// and the pool are not owned and must outlive the detector.
class LadderDetector {
public:
    // Where a character meets the ladder.
    enum eApproach : int32_t {
        eTop = 0,
        eFoot = 1,
        eMiddle = 2,
    };

    LadderDetector() = default;
    // Disables.
    ~LadderDetector();
    LadderDetector(const LadderDetector&) = delete;
    LadderDetector& operator=(const LadderDetector&) = delete;

    // Set-up: listens to the hull from now on (and no longer to one held before) and enables.
    void Initialise(dv::RectangleHull* hull, dv::CollisionPool* ladderPool);
    // Adds or takes off the notifier; nothing when unchanged or without a hull.
    void SetEnabled(bool enabled);
    // Whether a character in the middle of a ladder may climb on there; off at first.
    void SetMidLadderMount(bool allowed) { m_midLadderMount = allowed; }

    // Frame
    // Off the ladder, none available, not touching.
    void ClearData();
    void Update(uint32_t /*ms*/) {}
    // Also remembers the approach it was mounted from.
    void SetMounted(bool mounted);

    // Contacts: those of other pools are ignored.
    void OnLadderCollision(const dv::CollisionInfo& info);

    // Queries: the extents are those of the last ladder touched.
    dv::Vector2 GetLadderCenter() const;
    dv::Real GetLadderHorizontalCenter() const;
    dv::Real GetLadderVerticalCenter() const;
    eApproach GetApproach() const { return m_approach; }
    eApproach GetMountedApproach() const { return m_mountedApproach; }
    bool IsMounted() const { return m_mounted; }
    bool IsLadderAvailable() const { return m_ladderAvailable; }
    bool IsOffLadder() const { return m_offLadder; }
    bool IsEnabled() const { return m_enabled; }
    bool IsTouching() const { return m_touching; }

private:
    // The character within the centring tolerance of the ladder's middle.
    bool IsCentred() const;

    dv::CollisionNotifier m_notifier{this, nullptr, nullptr};
    dv::RectangleHull*    m_pHull = nullptr;
    dv::CollisionPool*    m_pLadderPool = nullptr;
    dv::Real              m_left;
    dv::Real              m_right;
    dv::Real              m_top;
    dv::Real              m_bottom;
    dv::Real              m_endTolerance = dv::Real(10);       // reach of the top and the foot
    dv::Real              m_mountedTolerance = dv::Real(-5);   // how far past the ends a climber stays on
    dv::Real              m_centringTolerance = dv::Real(15);  // how far from the middle one climbs on
    eApproach             m_approach = eMiddle;
    eApproach             m_mountedApproach = eMiddle;
    bool                  m_mounted = false;
    bool                  m_ladderAvailable = false;
    bool                  m_offLadder = true;
    bool                  m_enabled = false;
    bool                  m_touching = false;
    bool                  m_midLadderMount = false;
};

}  // namespace dvfw
