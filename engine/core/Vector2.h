#pragma once

#include "engine/core/FixedPoint.h"

namespace dv {

// A 2D vector of Reals: every position, size, touch point and direction of the 2D engine.
// Exactly two words, since vertex arrays and files hold it as such.
class Vector2 {
public:
    Real x;
    Real y;

    // Construction
    constexpr Vector2() = default;
    constexpr Vector2(Real x_, Real y_) : x(x_), y(y_) {}

    // Comparison
    constexpr bool operator==(Vector2 const& v) const { return x == v.x && y == v.y; }
    constexpr bool operator!=(Vector2 const& v) const { return !(*this == v); }

    // Arithmetic
    Vector2& operator+=(Vector2 const& v) { x += v.x; y += v.y; return *this; }
    Vector2& operator-=(Vector2 const& v) { x -= v.x; y -= v.y; return *this; }
    Vector2& operator*=(Real s) { x *= s; y *= s; return *this; }
    Vector2& operator*=(Vector2 const& v) { x *= v.x; y *= v.y; return *this; }
    Vector2& operator/=(Real d);

    // Products
    Real dot(Vector2 v) const { return x * v.x + y * v.y; }
    Real cross(Vector2 const& v) const { return x * v.y - y * v.x; }
    Vector2 perpendicular() const { return Vector2(y, -x); }
    // No division by |v|^2: v is expected to be of unit length.
    Vector2 project(Vector2 const& v) const;

    // Lengths
    Real magnitudeSquared() const { return x * x + y * y; }
    Real magnitude() const;
    // magnitude() >= length, told without a root where the squares fit in 16.16.
    bool magnitudeReaches(Real length) const;
    Real preciseMagnitude() const;
    Vector2 normalize() const;
    bool safeNormalize(Vector2& out) const;
    Real separation(Vector2 const& v) const;
    // The length of the sum, not the distance between the points: that is separation().
    Real distance(Vector2 const& v) const;

private:
    // Whether the components are too large for the 16.16 sum of their squares.
    bool SquaresOverflow() const;
};

static_assert(sizeof(Vector2) == 8, "vertex arrays and files hold a Vector2 as two words");

inline Vector2 operator+(Vector2 a, Vector2 const& b) { return a += b; }
inline Vector2 operator-(Vector2 a, Vector2 const& b) { return a -= b; }
inline Vector2 operator-(Vector2 const& v) { return Vector2(-v.x, -v.y); }
inline Vector2 operator*(Vector2 v, Real s) { return v *= s; }
inline Vector2 operator*(Real s, Vector2 v) { return v *= s; }
inline Vector2 operator/(Vector2 v, Real d) { return v /= d; }

}  // namespace dv
