/*
 * Keeps each frame's wall time, thread running time and black mark in three parallel vectors, one
 * entry per Add, from which it derives percentiles, the summary and the list of slow frames.
 */
#include "host/FrameTimes.h"

#include <algorithm>
#include <cstdio>

namespace host {

namespace {

double Milliseconds(FrameTimes::Duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

}  // namespace

void FrameTimes::Add(Duration frame, Duration running, bool black)
{
    m_milliseconds.push_back(Milliseconds(frame));
    m_running.push_back(Milliseconds(running));
    m_black.push_back(black);
}

double FrameTimes::Percentile(unsigned percent) const
{
    if (m_milliseconds.empty())
        return 0.0;
    // Clamping keeps rank at least 1, so rank - 1 never wraps below zero.
    percent = std::clamp(percent, 1u, 100u);
    const size_t count = m_milliseconds.size();
    // For 200 frames at 99 percent: (200 * 99 + 99) / 100 = 198, the 198th smallest time.
    const size_t rank = (count * percent + 99) / 100;  // 1-based, rounded up
    // Sorting a copy keeps the recorded order, which Over's frame numbers depend on.
    std::vector<double> sorted = m_milliseconds;
    const auto nth = sorted.begin() + static_cast<std::ptrdiff_t>(rank - 1);
    std::nth_element(sorted.begin(), nth, sorted.end());
    return *nth;
}

std::string FrameTimes::Summary() const
{
    char text[128];
    std::snprintf(text, sizeof text, "frame time: median %.2f ms, 99th percentile %.2f ms, worst %.2f ms over %zu frames",
                  Percentile(50), Percentile(99), Percentile(100), Count());
    return text;
}

std::vector<FrameTimes::Frame> FrameTimes::Over(double ms) const
{
    std::vector<Frame> slow;
    for (size_t i = 0; i < m_milliseconds.size(); ++i) {
        if (m_milliseconds[i] > ms)
            slow.push_back({i + 1, m_milliseconds[i], m_running[i], m_black[i]});
    }
    return slow;
}

}  // namespace host
