/*
 * Builds the buttons that menus and windows own. Create places a button built on its own animation
 * data at a background point, then sets its id and its enabled state. The menu overload borrows
 * the menu's engine and background, and LinkButton hands a finished button to the menu together
 * with its neighbours.
 */
#include "src/common/MenuButton.h"

#include "engine/core/Hash.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/ui/Button.h"
#include "framework/ui/Menu.h"

namespace game {

void MenuButton::Create(dv::AnimationEngine& engine, const dv::TileAnimation* background,
                        const char* animName, const char* point, dv::Real depth, uint32_t id,
                        bool enabled)
{
    dv::Vector3 position;
    if (background != nullptr)
        position = background->GetPoint(dv::HashString(point), -1, dv::AnimFile::kCurrentSequence);
    // The given depth replaces whatever z the background's point carries.
    position.z = depth;
    data = new dv::TileAnimData(animName, false, false);
    button = new dvfw::Button(data, engine, position);
    button->m_id = id;
    if (enabled)
        button->Enable();
    else
        button->Disable();
}

void MenuButton::Create(dvfw::Menu& menu, const char* animName, const char* point, dv::Real depth,
                        uint32_t id, bool enabled)
{
    Create(menu.GetEngine(), menu.GetBackground(), animName, point, depth, id, enabled);
}

MenuButton::~MenuButton()
{
    delete button;
    delete data;
}

void LinkButton(dvfw::Menu& menu, dvfw::Button* button, dvfw::Button* up, dvfw::Button* down,
                dvfw::Button* left, dvfw::Button* right)
{
    // Left and right are passed a second time to fill the two shoulder slots.
    menu.AddButton(button, up, down, left, right, left, right);
}

}  // namespace game
