#pragma once

#include <glibmm/ustring.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace LogData {
namespace Orvelle {

// A learning-log record. Each kind is a class whose constructor takes the record's values;
// all of them keep the same state, the kind's name and its values as text, so the log copies
// them as this base: CLevelUp("3.2"), CTitleExit(1). Texts are quoted, numbers are not.
class CLogRecord {
public:
    const std::string& GetName() const { return m_name; }
    const std::string& ToString() const { return m_text; }

protected:
    CLogRecord(const char* name, std::initializer_list<std::string> values);
    static std::string Text(const Glib::ustring& text);
    static std::string Number(int64_t value);

private:
    std::string m_name;
    std::string m_text;
};

// Title
class CTitleStart : public CLogRecord {
public:
    CTitleStart(uint32_t productId, const Glib::ustring& partNumber, const Glib::ustring& version, uint8_t flag);
};
class CTitleExit : public CLogRecord {
public:
    explicit CTitleExit(uint8_t code);
};

// Activity
class CActivityStart : public CLogRecord {
public:
    CActivityStart(const Glib::ustring& code, const Glib::ustring& text, const Glib::ustring& level);
};
class CActivityExit : public CLogRecord {
public:
    CActivityExit(int32_t activity, uint8_t code);
};

// Answers and help
class CCorrectAnswer : public CLogRecord {
public:
    CCorrectAnswer(uint32_t id, const Glib::ustring& first, const Glib::ustring& second);
};
class CWrongAnswer : public CLogRecord {
public:
    CWrongAnswer(uint32_t id, const Glib::ustring& first, const Glib::ustring& second);
};
class CHintRequest : public CLogRecord {
public:
    CHintRequest(uint32_t id, const Glib::ustring& text);
};
class CTutorialStart : public CLogRecord {
public:
    explicit CTutorialStart(const Glib::ustring& tutorialId);
};

// Progress
class CAchievementEarned : public CLogRecord {
public:
    explicit CAchievementEarned(uint16_t achievement);
};
class CCyoStart : public CLogRecord {
public:
    CCyoStart(const Glib::ustring& id, const Glib::ustring& level);
};
class CCyoExit : public CLogRecord {
public:
    CCyoExit(const Glib::ustring& id, const Glib::ustring& level);
};
class CLevelUp : public CLogRecord {
public:
    explicit CLevelUp(const Glib::ustring& level);
};
class CLevelDown : public CLogRecord {
public:
    explicit CLevelDown(const Glib::ustring& level);
};

}  // namespace Orvelle
}  // namespace LogData
