/*
 * Loads the timed input script. Each line is a save line, which sets a field on a save writer that
 * starts the player from that save, or an event line parsed into a ScriptEvent. A blank or
 * comment-only line adds nothing. The first bad line stops the load with "name:line: reason" and
 * leaves the loaded script as it was. Events are stable-sorted by frame, and Take hands them out
 * in order by moving a cursor. NextCheck finds the next "loaded" check that has not been taken
 * yet.
 */
#include "host/InputScript.h"

#include "host/ButtonNames.h"
#include "tablet/TouchEventQueue.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace host {

namespace {

using Tovarin::Kessa::CTouchEventQueue;

// Takes an unsigned decimal with no sign or spaces, no larger than high. For example, "320" with
// high 319 fails, and "" fails.
bool ParseUnsigned(const std::string& text, uint32_t high, uint32_t& out)
{
    const char* end = text.data() + text.size();
    uint32_t value = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value > high)
        return false;
    out = value;
    return true;
}

// A word of the script as a message shows it: bytes other than printable ASCII as \xNN, so
// that a damaged script cannot drive the terminal.
std::string Quoted(const std::string& word)
{
    // For example, a tab becomes \x09 and a quote becomes \".
    std::string quoted = "\"";
    for (const char c : word) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte >= 0x20 && byte < 0x7f) {
            quoted += c;
        } else {
            static const char kHex[] = "0123456789abcdef";
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0xf];
        }
    }
    return quoted + '"';
}

}  // namespace

// is_directory with an error_code does not throw. A missing path just gives false here, and the
// open below reports it.
bool InputScript::Load(const std::string& path, std::string& error)
{
    std::error_code failure;
    if (std::filesystem::is_directory(path, failure)) {
        error = "the script " + path + " is not a file";
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the script " + path;
        return false;
    }
    return Parse(in, path, error);
}

bool InputScript::Parse(std::istream& in, const std::string& name, std::string& error)
{
    // Everything is built in locals and stored in the members only after the last line parses. A
    // failed parse keeps the earlier script.
    std::vector<ScriptEvent> events;
    std::optional<dvfmt::SaveFileWriter> save;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // An editor may start the file with UTF-8's byte-order mark.
        static const std::string kByteOrderMark = "\xef\xbb\xbf";
        // The mark is only looked for at the start of the first line.
        if (number == 1 && line.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0)
            line.erase(0, kByteOrderMark.size());
        ScriptEvent event;
        bool blank = false;
        std::string reason;
        const bool parsed = IsSaveLine(line) ? ParseSaveLine(line, save, reason)
                                             : ParseLine(line, event, blank, reason);
        if (!parsed) {
            error = name + ":" + std::to_string(number) + ": " + reason;
            return false;
        }
        // The line number is kept so later messages can point at the script line.
        event.line = number;
        // Blank lines and save lines add no event.
        if (!blank && !IsSaveLine(line))
            events.push_back(event);
    }
    // A stable sort keeps file order within a frame. Lines "5 press A", "3 touch 10 10", "5
    // release A" play as the touch at frame 3, then the press and the release at frame 5.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    m_events = std::move(events);
    m_next = 0;
    // m_checks is true when any "loaded" line exists.
    m_checks = std::any_of(m_events.begin(), m_events.end(), [](const ScriptEvent& event) {
        return event.kind == ScriptEvent::kLoaded;
    });
    m_save = std::move(save);
    return true;
}

bool InputScript::IsSaveLine(const std::string& line)
{
    // The text after '#' is dropped before the first word is compared with "save".
    std::istringstream words(line.substr(0, line.find('#')));
    std::string first;
    return words >> first && first == "save";
}

bool InputScript::ParseSaveLine(const std::string& line, std::optional<dvfmt::SaveFileWriter>& save,
                                std::string& reason)
{
    std::istringstream words(line.substr(0, line.find('#')));
    std::vector<std::string> w;
    for (std::string word; words >> word;)
        w.push_back(word);
    int64_t value = 0;
    // end is computed only with three words. The || stops before w[2] is read when there are
    // fewer. The value is a signed 64-bit number: "-1" parses, and "1x" fails.
    const char* end = w.size() == 3 ? w[2].data() + w[2].size() : nullptr;
    if (w.size() != 3 || std::from_chars(w[2].data(), end, value).ptr != end || w[2].empty()) {
        reason = "save takes a field of the save and a whole number: save storyWing[0].step 1";
        return false;
    }
    // The writer is made by the first save line; later save lines set more fields on the same
    // writer.
    if (!save)
        save.emplace();
    if (!save->Set(w[1], value, reason)) {
        reason = Quoted(w[1]) + ": " + reason;
        return false;
    }
    return true;
}

bool InputScript::ParseLine(const std::string& line, ScriptEvent& event, bool& blank, std::string& reason)
{
    std::istringstream words(line.substr(0, line.find('#')));
    std::vector<std::string> w;
    for (std::string word; words >> word;)
        w.push_back(word);
    blank = w.empty();
    if (blank)
        return true;

    // Frames 0 and UINT32_MAX are rejected, so every event frame is at least 1.
    if (!ParseUnsigned(w[0], UINT32_MAX - 1, event.frame) || event.frame == 0) {
        reason = Quoted(w[0]) + " is not a frame number (1 or more)";
        return false;
    }
    const std::string command = w.size() > 1 ? w[1] : std::string();
    size_t expected = 2;
    if (command == "touch" || command == "move") {
        event.kind = command == "touch" ? ScriptEvent::kTouch : ScriptEvent::kMove;
        expected = 4;
        uint32_t x = 0, y = 0;
        // X runs from 0 to kPanelWidth - 1 and Y from 0 to kPanelHeight - 1. Out-of-range values
        // and extra or missing words fail alike.
        if (w.size() != expected || !ParseUnsigned(w[2], CTouchEventQueue::kPanelWidth - 1, x) ||
            !ParseUnsigned(w[3], CTouchEventQueue::kPanelHeight - 1, y)) {
            reason = command + " takes a position on the screen: X 0-319, Y 0-239";
            return false;
        }
        event.x = static_cast<uint16_t>(x);
        event.y = static_cast<uint16_t>(y);
        return true;
    }
    // The word count tells the two releases apart: "7 release A" releases a button, while "7
    // release" lifts the stylus.
    if (command == "press" || (command == "release" && w.size() == 3)) {
        event.kind = command == "press" ? ScriptEvent::kPress : ScriptEvent::kReleaseButton;
        // An unknown name gives button 0, which is reported as an error.
        event.button = w.size() == 3 ? ButtonByName(w[2].c_str()) : 0;
        if (w.size() != 3 || event.button == 0) {
            reason = command + " takes one button: Up Down Left Right A B L R Home Hint Pause";
            return false;
        }
        return true;
    }
    if (command == "loaded") {
        event.kind = ScriptEvent::kLoaded;
        if (w.size() != 3) {
            reason = "loaded takes one animation's name";
            return false;
        }
        event.animation = w[2];
        return true;
    }
    // The commands left take nothing after the command word, so they must be exactly two words.
    if (command == "release")
        event.kind = ScriptEvent::kRelease;
    else if (command == "screenshot")
        event.kind = ScriptEvent::kScreenshot;
    else {
        reason =
            command.empty() ? "a frame without a command" : "unknown command " + Quoted(command);
        return false;
    }
    if (w.size() != expected) {
        reason = command + " takes nothing more";
        return false;
    }
    return true;
}

// The search starts at the cursor, so checks already taken are skipped. The pointer is into
// m_events and stays valid until the next Parse.
const ScriptEvent* InputScript::NextCheck() const
{
    for (size_t i = m_next; i < m_events.size(); ++i)
        if (m_events[i].kind == ScriptEvent::kLoaded)
            return &m_events[i];
    return nullptr;
}

// Returns every untaken event with a frame up to the given one. Events for frames that were
// skipped come late rather than never. With the cursor at an event for frame 3, Take(5) returns
// the events for frames 3 to 5.
std::vector<ScriptEvent> InputScript::Take(uint32_t frame)
{
    std::vector<ScriptEvent> due;
    while (m_next < m_events.size() && m_events[m_next].frame <= frame)
        due.push_back(m_events[m_next++]);
    return due;
}

}  // namespace host
