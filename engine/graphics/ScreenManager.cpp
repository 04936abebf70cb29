/*
 * Holds the one ScreenManager: Create builds it and opens the display before the GL wrapper, and
 * Destroy deletes it and then the wrapper. Every screen id is served by screen 0 at full display
 * size, and global positions pass through unchanged.
 */
#include "engine/graphics/ScreenManager.h"

#include "engine/graphics/OpenGLWrapper.h"

#include <GLES/gl.h>

namespace dv {

ScreenManager* ScreenManager::sm_pInstance = nullptr;

void ScreenManager::Create()
{
    // A second Create keeps the existing instance and skips Initialize.
    if (sm_pInstance)
        return;
    sm_pInstance = new ScreenManager();
    sm_pInstance->Initialize();
}

void ScreenManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
    OpenGLWrapper::Destroy();
}

void ScreenManager::Initialize()
{
    OpenDisplay();
    OpenGLWrapper::Create();
    SetSwapInterval(1);  // one swap per display refresh
    m_initialized = 1;
    m_screens[0] = Screen(0, kScreenWidth, kScreenHeight, kScreenWidth, kScreenHeight);
}

void ScreenManager::SetActiveScreen(uint32_t /*id*/)
{
    glViewport(0, 0, kScreenWidth, kScreenHeight);
}

void ScreenManager::SwapBuffers(uint32_t /*id*/)
{
    SwapDisplayBuffers();
}

bool ScreenManager::GlobalToScreen(const Vector2& global, Screen*& screen, Vector2& local)
{
    screen = &m_screens[0];
    local = global;
    return true;
}

}  // namespace dv
