#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace dvtest {

// How many of the debug lines a capture took mention the text: a file or fault named once is
// named in exactly one line.
inline int Mentions(const std::vector<std::string>& lines, const std::string& text)
{
    return int(std::count_if(lines.begin(), lines.end(), [&text](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

}  // namespace dvtest
