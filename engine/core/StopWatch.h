#pragma once

#include "engine/core/GameHost.h"

#include <cstdint>

namespace dv {

// Measures play time: the frame times it is stepped with, or in host-clock mode the host's own
// time between steps. Owners start and stop it through m_running and may read every field.
class StopWatch {
public:
    StopWatch() { Reset(); }
    virtual ~StopWatch() = default;

    // Elapsed and frame count to 0; in host-clock mode the next step measures from now.
    void Reset()
    {
        if (m_useHostClock)
            m_lastHostTime = GameHost::FrameTime();
        else
            m_elapsed = 0;
        m_frameCount = 0;
    }

    // One frame of ms, counted only while running and not paused.
    void Step(uint32_t ms)
    {
        if (!m_running || m_paused)
            return;
        ++m_frameCount;
        if (m_useHostClock) {
            const uint32_t now = GameHost::FrameTime();
            m_elapsed += now - m_lastHostTime;
            m_lastHostTime = now;
        } else {
            m_elapsed += ms;
        }
    }

    uint32_t m_elapsed = 0;       // ms
    uint32_t m_frameCount = 0;
    uint32_t m_lastHostTime = 0;  // ms, host-clock mode only
    bool     m_useHostClock = false;
    bool     m_paused = false;
    bool     m_running = false;
};

}  // namespace dv
