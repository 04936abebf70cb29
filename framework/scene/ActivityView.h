#pragma once

#include "engine/graphics/Camera.h"
#include "engine/graphics/Window.h"

#include <memory>

namespace dvfw {

class ActivityScene;

// The one window of an activity scene: it holds the world camera and hands the window
// manager's draw and input calls to its scene, which builds and owns it.
class ActivityView : public dv::Window {
public:
    ActivityView() = default;
    // The notifier record goes before the camera it is registered with.
    ~ActivityView() override;

    void Draw() override;
    // True when the scene took the input.
    bool HandleInput() override;

    dv::Camera                          m_camera;
    ActivityScene*                      m_pScene = nullptr;  // not owned
    std::unique_ptr<dv::CameraNotifier> m_pNotifier;     // registered with the camera
};

}  // namespace dvfw
