#pragma once

namespace dv {

// The engine's one debug line: formatted into 256 characters (255 kept), a newline added when
// missing, and written verbatim to the tablet's debug output at level 4.
void AutomationPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace dv
