/*
 * Wraps an engine timer as a level agent whose callback gets the agent itself, and lets a level
 * key reset the time left.
 */
#include "framework/world/TimerAgent.h"

namespace dvfw {

TimerAgent::TimerAgent(dv::ContextPool& pool, dv::Real period, bool repeat, dv::Timer::Callback callback,
                       void* /*data*/)
    : dv::Agent(pool), m_timer(period, repeat, callback, nullptr, 0, false)
{
    m_timer.m_pData = this;
}

bool TimerAgent::HandleAction(uint32_t key, uint32_t value)
{
    if (key == kKeyTime) {
        // The key's value is read as a signed whole number of seconds.
        m_timer.m_remaining = dv::Real(static_cast<int32_t>(value));
        return true;
    }
    return dv::Agent::HandleAction(key, value);
}

}  // namespace dvfw
