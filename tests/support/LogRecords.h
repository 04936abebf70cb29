#pragma once

#include <string>
#include <vector>

namespace dvtest {

// The learning log's records since the last call, as text; the log starts over (with its
// profile set).
std::vector<std::string> TakeLogRecords();

}  // namespace dvtest
