#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace host {

// One timed input: it happens just before the game's Update of its frame (frames count from 1).
struct ScriptEvent {
    enum Kind { kTouch, kMove, kRelease, kPress, kReleaseButton, kScreenshot };

    uint32_t frame = 0;
    Kind     kind = kTouch;
    uint16_t x = 0;        // screen pixels, for touch and move
    uint16_t y = 0;
    uint32_t button = 0;   // the button bit, for press and release
};

// A script of timed inputs, one a line:
//   <frame> touch <x> <y> | <frame> move <x> <y> | <frame> release
//   <frame> press <button> | <frame> release <button> | <frame> screenshot
// Positions are pixels of the 320 x 240 screen; '#' starts a comment. Lines may come in any
// frame order; those of one frame keep theirs.
class InputScript {
public:
    // False with "<name>:<line>: <reason>" in error; nothing is kept from a refused script.
    bool Load(const std::string& path, std::string& error);
    bool Parse(std::istream& in, const std::string& name, std::string& error);

    // The events of frame, in order, each handed out once; frames must be asked in rising order.
    std::vector<ScriptEvent> Take(uint32_t frame);
    bool IsEmpty() const { return m_events.empty(); }

private:
    static bool ParseLine(const std::string& line, ScriptEvent& event, bool& blank, std::string& reason);

    std::vector<ScriptEvent> m_events;
    size_t m_next = 0;
};

}  // namespace host
