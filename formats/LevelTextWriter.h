#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace dvfmt {

// A level text file, one element a line:
//   LevelText().Element(dv::HashString("Arena"), {"3", "Sky"}).Element(7).Write(dir / "L1.txt", false)
// The fields are written as given, separated by one space.
class LevelText {
public:
    LevelText& Element(uint32_t id, std::initializer_list<std::string> fields = {});
    // Any text as it is (stray words, other whitespace).
    LevelText& Raw(const std::string& text);

    // Without the final line break the last element's last token ends the file.
    std::string Text(bool finalLineBreak = true) const;
    std::string Write(const std::string& path, bool finalLineBreak = true) const;

private:
    std::string m_text;
};

}  // namespace dvfmt
