/*
 * Implements fixed-point quaternions: building one from an axis and angle or from the shortest arc
 * between two vectors, composing by the Hamilton product, inverting, and converting to a rotation
 * matrix or applying the rotation to a vector.
 */
#include "engine/model/Quaternion.h"

#include "engine/model/Matrix4.h"

namespace dv {

// The cross product gives the axis scaled by sin θ, and dot plus one gives 1 + cos θ; normalising
// turns these into the half-angle form. Example: from (1,0,0) to (0,1,0) gives (0,0,1,1) before
// normalising and (0,0,0.707,0.707) after, a quarter turn about z.
Quaternion::Quaternion(const Vector3& from, const Vector3& to)
{
    const Vector3 axis = from.cross(to);
    const Quaternion q(axis.x, axis.y, axis.z, from.dot(to) + kRealOne);
    const Real norm = q.Norm();
    Set(q.x / norm, q.y / norm, q.z / norm, q.w / norm);
}

void Quaternion::Set(Real x_, Real y_, Real z_, Real w_)
{
    x = x_;
    y = y_;
    z = z_;
    w = w_;
}

// The result has unit length only when the axis does.
void Quaternion::Set(const Vector3& axis, Real angle)
{
    const Real s = sin(Half(angle));
    const Real c = cos(Half(angle));
    Set(axis.x * s, axis.y * s, axis.z * s, c);
}

Quaternion Quaternion::operator*(const Quaternion& q) const
{
    return Quaternion(x * q.w + w * q.x + y * q.z - z * q.y,
                      w * q.y + y * q.w + z * q.x - x * q.z,
                      w * q.z + z * q.w + x * q.y - y * q.x,
                      w * q.w - x * q.x - y * q.y - z * q.z);
}

Real Quaternion::Norm() const { return sqrt(x * x + y * y + z * z + w * w); }

// Negates the vector part and divides all four parts by the norm. For a unit quaternion this is
// the conjugate, the opposite rotation.
Quaternion Quaternion::Inverse() const
{
    const Real norm = Norm();
    return Quaternion(-x / norm, -y / norm, -z / norm, w / norm);
}

// Only the 3x3 rotation part and m[15] are written; SetZero leaves every other entry zero, so
// there is no translation.
void Quaternion::ToMatrix(Matrix4& out) const
{
    const Real two(2);
    const Real xx = two * x * x, yy = two * y * y, zz = two * z * z;
    const Real xy = two * x * y, xz = two * x * z, yz = two * y * z;
    const Real wx = two * w * x, wy = two * w * y, wz = two * w * z;

    out.SetZero();
    out.m[0] = kRealOne - zz - yy;
    out.m[1] = xy - wz;
    out.m[2] = xz + wy;
    out.m[4] = xy + wz;
    out.m[5] = kRealOne - zz - xx;
    out.m[6] = yz - wx;
    out.m[8] = xz - wy;
    out.m[9] = yz + wx;
    out.m[10] = kRealOne - yy - xx;
    out.m[15] = kRealOne;
}

Vector3 Quaternion::Transform(const Vector3& v) const
{
    const Vector3 u(x, y, z);
    // This computes v + w·t + u×t with t = 2(u×v), the expanded form of rotating by a unit
    // quaternion, without building a matrix.
    const Vector3 t = u.cross(v) * Real(2);
    return v + t * w + u.cross(t);
}

}  // namespace dv
