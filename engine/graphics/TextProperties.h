#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace dv {

// The style of one text run, copied into the run when it is queued. Colours are 0 to 1.0.
struct TextProperties {
    // Alignment inside the layout rectangle; any other value acts as the first.
    enum eHorizontalAlign : uint32_t { eLeft = 0, eRight = 1, eCentre = 2 };
    enum eVerticalAlign : uint32_t { eTop = 0, eBottom = 1, eMiddle = 2 };

    Vector3  colour{kRealOne, kRealOne, kRealOne};
    Real     alpha = kRealOne;
    Vector3  shadowColour;
    Real     shadowAlpha = kRealOne;
    uint32_t horizontalAlign = eLeft;
    uint32_t verticalAlign = eTop;
    int8_t   shadowOffsetX = 1;  // whole pixels
    int8_t   shadowOffsetY = 1;
    uint8_t  reserved = 0;       // copied with the rest, never read
    uint8_t  shadowOn = 0;       // non-zero draws the shadow under the text
};

}  // namespace dv
