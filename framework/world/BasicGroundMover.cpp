/*
 * Implements the base steering helper's wiring, its fixed per-frame order of clear, gather and
 * decide, and two static vector helpers.
 */
#include "framework/world/BasicGroundMover.h"

#include <initializer_list>

namespace dvfw {

BasicGroundMover::BasicGroundMover(PlatformerCharacter* owner, SurfaceDetector* surface)
    : m_pOwner(owner), m_pSurface(surface)
{}

void BasicGroundMover::SetupSightDetecting(SightHelper* sight, dv::Real distance)
{
    m_pSight = sight;
    m_sightDistance = distance;
}

void BasicGroundMover::SetBounds(dv::Real minX, dv::Real minY, dv::Real maxX, dv::Real maxY)
{
    m_minX = minX;
    m_minY = minY;
    m_maxX = maxX;
    m_maxY = maxY;
}

void BasicGroundMover::Update(uint32_t /*ms*/)
{
    // While disabled, the last move direction stays readable, unchanged.
    if (!m_enabled)
        return;
    // The order matters: stale query data is reset before ProcessData refills it and
    // DerivedProcess reads it.
    ClearQueryData();
    ProcessData();
    DerivedProcess();
}

void BasicGroundMover::ClampToDirValues(dv::Vector3& v)
{
    // Zero stays zero: (2.5, -0.1, 0) becomes (1, -1, 0).
    for (dv::Real* c : {&v.x, &v.y, &v.z}) {
        if (*c > dv::Real())
            *c = dv::kRealOne;
        else if (*c < dv::Real())
            *c = -dv::kRealOne;
    }
}

bool BasicGroundMover::TolerablyEqual(const dv::Vector3& a, const dv::Vector3& b,
                                      dv::Real tolerance)
{
    // The test is inclusive: a separation exactly equal to the tolerance counts as equal.
    return a.separation(b) <= tolerance;
}

}  // namespace dvfw
