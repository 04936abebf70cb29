#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace host {

// The time each frame took, from the game's Update to the end of the drawing it asked for, and
// what a run tells of them on leaving: the median, the 99th percentile and the worst frame. A
// percentile is the nearest rank: the smallest time that at least that share of frames does not
// exceed.
class FrameTimes {
public:
    using Duration = std::chrono::steady_clock::duration;

    void Add(Duration frame);

    size_t Count() const { return m_milliseconds.size(); }
    // Percent from 1 to 100; 0 for a run of no frames.
    double Percentile(unsigned percent) const;
    // "frame time: median 1.20 ms, 99th percentile 3.40 ms, worst 5.60 ms over N frames".
    std::string Summary() const;

private:
    std::vector<double> m_milliseconds;
};

}  // namespace host
