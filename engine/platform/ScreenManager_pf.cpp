/*
 * Creates the tablet's OpenGL display configuration on demand and drives EGL through it. The
 * display and surface are touched only while a configuration exists and reports itself valid.
 */
#include "engine/platform/ScreenManager_pf.h"

#include "engine/core/AutomationPrintf.h"
#include "tablet/OpenGLConfig.h"

#include <EGL/egl.h>

namespace dv {

namespace {

// The display mode this title asks the tablet for: two buffers, mode 14.
constexpr int32_t kBufferCount = 2;
constexpr int32_t kDisplayMode = 14;

}  // namespace

ScreenManager_pf::ScreenManager_pf() = default;

ScreenManager_pf::~ScreenManager_pf()
{
    // Destroying the manager releases the configuration.
    CloseDisplay();
}

void ScreenManager_pf::OpenDisplay()
{
    // A second open keeps the first configuration.
    if (m_pConfig)
        return;
    m_pConfig = std::make_unique<Tovarin::Kessa::KessaOpenGLConfig>(kBufferCount, kDisplayMode);
    // An invalid configuration is kept rather than reset, so the swap calls skip and OpenDisplay
    // does not retry until CloseDisplay.
    if (!m_pConfig->IsValid())
        AutomationPrintf("Failed to open the display\n");
}

void ScreenManager_pf::CloseDisplay()
{
    m_pConfig.reset();
}

void ScreenManager_pf::SetSwapInterval(int32_t interval)
{
    if (m_pConfig && m_pConfig->IsValid())
        eglSwapInterval(m_pConfig->GetDisplay(), interval);
}

void ScreenManager_pf::SwapDisplayBuffers()
{
    if (m_pConfig && m_pConfig->IsValid())
        eglSwapBuffers(m_pConfig->GetDisplay(), m_pConfig->GetSurface());
}

}  // namespace dv
