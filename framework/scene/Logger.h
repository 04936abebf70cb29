#pragma once

#include "framework/platform/Logger_pf.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dvfw {

// What LogEnter is told. For "Title": the package's product id, the start flag in the low
// byte of the code, the part number and the package version. For "Activity": the code holds
// the activity's log code (a char const*), then the start's second text and the level.
// A null text is logged as the empty text.
struct EnterData {
    uint32_t    m_productId;
    uintptr_t   m_code;
    const char* m_pFirstText;
    const char* m_pSecondText;
};

// What LogLeave is told: the scene's exit reason and, for "Activity", the activity's number.
struct LeaveData {
    uint32_t m_reason;
    int32_t  m_value;
};

// Accepted by LogDebug and LogError, which record nothing.
struct DebugData {};
struct ErrorData {};

// The framework's one entry to the tablet's learning log. It keeps the stack of contexts
// entered ("Title", "Game", "Area", "Activity") and turns each call into one log record.
class Logger : public Logger_pf {
public:
    // A second Create keeps the first logger; Destroy without one is harmless.
    static void Create();
    static void Destroy();
    // Frees the stack without writing records.
    ~Logger() override = default;

    // Contexts: "Title" and "Activity" write start and exit records; "Game" and "Area" only
    // push and pop. Start records need a player profile on the log, exit records do not.
    void LogEnter(const std::string& name, EnterData& data);
    // Pops the most recent context whatever its name; a leave with none entered pops nothing.
    void LogLeave(const std::string& name, LeaveData& data);
    const std::vector<std::string>& GetContexts() const { return m_contexts; }

    // Answers and help
    void LogAnswer(unsigned long id, std::string first, std::string second, bool correct);
    void LogHint(unsigned long id, std::string text);
    void LogTutorialStart(std::string tutorialId);

    // Progress. Level texts read "level.sublevel", or "level" for sublevel 0 (or "0"), and
    // are cut to the log's 10 characters.
    void LogBadge(unsigned long achievement);
    void LogCYOStart(std::string id, std::string level);
    void LogCYOExit(std::string id, std::string level);
    void LogLevelUp(unsigned char level, unsigned char sublevel);
    void LogLevelDown(unsigned char level, unsigned char sublevel);
    void LogLevelUp(unsigned char level, const std::string& sublevel);
    void LogLevelDown(unsigned char level, const std::string& sublevel);

    // Recorded nowhere
    void LogPause() {}
    void LogResume() {}
    void LogPowerStatus(std::string) {}
    void LogDebug(DebugData) {}
    void LogError(ErrorData) {}

    static constexpr uint32_t kMaxLevelText = 10;

    static Logger* sm_pInstance;

private:
    Logger() = default;

    std::vector<std::string> m_contexts;  // most recent last
};

}  // namespace dvfw
