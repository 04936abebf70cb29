#pragma once

#include "engine/agent/Scene.h"
#include "engine/graphics/Window.h"
#include "framework/scene/SceneData.h"
#include "framework/scene/SceneManager.h"
#include "tests/support/GLFixture.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace dvtest {

// What the test scenes did, each line stamped with the frame it happened in: "12 enter 11".
struct SceneLog {
    void Add(const std::string& what) { lines.push_back(std::to_string(frame) + " " + what); }
    // The lines whose text (without the frame) starts with the prefix.
    std::vector<std::string> Matching(const std::string& prefix) const;

    int                      frame = 0;
    std::vector<std::string> lines;
};

// A view that covers the screen in one colour and logs its closes ("close 11") and the input it
// is offered ("input 11"), which it passes on.
class TestView : public dv::Window {
public:
    TestView(uint32_t id, Rgba colour, SceneLog& log);
    void Draw() override;
    void Close() override;
    bool HandleInput() override;

private:
    uint32_t  m_id;
    Rgba      m_colour;
    SceneLog& m_log;
};

// A scene that logs its life ("enter 11", "play 11", "leave 11", "delete 11"; a leave with its
// input locked as "leave 11 locked") and counts its updates.
// Its view is green with the id in the red channel (id x 20).
class TestScene : public dv::Scene {
public:
    TestScene(uint32_t id, SceneLog& log);
    ~TestScene() override;

    void Update(uint32_t ms) override;
    void Enter() override;
    void Leave() override;
    void Play() override;
    uint32_t GetNumViews() const override { return 1; }
    dv::Window* GetView(uint32_t) override { return &m_view; }

    uint32_t  m_id;
    int       m_updates = 0;
    uint32_t  m_lastStep = 0;  // ms of the last update
    TestView  m_view;
    SceneLog& m_log;
};

// The test table: 10 "First" (2 to 11, 5 to 12, 6 to the unregistered 99), 11 "Second" (2 to 10),
// 12 "Unbuilt" (a row the factory refuses), 13 "Again" (no entries at all).
extern const dvfw::SceneData kTestScenes[4];

// A scene manager whose factory builds a TestScene for every id it is told to, logging
// "create 11" (and "refuse 12" for the others), and the settings scene 3 too when asked.
class TestSceneManager : public dvfw::SceneManager {
public:
    explicit TestSceneManager(SceneLog& log, std::set<uint32_t> buildable = {10, 11, 13});

    bool CreateScene(uint32_t id) override;
    // Makes the row current and builds it at once, as a game title starts its first scene.
    bool StartWith(uint32_t id);
    TestScene* Current() { return static_cast<TestScene*>(GetScene()); }
    const dvfw::SceneData& Next() const { return m_nextSceneData; }

    std::set<uint32_t> m_buildable;
    SceneLog&          m_log;
};

}  // namespace dvtest
