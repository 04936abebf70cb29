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

    // How long the frame took, and how much of that the host's thread ran (the rest it waited,
    // on a busy machine for the processor). A frame that showed nothing but black (a scene change,
    // behind its fade) is marked so: no child sees it take long.
    void Add(Duration frame, Duration running = {}, bool black = false);

    size_t Count() const { return m_milliseconds.size(); }
    // Percent from 1 to 100; 0 for a run of no frames.
    double Percentile(unsigned percent) const;
    // "frame time: median 1.20 ms, 99th percentile 3.40 ms, worst 5.60 ms over N frames".
    std::string Summary() const;

    // Slow frames
    struct Frame {
        size_t number;  // from 1
        double milliseconds;
        double running;  // milliseconds
        bool black;
    };
    // The frames that took longer than ms, in order.
    std::vector<Frame> Over(double ms) const;

private:
    std::vector<double> m_milliseconds;
    std::vector<double> m_running;
    std::vector<bool> m_black;
};

}  // namespace host
