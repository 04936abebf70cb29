#pragma once

#include "tablet/System.h"

#include <cstdint>
#include <string>

namespace dvfmt {

// A curriculum list file of the tablet (see Kro::CCyo):
// CurriculumList().Id("WORDS-01").Completion(2).Item("cat", "QV_cat", 0).Write(player, type).
// Line adds any text as it is (a malformed line, say).
class CurriculumList {
public:
    CurriculumList& Id(const std::string& id) { return Line("Id=" + id); }
    CurriculumList& Completion(uint32_t completion)
    {
        return Line("Completion=" + std::to_string(completion));
    }
    CurriculumList& Item(const std::string& value, const std::string& audio, int status)
    {
        return Line("Item=" + value + "|" + audio + "|" + std::to_string(status));
    }
    CurriculumList& Line(const std::string& text);

    const std::string& Text() const { return m_text; }
    // Writes the file where the tablet looks for the player's list of that type; returns its path.
    std::string Write(Kro::tPlayerID player, int type) const;

private:
    std::string m_text;
};

}  // namespace dvfmt
