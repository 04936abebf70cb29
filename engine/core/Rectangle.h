#pragma once

#include "engine/core/FixedPoint.h"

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

}  // namespace dv
