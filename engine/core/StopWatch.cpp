#include "engine/core/StopWatch.h"

#include "engine/core/GameHost.h"

namespace dv {

StopWatch::StopWatch(bool hostClock) : m_hostClock(hostClock)
{
    Reset();
}

void StopWatch::Reset()
{
    // In host-clock mode the elapsed time is kept: only the point it counts on from moves.
    if (m_hostClock)
        m_lastHostMs = HostNow();
    else
        m_elapsedMs = 0;
    m_frameCount = 0;
}

void StopWatch::Update(uint32_t ms)
{
    if (!m_running || m_paused)
        return;
    ++m_frameCount;
    if (!m_hostClock) {
        m_elapsedMs += ms;
        return;
    }
    const uint32_t now = HostNow();
    m_elapsedMs += now - m_lastHostMs;
    m_lastHostMs = now;
}

uint32_t StopWatch::HostNow()
{
    return GameHost::s_pGameHost != nullptr ? GameHost::s_pGameHost->GetCurrentMilliseconds() : 0;
}

}  // namespace dv
