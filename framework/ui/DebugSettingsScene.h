#pragma once

#include "engine/agent/Scene.h"
#include "engine/graphics/Window.h"
#include "framework/ui/DebugSettingsOverlay.h"

#include <cstdint>

namespace dvfw {

class DebugSettingsScene;

// The settings scene's one view: it draws and opens through the overlay and hands its input to
// the scene.
class DebugSettingsView : public dv::Window {
public:
    explicit DebugSettingsView(DebugSettingsScene& scene) : m_scene(scene) {}

    void Draw() override;
    void Open() override;
    void Close() override;
    uint32_t GetWindowState() const override;
    bool HandleInput() override;

private:
    DebugSettingsScene& m_scene;
};

// The settings editor as a scene of its own (id 3), opened only while the cheat switch is on.
// It swallows all input while shown and ends itself with exit reason 2 on A or B (or a touch
// in a top corner) that the overlay did not take.
class DebugSettingsScene : public dv::Scene {
public:
    static constexpr dv::TypeInfo typeInfo = dv::MakeTypeInfo("DebugSettingsScene", dv::Scene::typeInfo);

    DebugSettingsScene();

    const dv::TypeInfo* GetTypeInfo() const override { return &typeInfo; }
    void Update(uint32_t ms) override { m_overlay.Update(ms); }
    uint32_t GetNumViews() const override { return 1; }
    dv::Window* GetView(uint32_t /*index*/) override { return &m_view; }

    bool HandleInput(const DebugSettingsView& view);
    DebugSettingsOverlay& GetOverlay() { return m_overlay; }

private:
    DebugSettingsOverlay m_overlay;
    DebugSettingsView    m_view;
};

}  // namespace dvfw
