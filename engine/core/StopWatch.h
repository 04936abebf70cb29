#pragma once

#include <cstdint>

namespace dv {

// Measures play time: the milliseconds and frames of the steps it is given while it runs and is
// not paused. In host-clock mode it counts the host clock's time between steps instead of the
// step times, so that time spent outside the steps counts too.
class StopWatch {
public:
    // Running, not paused, reset.
    explicit StopWatch(bool hostClock = false);
    virtual ~StopWatch() = default;

    // Counting
    // Elapsed 0 (in host-clock mode: counts on from the host's time now) and no frames.
    void Reset();
    // One step of ms; nothing while stopped or paused.
    void Update(uint32_t ms);
    void SetRunning(bool running) { m_running = running; }
    void SetPaused(bool paused) { m_paused = paused; }

    // Queries
    uint32_t GetElapsedMs() const { return m_elapsedMs; }
    uint32_t GetFrameCount() const { return m_frameCount; }
    bool IsRunning() const { return m_running; }
    bool IsPaused() const { return m_paused; }
    bool IsHostClockMode() const { return m_hostClock; }

private:
    static uint32_t HostNow();

    uint32_t m_elapsedMs = 0;
    uint32_t m_frameCount = 0;
    uint32_t m_lastHostMs = 0;
    bool     m_hostClock;
    bool     m_paused = false;
    bool     m_running = true;
};

}  // namespace dv
