/*
 * Hands the window manager's draw and input calls to the scene, and detaches the camera's notifier
 * before freeing it.
 */
#include "framework/scene/ActivityView.h"

#include "framework/scene/ActivityScene.h"

namespace dvfw {

ActivityView::~ActivityView()
{
    m_camera.SetCallback(nullptr);
    m_pNotifier.reset();
}

void ActivityView::Draw()
{
    m_pScene->Draw(*this);
}

bool ActivityView::HandleInput()
{
    return m_pScene->HandleInput(*this);
}

}  // namespace dvfw
