/*
 * Fixed-point helpers that turn vectors into yaw and pitch in degrees and load viewing and
 * projection matrices into OpenGL ES.
 */
#include "engine/model/Utility3D.h"

#include "engine/graphics/Screen.h"
#include "engine/graphics/Window.h"

#include <GLES/gl.h>

namespace dv {

namespace {

// atan2 answers in radians; everything else here is degrees.
constexpr Real kDegreesPerRadian = Real::FromRaw(3754939);  // 57.2958

}  // namespace

Real GetVectorYaw(const Vector3& v)
{
    const Real yaw = atan2(v.x, v.z) * kDegreesPerRadian;
    // atan2 answers in (-180, 180]; negative headings wrap, so -90 becomes 270.
    return yaw < Real() ? yaw + Real(360) : yaw;
}

Real GetVectorPitch(const Vector3& v)
{
    // The larger horizontal component is the run: for (3, 4, 1) x wins, (3, 4, 0) normalises to
    // (0.6, 0.8) and the pitch is about 53 degrees.
    if (Abs(v.z) < Abs(v.x)) {
        const Vector3 n = Vector3(v.x, v.y, Real()).normalize();
        return atan2(n.y, Abs(n.x)) * kDegreesPerRadian;
    }
    const Vector3 n = Vector3(Real(), v.y, v.z).normalize();
    return atan2(n.y, Abs(n.z)) * kDegreesPerRadian;
}

void CreateLookAtMatrix(Real out[16], const Vector3& eye, const Vector3& target, const Vector3& up)
{
    const Vector3 f = (target - eye).normalize();
    const Vector3 s = f.cross(up).normalize();
    const Vector3 u = s.cross(f);
    for (int i = 0; i < 16; ++i)
        out[i] = Real();
    // OpenGL reads the 16 values column by column, so indices 0, 4 and 8 form the first row.
    out[0] = s.x;
    out[4] = s.y;
    out[8] = s.z;
    out[1] = u.x;
    out[5] = u.y;
    out[9] = u.z;
    out[2] = -f.x;
    out[6] = -f.y;
    out[10] = -f.z;
    out[15] = kRealOne;
}

void ApplyPerspectiveProjection(const Window* window, Real fovy, Real nearPlane, Real farPlane)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The turn is multiplied in before the frustum, so it ends up on the left and acts on
    // projected coordinates.
    if (const Screen* screen = window->GetScreen())
        ApplyOrientationTurn(screen->m_orientation);
    const Vector2 size = window->GetSize();
    const Real aspect = size.x / size.y;
    const Real ymax = nearPlane * tan(Half(fovy));
    glFrustumx((-ymax * aspect).raw, (ymax * aspect).raw, (-ymax).raw, ymax.raw, nearPlane.raw, farPlane.raw);
    glMatrixMode(GL_MODELVIEW);
}

}  // namespace dv
