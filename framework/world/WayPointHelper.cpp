/*
 * Steers toward a queue of points, dropping each one reached within 2.0 and stopping at the last
 * one.
 */
#include "framework/world/WayPointHelper.h"

#include "framework/world/PlatformerCharacter.h"

namespace dvfw {

namespace {

constexpr dv::Real kReach = dv::Real(2);

}  // namespace

void WayPointHelper::Reset()
{
    m_arrived = false;
    m_halted = false;
    m_wayPoints.clear();
    m_moveDirection = dv::Vector3();
}

void WayPointHelper::DerivedProcess()
{
    if (m_halted || m_wayPoints.empty() || m_pOwner == nullptr)
        return;
    const dv::Vector3 position = m_pOwner->GetPosition();
    // At most one point is dropped per pass, so a next point that is already in reach waits for
    // the following pass.
    if (TolerablyEqual(position, m_wayPoints.front(), kReach)) {
        m_wayPoints.pop_front();
        if (m_wayPoints.empty()) {
            m_arrived = true;
            m_moveDirection = dv::Vector3();
            return;
        }
    }
    // The direction is recomputed from the current position on every pass, so an owner pushed off
    // course still heads for the point.
    m_moveDirection = m_wayPoints.front() - position;
    ClampToDirValues(m_moveDirection);
}

}  // namespace dvfw
