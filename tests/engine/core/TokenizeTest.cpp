/*
 * Checks dv::Tokenize, which splits text at each full match of a delimiter that may be several
 * characters long. Empty tokens are kept at the start, between delimiters and at the end. Empty
 * text gives one empty token, and an empty or unmatched delimiter gives the text whole.
 */
#include "engine/core/Tokenize.h"

#include <gtest/gtest.h>

TEST(Tokenize, SplitsAtEveryWholeDelimiterKeepingEmptyTokens)
{
    struct Case {
        std::string text;
        std::string delimiter;
        std::vector<std::string> tokens;
    };
    const Case kCases[] = {
        {"a,b,,c", ",", {"a", "b", "", "c"}},
        {"", ",", {""}},
        {"a,", ",", {"a", ""}},
        {"a::b", "::", {"a", "b"}},
        {"::a::::b::", "::", {"", "a", "", "b", ""}},
        {"a:b", "::", {"a:b"}},
        {"abc", "", {"abc"}},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(dv::Tokenize(c.text, c.delimiter), c.tokens) << '"' << c.text << "\" at \"" << c.delimiter << '"';
}
