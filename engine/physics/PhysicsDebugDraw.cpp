/*
 * Converts 0xRRGGBBAA words to overlay colours and forwards points and lines to the overlay, if
 * one exists, in the current camera's space.
 */
#include "engine/physics/PhysicsDebugDraw.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/DebugOverlay.h"

namespace dv {

namespace {

// The byte at the shift is scaled into 0..1; for example 255 gives 1.0 and 0x80 gives 128/255.
Real ColourByte(uint32_t colour, int shift) { return Real(static_cast<int>((colour >> shift) & 0xFF)) / Real(255); }

}  // namespace

Vector3 PhysicsDebugDraw::ToColour(uint32_t colour)
{
    // Shifts 24, 16 and 8 pick red, green and blue, so the low byte is never read.
    return Vector3(ColourByte(colour, 24), ColourByte(colour, 16), ColourByte(colour, 8));
}

// Without an overlay (a build or test that never made one) physics draws nothing.
void PhysicsDebugDraw::Line(const Vector3& from, const Vector3& to, uint32_t colour)
{
    if (DebugOverlay::sm_pInstance != nullptr)
        DebugOverlay::sm_pInstance->AddLine(false, from, to, Camera::s_pCurrentCamera, ToColour(colour), 1);
}

void PhysicsDebugDraw::Point(const Vector3& at, uint32_t colour)
{
    // Point size 1, like the line width above.
    if (DebugOverlay::sm_pInstance != nullptr)
        DebugOverlay::sm_pInstance->AddPoint(false, at, Camera::s_pCurrentCamera, ToColour(colour), 1);
}

}  // namespace dv
