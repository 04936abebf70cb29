#pragma once

#include "engine/core/Hash.h"

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace dvfw {

// The text lines a level carries in its string-table elements, handed out by index (sound agents
// turn a numeric attribute into a clip name through it). Empty until a level is read; each
// element read puts its lines in front of those read before.
class StringTable {
public:
    static constexpr uint32_t kElementTypeId = dv::HashString("StringTable");
    // Far above what a level holds; a larger count is damaged data.
    static constexpr uint32_t kMaxStrings = 65536;

    // Reads one string-table element of level text whose type id has been read: a name word and
    // an id (both dropped), a line count, then that many lines. Line ends may be LF or CRLF; every
    // CR and LF is dropped from a line. A file that ends early leaves the remaining lines empty.
    // A negative count, or one that would take the table past kMaxStrings, is refused with a
    // debug line and its lines are left in the stream.
    void Initialize(std::istream& stream);
    // Forgets every line, as when the level they came with goes.
    void Clear() { m_strings.clear(); }

    // Queries: an index past the table (level data names lines by number) gives an empty line.
    const std::string& GetString(uint32_t index) const;
    uint32_t GetNumStrings() const { return static_cast<uint32_t>(m_strings.size()); }

private:
    std::vector<std::string> m_strings;
};

}  // namespace dvfw
