#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace dvfw {

class PlatformerCharacter;
class SightHelper;
class SurfaceDetector;

// The base of the steering helpers: each enabled update clears what the last one found out,
// gathers what the character's senses report (ProcessData) and turns it into a move direction
// (DerivedProcess), which the character's own code applies. Query directions point toward what
// was found (a wall, a drop, the edge of the bounds); moves point away from it. Nothing is owned.
class BasicGroundMover {
public:
    // The surface detector may be null for helpers that do not feel their way.
    explicit BasicGroundMover(PlatformerCharacter* owner, SurfaceDetector* surface = nullptr);
    virtual ~BasicGroundMover() = default;

    // Wiring
    virtual void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }
    void SetupSightDetecting(SightHelper* sight, dv::Real distance);
    // The box a flier keeps to; unbounded at first.
    void SetBounds(dv::Real minX, dv::Real minY, dv::Real maxX, dv::Real maxY);
    // A walker that ignores edges walks off ledges.
    void SetIgnoreEdges(bool ignore) { m_ignoreEdges = ignore; }
    // The direction to start from (zero at first).
    void SetMoveDirection(const dv::Vector3& direction) { m_moveDirection = direction; }

    // Frame: nothing while disabled.
    virtual void Update(uint32_t ms);

    // Output
    const dv::Vector3& GetMoveDirection() const { return m_moveDirection; }

    // Helpers: each component 1.0, -1.0 or 0 by its sign; whether a and b lie within tolerance.
    static void ClampToDirValues(dv::Vector3& v);
    static bool TolerablyEqual(const dv::Vector3& a, const dv::Vector3& b, dv::Real tolerance);

protected:
    virtual void DerivedProcess() = 0;
    virtual void ProcessData() {}
    virtual void ClearQueryData() { m_queryDirection = dv::Vector3(); }

    dv::Vector3          m_moveDirection;
    dv::Vector3          m_queryDirection;
    dv::Real             m_minX = dv::Real::FromRaw(INT32_MIN);
    dv::Real             m_minY = dv::Real::FromRaw(INT32_MIN);
    dv::Real             m_maxX = dv::Real::FromRaw(INT32_MAX);
    dv::Real             m_maxY = dv::Real::FromRaw(INT32_MAX);
    dv::Real             m_sightDistance;
    PlatformerCharacter* m_pOwner;
    SurfaceDetector*     m_pSurface;
    SightHelper*         m_pSight = nullptr;
    bool                 m_ignoreEdges = false;
    bool                 m_enabled = true;
    bool                 m_turned = false;
};

}  // namespace dvfw
