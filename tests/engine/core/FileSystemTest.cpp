/*
 * Checks the thin file wrappers. FileExists is tried on files, folders and bad paths, and FileOpen
 * on the permissions and the truncate or append behaviour of the files it creates.
 * GetBuildTimestamp is checked too: it formats the modification time of the title's App.so once
 * PathRegistry has been created. The timestamp fixture forces TZ to UTC, restores the old value
 * afterwards and destroys the registry, so each test starts without one.
 */
#include "engine/core/FileSystem.h"

#include "engine/core/PathRegistry.h"
#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <ctime>

using dv::FileSystem;

TEST(FileSystem, FileExistsForFilesAndFoldersOnly)
{
    dvtest::TempDir dir;
    const std::string file = dir.Write("a.bin", "x");
    const std::string folder = dir.MakeDir("Sub");
    struct Case {
        std::string path;
        bool exists;
    };
    const Case kCases[] = {{file, true}, {folder, true}, {dir / "missing.bin", false}, {"", false}};
    for (const Case& c : kCases)
        EXPECT_EQ(FileSystem::FileExists(c.path.c_str()), c.exists) << c.path;
    EXPECT_FALSE(FileSystem::FileExists(nullptr));
}

TEST(FileSystem, FilesItCreatesGetMode0644WhateverTheUmask)
{
    dvtest::TempDir dir;
    // With the umask cleared, a file created with the C library's default mode of 0666 would keep
    // that mode, so seeing 0644 shows that FileOpen sets the mode itself.
    const mode_t old = umask(0);
    for (const char* mode : {"wb", "w+b", "ab", "a+"}) {
        // Names each file from the mode's first letter and whether the mode has a plus: "wb" gives
        // f-w0 and "a+" gives f-a1, so the four modes write four distinct files.
        const std::string path = dir / (std::string("f-") + mode[0] + std::to_string(mode[1] == '+'));
        FILE* file = FileSystem::FileOpen(path, mode);
        ASSERT_NE(file, nullptr) << mode;
        char byte = 'x';
        EXPECT_EQ(FileSystem::FileWrite(&byte, 1, 1, file), 1u);
        FileSystem::FileClose(file);
        struct stat info;
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0644u) << mode;
    }
    umask(old);
}

TEST(FileSystem, WriteModesTruncateOrAppendAsTheCLibraryDoes)
{
    dvtest::TempDir dir;
    const std::string path = dir.Write("f.txt", "abc");
    char byte = 'd';
    FILE* file = FileSystem::FileOpen(path, "ab");
    ASSERT_NE(file, nullptr);
    FileSystem::FileWrite(&byte, 1, 1, file);
    FileSystem::FileClose(file);
    EXPECT_EQ(dvtest::ReadFile(path), "abcd");

    file = FileSystem::FileOpen(path, "wb");
    ASSERT_NE(file, nullptr);
    FileSystem::FileWrite(&byte, 1, 1, file);
    FileSystem::FileClose(file);
    EXPECT_EQ(dvtest::ReadFile(path), "d");

    EXPECT_EQ(FileSystem::FileOpen(dir / "missing.txt", "rb"), nullptr);
    // Opening for writing fails when the parent folder does not exist, because FileOpen does not
    // create folders.
    EXPECT_EQ(FileSystem::FileOpen(dir / "no/folder.txt", "wb"), nullptr);
}

class BuildTimestamp : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        m_hadTz = tz != nullptr;
        if (m_hadTz)
            m_oldTz = tz;
        // UTC0 makes local-time formatting agree with the UTC time written into the file, whatever
        // zone the machine runs in.
        setenv("TZ", "UTC0", 1);
        tzset();
    }
    void TearDown() override
    {
        dv::PathRegistry::Destroy();
        if (m_hadTz)
            setenv("TZ", m_oldTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    dvtest::TempTablet m_tablet;
    bool m_hadTz = false;
    std::string m_oldTz;
};

TEST_F(BuildTimestamp, IsTheModificationTimeOfTheTitlesAppSo)
{
    const std::string app = m_tablet.WriteTitleFile("App.so", "elf");
    const utimbuf times{1268575389, 1268575389};  // Sun Mar 14 14:03:09 2010 UTC
    ASSERT_EQ(utime(app.c_str(), &times), 0);
    dv::PathRegistry::Create();

    char text[64] = "stale";
    FileSystem::GetBuildTimestamp(text, sizeof(text));
    EXPECT_STREQ(text, "Mar 14 2010 14:03:09");

    char shortText[7];
    // A buffer of 7 bytes holds six characters and the terminating zero, so the text is cut to
    // "Mar 14".
    FileSystem::GetBuildTimestamp(shortText, sizeof(shortText));
    EXPECT_STREQ(shortText, "Mar 14");
}

TEST_F(BuildTimestamp, IsEmptyWithoutTheFileOrTheRegistry)
{
    char text[64] = "stale";
    FileSystem::GetBuildTimestamp(text, sizeof(text));
    EXPECT_STREQ(text, "");

    // Here the registry exists but no App.so was written, which also gives an empty string;
    // refilling the buffer with "stale" makes sure the second call has to clear it.
    dv::PathRegistry::Create();
    std::snprintf(text, sizeof(text), "stale");
    FileSystem::GetBuildTimestamp(text, sizeof(text));
    EXPECT_STREQ(text, "");
}
