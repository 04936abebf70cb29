#pragma once

#include "formats/SaveFileWriter.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace host {

// One timed input: it happens just before the game's Update of its frame (frames count from 1).
// A check of what the game loaded is made just after it.
struct ScriptEvent {
    enum Kind { kTouch, kMove, kRelease, kPress, kReleaseButton, kScreenshot, kLoaded };

    uint32_t    frame = 0;
    Kind        kind = kTouch;
    uint16_t    x = 0;        // screen pixels, for touch and move
    uint16_t    y = 0;
    uint32_t    button = 0;   // the button bit, for press and release
    std::string animation;    // for loaded
    int         line = 0;     // the script's line, for a check's failure
};

// A script of timed inputs, one a line:
//   <frame> touch <x> <y> | <frame> move <x> <y> | <frame> release
//   <frame> press <button> | <frame> release <button> | <frame> screenshot
// Positions are pixels of the 320 x 240 screen; '#' starts a comment. Lines may come in any
// frame order; those of one frame keep theirs. Two more kinds of line make a script a tour that
// knows where it starts and where it goes:
//   save <field> <value>         the player starts from a save holding the value in the save
//                                record's field ("storyWing[0].step 1"; every other field as a
//                                new player's)
//   <frame> loaded <animation>   by the end of the frame the game has loaded the animation since
//                                the script's last such line: the scene that shows it was reached
class InputScript {
public:
    // False with "<name>:<line>: <reason>" in error; nothing is kept from a refused script.
    bool Load(const std::string& path, std::string& error);
    bool Parse(std::istream& in, const std::string& name, std::string& error);

    // The events of frame, in order, each handed out once; frames must be asked in rising order.
    std::vector<ScriptEvent> Take(uint32_t frame);
    bool IsEmpty() const { return m_events.empty(); }
    bool HasChecks() const { return m_checks; }
    // The first check not yet handed out; null when none is left.
    const ScriptEvent* NextCheck() const;
    // The save the player starts from; null when the script names none.
    const dvfmt::SaveFileWriter* StartingSave() const { return m_save ? &*m_save : nullptr; }

private:
    static bool ParseLine(const std::string& line, ScriptEvent& event, bool& blank, std::string& reason);
    static bool IsSaveLine(const std::string& line);
    static bool ParseSaveLine(const std::string& line, std::optional<dvfmt::SaveFileWriter>& save,
                              std::string& reason);

    std::vector<ScriptEvent> m_events;
    size_t m_next = 0;
    bool m_checks = false;
    std::optional<dvfmt::SaveFileWriter> m_save;
};

}  // namespace host
