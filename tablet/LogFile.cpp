/*
 * The records and the profile flag live in file-level statics behind one lock and are reached
 * through the single object that Instance returns. GetRecords hands out a copy, so a reader never
 * sees the list change under it.
 */
#include "tablet/LogFile.h"

#include <mutex>

namespace {

// The host may read the records from another thread than the one the game runs on.
std::mutex s_lock;
bool s_profileSet = true;
std::vector<LogData::Orvelle::CLogRecord> s_records;

}  // namespace

CLogFile* CLogFile::Instance()
{
    // Built on first use; a function-local static is initialised once, even with concurrent
    // callers.
    static CLogFile log;
    return &log;
}

bool CLogFile::IsProfileSet() const
{
    std::lock_guard<std::mutex> hold(s_lock);
    return s_profileSet;
}

void CLogFile::Append(const LogData::Orvelle::CLogRecord& record)
{
    std::lock_guard<std::mutex> hold(s_lock);
    s_records.push_back(record);
}

void CLogFile::SetProfileSet(bool set)
{
    std::lock_guard<std::mutex> hold(s_lock);
    s_profileSet = set;
}

std::vector<LogData::Orvelle::CLogRecord> CLogFile::GetRecords() const
{
    std::lock_guard<std::mutex> hold(s_lock);
    return s_records;
}

void CLogFile::Reset()
{
    std::lock_guard<std::mutex> hold(s_lock);
    s_profileSet = true;
    s_records.clear();
}
