#include "engine/core/BackupFile.h"

#include "tablet/AtomicFile.h"
#include "tablet/DebugHox.h"
#include "tests/support/TempDir.h"
#include "tests/support/UntouchedFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Tovarin::Kessa::CDebugHox;
using Grade = dv::BackupFile::Grade;
using Blob = std::array<char, 8>;

Blob MakeBlob(const char (&text)[9])
{
    Blob blob;
    std::copy(text, text + 8, blob.begin());
    return blob;
}

std::string Text(const Blob& blob) { return std::string(blob.begin(), blob.end()); }

class BackupFileTest : public ::testing::Test {
protected:
    void TearDown() override { AtomicFileClearFaults(); }

    std::string MainPath() const { return m_dir / "SaveGame.bin"; }
    std::string TwinPath() const { return MainPath() + ".bak"; }
    std::string Main() const { return dvtest::ReadFile(MainPath()); }
    std::string Twin() const { return dvtest::ReadFile(TwinPath()); }
    bool TwinExists() const
    {
        struct stat info;
        return stat(TwinPath().c_str(), &info) == 0;
    }

    dvtest::TempDir m_dir;
};

// The life of a save: first write, a change, a damaged main file, a write that fails.
TEST_F(BackupFileTest, SaveScenarioNeverLosesTheLastGoodContent)
{
    Blob blob = MakeBlob("AAAAAAAA");
    {
        dv::BackupFile file(MainPath(), blob.size(), blob.data());
        EXPECT_FALSE(file.Read());
        EXPECT_EQ(Text(blob), "AAAAAAAA");

        EXPECT_TRUE(file.Write());
        EXPECT_EQ(Main(), "AAAAAAAA");
        EXPECT_FALSE(TwinExists());

        blob = MakeBlob("BBBBBBBB");
        EXPECT_TRUE(file.Write());
        EXPECT_EQ(Main(), "BBBBBBBB");
        EXPECT_EQ(Twin(), "AAAAAAAA");
    }

    m_dir.Write("SaveGame.bin", "BBBBBBB");
    blob = MakeBlob("--------");
    {
        dv::BackupFile file(MainPath(), blob.size(), blob.data());
        EXPECT_TRUE(file.Read());
        EXPECT_TRUE(file.IsBackupReadOk());
        EXPECT_EQ(Text(blob), "AAAAAAAA");
        EXPECT_EQ(Main(), "AAAAAAAA");

        blob = MakeBlob("CCCCCCCC");
        AtomicFileFailNextWrite(3);
        EXPECT_FALSE(file.Write());
        EXPECT_EQ(Main(), "AAAAAAAA");
        EXPECT_EQ(Twin(), "AAAAAAAA");
        EXPECT_EQ(Text(blob), "CCCCCCCC");

        // The blob still differs from the disk, so the next write tries again.
        EXPECT_TRUE(file.Write());
        EXPECT_EQ(Main(), "CCCCCCCC");
        EXPECT_EQ(Twin(), "AAAAAAAA");
    }
}

// The owner's check: its records start with "OK", and it vouches for every byte of them.
Grade StartsWithOk(const void* content)
{
    return std::memcmp(content, "OK", 2) == 0 ? Grade::kWholly : Grade::kRefused;
}

// A valid main file is read; it replaces the twin only when the owner's check vouched for it or
// the twin is no good itself. Without a check a garbled main file of the right length reads as
// valid, so the twin, the only copy that may still be good, must survive the read; the next
// changed Write still moves the main file's content into it.
TEST_F(BackupFileTest, ReadPrefersAValidMainFileAndReplacesOnlyATwinItMayReplace)
{
    struct Case {
        const char* what;
        bool checked;
        const char* twin;  // null: no twin
        const char* twinAfterRead;
    };
    const Case kCases[] = {
        {"no check, twin valid", false, "OK-TWIN1", "OK-TWIN1"},
        {"no check, no twin", false, nullptr, "OK-MAIN1"},
        {"no check, twin short", false, "OK-TWIN", "OK-MAIN1"},
        {"no check, twin long", false, "OK-TWIN12", "OK-MAIN1"},
        {"checked, twin valid", true, "OK-TWIN1", "OK-MAIN1"},
        {"checked, twin refused", true, "XX-TWIN1", "OK-MAIN1"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        dvtest::TempDir dir;
        const std::string path = dir / "Picture.bin";
        dir.Write("Picture.bin", "OK-MAIN1");
        if (c.twin != nullptr)
            dir.Write("Picture.bin.bak", c.twin);
        Blob blob = MakeBlob("--------");
        dv::BackupFile file(path, blob.size(), blob.data(), c.checked ? StartsWithOk : nullptr);
        EXPECT_TRUE(file.Read());
        EXPECT_TRUE(file.IsReadOk());
        EXPECT_EQ(Text(blob), "OK-MAIN1");
        EXPECT_EQ(dvtest::ReadFile(path), "OK-MAIN1");
        EXPECT_EQ(dvtest::ReadFile(path + ".bak"), c.twinAfterRead);
        EXPECT_FALSE(file.IsCacheDirty());

        // A changed blob is written as before: the main file's content goes to the twin.
        blob = MakeBlob("OK-NEW01");
        EXPECT_TRUE(file.Write());
        EXPECT_EQ(dvtest::ReadFile(path), "OK-NEW01");
        EXPECT_EQ(dvtest::ReadFile(path + ".bak"), "OK-MAIN1");
    }
}

// An owner whose records say how well they are borne out: "WH" wholly, "PA" partly, "UN"
// unchecked, anything else refused.
Grade GradeByPrefix(const void* content)
{
    const std::pair<const char*, Grade> kPrefixes[] = {
        {"WH", Grade::kWholly}, {"PA", Grade::kPartly}, {"UN", Grade::kUnchecked}};
    for (const auto& [prefix, grade] : kPrefixes) {
        if (std::memcmp(content, prefix, 2) == 0)
            return grade;
    }
    return Grade::kRefused;
}

// The better-graded valid copy is read (the main file on a tie). Read rebuilds a main file that
// lost and names it; it refreshes a valid twin only with content of the top grade, and fills a
// twin that is no record. ReadOnly reads the same and leaves both files untouched, and names
// nothing. A changed Write moves the main file's content to the twin only when it is graded at
// least as well as the twin.
TEST_F(BackupFileTest, TheBetterGradedCopyIsReadAndNoValidTwinIsReplacedByAWorseOne)
{
    struct Case {
        const char* main;  // null: no file
        const char* twin;
        char read;               // 'M' the main file, 'T' the twin, 0 neither
        const char* passedOver;  // the reason the main file is named for; null: not named
        const char* twinAfterRead;
        const char* twinAfterWrite;
    };
    const Case kCases[] = {
        {"WH-MAIN1", "WH-TWIN1", 'M', nullptr, "WH-MAIN1", "WH-MAIN1"},
        {"WH-MAIN1", nullptr, 'M', nullptr, "WH-MAIN1", "WH-MAIN1"},
        {"WH-MAIN1", "PA-TWIN1", 'M', nullptr, "WH-MAIN1", "WH-MAIN1"},
        {"PA-MAIN1", "WH-TWIN1", 'T', "its twin better borne out", "WH-TWIN1", "WH-TWIN1"},
        {"PA-MAIN1", "PA-TWIN1", 'M', nullptr, "PA-TWIN1", "PA-MAIN1"},
        {"PA-MAIN1", "UN-TWIN1", 'M', nullptr, "UN-TWIN1", "PA-MAIN1"},
        {"PA-MAIN1", "RF-TWIN1", 'M', nullptr, "PA-MAIN1", "PA-MAIN1"},
        {"PA-MAIN1", "SHORT", 'M', nullptr, "PA-MAIN1", "PA-MAIN1"},
        {"UN-MAIN1", "PA-TWIN1", 'T', "its twin better borne out", "PA-TWIN1", "PA-TWIN1"},
        {"UN-MAIN1", "UN-TWIN1", 'M', nullptr, "UN-TWIN1", "UN-MAIN1"},
        {"UN-MAIN1", nullptr, 'M', nullptr, "UN-MAIN1", "UN-MAIN1"},
        {"RF-MAIN1", "UN-TWIN1", 'T', "content refused", "UN-TWIN1", "UN-TWIN1"},
        {"SHORT", "PA-TWIN1", 'T', "wrong length", "PA-TWIN1", "PA-TWIN1"},
        {nullptr, "WH-TWIN1", 'T', "cannot be opened", "WH-TWIN1", "WH-TWIN1"},
        {"RF-MAIN1", "RF-TWIN1", 0, nullptr, "RF-TWIN1", "RF-TWIN1"},
        {nullptr, nullptr, 0, nullptr, "", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.main != nullptr ? c.main : "none") + " / " +
                     (c.twin != nullptr ? c.twin : "none"));
        const auto lay = [&c](const dvtest::TempDir& dir) {
            if (c.main != nullptr)
                dir.Write("Picture.bin", c.main);
            if (c.twin != nullptr)
                dir.Write("Picture.bin.bak", c.twin);
            return dir / "Picture.bin";
        };
        const std::string read = c.read == 'M' ? c.main : c.read == 'T' ? c.twin : "--------";
        const std::string mainBefore = c.main != nullptr ? c.main : "";

        dvtest::TempDir dir;
        const std::string path = lay(dir);
        {
            const dvtest::UntouchedFiles untouched({path, path + ".bak"});
            Blob blob = MakeBlob("--------");
            dv::BackupFile file(path, blob.size(), blob.data(), GradeByPrefix);
            CDebugHox::StartCapture();
            EXPECT_EQ(file.ReadOnly(), c.read != 0);
            EXPECT_EQ(CDebugHox::StopCapture(), std::vector<std::string>{}) << "asked";
            EXPECT_EQ(Text(blob), read) << "asked";
            EXPECT_TRUE(untouched.Verify()) << "asked";
        }

        Blob blob = MakeBlob("--------");
        dv::BackupFile file(path, blob.size(), blob.data(), GradeByPrefix);
        CDebugHox::StartCapture();
        EXPECT_EQ(file.Read(), c.read != 0);
        const std::vector<std::string> lines = CDebugHox::StopCapture();
        EXPECT_EQ(Text(blob), read);
        EXPECT_EQ(dvtest::ReadFile(path), c.read == 'T' ? c.twin : mainBefore);
        EXPECT_EQ(dvtest::ReadFile(path + ".bak"), c.twinAfterRead);
        EXPECT_EQ(lines, c.passedOver != nullptr
                             ? std::vector<std::string>{"Backed-up file passed over (" +
                                                        std::string(c.passedOver) + "): " + path +
                                                        "; read its twin\n"}
                             : std::vector<std::string>{});

        // A fresh object over the files as they were: its first Write always writes.
        dvtest::TempDir fresh;
        const std::string freshPath = lay(fresh);
        Blob changed = MakeBlob("WH-NEW01");
        dv::BackupFile writer(freshPath, changed.size(), changed.data(), GradeByPrefix);
        EXPECT_TRUE(writer.Write());
        EXPECT_EQ(dvtest::ReadFile(freshPath), "WH-NEW01");
        EXPECT_EQ(dvtest::ReadFile(freshPath + ".bak"), c.twinAfterWrite);
    }
}

// An owner without a check: a garbled main file of the right length is read as it is, but its
// good twin survives the read, and a new object reads the same.
TEST_F(BackupFileTest, AGarbledMainFileWithoutACheckNeverOverwritesItsTwinOnARead)
{
    m_dir.Write("SaveGame.bin", "#@!%GARB");
    m_dir.Write("SaveGame.bin.bak", "GOODGOOD");
    for (int read = 0; read < 2; ++read) {
        Blob blob = MakeBlob("--------");
        dv::BackupFile file(MainPath(), blob.size(), blob.data());
        EXPECT_TRUE(file.Read());
        EXPECT_EQ(Text(blob), "#@!%GARB");
        EXPECT_EQ(Main(), "#@!%GARB");
        EXPECT_EQ(Twin(), "GOODGOOD");
    }
}

// Only an exact length counts: one byte short or long, or no file, falls back to the twin.
TEST_F(BackupFileTest, MainFileOfAnyOtherLengthIsRebuiltFromTheTwin)
{
    struct Case {
        const char* main;  // null: no main file
    };
    const Case kCases[] = {{"MAINMAI"}, {"MAINMAINM"}, {""}, {nullptr}};
    for (const Case& c : kCases) {
        dvtest::TempDir dir;
        const std::string path = dir / "SaveGame.bin";
        if (c.main != nullptr)
            dir.Write("SaveGame.bin", c.main);
        dir.Write("SaveGame.bin.bak", "TWINTWIN");
        Blob blob = MakeBlob("--------");
        dv::BackupFile file(path, blob.size(), blob.data());
        EXPECT_TRUE(file.Read());
        EXPECT_EQ(Text(blob), "TWINTWIN");
        EXPECT_EQ(dvtest::ReadFile(path), "TWINTWIN");
    }
}

TEST_F(BackupFileTest, ReadFailsAndKeepsTheBlobWhenBothFilesHaveTheWrongLength)
{
    m_dir.Write("SaveGame.bin", "SHORT");
    m_dir.Write("SaveGame.bin.bak", "MUCH TOO LONG");
    Blob blob = MakeBlob("DEFAULTS");
    dv::BackupFile file(MainPath(), blob.size(), blob.data());
    EXPECT_FALSE(file.Read());
    EXPECT_EQ(Text(blob), "DEFAULTS");
    EXPECT_EQ(Main(), "SHORT");
}

// A failed read tells a damaged blob, whose file or twin is there, from one never written.
TEST_F(BackupFileTest, IsOnDiskWhenEitherFileIsThereValidOrNot)
{
    struct Case {
        const char* main;  // null: no file
        const char* twin;
        bool onDisk;
    };
    const Case kCases[] = {
        {nullptr, nullptr, false},
        {"SHORT", nullptr, true},
        {nullptr, "SHORT", true},
        {"MAINMAIN", "TWINTWIN", true},
    };
    for (const Case& c : kCases) {
        dvtest::TempDir dir;
        if (c.main != nullptr)
            dir.Write("SaveGame.bin", c.main);
        if (c.twin != nullptr)
            dir.Write("SaveGame.bin.bak", c.twin);
        Blob blob = MakeBlob("--------");
        const dv::BackupFile file(dir / "SaveGame.bin", blob.size(), blob.data());
        EXPECT_EQ(file.IsOnDisk(), c.onDisk)
            << (c.main ? c.main : "-") << " " << (c.twin ? c.twin : "-");
    }
}

TEST_F(BackupFileTest, UnchangedBlobAfterReadWritesNothing)
{
    m_dir.Write("SaveGame.bin", "MAINMAIN");
    Blob blob = MakeBlob("--------");
    dv::BackupFile file(MainPath(), blob.size(), blob.data());
    ASSERT_TRUE(file.Read());
    AtomicFileFailNextOpen();  // any attempt to write would fail
    EXPECT_FALSE(file.IsCacheDirty());
    EXPECT_TRUE(file.Write());
    AtomicFileClearFaults();
    EXPECT_EQ(Main(), "MAINMAIN");
}

// After a change the first write puts the old main in the twin; the second makes the twin
// equal to the main file; from then on nothing is written.
TEST_F(BackupFileTest, TwinCatchesUpOnTheSecondWriteAndThenWritingStops)
{
    m_dir.Write("SaveGame.bin", "OLDOLDOL");
    Blob blob = MakeBlob("--------");
    dv::BackupFile file(MainPath(), blob.size(), blob.data());
    ASSERT_TRUE(file.Read());
    blob = MakeBlob("NEWNEWNE");
    EXPECT_TRUE(file.Write());
    EXPECT_EQ(Twin(), "OLDOLDOL");
    EXPECT_TRUE(file.IsCacheDirty());
    EXPECT_TRUE(file.Write());
    EXPECT_EQ(Twin(), "NEWNEWNE");
    EXPECT_FALSE(file.IsCacheDirty());
}

TEST_F(BackupFileTest, NewObjectWritesEvenWhenTheFileAlreadyHoldsItsBlob)
{
    m_dir.Write("SaveGame.bin", "SAMESAME");
    Blob blob = MakeBlob("SAMESAME");
    dv::BackupFile file(MainPath(), blob.size(), blob.data());
    EXPECT_TRUE(file.IsCacheDirty());
    EXPECT_TRUE(file.Write());
    EXPECT_TRUE(file.IsBackupWritten());
    EXPECT_EQ(Twin(), "SAMESAME");
}

TEST_F(BackupFileTest, FailedOpenOfTheAtomicStreamReportsFalse)
{
    Blob blob = MakeBlob("AAAAAAAA");
    dv::BackupFile file(MainPath(), blob.size(), blob.data());
    AtomicFileFailNextOpen();
    EXPECT_FALSE(file.Write());
    EXPECT_EQ(Main(), "");
}

TEST_F(BackupFileTest, MissingTwinFolderStillWritesTheMainFile)
{
    // The twin path names a folder, so it cannot be opened for writing.
    m_dir.Write("SaveGame.bin", "OLDOLDOL");
    m_dir.MakeDir("SaveGame.bin.bak");
    Blob blob = MakeBlob("NEWNEWNE");
    dv::BackupFile file(MainPath(), blob.size(), blob.data());
    EXPECT_TRUE(file.Write());
    EXPECT_FALSE(file.IsBackupWritten());
    EXPECT_EQ(Main(), "NEWNEWNE");
}

TEST_F(BackupFileTest, CreatedFilesHaveModeRwRR)
{
    const mode_t saved = umask(0);  // the mode must come from the engine, not the umask
    Blob blob = MakeBlob("AAAAAAAA");
    dv::BackupFile file(MainPath(), blob.size(), blob.data());
    ASSERT_TRUE(file.Write());
    blob = MakeBlob("BBBBBBBB");
    const bool written = file.Write();
    umask(saved);
    ASSERT_TRUE(written);
    for (const std::string& path : {MainPath(), TwinPath()}) {
        struct stat info;
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0644u) << path;
    }
}

// Content the owner refuses counts as damage: passed over for the twin, never copied to it.
TEST_F(BackupFileTest, ContentTheOwnerRefusesIsPassedOverAndNeverReachesTheTwin)
{
    struct Case {
        const char* main;  // null: no file
        const char* twin;
        const char* read;  // null: Read fails
    };
    const Case kCases[] = {
        {"OK-MAIN1", "OK-TWIN1", "OK-MAIN1"}, {"XX-MAIN1", "OK-TWIN1", "OK-TWIN1"},
        {"OK-MAIN1", "XX-TWIN1", "OK-MAIN1"}, {"XX-MAIN1", "XX-TWIN1", nullptr},
        {"XX-MAIN1", nullptr, nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.main) + " / " + (c.twin != nullptr ? c.twin : "none"));
        dvtest::TempDir dir;
        const std::string path = dir / "SaveGame.bin";
        dir.Write("SaveGame.bin", c.main);
        if (c.twin != nullptr)
            dir.Write("SaveGame.bin.bak", c.twin);
        Blob blob = MakeBlob("--------");
        dv::BackupFile file(path, blob.size(), blob.data(), StartsWithOk);
        CDebugHox::StartCapture();
        EXPECT_EQ(file.Read(), c.read != nullptr);
        const std::vector<std::string> lines = CDebugHox::StopCapture();
        const std::string twinBefore = c.twin != nullptr ? c.twin : "";
        if (c.read != nullptr) {
            EXPECT_EQ(Text(blob), c.read);
            EXPECT_EQ(dvtest::ReadFile(path), c.read);
            EXPECT_EQ(dvtest::ReadFile(path + ".bak"), c.read);
        } else {
            EXPECT_EQ(Text(blob), "--------");
            EXPECT_EQ(dvtest::ReadFile(path + ".bak"), twinBefore);
        }
        const bool passedOver = c.read != nullptr && std::strcmp(c.read, c.main) != 0;
        EXPECT_EQ(lines,
                  passedOver
                      ? std::vector<std::string>{"Backed-up file passed over (content refused): " +
                                                 path + "; read its twin\n"}
                      : std::vector<std::string>{});

        // The next write keeps only valid content in the twin.
        blob = MakeBlob("OK-NEW01");
        EXPECT_TRUE(file.Write());
        EXPECT_EQ(dvtest::ReadFile(path), "OK-NEW01");
        EXPECT_EQ(dvtest::ReadFile(path + ".bak"), c.read != nullptr ? c.read : twinBefore);
    }
}

// Every failed write names its file and the error. A main file that cannot be replaced keeps
// its content, and so does the twin unless the failure came only after the twin took the main
// file's previous content (a disk that fills half-way).
TEST_F(BackupFileTest, AFileThatCannotBeWrittenIsNamedWithItsErrorEachTime)
{
    struct Case {
        const char* what;
        void (*inject)(const dvtest::TempDir& dir);
        const char* failed;  // the file named
        const char* error;
        const char* mainAfter;  // "": not a readable file
        const char* twinAfter;
    };
    const Case kCases[] = {
        {"the folder takes no new file", [](const dvtest::TempDir&) { AtomicFileFailNextOpen(); },
         "SaveGame.bin", "Permission denied", "OLDOLDOL", "OLDTWINS"},
        {"the disk fills half-way", [](const dvtest::TempDir&) { AtomicFileFailNextWrite(4); },
         "SaveGame.bin", "No space left on device", "OLDOLDOL", "OLDOLDOL"},
        {"the main file is a folder",
         [](const dvtest::TempDir& dir) {
             std::remove((dir / "SaveGame.bin").c_str());
             dir.MakeDir("SaveGame.bin");
         },
         "SaveGame.bin", "Is a directory", "", "OLDTWINS"},
        {"the twin is a folder",
         [](const dvtest::TempDir& dir) {
             std::remove((dir / "SaveGame.bin.bak").c_str());
             dir.MakeDir("SaveGame.bin.bak");
         },
         "SaveGame.bin.bak", "Is a directory", "NEWNEWNE", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        dvtest::TempDir dir;
        const std::string path = dir / "SaveGame.bin";
        dir.Write("SaveGame.bin", "OLDOLDOL");
        dir.Write("SaveGame.bin.bak", "OLDTWINS");
        Blob blob = MakeBlob("NEWNEWNE");
        dv::BackupFile file(path, blob.size(), blob.data());
        for (int attempt = 0; attempt < 2; ++attempt) {
            c.inject(dir);
            CDebugHox::StartCapture();
            file.Write();
            const std::vector<std::string> lines = CDebugHox::StopCapture();
            EXPECT_EQ(lines, std::vector<std::string>{"Cannot write " + (dir / c.failed) + ": " +
                                                      c.error + "\n"});
            EXPECT_EQ(file.IsWriteOk(), std::string(c.failed) != "SaveGame.bin");
            EXPECT_EQ(dvtest::ReadFile(path), c.mainAfter);
            EXPECT_EQ(dvtest::ReadFile(path + ".bak"), c.twinAfter);
        }
    }
}

}  // namespace
