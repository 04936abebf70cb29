/*
 * Formats a message into one fixed-size line, makes sure it ends in a newline and writes it
 * through the tablet's debug output at level 4.
 */
#include "engine/core/AutomationPrintf.h"

#include "tablet/DebugHox.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace dv {

void AutomationPrintf(const char* format, ...)
{
    char line[256 + 1];
    va_list args;
    va_start(args, format);
    // vsnprintf gets only 256 of the 257 bytes, so there is room to append a newline. A
    // 255-character result puts '\n' at 255 and '\0' at 256.
    const int written = std::vsnprintf(line, 256, format, args);
    va_end(args);
    // A formatting error leaves the line empty, and it then goes out as a lone newline.
    if (written < 0)
        line[0] = '\0';

    const size_t length = std::strlen(line);
    if (length == 0 || line[length - 1] != '\n') {
        line[length] = '\n';
        line[length + 1] = '\0';
    }

    Tovarin::Kessa::CDebugHox debug(1024);
    debug.SetDebugLevel(4);
    debug.DebugOut(4, line);
}

}  // namespace dv
