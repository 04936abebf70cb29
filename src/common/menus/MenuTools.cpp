/*
 * Shared menu plumbing: reads player one's triggered buttons and the screen's first touch, plays
 * clips as copies, and builds buttons and sprites whose animation data the holder owns.
 * OwnedButton and OwnedSprite pair each object with its data. Create must come before Destroy, and
 * Destroy deletes the object before the data it was built on.
 */
#include "src/common/menus/MenuTools.h"

#include "engine/core/Hash.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/graphics/Window.h"
#include "engine/input/Input.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/ui/Button.h"
#include "framework/ui/Menu.h"

namespace game {
namespace MenuTools {

namespace {

constexpr uint32_t kOrigin = dv::HashString("Origin");

}  // namespace

uint32_t TriggeredButtons()
{
    // A missing input system and a missing controller both yield a mask of 0, so callers see no
    // buttons instead of a null.
    const dv::Controller* controller =
        dv::Input::s_pInput != nullptr ? dv::Input::s_pInput->GetController(dv::Input::s_Player1Controller) : nullptr;
    return controller != nullptr ? controller->GetTriggeredMask() : 0;
}

const dv::Screen::MultiTouchState* FirstTouch(const dv::Window& window)
{
    const dv::Screen* screen = window.GetScreen();
    // Only index 0 is read; other touches made at the same time are ignored.
    if (screen == nullptr || screen->m_touchStates.empty())
        return nullptr;
    return &screen->m_touchStates[0];
}

void PlayCopy(const std::string& name, uint32_t category)
{
    if (dv::SoundManager::sm_pInstance == nullptr)
        return;
    // The true flag asks for a copy, which gets the shared priority of 100 before it is handed to
    // the sound manager.
    dv::StreamingSound sound(name, true);
    sound.SetPriority(kPriority);
    dv::SoundManager::sm_pInstance->Play(&sound, category, true);
}

dv::Vector3 PointOf(const dv::TileAnimation& sprite, const char* point, dv::Real depth)
{
    const dv::Vector3 at = sprite.GetPoint(dv::HashString(point), -1, dv::AnimFile::kCurrentSequence);
    return dv::Vector3(at.x, at.y, depth);
}

void OwnedButton::Create(dvfw::Menu& menu, const char* dataName, const char* point, dv::Real depth, uint32_t id)
{
    data = new dv::TileAnimData(dataName, false, false);
    const dv::TileAnimation* background = menu.GetBackground();
    // With no background the button sits at x and y zero, still at the requested depth.
    const dv::Vector3 at = background != nullptr ? PointOf(*background, point, depth) : dv::Vector3(dv::Real(), dv::Real(), depth);
    button = new dvfw::Button(data, menu.GetEngine(), at);
    button->m_id = id;
}

void OwnedButton::Destroy()
{
    delete button;
    button = nullptr;
    // The button goes first because it was built on this data.
    delete data;
    data = nullptr;
}

void OwnedSprite::Create(dvfw::Menu& menu, dv::TileAnimData* ownedData, const dv::Vector3& position, bool anchored)
{
    data = ownedData;
    sprite = new dv::TileAnimation(data);
    if (anchored)
        sprite->SetAnchor(kOrigin);
    sprite->SetPosition(position);
    menu.GetEngine().AddAnimation(sprite);
}

void OwnedSprite::Destroy(dvfw::Menu& menu)
{
    // A sprite that was never created was never added to the engine, so the removal is skipped;
    // deleting null does nothing.
    if (sprite != nullptr)
        menu.GetEngine().RemoveAnimation(sprite);
    delete sprite;
    sprite = nullptr;
    delete data;
    data = nullptr;
}

}  // namespace MenuTools
}  // namespace game
