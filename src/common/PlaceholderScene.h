#pragma once

#include "engine/agent/Scene.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/RectAnimation.h"
#include "engine/graphics/TextSurface.h"
#include "engine/graphics/Window.h"
#include "framework/scene/SceneData.h"
#include "framework/ui/Menu.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dv {
class Font;
}

namespace game {

// Stand-ins for the scenes of menus and activities not built yet, so that the flow runs end to
// end: each fills the screen with a colour of its own id, says which scene it stands for and how
// it ends, and ends its scene with a chosen exit reason (finished by default) at the first touch.

// The colour of an id, distinct for every id of the game.
dv::Vector3 PlaceholderColour(uint32_t id);

// What a stand-in says over its colour, in the debug font when there is one: its scene's name
// and id, and that a touch ends it with its exit reason.
class PlaceholderCaption {
public:
    explicit PlaceholderCaption(dv::AnimationEngine& engine);
    ~PlaceholderCaption();
    PlaceholderCaption(const PlaceholderCaption&) = delete;
    PlaceholderCaption& operator=(const PlaceholderCaption&) = delete;

    void Write(uint32_t id, dvfw::ExitReason::eExitReason reason);
    const std::vector<std::string>& GetLines() const { return m_lines; }

private:
    dv::AnimationEngine& m_engine;
    dv::Font* m_pFont = nullptr;
    dv::TextSurface m_text;
    std::vector<std::string> m_lines;
};

class PlaceholderScene;

// The placeholder scene's window.
class PlaceholderView : public dv::Window {
public:
    explicit PlaceholderView(PlaceholderScene& scene);

    void Draw() override;
    bool HandleInput() override;

private:
    PlaceholderScene& m_scene;
};

// An activity or cut-scene stand-in.
class PlaceholderScene : public dv::Scene {
public:
    explicit PlaceholderScene(uint32_t id);

    uint32_t GetId() const { return m_id; }
    void SetExitReason(dvfw::ExitReason::eExitReason reason);
    const PlaceholderCaption& GetCaption() const { return m_caption; }
    // Ends the scene with the chosen reason, once.
    void Finish();

    // Scene
    void Update(uint32_t ms) override { m_engine.Update(ms); }
    uint32_t GetNumViews() const override { return 1; }
    dv::Window* GetView(uint32_t /*index*/) override { return &m_view; }

private:
    friend class PlaceholderView;

    uint32_t                      m_id;
    dvfw::ExitReason::eExitReason m_reason = dvfw::ExitReason::eFinished;
    dv::AnimationEngine           m_engine;
    dv::RectAnimation             m_fill;
    PlaceholderCaption m_caption{m_engine};
    PlaceholderView               m_view;
};

// A menu stand-in: its selected id is set from outside, as the child's choice would set it.
class PlaceholderMenu : public dvfw::Menu {
public:
    explicit PlaceholderMenu(uint32_t id);
    ~PlaceholderMenu() override;

    uint32_t GetId() const { return m_id; }
    void SetExitReason(dvfw::ExitReason::eExitReason reason);
    void SetSelectedId(int32_t id) { m_selectedId = id; }
    int32_t GetSelectedId() const override { return m_selectedId; }
    // Ends the menu's scene with the chosen reason, once.
    void Finish();

    // dv::Window
    bool HandleInput() override;

private:
    uint32_t                      m_id;
    dvfw::ExitReason::eExitReason m_reason = dvfw::ExitReason::eFinished;
    int32_t                       m_selectedId = -1;
    dv::RectAnimation             m_fill;
    PlaceholderCaption m_caption{m_engine};
};

}  // namespace game
