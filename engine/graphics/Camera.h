#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace dv {

// Who hears a camera's pan events. The callback gets the object and the camera's event code:
// 1 when tracking starts or a snap cuts a pan or track short, 0 when a pan reaches its target.
struct CameraNotifier {
    void* m_pObject = nullptr;
    void (*m_pCallback)(void* object, const uint32_t* eventCode) = nullptr;
};

// The scrolling view of a 2D scene: its position is the world point shown at the centre of the
// screen. Update moves it one fixed step per call (pan, track, shift, shake, clamp); Apply puts
// the world-to-screen translation on the model-view matrix. All values are virtual pixels.
class Camera {
public:
    // Event codes handed to the notifier.
    enum EventCode : uint32_t {
        ePanDone = 0,
        ePanStarted = 1,
    };

    // Unused by the camera itself; kept for its owners.
    static constexpr Real s_snapDist = Real(512);
    // The camera constructed last; null once that camera is gone.
    static Camera* s_pCurrentCamera;

    Camera();
    virtual ~Camera();
    // Targets point into the camera itself, so a copy would follow the original's.
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    // Movement
    void SetCallback(CameraNotifier* notifier) { m_pNotifier = notifier; }
    void PanToPosition(const Vector3& position);
    // The caller keeps the point alive while it is tracked and may move it every frame.
    void TrackToPosition(const Vector3* position);
    void SnapToPosition(const Vector3& position);
    void Stop();
    void Zoom(Real target, Real step);
    void ResetOffsets();

    // Frame
    void Update(uint32_t ms);
    void Apply();

    // Queries
    bool IsDonePanning() const;
    bool IsDoneShifting() const;
    const Vector3& GetPosition() const { return m_position; }
    const Vector3& GetTranslation() const { return m_translation; }
    Real GetZoom() const { return m_zoom; }
    Vector3 ClampPosition(const Vector3& v) const;
    Vector3 GetAbsolutePosition() const;
    Vector3 ScreenToWorld(const Vector3& screen) const;
    Vector3 WorldToScreen(const Vector3& world) const;
    // Two screens wide and high, from the view's top-left corner.
    Rectangle GetScreenBoundaries() const;

    // Screen size at construction and the view rectangle of the last Update, read by scenes.
    Real      m_screenWidth;
    Real      m_screenHeight;
    Rectangle m_viewRect;
    // Written by the owner: there are no setters for these.
    int32_t   m_shakeCount = 0;     // frames of shake left
    Rectangle m_bounds;             // world bounds the view is kept inside when clamping
    Vector3   m_shiftTarget;
    bool      m_clampToBounds = false;
    bool      m_shifting = false;

private:
    void Notify(uint32_t code);
    Vector3 PanStep() const;
    Vector3 ShiftStep() const;
    void Shake();

    int32_t         m_panDivisorX = 24;
    int32_t         m_panDivisorY = 24;
    int32_t         m_shiftDivisorX = 128;
    int32_t         m_shiftDivisorY = 128;
    CameraNotifier* m_pNotifier = nullptr;  // not owned
    uint32_t        m_eventCode = 0;
    Vector3         m_position;
    Vector3         m_translation;
    Vector3         m_ownTarget;
    const Vector3*  m_pTarget;              // the own target, or a tracked point
    Vector3         m_shakeOffset;
    Vector3         m_panStep;
    Vector3         m_shiftStep;
    Vector3         m_shiftOffset;
    Real            m_zoom = kRealOne;
    Real            m_zoomTarget = kRealOne;
    Real            m_zoomStep = Real::FromRaw(0x2000);  // 0.125
    Real            m_maxPanSpeed = Real(32);
    Real            m_minPanSpeed = Real(16);
    Real            m_panSnapDistance = Real(16);
    bool            m_panning = false;
};

}  // namespace dv
