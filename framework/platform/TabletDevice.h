#pragma once

#include <cstdint>

namespace dvfw {

// The tablet's device services a drawing scene calls: the touch panel's mode and which kind of
// device this is. Each call makes the tablet's object for the call and lets it go.
class TabletDevice {
public:
    // The panel's mode: drawing while a stroke is under way, normal otherwise.
    enum eTouchMode : uint32_t { eTouchNormal = 0, eTouchDrawing = 3 };
    static void SetTouchMode(eTouchMode mode);

    // The platform type; a few clips have a variant for type 2.
    static int32_t GetPlatformType();
};

}  // namespace dvfw
