/*
 * Out-of-line Vector3 operations on 16.16 Reals: the cross product and the lengths. The lengths
 * fall back to the squares of integer parts when a component is 40.0 or more, through the
 * VectorMath helpers.
 */
#include "engine/core/Vector3.h"

#include "engine/core/VectorMath.h"

#include <cmath>

namespace dv {

Vector3 Vector3::cross(Vector3 const& v) const
{
    // Right-handed cross product: (1,0,0) x (0,1,0) gives (0,0,1).
    return Vector3(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
}

bool Vector3::SquaresOverflow() const
{
    // From 40.0 on the integer parts are used (three 16.16 squares would fit up to 104.0).
    constexpr uint32_t kLimit = 0x27FFFF;
    // Each component's raw size is checked, so a large negative component also takes the
    // whole-number path.
    return detail::RawSize(x) > kLimit || detail::RawSize(y) > kLimit || detail::RawSize(z) > kLimit;
}

Real Vector3::magnitude() const
{
    if (SquaresOverflow())
        return detail::WholeLength(detail::WholeSquare(x) + detail::WholeSquare(y) + detail::WholeSquare(z));
    return sqrt(magnitudeSquared());
}

bool Vector3::magnitudeReaches(Real length) const
{
    // Squaring length avoids the root whenever the three squares fit the 16.16 word.
    return SquaresOverflow() ? length <= magnitude() : detail::RootReaches(magnitudeSquared(), length);
}

Real Vector3::preciseMagnitude() const
{
    const float fx = x.ToFloat();
    const float fy = y.ToFloat();
    const float fz = z.ToFloat();
    // Float arithmetic keeps fractions the whole-number path loses and cannot overflow 16.16.
    const float sum = fx * fx + fy * fy + fz * fz;
    return Real(std::sqrt(static_cast<double>(sum)));
}

Vector3 Vector3::normalize() const
{
    const Real r = kRealOne / magnitude();
    return Vector3(x * r, y * r, z * r);
}

bool Vector3::safeNormalize(Vector3& out) const
{
    const Real m = magnitude();
    // Zero length reports false and leaves out as it was; normalize would divide here.
    if (m == Real())
        return false;
    const Real r = kRealOne / m;
    out = Vector3(x * r, y * r, z * r);
    return true;
}

Real Vector3::separation(Vector3 const& v) const { return (*this - v).magnitude(); }

Real Vector3::distance(Vector3 const& v) const { return (*this + v).magnitude(); }

}  // namespace dv
