#pragma once

#include "engine/core/Profiler.h"

#include <cstdint>
#include <string>

namespace dvfw {

// The framework's application shell: brings the engine services up in a fixed order, drives
// each host frame in four steps (HandleInput, Update, Draw, Throttle), takes the services down
// again and registers the framework's settings. A game derives its title from this one and
// calls these versions from its overrides.
//
// While the tablet's developer switch is on, two gestures open the settings scene: both
// shoulders held while Hint is pressed, or a touch held for more than three seconds and let go
// in the bottom-right corner.
class Title {
public:
    static constexpr uint32_t kStatisticsFrames = 20;  // frames per frame-rate measurement
    static constexpr uint32_t kLongFrameMs = 1000;     // a longer frame is not passed on as such
    static constexpr uint32_t kSettingsTouchMs = 3000; // the touch gesture holds longer than this
    static constexpr int32_t  kCornerZone = 15;        // virtual pixels from the right and bottom

    Title();
    virtual ~Title() = default;
    Title(const Title&) = delete;
    Title& operator=(const Title&) = delete;

    // Life: the services exist from Enter to Leave; the frame steps run only in that span.
    virtual void Enter();

    // Frame, in this order once per host frame. Update returns the step it used (ms), so that
    // a derived title can advance its own sequencer by the same amount.
    virtual void HandleInput();
    virtual uint32_t Update();
    virtual void Draw();
    virtual void Throttle();

    virtual void Leave();

    // Developer features
    // Leaves the current scene for the settings scene, which returns to it when it ends.
    virtual void ShowSettingsScene();
    // With "Print FPS" on: the frame-rate line on the debug overlay for one frame, green at 30
    // or more, white below 20, else yellow.
    virtual void PrintStatistics();

    // Settings: registers the framework's settings; an override adds its own and may change
    // defaults after calling this one.
    virtual void RegisterSettings();

    // Queries
    uint32_t GetDisplayedFps() const { return m_displayedFps; }
    const dv::Profiler& GetProfiler() const { return m_profiler; }

private:
    void CountFrame();
    void TrackSettingsGestures();

    uint32_t     m_lastThrottleTime = 0;  // host ms of the previous Throttle; 0 before the first
    std::string  m_audioFolder;
    dv::Profiler m_profiler;
    uint32_t     m_displayedFps = 0;
    // The touch gesture: when the current touch went down, how long the last one was held.
    // Kept per title rather than process-wide, so that a second title starts afresh.
    uint32_t     m_stylusTriggerMs = 0;
    uint32_t     m_stylusHeldMs = 0;
};

}  // namespace dvfw
