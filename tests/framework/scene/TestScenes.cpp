/*
 * Implements the scene-test helpers. SceneLog filters its frame-stamped lines. TestView fills the
 * screen with one colour and logs closes and the input it is offered. TestScene logs its lifecycle
 * and records its updates. TestSceneManager registers the four-row table and builds TestScenes
 * only for ids in its buildable set.
 */
#include "tests/framework/scene/TestScenes.h"

#include <GLES/gl.h>

namespace dvtest {

std::vector<std::string> SceneLog::Matching(const std::string& prefix) const
{
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        // Skips the frame stamp and its space. With no space, npos + 1 wraps to 0 and the whole
        // line is compared.
        const size_t text = line.find(' ') + 1;
        if (line.compare(text, prefix.size(), prefix) == 0)
            found.push_back(line);
    }
    return found;
}

TestView::TestView(uint32_t id, Rgba colour, SceneLog& log) : m_id(id), m_colour(colour), m_log(log)
{
    SetSize(dv::Vector2(dv::Real(320), dv::Real(240)));
}

void TestView::Draw()
{
    dv::ApplyOrthographicProjection(this, dv::Real(0), dv::Real(-1000));
    // Blending is off, so the fill writes the exact colour that tests compare pixels against.
    glDisable(GL_BLEND);
    GLContext::FillRect(0, 0, 320, 240, m_colour);
}

void TestView::Close()
{
    m_log.Add("close " + std::to_string(m_id));
    // Logs before the base close runs, so the entry precedes anything the close triggers.
    dv::Window::Close();
}

bool TestView::HandleInput()
{
    m_log.Add("input " + std::to_string(m_id));
    return false;
}

TestScene::TestScene(uint32_t id, SceneLog& log)
    : m_id(id), m_view(id, Rgba{uint8_t(id * 20), 200, 0, 255}, log), m_log(log)
{
}

TestScene::~TestScene()
{
    m_log.Add("delete " + std::to_string(m_id));
}

void TestScene::Update(uint32_t ms)
{
    ++m_updates;
    // Kept so that tests can compare the step a scene received with the step the title passed on.
    m_lastStep = ms;
}

void TestScene::Enter()
{
    m_log.Add("enter " + std::to_string(m_id));
}

void TestScene::Leave()
{
    // " locked" shows whether input was still locked when the scene was left.
    m_log.Add("leave " + std::to_string(m_id) + (IsInputLocked() ? " locked" : ""));
}

void TestScene::Play()
{
    m_log.Add("play " + std::to_string(m_id));
}

const dvfw::SceneData kTestScenes[4] = {
    {10, "First", {0, 0, 11, 0, 0, 12, 99}, 0},
    {11, "Second", {0, 0, 10, 0, 0, 0, 0}, 0},
    {12, "Unbuilt", {0, 0, 10, 0, 0, 0, 0}, 0},
    {13, "Again", {0, 0, 0, 0, 0, 0, 0}, 0},
};

TestSceneManager::TestSceneManager(SceneLog& log, std::set<uint32_t> buildable)
    : m_buildable(std::move(buildable)), m_log(log)
{
    RegisterScenes(kTestScenes, 4);
}

bool TestSceneManager::CreateScene(uint32_t id)
{
    // The base factory is tried first. Only ids it does not build are checked against the
    // buildable set.
    if (dvfw::SceneManager::CreateScene(id))
        return true;
    if (m_buildable.count(id) == 0) {
        m_log.Add("refuse " + std::to_string(id));
        return false;
    }
    m_log.Add("create " + std::to_string(id));
    // The scene is set before EnterScene, so "create" is logged ahead of "enter".
    m_pScene = new TestScene(id, m_log);
    EnterScene();
    return true;
}

bool TestSceneManager::StartWith(uint32_t id)
{
    // Skips the queued change and builds the row's scene immediately.
    SetSceneData(GetSceneDataFromTable(id));
    return CreateCurrScene();
}

}  // namespace dvtest
