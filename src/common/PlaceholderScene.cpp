#include "src/common/PlaceholderScene.h"

#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "framework/scene/SceneManager.h"
#include "framework/ui/PlayerInput.h"

namespace game {

namespace {

const dv::Real kWidth(320);
const dv::Real kHeight(240);
const dv::Real kBackgroundDepth(900);

bool TouchPressed(const dv::Window& window)
{
    const dv::Screen::MultiTouchState* touch = dvfw::FirstTouch(window);
    return touch != nullptr && touch->pressed;
}

// Ends the owner's scene once: its input lock keeps a second touch from ending it again.
template <class Owner>
void EndSceneOnce(Owner& owner, dvfw::ExitReason::eExitReason reason)
{
    if (owner.IsInputLocked())
        return;
    owner.LockInput();
    if (dvfw::SceneManager::sm_pInstance != nullptr)
        dvfw::SceneManager::sm_pInstance->DoneScene(reason);
}

void PlaceFill(dv::RectAnimation& fill, uint32_t id)
{
    fill.m_position = dv::Vector3(dv::Half(kWidth), dv::Half(kHeight), kBackgroundDepth);
    fill.SetColor(PlaceholderColour(id));
    fill.CalculateBoundingBox();
}

}  // namespace

dv::Vector3 PlaceholderColour(uint32_t id)
{
    // Three co-prime steps around the colour wheel of each channel, in 64ths.
    const auto channel = [id](uint32_t step) { return dv::Real::FromRaw(int32_t(((id * step) % 64) << 10)); };
    return dv::Vector3(channel(23), channel(41), channel(13));
}

PlaceholderView::PlaceholderView(PlaceholderScene& scene) : m_scene(scene)
{
    SetScreen(dv::ScreenManager::Get());
}

void PlaceholderView::Draw()
{
    dv::ApplyOrthographicProjection(this, dv::Real(), dv::Real(-1000));
    m_scene.m_engine.Draw();
}

bool PlaceholderView::HandleInput()
{
    if (m_scene.IsPaused() || m_scene.IsInputLocked() || !TouchPressed(*this))
        return false;
    m_scene.Finish();
    return true;
}

PlaceholderScene::PlaceholderScene(uint32_t id) : m_id(id), m_fill(kWidth, kHeight), m_view(*this)
{
    PlaceFill(m_fill, id);
    m_engine.AddAnimation(&m_fill);
}

void PlaceholderScene::Finish()
{
    EndSceneOnce(*this, m_reason);
}

PlaceholderMenu::PlaceholderMenu(uint32_t id) : Menu(nullptr, nullptr), m_id(id), m_fill(kWidth, kHeight)
{
    PlaceFill(m_fill, id);
    m_engine.AddAnimation(&m_fill);
}

PlaceholderMenu::~PlaceholderMenu()
{
    m_engine.RemoveAnimation(&m_fill);
}

void PlaceholderMenu::Finish()
{
    EndSceneOnce(*this, m_reason);
}

bool PlaceholderMenu::HandleInput()
{
    if (IsInputLocked() || !TouchPressed(*this))
        return false;
    Finish();
    return true;
}

}  // namespace game
