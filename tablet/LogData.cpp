/*
 * Builds each log record's text once, at construction. The base constructor joins the kind's name
 * with values that are already formatted, and each kind's constructor only turns its arguments
 * into text through Text or Number, in parameter order.
 */
#include "tablet/LogData.h"

namespace LogData {
namespace Orvelle {

// CLevelUp("3.2") gives CLevelUp("3.2") and CTitleExit(1) gives CTitleExit(1); a kind with no
// values gives its name followed by "()".
CLogRecord::CLogRecord(const char* name, std::initializer_list<std::string> values) : m_name(name), m_text(name)
{
    m_text += '(';
    // The separator starts empty, so the first value gets none and each later value is preceded by
    // a comma and a space.
    const char* separator = "";
    for (const std::string& value : values) {
        m_text += separator;
        m_text += value;
        separator = ", ";
    }
    m_text += ')';
}

std::string CLogRecord::Text(const Glib::ustring& text) { return '"' + text.raw() + '"'; }
// Unsigned 8-bit and 16-bit arguments widen to int64_t here, so a uint8_t code of 1 prints as 1
// and not as a character.
std::string CLogRecord::Number(int64_t value) { return std::to_string(value); }

// The product id and the flag come out unquoted; the part number and the version come out quoted.
CTitleStart::CTitleStart(uint32_t productId, const Glib::ustring& partNumber, const Glib::ustring& version,
                         uint8_t flag)
    : CLogRecord("CTitleStart", {Number(productId), Text(partNumber), Text(version), Number(flag)})
{
}

CTitleExit::CTitleExit(uint8_t code) : CLogRecord("CTitleExit", {Number(code)}) {}

CActivityStart::CActivityStart(const Glib::ustring& code, const Glib::ustring& text, const Glib::ustring& level)
    : CLogRecord("CActivityStart", {Text(code), Text(text), Text(level)})
{
}

CActivityExit::CActivityExit(int32_t activity, uint8_t code)
    : CLogRecord("CActivityExit", {Number(activity), Number(code)})
{
}

CCorrectAnswer::CCorrectAnswer(uint32_t id, const Glib::ustring& first, const Glib::ustring& second)
    : CLogRecord("CCorrectAnswer", {Number(id), Text(first), Text(second)})
{
}

CWrongAnswer::CWrongAnswer(uint32_t id, const Glib::ustring& first, const Glib::ustring& second)
    : CLogRecord("CWrongAnswer", {Number(id), Text(first), Text(second)})
{
}

CHintRequest::CHintRequest(uint32_t id, const Glib::ustring& text)
    : CLogRecord("CHintRequest", {Number(id), Text(text)})
{
}

CTutorialStart::CTutorialStart(const Glib::ustring& tutorialId) : CLogRecord("CTutorialStart", {Text(tutorialId)}) {}

CAchievementEarned::CAchievementEarned(uint16_t achievement)
    : CLogRecord("CAchievementEarned", {Number(achievement)})
{
}

CCyoStart::CCyoStart(const Glib::ustring& id, const Glib::ustring& level)
    : CLogRecord("CCyoStart", {Text(id), Text(level)})
{
}

CCyoExit::CCyoExit(const Glib::ustring& id, const Glib::ustring& level)
    : CLogRecord("CCyoExit", {Text(id), Text(level)})
{
}

CLevelUp::CLevelUp(const Glib::ustring& level) : CLogRecord("CLevelUp", {Text(level)}) {}

CLevelDown::CLevelDown(const Glib::ustring& level) : CLogRecord("CLevelDown", {Text(level)}) {}

}  // namespace Orvelle
}  // namespace LogData
