#pragma once

#include <cstdint>

namespace dvtest {

// The host clock on the kernel's manual clock: creates dv::GameHost at time 0 and steps whole
// frames by hand. Destroys the host and puts the real clock back when it goes.
class ManualHostClock {
public:
    ManualHostClock();
    ~ManualHostClock();
    ManualHostClock(const ManualHostClock&) = delete;
    ManualHostClock& operator=(const ManualHostClock&) = delete;

    // Advances the clock by ms and runs one host frame, so that m_currentTime and m_deltaTime
    // follow; returns the new frame time.
    uint32_t Step(uint32_t ms);
    // Runs host frames until the frame time is ms (never backwards).
    uint32_t StepTo(uint32_t ms);
    uint32_t Now() const;
};

}  // namespace dvtest
