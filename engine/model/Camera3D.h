#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/NoCopy.h"
#include "engine/core/Vector3.h"
#include "engine/model/Frustum.h"
#include "engine/model/Matrix4.h"
#include "engine/model/Quaternion.h"
#include "engine/model/Transformable.h"

namespace dv {

// A perspective camera: it looks along the negative z axis of its transformable, x to the right
// and y up. Every change of place, orientation or frustum values rebuilds the six world-space
// culling planes before it returns, so the renderer reads ready planes every frame.
class Camera3D : public NoCopy {
public:
    // The first camera made while none is current becomes current; 45 x 45 degrees, 1 to 1000.
    Camera3D();
    ~Camera3D() override;

    // Frustum: full angles in degrees (strictly between 0 and 180), near differing from far.
    void SetFrustum(Real horizontalFov, Real verticalFov, Real nearDistance, Real farDistance);
    void UpdateFrustum();

    // Placing and turning, as the transformable's operations of the same names
    void SetPosition(const Vector3& position);
    void MoveLocal(const Vector3& v);
    void MoveWorld(const Vector3& v);
    void SetRotation(const Quaternion& q);
    void RotateLocal(const Quaternion& q);
    void RotateWorld(const Quaternion& q);
    void ClearRotation();
    // Yaw of the z axis and pitch of the viewing direction; only the turning operations call it.
    void ComputeEuler();

    // Drawing
    // Loads the projection into the selected (projection) matrix, turned for the screen's
    // orientation.
    void ApplyProjection() const;
    // Multiplies the selected (model-view) matrix by world-to-local.
    void ApplyView() const;
    // Debug: the axes drawn five units in front of the camera.
    void Draw() const;
    // Kept for the interface: the view comes from the transformable, so this does nothing.
    void CreateLookAtMatrix() {}

    static Camera3D* sm_pCurrentCamera;

    // Read directly by the renderer, the debug overlay and the camera directors.
    Transformable m_transformable;
    Real          m_horizontalFov;
    Real          m_verticalFov;
    Real          m_near;
    Real          m_far;
    Matrix4       m_projection;
    Frustum       m_frustum;  // world space
    Real          m_yaw;      // degrees, cached from the orientation
    Real          m_pitch;
};

}  // namespace dv
