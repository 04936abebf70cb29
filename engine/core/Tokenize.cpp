/*
 * Splits the text with std::string::find. Each match emits the piece before it, and the rest of
 * the text after the last match is always pushed as the final token.
 */
#include "engine/core/Tokenize.h"

namespace dv {

std::vector<std::string> Tokenize(const std::string& text, const std::string& delimiter)
{
    std::vector<std::string> tokens;
    size_t start = 0;
    if (!delimiter.empty()) {
        // Each search resumes after the whole previous match, so overlapping occurrences count
        // once: "aaa" at "aa" gives "" and "a".
        for (size_t pos = text.find(delimiter); pos != std::string::npos; pos = text.find(delimiter, start)) {
            tokens.push_back(text.substr(start, pos - start));
            start = pos + delimiter.size();
        }
    }
    tokens.push_back(text.substr(start));
    return tokens;
}

}  // namespace dv
