#include "engine/core/Timer.h"

namespace dv {

namespace {

// Whole milliseconds become a Real by a 16-bit shift, so larger spans would wrap negative.
constexpr unsigned long kLongestStepMs = 32767;

}  // namespace

Timer::Timer(Real period, bool repeat, Callback callback, void* data, unsigned long id, bool running)
    : m_period(period),
      m_remaining(period),
      m_callback(callback),
      m_pData(data),
      m_id(static_cast<uint32_t>(id)),
      m_repeat(repeat ? 1 : 0),
      m_running(running ? 1 : 0)
{
}

void Timer::Update(unsigned long ms)
{
    if (m_running == 0)
        return;
    const unsigned long step = ms < kLongestStepMs ? ms : kLongestStepMs;
    m_remaining -= Real(step) / Real(1000);
    if (m_remaining > Real())
        return;

    m_remaining = Real();
    if (m_callback != nullptr)
        m_callback(m_pData, m_id);
    if (m_repeat != 0)
        m_remaining = m_period;
    else
        m_running = 0;
}

}  // namespace dv
