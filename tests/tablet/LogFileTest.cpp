/*
 * Checks the process-wide log object. Instance returns the same object on every call, and Append
 * keeps copies of records in arrival order, which GetRecords hands back. Reset empties the list
 * and sets the profile flag again. Each test opens a TempTablet before it touches the log.
 */
#include "tablet/LogFile.h"

#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>

namespace {

using namespace LogData::Orvelle;

// Turns each record into its ToString text, so a whole list compares in one EXPECT_EQ and a
// mismatch prints readably.
std::vector<std::string> Texts(const std::vector<CLogRecord>& records)
{
    std::vector<std::string> texts;
    for (const CLogRecord& record : records)
        texts.push_back(record.ToString());
    return texts;
}

TEST(LogFile, KeepsCopiesOfTheRecordsInOrderWithTheirValues)
{
    dvtest::TempTablet tablet;
    CLogFile* log = CLogFile::Instance();
    ASSERT_EQ(log, CLogFile::Instance());
    // Each record lives only for its Append, as callers build them on their stack.
    log->Append(CTitleStart(1204, "PN-1204-01", "1.0.3", 1));
    log->Append(CActivityStart("A1", "", "2"));
    // 0xFFFFFFFF checks that the first field is kept unsigned and prints as 4294967295, not -1.
    log->Append(CCorrectAnswer(0xFFFFFFFFu, "red", ""));
    log->Append(CWrongAnswer(5, "red", "blue"));
    log->Append(CHintRequest(6, "hint"));
    log->Append(CTutorialStart("T9"));
    log->Append(CAchievementEarned(65535));
    log->Append(CCyoStart("list", "1.2"));
    log->Append(CCyoExit("list", "1.3"));
    log->Append(CLevelUp("3.2"));
    log->Append(CLevelDown("3"));
    // -1 checks that a signed first field prints as a negative number.
    log->Append(CActivityExit(-1, 5));
    log->Append(CTitleExit(3));

    const std::vector<std::string> expected = {
        "CTitleStart(1204, \"PN-1204-01\", \"1.0.3\", 1)",
        "CActivityStart(\"A1\", \"\", \"2\")",
        "CCorrectAnswer(4294967295, \"red\", \"\")",
        "CWrongAnswer(5, \"red\", \"blue\")",
        "CHintRequest(6, \"hint\")",
        "CTutorialStart(\"T9\")",
        "CAchievementEarned(65535)",
        "CCyoStart(\"list\", \"1.2\")",
        "CCyoExit(\"list\", \"1.3\")",
        "CLevelUp(\"3.2\")",
        "CLevelDown(\"3\")",
        "CActivityExit(-1, 5)",
        "CTitleExit(3)",
    };
    const std::vector<CLogRecord> records = log->GetRecords();
    EXPECT_EQ(Texts(records), expected);
    EXPECT_EQ(records.front().GetName(), "CTitleStart");
}

TEST(LogFile, ProfileIsSetUntilTurnedOffAndResetClearsEverything)
{
    dvtest::TempTablet tablet;
    CLogFile* log = CLogFile::Instance();
    // A fresh log starts with the profile flag set.
    EXPECT_TRUE(log->IsProfileSet());
    log->SetProfileSet(false);
    // Appending a record does not turn the flag back on.
    log->Append(CTitleExit(1));
    EXPECT_FALSE(log->IsProfileSet());

    log->Reset();
    EXPECT_TRUE(log->IsProfileSet());
    EXPECT_TRUE(log->GetRecords().empty());
}

}  // namespace
