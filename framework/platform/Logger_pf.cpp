/*
 * Turns each logger call into one of the tablet's learning-log record objects and appends it to
 * the log singleton. There is no buffering or filtering here. IsProfileSet only forwards the
 * tablet's answer, and no append checks it.
 */
#include "framework/platform/Logger_pf.h"

#include "tablet/LogFile.h"

namespace dvfw {

using namespace LogData::Orvelle;

bool Logger_pf::IsProfileSet() const { return CLogFile::Instance()->IsProfileSet(); }

void Logger_pf::AppendTitleStart(uint32_t productId, const std::string& partNumber, const std::string& version,
                                 uint8_t flag) const
{
    CLogFile::Instance()->Append(CTitleStart(productId, partNumber, version, flag));
}

void Logger_pf::AppendTitleExit(uint8_t code) const { CLogFile::Instance()->Append(CTitleExit(code)); }

void Logger_pf::AppendActivityStart(const std::string& code, const std::string& text, const std::string& level) const
{
    CLogFile::Instance()->Append(CActivityStart(code, text, level));
}

// The activity is signed while the other ids are unsigned; it is passed on unchanged.
void Logger_pf::AppendActivityExit(int32_t activity, uint8_t code) const
{
    CLogFile::Instance()->Append(CActivityExit(activity, code));
}

// One entry for both kinds of answer: correct picks the correct-answer record, otherwise the
// wrong-answer record, each with the same id and the two texts.
void Logger_pf::AppendAnswer(bool correct, uint32_t id, const std::string& first, const std::string& second) const
{
    if (correct)
        CLogFile::Instance()->Append(CCorrectAnswer(id, first, second));
    else
        CLogFile::Instance()->Append(CWrongAnswer(id, first, second));
}

void Logger_pf::AppendHintRequest(uint32_t id, const std::string& text) const
{
    CLogFile::Instance()->Append(CHintRequest(id, text));
}

void Logger_pf::AppendTutorialStart(const std::string& tutorialId) const
{
    CLogFile::Instance()->Append(CTutorialStart(tutorialId));
}

void Logger_pf::AppendAchievementEarned(uint16_t achievement) const
{
    CLogFile::Instance()->Append(CAchievementEarned(achievement));
}

// The start record and the exit record below take the same two texts, id then level.
void Logger_pf::AppendCyoStart(const std::string& id, const std::string& level) const
{
    CLogFile::Instance()->Append(CCyoStart(id, level));
}

void Logger_pf::AppendCyoExit(const std::string& id, const std::string& level) const
{
    CLogFile::Instance()->Append(CCyoExit(id, level));
}

void Logger_pf::AppendLevelUp(const std::string& level) const { CLogFile::Instance()->Append(CLevelUp(level)); }

void Logger_pf::AppendLevelDown(const std::string& level) const { CLogFile::Instance()->Append(CLevelDown(level)); }

}  // namespace dvfw
