/*
 * Runs the settings overlay as a scene with a single view: the view forwards drawing, opening,
 * closing and window state to the overlay and its input to the scene. The scene lets the overlay
 * act first and ends itself with the finished reason only for an A, B or top-corner touch the
 * overlay left unhandled.
 */
#include "framework/ui/DebugSettingsScene.h"

#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "framework/scene/SceneManager.h"

namespace dvfw {

void DebugSettingsView::Draw()
{
    m_scene.GetOverlay().Draw();
}

void DebugSettingsView::Open()
{
    m_scene.GetOverlay().Open();
}

void DebugSettingsView::Close()
{
    m_scene.GetOverlay().Close();
}

uint32_t DebugSettingsView::GetWindowState() const
{
    return m_scene.GetOverlay().GetWindowState();
}

bool DebugSettingsView::HandleInput()
{
    return m_scene.HandleInput(*this);
}

DebugSettingsScene::DebugSettingsScene() : m_view(*this)
{
    dv::Screen* screen = dv::ScreenManager::Get();
    m_view.SetScreen(screen);
    m_view.SetPosition(dv::Vector2());
    m_overlay.SetScreen(screen);
    m_overlay.SetPosition(dv::Vector2());
    // The overlay takes the view's size, from which Open later computes its page height.
    m_overlay.SetSize(m_view.GetSize());
    m_overlay.Initialize();
}

bool DebugSettingsScene::HandleInput(const DebugSettingsView& view)
{
    const bool consumed = m_overlay.HandleInput();

    const dv::Controller* controller =
        dv::Input::s_pInput != nullptr ? dv::Input::s_pInput->GetController(0) : nullptr;
    const bool button = controller != nullptr && controller->GetTriggeredButtons(dv::kButtonA | dv::kButtonB) != 0;
    const dv::Screen* screen = view.GetScreen() != nullptr ? view.GetScreen() : dv::ScreenManager::Get();
    bool corner = false;
    if (screen != nullptr && !screen->m_touchStates.empty() && screen->m_touchStates.front().pressed) {
        const dv::Vector2 at = screen->m_touchStates.front().lastPosition;
        const dv::Real zone(60);
        corner = at.y <= zone && (at.x <= zone || at.x >= screen->GetVirtualWidth() - zone);
    }
    if ((button || corner) && !consumed && SceneManager::sm_pInstance != nullptr)
        SceneManager::sm_pInstance->DoneScene(ExitReason::eFinished);
    // Input is reported as handled in every case.
    return true;
}

}  // namespace dvfw
