/*
 * Tests the learning logger singleton, which keeps a stack of named contexts pushed by LogEnter
 * and popped by LogLeave. Only the Title and Activity contexts write start and exit records to the
 * tablet's log file, and each leave reason maps to a different exit code for each. The other Log
 * calls are checked through the records TakeLogRecords returns and through captured debug lines.
 * Without a player profile, start records are dropped while exit records are still written.
 */
#include "framework/scene/Logger.h"

#include "tablet/DebugHox.h"
#include "tablet/LogFile.h"
#include "tests/support/LogRecords.h"
#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>

namespace {

using dvfw::EnterData;
using dvfw::LeaveData;
using dvfw::Logger;
using dvtest::TakeLogRecords;
using Tovarin::Kessa::CDebugHox;
using Texts = std::vector<std::string>;

class LoggerTest : public ::testing::Test {
protected:
    void TearDown() override { Logger::Destroy(); }

    // Members initialise in declaration order, so the tablet exists before log is bound to the
    // newly created logger.
    static Logger& Created()
    {
        Logger::Create();
        return *Logger::sm_pInstance;
    }

    dvtest::TempTablet tablet;
    Logger& log = Created();
};

EnterData TitleEnter() { return {1204, 0x101, "PN-1204-01", "1.0.3"}; }
// The activity code travels as the address of a C string in the second field. A literal keeps it
// alive for as long as the logger reads it.
EnterData ActivityEnter(const char* code) { return {0, reinterpret_cast<uintptr_t>(code), "", "2"}; }

TEST_F(LoggerTest, TitleAndActivityWriteStartAndExitRecordsWhileGameAndAreaWriteNothing)
{
    EnterData title = TitleEnter();
    EnterData game = TitleEnter();
    EnterData activity = ActivityEnter("A3-M");
    // Reason 2 maps to activity exit code 1. The 14 is printed as the first value of
    // CActivityExit.
    LeaveData activityLeave = {2, 14};
    LeaveData gameLeave = {4, 0};
    LeaveData titleLeave = {0, 0};

    log.LogEnter("Title", title);
    // Game and Area reuse the title's enter data but still write no start record.
    log.LogEnter("Game", game);
    log.LogEnter("Area", game);
    log.LogEnter("Activity", activity);
    EXPECT_EQ(log.GetContexts(), (Texts{"Title", "Game", "Area", "Activity"}));
    log.LogLeave("Activity", activityLeave);
    log.LogLeave("Area", gameLeave);
    log.LogLeave("Game", gameLeave);
    log.LogLeave("Title", titleLeave);

    EXPECT_EQ(
        TakeLogRecords(),
        (Texts{
            "CTitleStart(1204, \"PN-1204-01\", \"1.0.3\", 1)",  // the flag is the code's low byte
            "CActivityStart(\"A3-M\", \"\", \"2\")",
            "CActivityExit(14, 1)",
            "CTitleExit(1)",
        }));
    // Four leaves popped all four contexts, so the stack is empty.
    EXPECT_TRUE(log.GetContexts().empty());
}

TEST_F(LoggerTest, WithoutAPlayerProfileOnlyExitRecordsAreWritten)
{
    // Without a profile the start records are dropped. Reason 1 still gives activity code 5 and
    // title code 3, as in the table below.
    CLogFile::Instance()->SetProfileSet(false);
    EnterData title = TitleEnter();
    EnterData activity = ActivityEnter("A1");
    LeaveData leave = {1, 12};
    log.LogEnter("Title", title);
    log.LogEnter("Activity", activity);
    log.LogLeave("Activity", leave);
    log.LogLeave("Title", leave);
    EXPECT_EQ(TakeLogRecords(), (Texts{"CActivityExit(12, 5)", "CTitleExit(3)"}));
}

TEST_F(LoggerTest, ExitReasonsMapToTheLogsExitCodes)
{
    struct Case {
        uint32_t reason;
        int titleCode;
        int activityCode;
    };
    const Case kCases[] = {
        {0, 1, 3}, {1, 3, 5}, {2, 3, 1}, {3, 3, 1}, {4, 2, 4}, {5, 3, 3}, {6, 3, 3}, {7, 3, 3},
    };
    for (const Case& c : kCases) {
        EnterData title = TitleEnter();
        EnterData activity = ActivityEnter("A1");
        LeaveData leave = {c.reason, 20};
        log.LogEnter("Title", title);
        log.LogEnter("Activity", activity);
        // Discards the start records, so only the two exit records are compared.
        TakeLogRecords();
        log.LogLeave("Activity", leave);
        log.LogLeave("Title", leave);
        EXPECT_EQ(TakeLogRecords(),
                  (Texts{"CActivityExit(20, " + std::to_string(c.activityCode) + ")",
                         "CTitleExit(" + std::to_string(c.titleCode) + ")"}))
            << "reason " << c.reason;
    }
}

TEST_F(LoggerTest, ALeaveWithNothingEnteredPopsNothingButStillWritesItsRecord)
{
    EnterData game = TitleEnter();
    LeaveData leave = {0, 0};
    CDebugHox::StartCapture();
    log.LogLeave("Title", leave);
    log.LogEnter("Game", game);
    log.LogLeave("Game", leave);
    // The second Game leave finds the stack already empty. It prints a message and writes nothing,
    // because Game never writes records.
    log.LogLeave("Game", leave);
    const Texts lines = CDebugHox::StopCapture();

    EXPECT_TRUE(log.GetContexts().empty());
    EXPECT_EQ(lines, (Texts{"Logger: leave of Title without an enter\n", "Logger: leave of Game without an enter\n"}));
    // The Title leave with nothing entered still writes its exit record, with reason 0 giving code
    // 1.
    EXPECT_EQ(TakeLogRecords(), Texts{"CTitleExit(1)"});
}

TEST_F(LoggerTest, NullTextsInTheEnterRecordAreLoggedEmpty)
{
    EnterData title = {7, 1, nullptr, nullptr};
    // A zero code field is a null pointer, so the activity code is logged empty like the other
    // null texts.
    EnterData activity = {0, 0, nullptr, nullptr};
    log.LogEnter("Title", title);
    log.LogEnter("Activity", activity);
    EXPECT_EQ(TakeLogRecords(),
              (Texts{"CTitleStart(7, \"\", \"\", 1)", "CActivityStart(\"\", \"\", \"\")"}));
}

TEST_F(LoggerTest, LevelTextsDropASublevelOfZeroAndAreCutToTenCharacters)
{
    // Sublevel 0 is dropped from the text, while 255.255 fits within ten characters.
    log.LogLevelUp(3, static_cast<unsigned char>(0));
    log.LogLevelUp(3, static_cast<unsigned char>(2));
    log.LogLevelDown(255, static_cast<unsigned char>(255));
    log.LogLevelDown(7, static_cast<unsigned char>(0));
    // Only the text "0" is dropped: "00" is kept, and an empty text still leaves the separating
    // dot.
    log.LogLevelUp(3, std::string("0"));
    log.LogLevelUp(3, std::string("b"));
    log.LogLevelDown(3, std::string(""));
    log.LogLevelDown(3, std::string("00"));
    CDebugHox::StartCapture();
    // The text is cut to its first ten characters, "200.abcdef", and the cut is reported as a
    // debug line.
    log.LogLevelUp(200, std::string("abcdefghijklmnop"));
    const Texts lines = CDebugHox::StopCapture();

    EXPECT_EQ(TakeLogRecords(), (Texts{
                                    "CLevelUp(\"3\")",
                                    "CLevelUp(\"3.2\")",
                                    "CLevelDown(\"255.255\")",
                                    "CLevelDown(\"7\")",
                                    "CLevelUp(\"3\")",
                                    "CLevelUp(\"3.b\")",
                                    "CLevelDown(\"3.\")",
                                    "CLevelDown(\"3.00\")",
                                    "CLevelUp(\"200.abcdef\")",
                                }));
    EXPECT_EQ(lines, Texts{"Logger: level text 200.abcdefghijklmnop cut to 200.abcdef\n"});
}

TEST_F(LoggerTest, AnswersHintsTutorialsBadgesAndCurriculumEachWriteTheirRecord)
{
    CDebugHox::StartCapture();
    // The id 0x100000007 is logged as 7, its upper bits dropped.
    log.LogAnswer(0x100000007ul, "red", "blue", true);
    log.LogAnswer(8, "red", "", false);
    log.LogHint(9, "hint");
    log.LogTutorialStart("T12");
    log.LogBadge(0x10005);  // the log holds achievements in 16 bits
    log.LogCYOStart("facts", "1.2");
    log.LogCYOExit("facts", "1.3");
    // Pause, resume, power status, debug and error calls add no records here.
    log.LogPause();
    log.LogResume();
    log.LogPowerStatus("low");
    log.LogDebug(dvfw::DebugData());
    log.LogError(dvfw::ErrorData());
    const Texts lines = CDebugHox::StopCapture();

    EXPECT_EQ(TakeLogRecords(), (Texts{
                                    "CCorrectAnswer(7, \"red\", \"blue\")",
                                    "CWrongAnswer(8, \"red\", \"\")",
                                    "CHintRequest(9, \"hint\")",
                                    "CTutorialStart(\"T12\")",
                                    "CAchievementEarned(5)",
                                    "CCyoStart(\"facts\", \"1.2\")",
                                    "CCyoExit(\"facts\", \"1.3\")",
                                }));
    EXPECT_EQ(lines, (Texts{"Logging CCyoStart ID:facts Level:1.2\n", "Logging LogCYOExit ID:facts Level:1.3\n"}));
}

TEST_F(LoggerTest, CreateKeepsTheFirstLoggerAndDestroyWritesNothing)
{
    EnterData title = TitleEnter();
    log.LogEnter("Title", title);
    Logger* first = Logger::sm_pInstance;
    Logger::Create();
    EXPECT_EQ(Logger::sm_pInstance, first);
    TakeLogRecords();
    // Destroying the logger with Title still entered writes no exit record.
    Logger::Destroy();
    EXPECT_EQ(Logger::sm_pInstance, nullptr);
    EXPECT_TRUE(TakeLogRecords().empty());
    Logger::Destroy();
    EXPECT_EQ(Logger::sm_pInstance, nullptr);
}

}  // namespace
