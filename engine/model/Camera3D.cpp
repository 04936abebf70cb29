/*
 * Holds a perspective projection matrix and six world-space culling planes for a camera placed by
 * its Transformable. Each placing or turning call forwards to the transformable and then rebuilds
 * the planes with UpdateFrustum; turning calls also refresh the cached yaw and pitch first.
 * sm_pCurrentCamera names the first camera built while none is current and is cleared when that
 * camera is destroyed. ApplyProjection loads the projection into GL, and ApplyView multiplies the
 * view onto the current matrix.
 */
#include "engine/model/Camera3D.h"

#include "engine/graphics/ScreenManager.h"
#include "engine/model/Utility3D.h"

#include <GLES/gl.h>

namespace dv {

Camera3D* Camera3D::sm_pCurrentCamera = nullptr;

Camera3D::Camera3D()
{
    SetFrustum(Real(45), Real(45), Real(1), Real(1000));
    if (sm_pCurrentCamera == nullptr)
        sm_pCurrentCamera = this;
}

Camera3D::~Camera3D()
{
    if (sm_pCurrentCamera == this)
        sm_pCurrentCamera = nullptr;
}

void Camera3D::SetFrustum(Real horizontalFov, Real verticalFov, Real nearDistance, Real farDistance)
{
    m_horizontalFov = horizontalFov;
    m_verticalFov = verticalFov;
    m_near = nearDistance;
    m_far = farDistance;

    // The symmetric perspective of glFrustum with half extents n tan(fov / 2).
    const Real two(2);
    const Real n = nearDistance, f = farDistance;
    m_projection.SetZero();
    // Reduces to 1 / tan(fov / 2): with the 45-degree default, tan 22.5° ≈ 0.414 gives about
    // 2.414.
    m_projection.m[0] = (two * n) / (two * n * tan(Half(horizontalFov)));
    m_projection.m[5] = (two * n) / (two * n * tan(Half(verticalFov)));
    // With near 1 and far 1000 this is -1001 / 999 ≈ -1.002, and m[14] is -2000 / 999 ≈ -2.002;
    // m[11] = -1 copies -z into w.
    m_projection.m[10] = -(f + n) / (f - n);
    m_projection.m[11] = -kRealOne;
    m_projection.m[14] = -(two * f * n) / (f - n);
    UpdateFrustum();
}

void Camera3D::UpdateFrustum()
{
    const Real halfTan = tan(Half(m_horizontalFov));
    const Real halfTanV = tan(Half(m_verticalFov));
    const Real n = m_near, f = m_far;
    // Half extents of the near and far rectangles in camera space; near 1 at 45 degrees gives
    // about 0.414, and far 1000 gives about 414.
    const Real hw = n * halfTan, hh = n * halfTanV;
    const Real fw = f * halfTan, fh = f * halfTanV;
    const Matrix4& toWorld = m_transformable.m_localToWorld;
    const auto world = [&toWorld](Real x, Real y, Real z) { return toWorld.FastTransformPoint(Vector3(x, y, z)); };

    const Vector3 ntl = world(-hw, hh, -n), ntr = world(hw, hh, -n);
    const Vector3 nbl = world(-hw, -hh, -n), nbr = world(hw, -hh, -n);
    const Vector3 ftl = world(-fw, fh, -f), ftr = world(fw, fh, -f);
    const Vector3 fbr = world(fw, -fh, -f);
    // The camera's z axis in world space, pointing away from the view; near takes -d and far takes
    // d, unnormalised, so both normals are unit only while local-to-world carries no scale.
    const Vector3 d = world(Real(), Real(), kRealOne) - world(Real(), Real(), Real());

    const auto set = [this](uint32_t which, const Vector3& normal, const Vector3& point) {
        Frustum::Plane& plane = m_frustum.m_planes[which];
        plane.m_normal = normal;
        plane.m_point = point;
        plane.m_d = normal.dot(point);
    };
    using F = Frustum;
    set(F::eTop, (ntl - ntr).cross(ftr - ntr).normalize(), ntr);
    set(F::eBottom, (fbr - nbr).cross(nbl - nbr).normalize(), nbl);
    set(F::eLeft, (nbl - ntl).cross(ftl - ntl).normalize(), ntl);
    set(F::eRight, (ntr - nbr).cross(fbr - nbr).normalize(), nbr);
    set(F::eNear, -d, world(Real(), Real(), -n));
    set(F::eFar, d, world(Real(), Real(), -f));
}

void Camera3D::SetPosition(const Vector3& position)
{
    m_transformable.SetPosition(position);
    UpdateFrustum();
}

void Camera3D::MoveLocal(const Vector3& v)
{
    m_transformable.MoveLocal(v);
    UpdateFrustum();
}

void Camera3D::MoveWorld(const Vector3& v)
{
    m_transformable.MoveWorld(v);
    UpdateFrustum();
}

void Camera3D::SetRotation(const Quaternion& q)
{
    m_transformable.SetRotation(q);
    ComputeEuler();
    UpdateFrustum();
}

void Camera3D::RotateLocal(const Quaternion& q)
{
    m_transformable.RotateLocal(q);
    ComputeEuler();
    UpdateFrustum();
}

void Camera3D::RotateWorld(const Quaternion& q)
{
    m_transformable.RotateWorld(q);
    ComputeEuler();
    UpdateFrustum();
}

void Camera3D::ClearRotation()
{
    m_transformable.ClearRotation();
    m_yaw = Real();
    m_pitch = Real();
    UpdateFrustum();
}

void Camera3D::ComputeEuler()
{
    m_yaw = GetVectorYaw(m_transformable.m_zAxis);
    m_pitch = GetVectorPitch(-m_transformable.m_zAxis);
}

void Camera3D::ApplyProjection() const
{
    glLoadMatrixx(m_projection.GetRaw());
    if (const Screen* screen = ScreenManager::Get())
        ApplyOrientationTurn(screen->m_orientation);
}

void Camera3D::ApplyView() const { glMultMatrixx(m_transformable.m_worldToLocal.GetRaw()); }

void Camera3D::Draw() const
{
    Transformable shown = m_transformable;
    // A copy is moved, so the camera and its planes stay put; minus the z axis is the viewing
    // direction.
    shown.SetPosition(m_transformable.m_position - m_transformable.m_zAxis * Real(5));
    shown.Draw();
}

}  // namespace dv
