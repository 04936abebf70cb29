#pragma once

#include "tablet/LogData.h"

#include <vector>

// The tablet's learning log of the current player. Callers build a record on their stack and
// append it; the log keeps a copy. Here the records stay in memory, in order, for the host
// and tests to read.
class CLogFile {
public:
    // Process-wide; applications never create or delete it.
    static CLogFile* Instance();

    // Profile: whether the log belongs to a player profile (on by default).
    bool IsProfileSet() const;

    // Records
    void Append(const LogData::Orvelle::CLogRecord& record);

    // Control for tests and the host
    void SetProfileSet(bool set);
    std::vector<LogData::Orvelle::CLogRecord> GetRecords() const;
    // Forgets the records and sets the profile again.
    void Reset();

private:
    CLogFile() = default;
};
