#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Tovarin {
namespace Kessa {

// The debug-output service: one line per DebugOut call, written to standard error when its
// level passes the object's debug level. Tests can capture the lines instead.
class CDebugHox {
public:
    explicit CDebugHox(uint32_t bufferSize = 1024);
    ~CDebugHox() = default;

    void SetDebugLevel(int level) { m_level = level; }
    int GetDebugLevel() const { return m_level; }
    // The tablet's line buffer size: lines are never cut here, so it is only kept.
    uint32_t GetBufferSize() const { return m_bufferSize; }

    // Writes text verbatim: it is never used as a format string.
    void DebugOut(int level, const char* text) const;

    // Test control: while capturing, lines are kept in memory instead of printed.
    static void StartCapture();
    static std::vector<std::string> StopCapture();
    static std::vector<std::string> CapturedLines();

private:
    uint32_t m_bufferSize;
    int      m_level = 0;
};

}  // namespace Kessa
}  // namespace Tovarin
