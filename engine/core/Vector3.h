#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"

namespace dv {

// A 3D vector of Reals. In 2D scenes z is the drawing depth (larger is farther away).
// Exactly three words, since vertex arrays and files hold it as such.
class Vector3 {
public:
    Real x;
    Real y;
    Real z;

    // Construction
    constexpr Vector3() = default;
    constexpr Vector3(Real x_, Real y_, Real z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 const& v) : x(v.x), y(v.y) {}
    constexpr Vector3(Vector2 const& v, Real z_) : x(v.x), y(v.y), z(z_) {}

    // Comparison
    constexpr bool operator==(Vector3 const& v) const { return x == v.x && y == v.y && z == v.z; }
    constexpr bool operator!=(Vector3 const& v) const { return !(*this == v); }

    // Arithmetic
    Vector3& operator+=(Vector3 const& v) { x += v.x; y += v.y; z += v.z; return *this; }
    Vector3& operator-=(Vector3 const& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    Vector3& operator*=(Real s) { x *= s; y *= s; z *= s; return *this; }
    Vector3& operator*=(Vector3 const& v) { x *= v.x; y *= v.y; z *= v.z; return *this; }
    // A zero divisor divides by the smallest step instead.
    Vector3& operator/=(Real d)
    {
        const Real divisor = (d == Real()) ? kRealEpsilon : d;
        x /= divisor;
        y /= divisor;
        z /= divisor;
        return *this;
    }

    // Products
    Real dot(Vector3 const& v) const { return x * v.x + y * v.y + z * v.z; }
    Real dot(Vector2 const& v) const { return x * v.x + y * v.y; }
    Vector3 cross(Vector3 const& v) const;
    // No division by |v|^2: v is expected to be of unit length.
    Vector3 project(Vector3 const& v) const
    {
        const Real scale = dot(v);
        return Vector3(v.x * scale, v.y * scale, v.z * scale);
    }

    // Lengths
    Real magnitudeSquared() const { return x * x + y * y + z * z; }
    Real magnitude() const;
    // magnitude() >= length, told without a root where the squares fit in 16.16.
    bool magnitudeReaches(Real length) const;
    Real preciseMagnitude() const;
    Vector3 normalize() const;
    bool safeNormalize(Vector3& out) const;
    Real separation(Vector3 const& v) const;
    // The length of the sum, not the distance between the points: that is separation().
    Real distance(Vector3 const& v) const;

private:
    // Whether the components are too large for the 16.16 sum of their squares.
    bool SquaresOverflow() const;
};

static_assert(sizeof(Vector3) == 12, "vertex arrays and files hold a Vector3 as three words");

inline Vector3 operator+(Vector3 a, Vector3 const& b) { return a += b; }
inline Vector3 operator-(Vector3 a, Vector3 const& b) { return a -= b; }
inline Vector3 operator-(Vector3 const& v) { return Vector3(-v.x, -v.y, -v.z); }
inline Vector3 operator*(Vector3 v, Real s) { return v *= s; }
inline Vector3 operator*(Real s, Vector3 v) { return v *= s; }
inline Vector3 operator/(Vector3 v, Real d) { return v /= d; }

}  // namespace dv
