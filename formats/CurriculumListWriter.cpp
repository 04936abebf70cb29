/*
 * Accumulates curriculum list lines, each ending in a newline, and writes them to the path
 * CCyo::ListPath gives for a player and type.
 */
#include "formats/CurriculumListWriter.h"

#include "formats/Files.h"
#include "tablet/Cyo.h"

namespace dvfmt {

CurriculumList& CurriculumList::Line(const std::string& text)
{
    m_text += text + "\n";
    return *this;
}

std::string CurriculumList::Write(Kro::tPlayerID player, int type) const
{
    return WriteFile(Kro::CCyo::ListPath(player, type), m_text);
}

}  // namespace dvfmt
