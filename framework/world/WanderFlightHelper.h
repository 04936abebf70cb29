#pragma once

#include "engine/core/Hash.h"
#include "engine/core/Timer.h"
#include "framework/world/BasicGroundMover.h"

namespace dv {
class CollisionPool;
}

namespace dvfw {

// Flies inside its bounds: it bobs on a timer (a 3-second climb or dive, then a 5-second level
// stretch), keeps 40 above the pool "Platform", turns from what its sight (within the sight
// distance) and its body's contacts find, and turns back into the box. The bob timer starts
// expired, so the first update picks a climb or a dive.
class WanderFlightHelper : public BasicGroundMover {
public:
    static constexpr uint32_t kPlatformPool = dv::HashString("Platform");

    explicit WanderFlightHelper(PlatformerCharacter* owner, SurfaceDetector* surface = nullptr);

    // Wiring: the velocity of each component per unit of move direction, level, rising (move
    // direction y < 0) and sinking (y > 0).
    void SetSpeeds(const dv::Vector3& base, const dv::Vector3& rising, const dv::Vector3& sinking);
    // Skips the sight and contact checks.
    void SetSkipChecks(bool skip) { m_skipChecks = skip; }

    // BasicGroundMover: the bob timer first.
    void Update(uint32_t ms) override;

    // The bob timer's callback.
    virtual void OnTimerFire(uint32_t id);

    // Output: the move direction times the speed for its vertical sense; a level flier holds its
    // height against the owner's gravity.
    dv::Vector3 GetMoveVelocity() const;

protected:
    // BasicGroundMover
    void ProcessData() override;
    void DerivedProcess() override;
    void ClearQueryData() override;

    // Checks: each points the query toward what it finds and notes the change.
    void RandomVerticalChange();
    // True when the way down is blocked; false without a sight helper.
    bool SightCheck(const dv::Vector3& p, dv::CollisionPool* pool);
    void CollisionCheck();
    void BoundsCheck(const dv::Vector3& p);
    void ChangeDir();

private:
    // The query toward an obstacle (or out of the box), with the change noted.
    void PointX(dv::Real towards);
    void PointY(dv::Real towards);

    dv::Vector3 m_baseSpeed;
    dv::Vector3 m_risingSpeed;
    dv::Vector3 m_sinkingSpeed;
    dv::Timer   m_bobTimer;
    dv::Real    m_lastVerticalDir;
    bool        m_timerFired = false;
    bool        m_horizontalChange = false;
    bool        m_verticalChange = false;
    bool        m_skipChecks = false;
};

}  // namespace dvfw
