#include "formats/LevelTextWriter.h"

#include <fstream>

namespace dvfmt {

LevelText& LevelText::Element(uint32_t id, std::initializer_list<std::string> fields)
{
    m_text += std::to_string(id);
    for (const std::string& field : fields)
        m_text += " " + field;
    m_text += "\n";
    return *this;
}

LevelText& LevelText::Raw(const std::string& text)
{
    m_text += text;
    return *this;
}

std::string LevelText::Text(bool finalLineBreak) const
{
    if (finalLineBreak || m_text.empty() || m_text.back() != '\n')
        return m_text;
    return m_text.substr(0, m_text.size() - 1);
}

std::string LevelText::Write(const std::string& path, bool finalLineBreak) const
{
    std::ofstream(path, std::ios::binary) << Text(finalLineBreak);
    return path;
}

}  // namespace dvfmt
