#pragma once

#include "engine/core/FixedPoint.h"

namespace dv {

// The platform half of the accelerometer: the tablet has none, so there is no interval to set
// and no reading ever arrives from the platform.
class Accelerometer_pf {
public:
    bool HasAccelerometer() const { return false; }
    void SetUpdateInterval(Real /*seconds*/) {}
    Real GetUpdateInterval() const { return Real(); }
};

}  // namespace dv
