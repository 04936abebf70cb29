#include "engine/core/AutomationPrintf.h"

#include "tablet/DebugHox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tovarin::Kessa::CDebugHox;

// The one line written by one AutomationPrintf call.
template <typename... Args>
std::string LineOf(const char* format, Args... args)
{
    CDebugHox::StartCapture();
    dv::AutomationPrintf(format, args...);
    const std::vector<std::string> lines = CDebugHox::StopCapture();
    EXPECT_EQ(lines.size(), 1u);
    return lines.empty() ? std::string() : lines[0];
}

struct Case {
    const char* text;
    const char* line;
};

const Case kCases[] = {
    {"a", "a\n"},
    {"already\n", "already\n"},
    {"", "\n"},
    {"two\n\n", "two\n\n"},
    {"100%d %s %n", "100%d %s %n\n"},  // percent signs of the finished line are printed as they are
};

TEST(AutomationPrintf, EndsEveryLineWithOneNewline)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LineOf("%s", c.text), c.line);
    }
}

TEST(AutomationPrintf, FormatsItsArguments)
{
    EXPECT_EQ(LineOf("Failed to find audio: %s", "Boing.wav"), "Failed to find audio: Boing.wav\n");
    EXPECT_EQ(LineOf("Couldn't find sequence index by name: %u", 3102077025u),
              "Couldn't find sequence index by name: 3102077025\n");
}

TEST(AutomationPrintf, CutsLongTextTo255CharactersAndANewline)
{
    const std::string text(300, 'x');
    EXPECT_EQ(LineOf("%s", text.c_str()), std::string(255, 'x') + "\n");
    // A newline past the cut is lost, and one is added.
    const std::string ending = std::string(255, 'y') + "\n";
    EXPECT_EQ(LineOf("%s", ending.c_str()), std::string(255, 'y') + "\n");
}

}  // namespace
