/*
 * Out-of-line Vector2 operations on 16.16 Reals: division guarded against zero, projection, and
 * lengths. The lengths switch to whole-number arithmetic through the VectorMath helpers when the
 * squares could overflow.
 */
#include "engine/core/Vector2.h"

#include "engine/core/VectorMath.h"

#include <cmath>

namespace dv {

Vector2& Vector2::operator/=(Real d)
{
    // A zero divisor becomes kRealEpsilon, the smallest step, so no division by zero happens.
    const Real divisor = (d == Real()) ? kRealEpsilon : d;
    x /= divisor;
    y /= divisor;
    return *this;
}

Vector2 Vector2::project(Vector2 const& v) const
{
    const Real scale = dot(v);
    return Vector2(v.x * scale, v.y * scale);
}

bool Vector2::SquaresOverflow() const
{
    // From 127.0 on, the 16.16 sum of squares could overflow: the integer parts are used instead.
    constexpr uint32_t kLimit = 0x7EFFFF;
    // RawSize gives the size of the raw word, so -127.0 is caught just like 127.0.
    return detail::RawSize(x) > kLimit || detail::RawSize(y) > kLimit;
}

Real Vector2::magnitude() const
{
    // Example: (200, 0) takes this path. 200 squared is 40000, whose integer root 200 becomes the
    // Real, with any fraction dropped.
    if (SquaresOverflow())
        return detail::WholeLength(detail::WholeSquare(x) + detail::WholeSquare(y));
    return sqrt(magnitudeSquared());
}

bool Vector2::magnitudeReaches(Real length) const
{
    // Below the limit the squared sum is compared against length without a root; above it the
    // whole-number magnitude is compared.
    return SquaresOverflow() ? length <= magnitude() : detail::RootReaches(magnitudeSquared(), length);
}

Real Vector2::preciseMagnitude() const
{
    const float fx = x.ToFloat();
    const float fy = y.ToFloat();
    // Float squares keep the fraction that the whole-number path drops, and have no 16.16 overflow
    // limit.
    const float sum = fx * fx + fy * fy;
    return Real(std::sqrt(static_cast<double>(sum)));
}

Vector2 Vector2::normalize() const
{
    const Real r = kRealOne / magnitude();
    return Vector2(x * r, y * r);
}

bool Vector2::safeNormalize(Vector2& out) const
{
    const Real m = magnitude();
    // A zero length leaves out untouched and returns false; normalize has no such check.
    if (m == Real())
        return false;
    const Real r = kRealOne / m;
    out = Vector2(x * r, y * r);
    return true;
}

Real Vector2::separation(Vector2 const& v) const { return (*this - v).magnitude(); }

Real Vector2::distance(Vector2 const& v) const { return (*this + v).magnitude(); }

}  // namespace dv
