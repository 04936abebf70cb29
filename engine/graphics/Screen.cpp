/*
 * Holds one display's device size and virtual-pixel rectangle, and converts touch and device
 * coordinates into that rectangle for the current orientation. It also keeps a list of touch
 * states, one per id. GetVirtualPixelMapping is the hub: the device-to-virtual converters and the
 * orthographic projection both read the rectangle through it, so turning the device sideways
 * stretches the projection and the touch mapping alike. Orientation changes arrive as
 * accelerometer events while auto-orientation is on, filtered by the allowed mask.
 */
#include "engine/graphics/Screen.h"

#include "engine/core/GameHost.h"
#include "engine/input/Input.h"

#include <GLES/gl.h>

#include <algorithm>

namespace dv {

Screen::Screen()
    : m_id(0xFFFFFFFFu), m_deviceWidth(0), m_deviceHeight(0), m_width(0), m_height(0)
{
    m_touchStates.reserve(kTouchCapacity);
}

Screen::Screen(uint32_t id, uint16_t deviceWidth, uint16_t deviceHeight, uint16_t width, uint16_t height)
    : m_id(id), m_deviceWidth(deviceWidth), m_deviceHeight(deviceHeight), m_width(width), m_height(height)
{
    m_touchStates.reserve(kTouchCapacity);
    // x1 and y1 take the device size; x0 and y0 keep Rectangle's default.
    m_virtualRect.x1 = Real(static_cast<int32_t>(deviceWidth));
    m_virtualRect.y1 = Real(static_cast<int32_t>(deviceHeight));
}

Screen::~Screen()
{
    // Unregisters from the accelerometer and restores its interval, so no listener is left
    // pointing at a destroyed screen.
    EnableAutoOrientation(false);
}

void Screen::EnableAutoOrientation(bool enable)
{
    // Looked up on each call, since the input may have been made again since the last one.
    Accelerometer* accelerometer = Input::s_pInput != nullptr ? &Input::s_pInput->GetAccelerometer() : nullptr;
    // Any earlier registration is undone first, so enabling twice registers only once and saves
    // the original interval again.
    if (m_following.on) {
        if (accelerometer != nullptr) {
            accelerometer->RemoveListener(this);
            accelerometer->SetUpdateInterval(m_following.savedInterval);
        }
        m_following.on = false;
    }
    if (!enable || accelerometer == nullptr)
        return;
    m_following.savedInterval = accelerometer->GetUpdateInterval();
    accelerometer->AddListener(this);
    // An interval of 0 or one above 1.0 becomes 1.0 while following; smaller nonzero intervals are
    // kept.
    if (m_following.savedInterval == Real() || m_following.savedInterval > kRealOne)
        accelerometer->SetUpdateInterval(kRealOne);
    m_following.on = true;
}

void Screen::OnEventOccurred(Accelerometer* /*source*/, const EventData* data)
{
    if (data == nullptr || data->type != eAccelerometerOrientation)
        return;
    const uint32_t orientation = reinterpret_cast<const OrientationEventData*>(data)->orientation;
    // Mask 0x5 accepts eUpright and eTurnedPlus90 and ignores the rest; values above 3 are ignored
    // whatever the mask.
    if (orientation <= eUpsideDown && (m_allowedOrientations & (1u << orientation)) != 0)
        m_orientation = orientation;
}

Real Screen::GetVirtualWidth() const
{
    // Abs allows a rectangle given with x1 left of x0.
    return Floor(Abs(m_virtualRect.x1 - m_virtualRect.x0));
}

Real Screen::GetVirtualHeight() const
{
    return Floor(Abs(m_virtualRect.y1 - m_virtualRect.y0));
}

void Screen::GetVirtualPixelMapping(Rectangle& out) const
{
    if (&out != &m_virtualRect)
        out = m_virtualRect;
    if (!IsSideways())
        return;
    // Held sideways, the same rectangle is stretched to the turned aspect. W / H is rounded to
    // 16.16, so 320 x 240 maps to (0, 0, 240, 319.99878), which callers take as it is.
    const Real hw = GetVirtualHeight() / GetVirtualWidth();
    const Real wh = GetVirtualWidth() / GetVirtualHeight();
    out.x0 *= hw;
    out.x1 *= hw;
    out.y0 *= wh;
    out.y1 *= wh;
}

Real Screen::GetVirtualPixelLeft() const
{
    Rectangle r;
    GetVirtualPixelMapping(r);
    return r.x0;
}

Real Screen::GetVirtualPixelTop() const
{
    Rectangle r;
    GetVirtualPixelMapping(r);
    return r.y0;
}

Vector2 Screen::GetVirtualPixelFromDeviceNormalizedPixel(Real x, Real y) const
{
    Real nx = x;
    Real ny = y;
    switch (m_orientation) {
    // Device axes are rotated into the held frame before mapping: turned -90 sends device (x, y)
    // to (-y, x).
    case eTurnedMinus90: nx = -y; ny = x; break;
    case eTurnedPlus90: nx = y; ny = -x; break;
    case eUpsideDown: nx = -x; ny = -y; break;
    default: break;
    }

    Rectangle r;
    GetVirtualPixelMapping(r);
    // Half(n + 1.0) takes -1.0..+1.0 to 0..1.0.
    const Real px = r.x0 + (r.x1 - r.x0) * Half(nx + kRealOne);
    const Real py = r.y0 + (kRealOne - Half(ny + kRealOne)) * (r.y1 - r.y0);
    return Vector2(SnapToPixel(px), SnapToPixel(py));
}

Vector2 Screen::GetVirtualPixelFromDevicePixel(Real x, Real y) const
{
    // Pixel centres, normalised against half the device size in whole pixels.
    const Real halfWidth(static_cast<int32_t>(m_deviceWidth / 2));
    const Real halfHeight(static_cast<int32_t>(m_deviceHeight / 2));
    const Real nx = (x + kRealHalf - halfWidth) / halfWidth;
    const Real ny = (halfHeight - y - kRealHalf) / halfHeight;
    return GetVirtualPixelFromDeviceNormalizedPixel(nx, ny);
}

Vector2 Screen::GetDevicePixelFromVirtualPixel(Real x, Real y) const
{
    const Rectangle& r = m_virtualRect;
    const Real px = Real(static_cast<int32_t>(m_deviceWidth)) * ((x - r.x0) / (r.x1 - r.x0));
    const Real py = Real(static_cast<int32_t>(m_deviceHeight)) * ((y - r.y0) / (r.y1 - r.y0));
    return Vector2(SnapToPixel(px), SnapToPixel(py));
}

void Screen::UpdateTouchState(const TouchStateData& data)
{
    // A touch released in the previous update has been seen by everyone: drop it.
    m_touchStates.erase(std::remove_if(m_touchStates.begin(), m_touchStates.end(),
                                       [](const MultiTouchState& t) { return t.released; }),
                        m_touchStates.end());

    auto it = std::find_if(m_touchStates.begin(), m_touchStates.end(),
                           [&](const MultiTouchState& t) { return t.id == data.id; });
    // An unseen id is appended with all flags false, so its first down update reads as pressed.
    if (it == m_touchStates.end()) {
        MultiTouchState fresh;
        fresh.id = data.id;
        m_touchStates.push_back(fresh);
        it = m_touchStates.end() - 1;
    }

    MultiTouchState& touch = *it;
    touch.released = !data.down && touch.down;
    touch.pressed = data.down && !touch.down;
    touch.down = data.down;
    touch.tapCount = data.tapCount;
    touch.pressure = data.pressure;

    const Vector2 p = GetVirtualPixelFromDeviceNormalizedPixel(data.x, data.y);
    const uint32_t now = GameHost::FrameTime();
    const auto record = [&](Vector2& position) {
        position = p;
        touch.lastPosition = p;
        touch.lastChangeTime = now;
    };
    // A press sets both the start and current positions, and a release sets only the release
    // position, since down is then false; lastPosition and lastChangeTime follow whichever was set
    // last.
    if (touch.pressed)
        record(touch.startPosition);
    if (touch.down)
        record(touch.currentPosition);
    if (touch.released)
        record(touch.releasePosition);
}

bool Screen::WasTouchDoubleTap() const
{
    // Only element 0, the primary touch, is checked.
    return !m_touchStates.empty() && m_touchStates[0].tapCount == 2;
}

void ApplyOrientationTurn(uint32_t orientation)
{
    switch (orientation) {
    case Screen::eTurnedMinus90: glRotatex(Real(-90).raw, 0, 0, kRealOne.raw); break;
    case Screen::eTurnedPlus90: glRotatex(Real(90).raw, 0, 0, kRealOne.raw); break;
    case Screen::eUpsideDown: glRotatex(Real(180).raw, 0, 0, kRealOne.raw); break;
    default: break;
    }
}

void ApplyOrthographicProjection(const Screen* screen, Real nearPlane, Real farPlane)
{
    if (!screen)
        return;
    Rectangle r;
    screen->GetVirtualPixelMapping(r);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The turn goes on the projection before the ortho, so it rotates the finished view about the
    // depth axis.
    ApplyOrientationTurn(screen->m_orientation);
    // Bottom is y1 and top y0, so y grows downward.
    glOrthox(r.x0.raw, r.x1.raw, r.y1.raw, r.y0.raw, nearPlane.raw, farPlane.raw);
    glMatrixMode(GL_MODELVIEW);
}

}  // namespace dv
