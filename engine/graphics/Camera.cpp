#include "engine/graphics/Camera.h"

#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"

#include <GLES/gl.h>

#include <algorithm>

namespace dv {

namespace {

constexpr Real kShiftSnapDistance = Real(2);
constexpr Real kMinShiftSpeed = Real(3);
constexpr int32_t kMaxShakeCount = 24;

bool WithinOnePixel(const Vector3& a, const Vector3& b)
{
    return Abs(a.x - b.x) <= kRealOne && Abs(a.y - b.y) <= kRealOne;
}

// The top-left corner of the current screen's mapping (0, 0 on this device).
Vector3 ScreenCorner()
{
    const Screen* screen = ScreenManager::Get();
    if (!screen)
        return Vector3();
    Rectangle r;
    screen->GetVirtualPixelMapping(r);
    return Vector3(r.x0, r.y0, Real());
}

// Along d, whose length is dist (not 0), by speed.
Vector3 Along(const Vector3& d, Real dist, Real speed)
{
    return Vector3(d.x / dist * speed, d.y / dist * speed, d.z / dist * speed);
}

}  // namespace

Camera* Camera::s_pCurrentCamera = nullptr;

Camera::Camera() : m_pTarget(&m_ownTarget)
{
    // Later orientation changes are not followed.
    if (const Screen* screen = ScreenManager::Get()) {
        Rectangle r;
        screen->GetVirtualPixelMapping(r);
        m_screenWidth = r.x1 - r.x0;
        m_screenHeight = r.y1 - r.y0;
    }
    m_translation = Vector3(-Half(m_screenWidth), -Half(m_screenHeight), Real());
    s_pCurrentCamera = this;
}

Camera::~Camera()
{
    if (s_pCurrentCamera == this)
        s_pCurrentCamera = nullptr;
}

void Camera::PanToPosition(const Vector3& position)
{
    m_panning = true;
    m_pTarget = &m_ownTarget;
    m_ownTarget = position;
}

void Camera::TrackToPosition(const Vector3* position)
{
    m_panning = true;
    Notify(ePanStarted);
    m_pTarget = position;
}

void Camera::SnapToPosition(const Vector3& position)
{
    if (m_panning) {
        m_panning = false;
        Notify(ePanStarted);
    }
    // position may be the own target itself: copy it before the target moves.
    const Vector3 p = position;
    m_pTarget = &m_ownTarget;
    m_position = p;
    m_ownTarget = p;
}

void Camera::Stop()
{
    SnapToPosition(*m_pTarget);
}

void Camera::Zoom(Real target, Real step)
{
    m_zoomTarget = target;
    m_zoomStep = step;
}

void Camera::ResetOffsets()
{
    m_zoom = kRealOne;
    m_zoomTarget = kRealOne;
}

bool Camera::IsDonePanning() const
{
    return m_pTarget == &m_ownTarget && WithinOnePixel(*m_pTarget, m_position);
}

bool Camera::IsDoneShifting() const
{
    return WithinOnePixel(m_shiftTarget, m_shiftOffset);
}

void Camera::Update(uint32_t /*ms*/)
{
    // Both finishing tests see the state from before this step's move, so a pan that comes within
    // a pixel lands exactly on its target in the following update.
    m_panStep = PanStep();
    m_shiftStep = ShiftStep();

    if (m_panning && IsDonePanning()) {
        m_panning = false;
        SnapToPosition(*m_pTarget);
        Notify(ePanDone);
    }
    if (m_shifting && IsDoneShifting()) {
        m_shifting = false;
        m_shiftOffset = m_shiftTarget;
    }

    m_position += m_panStep;
    m_shiftOffset += m_shiftStep;
    Shake();

    const Vector3 a = GetAbsolutePosition();
    const Real left = a.x - Half(m_screenWidth);
    const Real top = a.y - Half(m_screenHeight);
    m_viewRect = Rectangle{left, top, left + m_screenWidth, top + m_screenHeight};
    m_translation = Vector3(-left, -top, a.z);
}

Vector3 Camera::PanStep() const
{
    if (!m_panning || IsDonePanning())
        return Vector3();
    const Vector3 d = *m_pTarget - m_position;
    const Real dist = d.magnitude();
    if (dist == Real())
        return Vector3();
    if (dist <= m_panSnapDistance)
        return d;
    const Real divisor(std::max(m_panDivisorX, m_panDivisorY));
    const Real speed = Clamp(dist / divisor, m_minPanSpeed, m_maxPanSpeed);
    return Along(d, dist, speed);
}

Vector3 Camera::ShiftStep() const
{
    if (!m_shifting || IsDoneShifting())
        return Vector3();
    const Vector3 d = m_shiftTarget - m_shiftOffset;
    const Real dist = d.magnitude();
    if (dist == Real())
        return Vector3();
    if (dist < kShiftSnapDistance)
        return d;
    const Real rate = dist / Real(std::max(m_shiftDivisorX, m_shiftDivisorY));
    return Along(d, dist, std::max(rate, kMinShiftSpeed));
}

void Camera::Shake()
{
    if (m_shakeCount < 1) {
        m_shakeOffset = Vector3();
        return;
    }
    // 0 to 6 whole pixels, alternating sides, dying down over the last frames.
    const int32_t pixels = std::min(m_shakeCount, kMaxShakeCount) / 4;
    m_shakeOffset.x = Real((m_shakeCount & 1) != 0 ? -pixels : pixels);
    m_shakeOffset.y = Real();
    --m_shakeCount;
}

void Camera::Apply()
{
    if (m_zoom < m_zoomTarget)
        m_zoom = std::min(m_zoom + m_zoomStep, m_zoomTarget);
    else if (m_zoom > m_zoomTarget)
        m_zoom = std::max(m_zoom - m_zoomStep, m_zoomTarget);

    // The view's left and top edges are snapped, not the translation itself, so negative
    // fractions move by the snapping rule of the edges.
    const Real x = -SnapToPixel(-m_translation.x);
    const Real y = -SnapToPixel(-m_translation.y);
    glTranslatex(x.raw, y.raw, m_translation.z.raw);
}

Vector3 Camera::ClampPosition(const Vector3& v) const
{
    if (!m_clampToBounds)
        return v;
    const Real hw = Half(m_screenWidth);
    const Real hh = Half(m_screenHeight);
    Vector3 out = v;
    // The far edge is tested last, so it wins when the bounds are narrower than the screen.
    if (v.x - hw < m_bounds.x0)
        out.x = m_bounds.x0 + hw;
    if (v.x + hw > m_bounds.x1)
        out.x = m_bounds.x1 + kRealOne - hw;
    if (v.y - hh < m_bounds.y0)
        out.y = m_bounds.y0 + hh;
    if (v.y + hh > m_bounds.y1)
        out.y = m_bounds.y1 + kRealOne - hh;
    return out;
}

Vector3 Camera::GetAbsolutePosition() const
{
    return ClampPosition(m_shiftOffset + m_position + m_shakeOffset);
}

Vector3 Camera::ScreenToWorld(const Vector3& screen) const
{
    return screen - m_translation - ScreenCorner();
}

Vector3 Camera::WorldToScreen(const Vector3& world) const
{
    return m_translation + world - ScreenCorner();
}

Rectangle Camera::GetScreenBoundaries() const
{
    const Real hw = Half(m_screenWidth);
    const Real hh = Half(m_screenHeight);
    return Rectangle{m_position.x - hw, m_position.y - hh, m_position.x + m_screenWidth + hw,
                     m_position.y + m_screenHeight + hh};
}

void Camera::Notify(uint32_t code)
{
    m_eventCode = code;
    if (m_pNotifier && m_pNotifier->m_pObject && m_pNotifier->m_pCallback)
        m_pNotifier->m_pCallback(m_pNotifier->m_pObject, &m_eventCode);
}

}  // namespace dv
