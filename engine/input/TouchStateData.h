#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>

namespace dv {

// One touch record as the input reads it from the tablet, normalised to the device, and handed
// to the screen's touch list.
struct TouchStateData {
    uint32_t time[2] = {0, 0};  // the tablet's timestamp, carried along unread
    Real     x;                 // -1.0 left to +1.0 right
    Real     y;                 // -1.0 bottom to +1.0 top
    int16_t  rawX = 0;          // device pixels as received
    int16_t  rawY = 0;
    uint32_t id = 0;
    uint16_t tapCount = 0;      // 2 on the release that completes a double tap
    Real     pressure;
    bool     down = false;
};

}  // namespace dv
