#pragma once

#include "engine/core/FixedPoint.h"

namespace dv {

// A hull's projection onto one axis.
struct Interval {
    Real min;
    Real max;
};

}  // namespace dv
