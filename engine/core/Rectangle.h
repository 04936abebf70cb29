#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"

namespace dv {

// An axis-aligned rectangle: (x0, y0) the minimum corner, (x1, y1) the maximum corner.
// In screen space y grows downward, so (x0, y0) is the top left.
struct Rectangle {
    Real x0;
    Real y0;
    Real x1;
    Real y1;
};

static_assert(sizeof(Rectangle) == 16, "a Rectangle is four words");

// Hit tests, edges included.
constexpr bool Contains(const Rectangle& r, const Vector2& p)
{
    return p.x >= r.x0 && p.x <= r.x1 && p.y >= r.y0 && p.y <= r.y1;
}

constexpr bool Overlaps(const Rectangle& a, const Rectangle& b)
{
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

}  // namespace dv
