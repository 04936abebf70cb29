#pragma once

#include "engine/core/FixedPoint.h"

namespace dv {

// A hull's projection onto one axis.
struct Interval {
    Real min;
    Real max;
};

// The interval reaching halfLength either side of centre.
constexpr Interval Around(Real centre, Real halfLength) { return Interval{centre - halfLength, centre + halfLength}; }

}  // namespace dv
