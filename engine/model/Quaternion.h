#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

namespace dv {

class Matrix4;

// A rotation as a quaternion (x, y, z, w) of Reals, angles in degrees. Rotations use unit
// quaternions and nothing renormalises them.
class Quaternion {
public:
    // Construction
    Quaternion() : x(), y(), z(), w(kRealOne) {}
    Quaternion(Real x_, Real y_, Real z_, Real w_) : x(x_), y(y_), z(z_), w(w_) {}
    // The turn by angle degrees about the axis; a non-unit axis gives a non-unit quaternion.
    Quaternion(const Vector3& axis, Real angle) { Set(axis, angle); }
    // The turn taking direction from to direction to (unit vectors, not opposite: opposite
    // directions give the zero quaternion, whose matrix is the identity).
    Quaternion(const Vector3& from, const Vector3& to);
    void Set(Real x_, Real y_, Real z_, Real w_);
    void Set(const Vector3& axis, Real angle);

    // Algebra
    Quaternion Pure() const { return Quaternion(x, y, z, Real()); }
    Quaternion Conjugate() const { return Quaternion(-x, -y, -z, w); }
    // The Hamilton product this x q.
    Quaternion operator*(const Quaternion& q) const;
    Real Norm() const;
    // The conjugate divided by the norm (not its square): the conjugate for unit quaternions.
    Quaternion Inverse() const;

    // Use
    // Column-major, its rows (elements 0/4/8, 1/5/9, 2/6/10) are the images of the x, y and z
    // axes: the transpose of the usual rotation matrix, as Transformable::SetRotation reads it.
    void ToMatrix(Matrix4& out) const;
    Vector3 Transform(const Vector3& v) const;
    // Nothing is derived from the quaternion: the zero vector and 0.
    Vector3 GetAxis() const { return Vector3(); }
    Real GetAngle() const { return Real(); }

    Real x;
    Real y;
    Real z;
    Real w;
};

}  // namespace dv
