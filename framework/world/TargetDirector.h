#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"
#include "framework/world/Director.h"

namespace dv {
class Transformable;
}

namespace dvfw {

// Keeps the camera behind a moving object: each update the camera's yaw turns toward the
// target's heading, the short way round, at the turn rate (never past it), and the camera is put
// on the target, turned by the yaw and a fixed pitch, and moved by the offset in its own axes.
class TargetDirector : public Director {
public:
    TargetDirector() = default;
    ~TargetDirector() override = default;

    // Wiring: the target is not owned; the offset is in the camera's axes after its turn.
    void SetTarget(dv::Transformable* target) { m_pTarget = target; }
    void SetCameraOffset(const dv::Vector3& offset) { m_offset = offset; }

    // Director
    void HandleInput() override;
    // Nothing without a target or a camera.
    void Update(uint32_t ms) override;

    // Input: nothing here.
    virtual void HandleRotationInput() {}

    // Queries
    // The offset in world axes (the target's turn applied, when there is a target) and the
    // level direction from the camera to the target plus that offset, normalised; a direction
    // with nothing level in it is (0, 0, -1.0). Without a camera it is measured from the origin.
    void GetCameraDir(dv::Vector3& direction, dv::Vector3& offset) const;

    // Debug: from the target, the offset in red, the camera direction in green and the target's
    // forward axis in blue; nothing without a target.
    void Draw() const;

private:
    dv::Transformable* m_pTarget = nullptr;
    dv::Vector3        m_offset;
    dv::Real           m_turnRate = dv::Real(4);  // of the remaining turn, per second
    dv::Real           m_pitch = dv::Real(13);    // degrees
    dv::Real           m_yaw;                     // degrees, in [0, 360]
};

}  // namespace dvfw
