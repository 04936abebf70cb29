#pragma once

#include <cstdint>
#include <string>

namespace dv {

// A named frame-timing record. Its owner keeps the counters; the record itself does nothing.
class Profiler {
public:
    explicit Profiler(std::string name) : m_name(std::move(name)) {}
    virtual ~Profiler() = default;

    uint32_t    m_previousFrameStart = 0;  // ms
    uint32_t    m_currentFrameStart = 0;   // ms
    uint32_t    m_framesPerSecond = 0;
    uint32_t    m_lastFrameLength = 0;     // ms
    uint32_t    m_accumulatedTime = 0;     // ms in the current measuring window
    uint32_t    m_averageFrameLength = 0;  // ms over the last window
    uint32_t    m_frameCount = 0;          // frames in the current window
    std::string m_name;
};

}  // namespace dv
