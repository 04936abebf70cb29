#pragma once

#include "engine/graphics/Screen.h"

#include <cstdint>
#include <memory>

namespace Tovarin {
namespace Kessa {
class KessaOpenGLConfig;
}  // namespace Kessa
}  // namespace Tovarin

namespace dv {

// The platform half of the screen manager: the one screen and the tablet's display configuration.
class ScreenManager_pf {
public:
    // Host: the display that the frames are drawn on (null before the screen manager opens it).
    Tovarin::Kessa::KessaOpenGLConfig* GetDisplayConfig() const { return m_pConfig.get(); }

protected:
    ScreenManager_pf();
    ~ScreenManager_pf();
    ScreenManager_pf(const ScreenManager_pf&) = delete;
    ScreenManager_pf& operator=(const ScreenManager_pf&) = delete;

    // Display
    void OpenDisplay();
    void CloseDisplay();
    void SetSwapInterval(int32_t interval);
    void SwapDisplayBuffers();

    Screen m_screens[1];  // first, so that the manager's address is screen 0's
    std::unique_ptr<Tovarin::Kessa::KessaOpenGLConfig> m_pConfig;
};

}  // namespace dv
