#include "engine/core/BackupFile.h"

#include "tablet/AtomicFile.h"
#include "tests/support/TempDir.h"

#include <sys/stat.h>

#include <array>
#include <string>

#include <gtest/gtest.h>

namespace {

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

TEST_F(BackupFileTest, ReadPrefersAValidMainFileAndRefreshesTheTwin)
{
    m_dir.Write("SaveGame.bin", "MAINMAIN");
    m_dir.Write("SaveGame.bin.bak", "TWINTWIN");
    Blob blob = MakeBlob("--------");
    dv::BackupFile file(MainPath(), blob.size(), blob.data());
    EXPECT_TRUE(file.Read());
    EXPECT_TRUE(file.IsReadOk());
    EXPECT_EQ(Text(blob), "MAINMAIN");
    EXPECT_EQ(Twin(), "MAINMAIN");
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

}  // namespace
