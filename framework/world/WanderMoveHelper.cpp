/*
 * Turns a ground walker back at walls and ledges. ProcessData points the query at a wall, or at a
 * clear edge, that is touched while standing and flags a turn. DerivedProcess then moves the
 * opposite way, and ClearQueryData resets the flag for the next pass.
 */
#include "framework/world/WanderMoveHelper.h"

#include "framework/world/SurfaceDetector.h"

namespace dvfw {

void WanderMoveHelper::ProcessData()
{
    if (m_pSurface == nullptr || m_pSurface->GetBodyHull() == nullptr)
        return;
    const SurfaceDetector& surface = *m_pSurface;
    // Walls count only underfoot: in the air the walker keeps its way.
    if (surface.IsTouchingBelow()) {
        if (surface.IsTouchingLeft()) {
            m_queryDirection.x = -dv::kRealOne;
            m_turned = true;
        }
        // When both sides touch, the right side wins, so the walker heads left.
        if (surface.IsTouchingRight()) {
            m_queryDirection.x = dv::kRealOne;
            m_turned = true;
        }
    }
    if (surface.GetEdgeHull() == nullptr || m_ignoreEdges)
        return;
    // A ledge counts only while standing, so a walker in the air does not turn at one.
    if (surface.IsEdgeClear() && surface.IsTouchingBelow()) {
        m_turned = true;
        if (surface.IsEdgeOnLeft())
            m_queryDirection.x = -dv::kRealOne;
        else if (surface.IsEdgeOnRight())
            m_queryDirection.x = dv::kRealOne;
    }
}

void WanderMoveHelper::DerivedProcess()
{
    if (m_turned)
        m_moveDirection.x = -m_queryDirection.x;
}

void WanderMoveHelper::ClearQueryData()
{
    m_turned = false;
    BasicGroundMover::ClearQueryData();
}

}  // namespace dvfw
