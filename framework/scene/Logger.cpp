/*
 * Turns framework log calls into records on the platform log, through one shared instance.
 * LogEnter and LogLeave keep a stack of context names, and only "Title" and "Activity" produce
 * start and exit records. Exit reasons are mapped to small exit codes, and level changes are
 * formatted as short texts before being appended.
 */
#include "framework/scene/Logger.h"

#include "engine/core/AutomationPrintf.h"

#include <cstdio>

namespace dvfw {

Logger* Logger::sm_pInstance = nullptr;

namespace {

// The log is given the empty text in place of a null pointer.
std::string TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }

// Title exits: left for good (reason 0) 1, reason 4 2, anything else 3.
uint8_t TitleExitCode(uint32_t reason)
{
    // For example, reason 4 gives 2, and reasons 1 or 7 give 3.
    switch (reason) {
    case 0: return 1;
    case 4: return 2;
    default: return 3;
    }
}

// Activity exits: finished (reasons 2 and 3) 1, reason 4 4, reason 1 5, anything else 3.
uint8_t ActivityExitCode(uint32_t reason)
{
    switch (reason) {
    case 2:
    case 3: return 1;
    case 4: return 4;
    case 1: return 5;
    default: return 3;
    }
}

// The log takes level texts of 10 characters at most: a longer one is cut to fit, with a
// debug line, rather than written past the record's buffer.
std::string LevelText(unsigned char level, const std::string& sublevel)
{
    // One extra byte for the terminator, so snprintf keeps at most 10 characters.
    char text[Logger::kMaxLevelText + 1];
    // snprintf returns the length the full text would have had, not what was kept. For example,
    // level 3 with sublevel "2" gives "3.2", and sublevel "0" gives just "3".
    const int length = sublevel == "0" ? std::snprintf(text, sizeof(text), "%d", level)
                                       : std::snprintf(text, sizeof(text), "%d.%s", level, sublevel.c_str());
    // Example: level 12 with sublevel "345678901" would take 12 characters, so "12.3456789" is
    // kept and the debug line is printed.
    if (length > static_cast<int>(Logger::kMaxLevelText))
        dv::AutomationPrintf("Logger: level text %d.%s cut to %s", level, sublevel.c_str(), text);
    return text;
}

}  // namespace

void Logger::Create()
{
    if (sm_pInstance == nullptr)
        sm_pInstance = new Logger();
}

void Logger::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

void Logger::LogEnter(const std::string& name, EnterData& data)
{
    // The context is pushed whether or not a record follows, so every enter pairs with a later
    // leave.
    m_contexts.push_back(name);
    if (name == "Title") {
        if (IsProfileSet())
            AppendTitleStart(data.m_productId, TextOrEmpty(data.m_pFirstText), TextOrEmpty(data.m_pSecondText),
                             static_cast<uint8_t>(data.m_code & 0xFF));
    } else if (name == "Activity") {
        if (IsProfileSet())
            AppendActivityStart(TextOrEmpty(reinterpret_cast<const char*>(data.m_code)),
                                TextOrEmpty(data.m_pFirstText), TextOrEmpty(data.m_pSecondText));
    }
}

void Logger::LogLeave(const std::string& name, LeaveData& data)
{
    // Popping is checked first, so an unmatched leave is reported but still writes its exit
    // record.
    if (m_contexts.empty())
        dv::AutomationPrintf("Logger: leave of %s without an enter", name.c_str());
    else
        m_contexts.pop_back();

    if (name == "Title")
        AppendTitleExit(TitleExitCode(data.m_reason));
    else if (name == "Activity")
        AppendActivityExit(data.m_value, ActivityExitCode(data.m_reason));
}

void Logger::LogAnswer(unsigned long id, std::string first, std::string second, bool correct)
{
    AppendAnswer(correct, static_cast<uint32_t>(id), first, second);
}

void Logger::LogHint(unsigned long id, std::string text) { AppendHintRequest(static_cast<uint32_t>(id), text); }

void Logger::LogTutorialStart(std::string tutorialId) { AppendTutorialStart(tutorialId); }

void Logger::LogBadge(unsigned long achievement) { AppendAchievementEarned(static_cast<uint16_t>(achievement)); }

void Logger::LogCYOStart(std::string id, std::string level)
{
    dv::AutomationPrintf("Logging CCyoStart ID:%s Level:%s", id.c_str(), level.c_str());
    AppendCyoStart(id, level);
}

void Logger::LogCYOExit(std::string id, std::string level)
{
    dv::AutomationPrintf("Logging LogCYOExit ID:%s Level:%s", id.c_str(), level.c_str());
    AppendCyoExit(id, level);
}

void Logger::LogLevelUp(unsigned char level, unsigned char sublevel)
{
    // The numeric sublevel goes through to_string, so sublevel 0 becomes "0" and is dropped from
    // the text.
    AppendLevelUp(LevelText(level, std::to_string(sublevel)));
}

void Logger::LogLevelDown(unsigned char level, unsigned char sublevel)
{
    AppendLevelDown(LevelText(level, std::to_string(sublevel)));
}

void Logger::LogLevelUp(unsigned char level, const std::string& sublevel) { AppendLevelUp(LevelText(level, sublevel)); }

void Logger::LogLevelDown(unsigned char level, const std::string& sublevel)
{
    AppendLevelDown(LevelText(level, sublevel));
}

}  // namespace dvfw
