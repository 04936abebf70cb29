#pragma once

#include "framework/world/BasicGroundMover.h"

#include <deque>

namespace dvfw {

// Walks a list of points in order: each is dropped once the owner stands within 2.0 of it, and
// arrival is set when the last is dropped. The move direction points at the next one, each
// component -1.0, 0 or 1.0.
class WayPointHelper : public BasicGroundMover {
public:
    explicit WayPointHelper(PlatformerCharacter* owner) : BasicGroundMover(owner) {}

    // Wiring
    // Forgets the points, arrival, the halt and the direction.
    void Reset();
    void AddWayPoint(const dv::Vector3& point) { m_wayPoints.push_back(point); }
    void SetSpeed(dv::Real speed) { m_speed = speed; }
    void SetHalted(bool halted) { m_halted = halted; }

    // Output
    bool HasArrived() const { return m_arrived; }
    dv::Vector3 GetMoveVelocity() const { return m_moveDirection * m_speed; }

protected:
    // BasicGroundMover
    void DerivedProcess() override;

private:
    std::deque<dv::Vector3> m_wayPoints;
    dv::Real                m_speed;
    bool                    m_arrived = false;
    bool                    m_halted = false;
};

}  // namespace dvfw
