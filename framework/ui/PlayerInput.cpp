/*
 * Reads player 1's input for this frame: the controller's triggered mask, 0 without input or
 * controller, and the screen's first touch record, null without a screen or any record.
 */
#include "framework/ui/PlayerInput.h"

#include "engine/graphics/Window.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"

namespace dvfw {

uint32_t TriggeredButtons()
{
    const dv::Input* input = dv::Input::s_pInput;
    const dv::Controller* controller =
        input != nullptr ? input->GetController(dv::Input::s_Player1Controller) : nullptr;
    return controller != nullptr ? controller->GetTriggeredMask() : 0;
}

const dv::Screen::MultiTouchState* FirstTouch(const dv::Screen* screen)
{
    if (screen == nullptr || screen->m_touchStates.empty())
        return nullptr;
    // The pointer refers to the screen's own record, not a copy.
    return &screen->m_touchStates[0];
}

const dv::Screen::MultiTouchState* FirstTouch(const dv::Window& window) { return FirstTouch(window.GetScreen()); }

}  // namespace dvfw
