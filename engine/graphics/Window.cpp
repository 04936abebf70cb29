/*
 * Gives the base window its open and closed states, a default size taken from its screen, and the
 * orthographic projection every window draws under.
 */
#include "engine/graphics/Window.h"

#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"

#include <GLES/gl.h>

namespace dv {

void Window::Update(uint32_t /*ms*/)
{
}

void Window::Open()
{
    // State 1 counts as open, so a window that a derived class put in that state keeps it.
    if (m_windowState != 1 && m_windowState != eOpen)
        m_windowState = eOpen;
}

void Window::Close()
{
    if (m_windowState == 1 || m_windowState == eOpen)
        m_windowState = eClosed;
}

void Window::SetScreen(Screen* screen)
{
    m_pScreen = screen;
    // Only a window still sized 0 x 0 adopts the screen's virtual size; a null screen just clears
    // the link.
    if (!screen || m_size.x != Real() || m_size.y != Real())
        return;
    m_size = Vector2(screen->GetVirtualWidth(), screen->GetVirtualHeight());
}

void ApplyOrthographicProjection(const Window* window, Real nearPlane, Real farPlane)
{
    // A window without a screen of its own is drawn on screen 0.
    const Screen* screen = window->GetScreen() ? window->GetScreen() : ScreenManager::Get();
    const uint32_t orientation = screen ? screen->m_orientation : Screen::eUpright;

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    ApplyOrientationTurn(orientation);

    const Vector2 size = window->GetSize();
    if (window->IsCentred()) {
        // Bottom is +h/2 and top is -h/2, so y grows downward around a centred origin.
        glOrthox((-Half(size.x)).raw, Half(size.x).raw, Half(size.y).raw, (-Half(size.y)).raw,
                 nearPlane.raw, farPlane.raw);
    } else {
        // Sideways orientations swap the extents: a 480 x 320 window gets a box 320 wide and 480
        // tall, matching the turn applied above.
        const bool sideways = Screen::IsSideways(orientation);
        const Real w = sideways ? size.y : size.x;
        const Real h = sideways ? size.x : size.y;
        glOrthox(0, w.raw, h.raw, 0, nearPlane.raw, farPlane.raw);
    }
    glMatrixMode(GL_MODELVIEW);
}

}  // namespace dv
