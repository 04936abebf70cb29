#include "framework/world/StringTable.h"

#include "engine/core/AutomationPrintf.h"

#include <algorithm>

namespace dvfw {

namespace {

// Ends the count's line: one character, or both of a CR LF pair, so that a CRLF file reads as its
// LF twin. Whatever else stands on the line belongs to the first string.
void SkipLineBreak(std::istream& stream)
{
    if (stream.get() == '\r' && stream.peek() == '\n')
        stream.get();
}

void DropLineBreaks(std::string& line)
{
    line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }),
               line.end());
}

}  // namespace

void StringTable::Initialize(std::istream& stream)
{
    // The name is read whole into a string, so no name length can overrun anything.
    std::string name;
    uint32_t id = 0;
    int32_t count = 0;
    if (!(stream >> name >> id >> count)) {
        dv::AutomationPrintf("String table: unreadable header");
        return;
    }
    if (count < 0 || static_cast<uint32_t>(count) > kMaxStrings - GetNumStrings()) {
        dv::AutomationPrintf("String table: bad line count %d", count);
        return;
    }
    if (count == 0)
        return;
    SkipLineBreak(stream);

    m_strings.insert(m_strings.begin(), static_cast<size_t>(count), std::string());
    for (int32_t i = 0; i < count; ++i) {
        // Past the end of the text the line stays empty.
        std::getline(stream, m_strings[i]);
        DropLineBreaks(m_strings[i]);
    }
}

const std::string& StringTable::GetString(uint32_t index) const
{
    static const std::string kEmpty;
    return index < m_strings.size() ? m_strings[index] : kEmpty;
}

}  // namespace dvfw
