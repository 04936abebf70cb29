#pragma once

#include "engine/core/Vector2.h"
#include "engine/graphics/Screen.h"
#include "engine/platform/ScreenManager_pf.h"

#include <cstdint>

namespace dv {

// The process-wide owner of the one screen and the display: opens the GL context, sets the
// viewport before each window draws and swaps buffers at the end of each frame.
class ScreenManager : public ScreenManager_pf {
public:
    // Lifetime
    static void Create();
    static void Destroy();
    static ScreenManager* GetPtr() { return sm_pInstance; }
    // Screen 0, the current screen; null before Create.
    static Screen* Get() { return sm_pInstance ? &sm_pInstance->m_screens[0] : nullptr; }

    // Display
    void Initialize();
    void SetActiveScreen(uint32_t id);
    void SwapBuffers(uint32_t id);
    bool IsInitialized() const { return m_initialized != 0; }

    // Coordinates: there is one screen, so global and local positions are the same.
    bool GlobalToScreen(const Vector2& global, Screen*& screen, Vector2& local);

    static constexpr uint16_t kScreenWidth = 320;
    static constexpr uint16_t kScreenHeight = 240;

private:
    ScreenManager() = default;
    ~ScreenManager() = default;

    static ScreenManager* sm_pInstance;

    uint32_t m_initialized = 0;
};

}  // namespace dv
