#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>

namespace dv {

// A countdown in seconds that calls its callback when it runs out, and may repeat. The owner
// starts and stops it through m_running and may set m_remaining directly.
class Timer {
public:
    using Callback = void (*)(void* data, unsigned long id);

    Timer(Real period, bool repeat, Callback callback, void* data, unsigned long id, bool running);

    // Counts ms milliseconds down; fires at most once, however large ms is.
    void Update(unsigned long ms);

    Real     m_period;     // seconds
    Real     m_remaining;  // seconds
    Callback m_callback;
    void*    m_pData;      // passed back to the callback
    uint32_t m_id;         // passed back to the callback
    uint8_t  m_repeat;
    uint8_t  m_running;
};

}  // namespace dv
