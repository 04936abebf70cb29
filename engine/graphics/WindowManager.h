#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Profiler.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <vector>

namespace dv {

class Window;

// Lists the open windows, normal and overlay, each oldest first, and every frame offers them
// input (overlays first, newest first), updates them and draws them (normal windows, then
// overlays, oldest first). It only lists windows: their owners create, close and delete them.
class WindowManager {
public:
    // Lifetime
    static void Create();
    static void Destroy();
    static WindowManager* Get() { return sm_pInstance; }
    virtual ~WindowManager() = default;

    // Windows: opening twice lists a window twice; closing removes one entry, normal list first.
    void OpenWindow(Window* window, bool overlay);
    void CloseWindow(Window* window);

    // Frame. HandleInput is true when a window consumed the input.
    bool HandleInput();
    void Update(uint32_t ms);
    void Clear();
    void Draw();

    static WindowManager* sm_pInstance;

    Vector3  m_viewOffset;  // model-view translation before any window draws
    Real     m_clearColor[4] = {Real(0), Real(0), Real(0), Real(255)};  // GL clamps alpha to 1.0
    Profiler m_profiler{"Test"};

private:
    enum List { eNormal, eOverlay, eListCount };
    enum Walk { eInputWalk, eUpdateWalk, eDrawWalk, eWalkCount };
    static constexpr int32_t kNoWalk = -1;

    WindowManager() = default;

    // A walk keeps a boundary index in its list: the windows below it are those already visited
    // (oldest first) or still to come (newest first). Closing a window below the boundary moves
    // it down, so whatever a window opens or closes during a walk, no window is skipped or
    // visited twice, and a window is never visited after it was closed (its owner may delete it).
    template <typename Visit> bool WalkOldestFirst(Walk walk, List list, Visit visit);
    template <typename Visit> bool WalkNewestFirst(Walk walk, List list, Visit visit);
    void Remove(List list, size_t index);

    std::vector<Window*> m_windows[eListCount];
    int32_t m_boundary[eWalkCount][eListCount] = {{kNoWalk, kNoWalk}, {kNoWalk, kNoWalk}, {kNoWalk, kNoWalk}};
};

}  // namespace dv
