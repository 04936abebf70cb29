// Level text after a string-table element's type id, read as up to four string-table elements in a
// row (a level may hold several), then every entry read back and one past the end.
#include "framework/world/StringTable.h"
#include "tablet/DebugHox.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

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
