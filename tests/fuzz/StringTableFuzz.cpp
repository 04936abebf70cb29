// Level text after a string-table element's type id, read as up to four string-table elements in a
// row (a level may hold several), then every entry read back and one past the end.
#include "framework/world/StringTable.h"
#include "tablet/DebugHox.h"
#include "tests/fuzz/FuzzHarness.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// Tables as levels hold them: the element's name, id and line count, then the lines, with LF or
// CR LF line ends, one element or several in a row.
std::vector<dvfuzz::Seed> dvfuzz::MakeSeeds()
{
    const std::string sounds = " Sounds 4 3\nBell\nDrum ride\nTriangle\n";
    const std::string names = " Names 12 2 Red Fox\nBlue Whale\n";
    std::string story = " Story 7 6\n";
    for (const char* line : {"Open the paint box.", "", "The sky wants a colour: which one?",
                             "\"Blue!\" you say.", "Now the grass.", "Well done!"})
        story += std::string(line) + "\n";
    std::string crlf;
    for (char c : sounds + names)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return {
        {"one-table", sounds},
        {"three-tables", sounds + names + story},
        {"crlf", crlf},
        {"last-line-unended", story.substr(0, story.size() - 1)},
    };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Refusals print a debug line each: kept off the fuzzer's output, dropped after each input.
    Tovarin::Kessa::CDebugHox::StartCapture();
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    dvfw::StringTable table;
    // Several elements in a row, as a level may hold.
    for (int element = 0; element < 4 && stream.good(); ++element)
        table.Initialize(stream);
    size_t characters = 0;
    for (uint32_t i = 0; i <= table.GetNumStrings(); ++i)
        characters += table.GetString(i).size();
    Tovarin::Kessa::CDebugHox::StopCapture();
    // Every character of an entry comes from the input.
    if (characters > size)
        __builtin_trap();
    return 0;
}
