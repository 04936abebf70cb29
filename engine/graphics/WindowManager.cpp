/*
 * Keeps the one list of open windows and drives each frame over them. Input goes newest first to
 * overlays, then to normal windows, until one consumes it. Updates and draws go oldest first
 * through normal windows, then overlays. Each pass records its position in m_boundary, and Remove
 * shifts that position when a window below it is taken out, so windows can open or close one
 * another mid-walk. Create must run before Get returns an instance.
 */
#include "engine/graphics/WindowManager.h"

#include "engine/core/GameHost.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/Window.h"

#include <GLES/gl.h>

#include <algorithm>

namespace dv {

WindowManager* WindowManager::sm_pInstance = nullptr;

namespace {

const Real kNear(0);
const Real kFar(-1000);

void DrawWindow(Window* window)
{
    if (!window->GetVisible())
        return;
    if (ScreenManager* screens = ScreenManager::GetPtr())
        screens->SetActiveScreen(window->GetScreen() ? window->GetScreen()->m_id : 0);
    // Each window draws over the ones before it with a depth buffer of its own.
    glClear(GL_DEPTH_BUFFER_BIT);
    window->Draw();
}

}  // namespace

void WindowManager::Create()
{
    if (!sm_pInstance)
        sm_pInstance = new WindowManager();
}

void WindowManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

void WindowManager::OpenWindow(Window* window, bool overlay)
{
    m_windows[overlay ? eOverlay : eNormal].push_back(window);
    // Open runs after listing, so a window is already listed during its own Open.
    window->Open();
}

void WindowManager::CloseWindow(Window* window)
{
    // Only the first entry found is removed, normal list first; Close runs even when the window
    // was not listed.
    for (List list : {eNormal, eOverlay}) {
        std::vector<Window*>& windows = m_windows[list];
        const auto it = std::find(windows.begin(), windows.end(), window);
        if (it != windows.end()) {
            Remove(list, static_cast<size_t>(it - windows.begin()));
            break;
        }
    }
    window->Close();
}

void WindowManager::Remove(List list, size_t index)
{
    m_windows[list].erase(m_windows[list].begin() + static_cast<std::ptrdiff_t>(index));
    // All three walks are adjusted, since a close can come from inside any of them. Oldest first,
    // with boundary 3 (windows 0 to 2 visited), removing index 1 or the current window at index 2
    // makes it 2, so the window that slides down is visited next. Newest first, removing the
    // current window leaves the boundary, and the walk goes on below it.
    for (int32_t (&boundaries)[eListCount] : m_boundary) {
        if (boundaries[list] != kNoWalk && static_cast<int32_t>(index) < boundaries[list])
            --boundaries[list];
    }
}

template <typename Visit>
bool WindowManager::WalkOldestFirst(Walk walk, List list, Visit visit)
{
    // Windows appended during the walk are reached in the same pass.
    const std::vector<Window*>& windows = m_windows[list];
    int32_t& visited = m_boundary[walk][list];
    visited = 0;
    bool done = false;
    // The size is re-read on every pass, so windows appended by a visit are reached; a visit
    // returning true stops the walk.
    while (!done && visited < static_cast<int32_t>(windows.size()))
        done = visit(windows[static_cast<size_t>(visited++)]);
    // kNoWalk tells Remove that no walk of this kind is in progress.
    visited = kNoWalk;
    return done;
}

template <typename Visit>
bool WindowManager::WalkNewestFirst(Walk walk, List list, Visit visit)
{
    // Windows appended during the walk land above the boundary and wait for the next frame.
    const std::vector<Window*>& windows = m_windows[list];
    int32_t& remaining = m_boundary[walk][list];
    remaining = static_cast<int32_t>(windows.size());
    bool done = false;
    while (!done && remaining > 0)
        done = visit(windows[static_cast<size_t>(--remaining)]);
    remaining = kNoWalk;
    return done;
}

bool WindowManager::HandleInput()
{
    const auto offer = [](Window* window) { return window->HandleInput(); };
    // Normal windows are offered the input only when no overlay consumed it.
    return WalkNewestFirst(eInputWalk, eOverlay, offer) || WalkNewestFirst(eInputWalk, eNormal, offer);
}

void WindowManager::Update(uint32_t ms)
{
    // Windows run on the host's frame delta, which every other timed part of the frame also reads.
    const uint32_t delta = GameHost::s_pGameHost ? GameHost::s_pGameHost->m_deltaTime : ms;
    const auto update = [delta](Window* window) {
        window->Update(delta);
        return false;
    };
    WalkOldestFirst(eUpdateWalk, eNormal, update);
    WalkOldestFirst(eUpdateWalk, eOverlay, update);
}

void WindowManager::Clear()
{
    glClearColorx(m_clearColor[0].raw, m_clearColor[1].raw, m_clearColor[2].raw, m_clearColor[3].raw);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void WindowManager::Draw()
{
    // The base projection is that of the screen ScreenManager::Get returns, applied before any
    // window draws.
    ApplyOrthographicProjection(ScreenManager::Get(), kNear, kFar);
    glShadeModel(GL_FLAT);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatex(m_viewOffset.x.raw, m_viewOffset.y.raw, m_viewOffset.z.raw);

    const auto draw = [](Window* window) {
        DrawWindow(window);
        return false;
    };
    WalkOldestFirst(eDrawWalk, eNormal, draw);
    WalkOldestFirst(eDrawWalk, eOverlay, draw);
}

}  // namespace dv
