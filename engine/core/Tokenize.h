#pragma once

#include <string>
#include <vector>

namespace dv {

// Splits text at every occurrence of the whole delimiter, keeping empty tokens: "a,b,,c" at ","
// gives a, b, (empty), c; "a::b" at "::" gives a, b. The text after the last delimiter is
// always the last token, so an empty text gives one empty token. An empty delimiter does not split.
std::vector<std::string> Tokenize(const std::string& text, const std::string& delimiter);

}  // namespace dv
