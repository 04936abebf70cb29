/*
 * Moves a character straight toward the start of its path and then along it, writing each step's
 * goal into m_targetPosition for the owner to use. Reset clears the path, so SetPath and SetSpeed
 * must follow it before Update does anything.
 */
#include "framework/world/PathMoveHelper.h"

#include "engine/core/Path.h"
#include "framework/world/PlatformerCharacter.h"

namespace dvfw {

namespace {

// The absolute path scalar at which a step covers the full speed.
constexpr dv::Real kSteepest = dv::Real(90);

}  // namespace

void PathMoveHelper::Reset()
{
    m_targetPosition = dv::Vector3();
    m_approaching = true;
    if (m_pOwner != nullptr) {
        const dv::Vector3 p = m_pOwner->GetPosition();
        m_currentPoint = dv::Vector2(p.x, p.y);
        // The facing, -1 or 1, becomes the x of the initial path vector.
        m_pathVector = dv::Vector2(dv::Real(static_cast<int>(m_pOwner->GetFacing())), dv::Real());
    }
    m_pathStart = dv::Vector2();
    m_pathScalar = dv::Real();
    m_distance = dv::Real();
    m_finished = false;
    m_pPath = nullptr;
}

void PathMoveHelper::Update(uint32_t /*ms*/)
{
    if (m_pPath == nullptr || m_pOwner == nullptr)
        return;
    const dv::Vector3 p = m_pOwner->GetPosition();
    if (m_approaching) {
        m_pathStart = m_pPath->Interpolate(dv::Real());
        const dv::Vector2 d = m_pathStart - dv::Vector2(p.x, p.y) - m_offset;
        // Example: speed 4 and a start 10 away gives a step of 4 toward it. At 3 away the approach
        // ends.
        if (d.magnitude() > m_speed) {
            const dv::Vector2 step = d.normalize() * m_speed;
            m_targetPosition = dv::Vector3(p.x + step.x, p.y + step.y, p.z);
            return;
        }
        // Close enough: following starts in this same update.
        m_approaching = false;
    }
    // Once finished, t stays at 1, so the target holds at the path's end.
    const dv::Real t = m_finished ? dv::kRealOne : GetCurveParameter();
    m_lastStep = m_currentPoint;
    m_pPath->Interpolate(t, m_currentPoint, m_pathVector, m_pathScalar, m_distance);
    // Becomes the displacement along the path since the previous update.
    m_lastStep = m_currentPoint - m_lastStep;
    m_targetPosition = dv::Vector3(m_currentPoint - m_offset, dv::Real());
    if (t >= dv::kRealOne)
        m_finished = true;
}

dv::Real PathMoveHelper::GetCurveParameter()
{
    const dv::Real length = m_pPath != nullptr ? m_pPath->GetArcLength() : dv::Real();
    if (length == dv::Real())
        return dv::kRealOne;
    // Quarters divided toward zero.
    const dv::Real quarter = dv::Real::FromRaw(m_speed.raw / 4);
    // Example: speed 8 gives quarter 2 and threeQuarters 6. A scalar of 45 adds 2 + 6 * 0.5 = 5 to
    // the distance before dividing by the length.
    const dv::Real threeQuarters = dv::Real::FromRaw((m_speed * dv::Real(3)).raw / 4);
    return (m_distance + quarter + threeQuarters * (dv::Abs(m_pathScalar) / kSteepest)) / length;
}

}  // namespace dvfw
