/*
 * Turns stylus drags and held buttons into camera moves once a frame. HandleInput runs rotation
 * before translation, so in local mode this frame's steps follow this frame's turn. Rotation keeps
 * the last touch point between calls to measure each drag. Translation scales fixed unit steps by
 * m_translationStep, one move per held button.
 */
#include "framework/world/FlyThroughDirector.h"

#include "engine/core/Vector3.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Controller.h"
#include "engine/model/Camera3D.h"
#include "engine/model/Quaternion.h"

namespace dvfw {

namespace {

// Each held button's move, in steps, in the order the moves are made.
struct ButtonMove {
    uint32_t    bit;
    dv::Vector3 steps;
};

// With opposite buttons both held the two moves cancel: down then up moves +1, then -1, along z.
const ButtonMove kButtonMoves[] = {
    {dv::kButtonDown, dv::Vector3(dv::Real(), dv::Real(), dv::kRealOne)},
    {dv::kButtonUp, dv::Vector3(dv::Real(), dv::Real(), -dv::kRealOne)},
    {dv::kButtonRight, dv::Vector3(dv::kRealOne, dv::Real(), dv::Real())},
    {dv::kButtonLeft, dv::Vector3(-dv::kRealOne, dv::Real(), dv::Real())},
    {dv::kButtonA, dv::Vector3(dv::Real(), dv::kRealOne, dv::Real())},
    {dv::kButtonB, dv::Vector3(dv::Real(), -dv::kRealOne, dv::Real())},
};

const dv::Vector3 kAxisX(dv::kRealOne, dv::Real(), dv::Real());
const dv::Vector3 kAxisY(dv::Real(), dv::kRealOne, dv::Real());
// In degrees; the accumulated pitch is clamped to plus or minus this.
constexpr dv::Real kPitchLimit = dv::Real(90);

}  // namespace

void FlyThroughDirector::HandleInput()
{
    if (m_pCamera == nullptr)
        return;
    HandleRotationInput();
    HandleTranslationInput();
}

void FlyThroughDirector::HandleTranslationInput()
{
    if (m_pCamera == nullptr || m_pController == nullptr)
        return;
    // Read once per call, so the shoulder chooses world or local axes for every move of that call.
    const bool world = m_pController->GetHeldButtons(dv::kButtonLeftShoulder) != 0;
    for (const ButtonMove& move : kButtonMoves) {
        if (m_pController->GetHeldButtons(move.bit) == 0)
            continue;
        // With a step of 1, right gives (1, 0, 0); right and A held together make two separate
        // moves.
        const dv::Vector3 v = move.steps * m_translationStep;
        if (world)
            m_pCamera->MoveWorld(v);
        else
            m_pCamera->MoveLocal(v);
    }
}

void FlyThroughDirector::HandleRotationInput()
{
    if (m_pCamera == nullptr || m_pScreen == nullptr || m_pScreen->m_touchStates.empty())
        return;
    const dv::Screen::MultiTouchState& touch = m_pScreen->m_touchStates.front();
    // A new touch only marks where the drag starts.
    if (touch.pressed) {
        m_lastTouch = touch.currentPosition;
        return;
    }
    // A held touch that has not moved turns nothing, and m_lastTouch stays where it was.
    if (!touch.down || touch.currentPosition == m_lastTouch)
        return;
    const dv::Vector2 delta = (touch.currentPosition - m_lastTouch) * m_rotationFactor;
    // Stored before turning, so the next call measures its drag from here.
    m_lastTouch = touch.currentPosition;

    if (m_localRotation) {
        // A vertical drag pitches about local X, then a horizontal drag yaws about the already
        // pitched local Y.
        if (delta.y != dv::Real())
            m_pCamera->RotateLocal(dv::Quaternion(kAxisX, delta.y));
        if (delta.x != dv::Real())
            m_pCamera->RotateLocal(dv::Quaternion(kAxisY, delta.x));
        return;
    }
    // Pitch is clamped, so a drag past 90 stops there; yaw is neither wrapped nor clamped.
    m_pitch = dv::Clamp(m_pitch + delta.y, -kPitchLimit, kPitchLimit);
    m_yaw += delta.x;
    // Rebuilt from identity on each drag, so the orientation depends only on the accumulated pitch
    // and yaw.
    m_pCamera->SetRotation(dv::Quaternion());
    m_pCamera->RotateLocal(dv::Quaternion(kAxisX, m_pitch));
    // Yaw turns about the world's up, seen from the pitched camera.
    const dv::Vector3 up = m_pCamera->m_transformable.m_worldToLocal.FastTransformNormal(kAxisY);
    m_pCamera->RotateLocal(dv::Quaternion(up, m_yaw));
}

}  // namespace dvfw
