#pragma once

#include "engine/agent/Scene.h"

#include <cstdint>

namespace dv {
class Window;
}

namespace dvfw {

// A scene that only shows one window, for example a menu. The window stays its creator's.
class SimpleScene : public dv::Scene {
public:
    SimpleScene() = default;
    explicit SimpleScene(dv::Window* view) : m_pView(view) {}

    // Views: the one window, whatever the index.
    uint32_t GetNumViews() const override { return 1; }
    dv::Window* GetView(uint32_t /*index*/) override { return m_pView; }
    void SetView(dv::Window* view) { m_pView = view; }

private:
    dv::Window* m_pView = nullptr;  // not owned
};

}  // namespace dvfw
