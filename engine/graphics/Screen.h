#pragma once

#include "engine/core/Event.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/input/TouchStateData.h"
#include "engine/platform/Screen_pf.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dv {

class Accelerometer;

// The one 320 x 240 touch display: its size, the virtual-pixel rectangle that all 2D drawing and
// hit testing works in (x right, y down), the way the device is held, and the touches on the glass.
// With auto-orientation on, the way it is held follows the input's accelerometer.
class Screen : public Screen_pf, private EventListener<Accelerometer> {
public:
    // The way the device is held; the virtual rectangle is always given for eUpright.
    enum Orientation : uint32_t {
        eUpright = 0,
        eTurnedMinus90 = 1,
        eTurnedPlus90 = 2,
        eUpsideDown = 3,
    };

    // One touch on the glass. Element 0 of the list is the touch that scenes and windows read.
    struct MultiTouchState {
        uint32_t id = 0;
        Vector2  startPosition;    // virtual pixels, where the touch went down
        Vector2  currentPosition;  // while down
        Vector2  releasePosition;
        Vector2  lastPosition;     // the most recent of the three above
        uint32_t lastChangeTime = 0;  // host frame time, ms
        uint16_t tapCount = 0;
        Real     pressure;
        bool     down = false;
        bool     pressed = false;   // went down in this update
        bool     released = false;  // came up in this update

        bool IsTouchReleased() const { return released; }
    };

    static bool IsSideways(uint32_t orientation) { return orientation == eTurnedMinus90 || orientation == eTurnedPlus90; }

    Screen();
    Screen(uint32_t id, uint16_t deviceWidth, uint16_t deviceHeight, uint16_t width, uint16_t height);
    virtual ~Screen();

    // Mapping
    // Width and height of the virtual rectangle in whole units, as the device is built.
    Real GetVirtualWidth() const;
    Real GetVirtualHeight() const;
    void GetVirtualPixelMapping(Rectangle& out) const;
    Real GetVirtualPixelLeft() const;
    Real GetVirtualPixelTop() const;
    Vector2 GetVirtualPixelFromDeviceNormalizedPixel(Real x, Real y) const;
    Vector2 GetVirtualPixelFromDevicePixel(Real x, Real y) const;
    Vector2 GetDevicePixelFromVirtualPixel(Real x, Real y) const;

    // Touches
    void UpdateTouchState(const TouchStateData& data);
    void ResetTouchState() { m_touchStates.clear(); }
    bool WasTouchDoubleTap() const;

    // Auto-orientation: while on, the screen takes each orientation the accelerometer of the
    // input reports, if allowed (bit n of the mask allows orientation n). Off without an input.
    void EnableAutoOrientation(bool enable);
    bool IsAutoOrientationEnabled() const { return m_following.on; }
    void SetAllowedOrientations(uint32_t mask) { m_allowedOrientations = mask; }
    uint32_t GetAllowedOrientations() const { return m_allowedOrientations; }

    // Read directly by input, windows, cameras and scenes.
    uint32_t m_id;
    uint16_t m_deviceWidth;
    uint16_t m_deviceHeight;
    uint16_t m_width;   // kept from the constructor; nothing reads it
    uint16_t m_height;
    std::vector<MultiTouchState> m_touchStates;
    Rectangle m_virtualRect;
    uint32_t  m_orientation = eUpright;

private:
    // The registration with the accelerometer belongs to the object registered, so a copy starts
    // off and an assignment keeps the target's own registration.
    struct Following {
        bool on = false;
        Real savedInterval;  // the accelerometer's update interval before auto-orientation

        Following() = default;
        Following(const Following&) {}
        Following& operator=(const Following&) { return *this; }
    };

    static constexpr size_t kTouchCapacity = 5;

    bool IsSideways() const { return IsSideways(m_orientation); }
    void OnEventOccurred(Accelerometer* source, const EventData* data) override;

    uint32_t  m_allowedOrientations = 0xF;
    Following m_following;
};

// Turns the current matrix about z for a screen orientation (none for upright).
void ApplyOrientationTurn(uint32_t orientation);

// The 2D projection of a whole screen: its mapping rectangle turned by its orientation, y down,
// depth from near to far. Leaves the model-view matrix selected.
void ApplyOrthographicProjection(const Screen* screen, Real nearPlane, Real farPlane);

}  // namespace dv
