#include "src/common/menus/MenuScreen.h"

#include "engine/core/Hash.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/graphics/Window.h"
#include "engine/input/Input.h"

namespace game {
namespace MenuScreen {

uint32_t TriggeredButtons()
{
    const dv::Controller* controller =
        dv::Input::s_pInput != nullptr
            ? dv::Input::s_pInput->GetController(dv::Input::s_Player1Controller)
            : nullptr;
    return controller != nullptr ? controller->GetTriggeredMask() : 0;
}

const dv::Screen::MultiTouchState* FirstTouch(const dv::Window& window)
{
    const dv::Screen* screen = window.GetScreen();
    if (screen == nullptr || screen->m_touchStates.empty())
        return nullptr;
    return &screen->m_touchStates[0];
}

dv::Vector3 PointOf(const dv::TileAnimation& sprite, const char* point, dv::Real depth)
{
    const dv::Vector3 at =
        sprite.GetPoint(dv::HashString(point), -1, dv::AnimFile::kCurrentSequence);
    return dv::Vector3(at.x, at.y, depth);
}

}  // namespace MenuScreen
}  // namespace game
