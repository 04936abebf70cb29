/*
 * Turns the touches that are down into a controller button mask. Each touch is matched to the
 * first area in list order that contains its current point, and that area's bit, turned for the
 * screen orientation, is ORed in. The mask, with m_extraState as the high word, is written to the
 * input singleton on every HandleInput. Draw sets an orthographic projection and asks each area to
 * draw itself; only rectangles draw anything.
 */
#include "framework/ui/VirtualGamepadOverlay.h"

#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"

#include <GLES/gl.h>

#include <algorithm>

namespace dvfw {

namespace {

// Stored as x0, x1, y0, y1, but passed to the rectangle as x0, y0, x1, y1.
struct LayoutArea {
    uint32_t id;
    int16_t x0, x1, y0, y1;  // virtual pixels, edges included
};

// B runs past the right edge of the screen: only x 300 to 320 of it can be touched.
constexpr LayoutArea kDefaultLayout[] = {
    {dv::kButtonLeft, 50, 95, 100, 145},      {dv::kButtonDown, 100, 145, 150, 195},
    {dv::kButtonRight, 150, 195, 100, 145},   {dv::kButtonUp, 100, 145, 50, 95},
    {dv::kButtonA, 250, 295, 100, 145},       {dv::kButtonB, 300, 345, 100, 145},
    {dv::kButtonLeftShoulder, 0, 45, 50, 95}, {dv::kButtonRightShoulder, 200, 245, 50, 95},
};

// Room for the eight default areas plus two more before the vector reallocates.
constexpr size_t kAreaRoom = 10;

// One row per orientation, the columns for left, right, down and up.
constexpr uint32_t kPadTurns[4][4] = {
    {dv::kButtonLeft, dv::kButtonRight, dv::kButtonDown, dv::kButtonUp},
    {dv::kButtonUp, dv::kButtonDown, dv::kButtonLeft, dv::kButtonRight},
    {dv::kButtonDown, dv::kButtonUp, dv::kButtonRight, dv::kButtonLeft},
    {dv::kButtonRight, dv::kButtonLeft, dv::kButtonUp, dv::kButtonDown},
};

// The quad's vertices as the arrays read them: two GL_FIXED coordinates, then RGBA bytes.
struct QuadVertex {
    GLfixed x, y;
    GLubyte rgba[4];
};
// The arrays use a stride of 12, so any padding in the struct would misread every vertex after the
// first.
static_assert(sizeof(QuadVertex) == 12, "12 bytes per vertex");

}  // namespace

bool VirtualGamepadOverlay::RectButton::IsPointInButton(const dv::Vector2& point) const
{
    return dv::Contains(m_rect, point);
}

void VirtualGamepadOverlay::RectButton::Draw()
{
    // Green and blue drop to 0 while the area is down, giving red; at 255 the quad is white. Alpha
    // 128 keeps it half translucent.
    const GLubyte green = IsButtonDown() ? 0 : 255;
    // Vertex order x0y0, x1y0, x0y1, x1y1 makes the strip's two triangles cover the rectangle.
    const QuadVertex quad[4] = {
        {m_rect.x0.raw, m_rect.y0.raw, {255, green, green, 128}},
        {m_rect.x1.raw, m_rect.y0.raw, {255, green, green, 128}},
        {m_rect.x0.raw, m_rect.y1.raw, {255, green, green, 128}},
        {m_rect.x1.raw, m_rect.y1.raw, {255, green, green, 128}},
    };
    // A flat quad: whatever texture was left bound must not tint it.
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FIXED, sizeof(QuadVertex), &quad[0].x);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(QuadVertex), quad[0].rgba);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // The arrays and blending are switched back off, but GL_TEXTURE_2D is left disabled.
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_BLEND);
}

void VirtualGamepadOverlay::AddRectButtonArea(uint32_t id, const dv::Rectangle& rect)
{
    // Order of addition matters: the first area that accepts a point wins.
    m_areas.push_back(std::make_unique<RectButton>(id, rect));
}

void VirtualGamepadOverlay::AddCirculaturButtonArea(uint32_t id, const dv::Vector2& centre,
                                                    dv::Real radius)
{
    m_areas.push_back(std::make_unique<CircularButton>(id, centre, radius));
}

void VirtualGamepadOverlay::ClearButtonArea() { m_areas.clear(); }

void VirtualGamepadOverlay::InitializeWithDefaultLayout()
{
    // Clearing first means calling this again does not duplicate the layout.
    ClearButtonArea();
    m_areas.reserve(kAreaRoom);
    for (const LayoutArea& area : kDefaultLayout)
        AddRectButtonArea(
            area.id, {dv::Real(area.x0), dv::Real(area.y0), dv::Real(area.x1), dv::Real(area.y1)});
}

bool VirtualGamepadOverlay::GetButtonForPoint(const dv::Vector2& point, uint32_t& id) const
{
    const auto found = std::find_if(m_areas.begin(), m_areas.end(), ButtonFinder(point));
    if (found == m_areas.end())
        return false;
    id = (*found)->GetID();
    return true;
}

uint32_t VirtualGamepadOverlay::TurnForOrientation(uint32_t id, uint32_t orientation)
{
    // An orientation of 4 or above leaves every bit as it is.
    if (orientation >= 4)
        return id;
    const uint32_t* row = kPadTurns[orientation];
    // For example, in orientation 1 the area for Left presses Up, and Down presses Right.
    switch (id) {
    case dv::kButtonLeft: return row[0];
    case dv::kButtonRight: return row[1];
    case dv::kButtonDown: return row[2];
    case dv::kButtonUp: return row[3];
    default: return id;
    }
}

bool VirtualGamepadOverlay::HandleInput()
{
    // The mask and every down state are rebuilt from scratch, so a lifted finger drops its bit
    // without any release event.
    m_buttonMask = 0;
    for (const std::unique_ptr<ButtonArea>& area : m_areas)
        area->SetButtonDownState(false);

    // Always reads the screen manager's screen, not a screen of the window's own.
    const dv::Screen* screen = dv::ScreenManager::Get();
    if (screen != nullptr) {
        for (const dv::Screen::MultiTouchState& touch : screen->m_touchStates) {
            if (!touch.down)
                continue;
            // The current position is used, so sliding a finger from one area to another moves the
            // press with it.
            const auto found =
                std::find_if(m_areas.begin(), m_areas.end(), ButtonFinder(touch.currentPosition));
            if (found == m_areas.end())
                continue;
            (*found)->SetButtonDownState(true);
            // The area is marked by its own id, while the mask gets the turned bit. Two touches on
            // one area set that bit only once.
            m_buttonMask |= TurnForOrientation((*found)->GetID(), screen->m_orientation);
        }
    }
    if (dv::Input::s_pInput != nullptr)
        dv::Input::s_pInput->SetControllerState((uint64_t(m_extraState) << 32) | m_buttonMask);
    // Never consumes, so the touches still reach the windows behind.
    return false;
}

void VirtualGamepadOverlay::Draw()
{
    dv::ApplyOrthographicProjection(this, dv::Real(), dv::Real(-1000));
    for (const std::unique_ptr<ButtonArea>& area : m_areas)
        area->Draw();
}

}  // namespace dvfw
