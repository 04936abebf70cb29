#pragma once

#include "engine/graphics/Camera.h"
#include "engine/graphics/Window.h"

#include <cstdint>

namespace dvfw {

class WorldScene;

// The window of a world scene, with the world's 2D camera. A concrete view draws through the
// scene's Draw and hands input to the scene's HandleInput; this base consumes no input.
class WorldSceneView : public dv::Window {
public:
    explicit WorldSceneView(WorldScene& scene) : m_scene(scene) {}
    ~WorldSceneView() override = default;

    // Frame: the camera takes its step.
    void Update(uint32_t ms) override { m_camera.Update(ms); }

    WorldScene& GetScene() const { return m_scene; }

    dv::Camera m_camera;
    int32_t    m_id = -1;  // for the concrete scene

protected:
    WorldScene& m_scene;
};

}  // namespace dvfw
