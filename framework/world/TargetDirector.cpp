/*
 * Drives a follow camera and draws its debug lines. Update moves the stored yaw part of the way
 * toward the target's heading, then rebuilds the camera pose from nothing: it clears the rotation,
 * puts the camera on the target, turns it by the yaw and then the pitch, and moves it by the
 * offset. GetCameraDir and Draw only read the target, the offset and the camera position, so they
 * show the pose left by the last update.
 */
#include "framework/world/TargetDirector.h"

#include "engine/core/GameHost.h"
#include "engine/model/Camera3D.h"
#include "engine/model/Quaternion.h"
#include "engine/model/Transformable.h"
#include "engine/model/Utility3D.h"

#include <GLES/gl.h>

#include <algorithm>

namespace dvfw {

namespace {

const dv::Vector3 kAxisX(dv::kRealOne, dv::Real(), dv::Real());
const dv::Vector3 kAxisY(dv::Real(), dv::kRealOne, dv::Real());
constexpr dv::Real kHalfTurn = dv::Real(180);
constexpr dv::Real kFullTurn = dv::Real(360);

}  // namespace

void TargetDirector::HandleInput()
{
    if (m_pCamera != nullptr)
        HandleRotationInput();
}

void TargetDirector::Update(uint32_t ms)
{
    if (m_pTarget == nullptr || m_pCamera == nullptr)
        return;
    // The difference is wrapped into [-180, 180] so the camera turns the short way. A heading of
    // 350 with a yaw of 10 gives 340, which wraps to -20.
    dv::Real d = dv::GetVectorYaw(m_pTarget->m_zAxis) - m_yaw;
    if (d > kHalfTurn)
        d -= kFullTurn;
    else if (d < -kHalfTurn)
        d += kFullTurn;
    // Capping the frame time stops one long frame from taking a large share of the turn at once.
    const uint32_t shortMs = std::min<uint32_t>(ms, dv::GameHost::kMaxFrameDeltaMs);
    // With rate 4 and a 100 ms frame, the step is 0.4 of the remaining difference. A step that
    // would overshoot is replaced by the whole difference, so the yaw never passes the heading.
    const dv::Real step = d * m_turnRate * (dv::Real(shortMs) / dv::Real(1000));
    m_yaw += dv::Abs(step) < dv::Abs(d) ? step : d;
    // Keeps the yaw within 0 to 360 after the step.
    if (m_yaw > kFullTurn)
        m_yaw -= kFullTurn;
    else if (m_yaw < dv::Real())
        m_yaw += kFullTurn;

    // The order matters. The pitch turns about the local X axis that the yaw has already turned,
    // and the offset is applied after both turns.
    m_pCamera->ClearRotation();
    m_pCamera->SetPosition(m_pTarget->m_position);
    m_pCamera->RotateLocal(dv::Quaternion(kAxisY, -m_yaw));
    m_pCamera->RotateLocal(dv::Quaternion(kAxisX, m_pitch));
    m_pCamera->MoveLocal(m_offset);
}

void TargetDirector::GetCameraDir(dv::Vector3& direction, dv::Vector3& offset) const
{
    const dv::Vector3 eye =
        m_pCamera != nullptr ? m_pCamera->m_transformable.m_position : dv::Vector3();
    if (m_pTarget != nullptr) {
        offset = m_pTarget->m_localToWorld.FastTransformNormal(m_offset);
        direction = m_pTarget->m_position + offset - eye;
    } else {
        offset = m_offset;
        direction = offset - eye;
    }
    // Level first: a target straight above or below leaves nothing to normalise.
    direction.y = dv::Real();
    // A zero vector cannot be normalised, so it falls back to -Z.
    if (direction == dv::Vector3())
        direction = dv::Vector3(dv::Real(), dv::Real(), -dv::kRealOne);
    direction = direction.normalize();
}

void TargetDirector::Draw() const
{
    if (m_pTarget == nullptr)
        return;
    dv::Vector3 direction, offset;
    GetCameraDir(direction, offset);
    const dv::Vector3& from = m_pTarget->m_position;
    const dv::Real one = dv::kRealOne, zero;
    const struct {
        dv::Vector3 to;
        dv::Real red, green, blue;
    } lines[] = {
        {from + offset, one, zero, zero},
        {from + direction, zero, one, zero},
        {from + m_pTarget->m_zAxis, zero, zero, one},
    };
    glEnableClientState(GL_VERTEX_ARRAY);
    for (const auto& line : lines) {
        const dv::Vector3 vertices[2] = {from, line.to};
        // Each line is sent as two vertices of three raw fixed-point components with no stride.
        glVertexPointer(3, GL_FIXED, 0, vertices);
        glColor4x(line.red.raw, line.green.raw, line.blue.raw, one.raw);
        glDrawArrays(GL_LINES, 0, 2);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace dvfw
