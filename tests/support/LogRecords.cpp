/*
 * Gathers every learning-log record as text, then resets the log, so the next call returns only
 * newer records.
 */
#include "tests/support/LogRecords.h"

#include "tablet/LogFile.h"

namespace dvtest {

std::vector<std::string> TakeLogRecords()
{
    std::vector<std::string> texts;
    for (const LogData::Orvelle::CLogRecord& record : CLogFile::Instance()->GetRecords())
        texts.push_back(record.ToString());
    CLogFile::Instance()->Reset();
    return texts;
}

}  // namespace dvtest
