#pragma once

#include "engine/core/Vector3.h"

#include <cstdint>

namespace dv {

// The one way physics objects reach the debug overlay: one-frame points of size 1 and lines of
// width 1 in the current 2D camera's space. Colours are 0xRRGGBBAA words; the alpha byte is not
// used.
class PhysicsDebugDraw {
public:
    // Red, green and blue as byte * 1.0 / 255.
    static Vector3 ToColour(uint32_t colour);

    static void Line(const Vector3& from, const Vector3& to, uint32_t colour);
    static void Point(const Vector3& at, uint32_t colour);
};

}  // namespace dv
