#pragma once

#include <cstdint>
#include <functional>

namespace dv {

// What a failed engine assertion stops on (the Boost assertion hook, boost::assertion_failed, is
// defined with it): the failure on the debug output and over the last frame, then a wait until
// a person acknowledges it with a fresh press of Pause or a touch held past two seconds. No frame
// is updated meanwhile. The wait sleeps through the host between polls, so on the kernel's manual
// clock it runs through without waiting.
class AssertionScreen {
public:
    static constexpr uint32_t kPollMs = 17;
    // A touch ends the wait once held longer than this: on its 118th poll (2006 ms).
    static constexpr uint32_t kHoldMs = 2000;

    // Called at the start of every poll with its number, from 1, before the input is read, so
    // that a test can script the buttons and the touch panel. Empty by default.
    using PollHook = std::function<void(uint32_t poll)>;
    static void SetPollHook(PollHook hook);

    // Six lines on the debug output, then the same as one-frame red lines on the debug overlay,
    // drawn over whatever the back buffer holds and swapped.
    static void Show(const char* expression, const char* function, const char* file, long line);
    // Returns once acknowledged; at once when there is no input or host to wait with, since then
    // nothing could ever end the wait.
    static void WaitForAcknowledgement();
};

}  // namespace dv
