/*
 * Tests Loader's file reading. LoadFile returns a heap buffer holding the whole file and writes
 * its length through an optional out pointer, UnloadFile releases the buffer, and GetFileSize
 * gives the length or -1. A missing path, a directory, an empty path or a short read each give no
 * buffer and a size of zero, and a short read also prints "Reading error" to stderr.
 */
#include "engine/core/Loader.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using dv::Loader;

TEST(Loader, LoadsTheWholeFileIntoABufferOfItsSize)
{
    dvtest::TempDir dir;
    const std::string bytes("\x00\x01\xff text\n", 9);
    const std::string path = dir.Write("a.bin", bytes);

    unsigned long size = 0;
    char* buffer = Loader::LoadFile(path, &size);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(std::string(buffer, size), bytes);
    Loader::UnloadFile(buffer);

    // The size pointer may be null; the buffer still holds every byte.
    buffer = Loader::LoadFile(path, nullptr);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(std::string(buffer, bytes.size()), bytes);
    Loader::UnloadFile(buffer);
    // UnloadFile is expected to accept null without failing.
    Loader::UnloadFile(nullptr);

    EXPECT_EQ(Loader::GetFileSize(path), 9);
}

TEST(Loader, EmptyFileGivesAZeroLengthBuffer)
{
    dvtest::TempDir dir;
    // Starts at 5 so the test sees LoadFile write the zero rather than leave the value alone.
    unsigned long size = 5;
    char* buffer = Loader::LoadFile(dir.Write("empty.bin", ""), &size);
    // An empty file still gives a buffer, so null always means failure and never an empty file.
    EXPECT_NE(buffer, nullptr);
    EXPECT_EQ(size, 0u);
    Loader::UnloadFile(buffer);
}

TEST(Loader, WhatCannotBeOpenedAsAFileGivesNoBuffer)
{
    dvtest::TempDir dir;
    for (const std::string& path : {dir / "missing.bin", dir.MakeDir("Folder"), std::string()}) {
        // 77 is junk that LoadFile must overwrite with zero on each failing path.
        unsigned long size = 77;
        EXPECT_EQ(Loader::LoadFile(path, &size), nullptr) << path;
        EXPECT_EQ(size, 0u) << path;
        EXPECT_EQ(Loader::GetFileSize(path), -1) << path;
    }
}

// Kernel attribute files claim a page but read back a few bytes: a real short read.
TEST(Loader, ShortReadReportsReadingErrorAndGivesNoBuffer)
{
    const std::string path = "/sys/devices/system/cpu/online";
    struct stat info;
    // The test needs a regular file whose stat size is above 16 bytes but whose read returns
    // fewer; on a system without one it is skipped, not failed.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 16)
        GTEST_SKIP() << "no attribute file that reads short";

    testing::internal::CaptureStderr();
    unsigned long size = 77;
    char* buffer = Loader::LoadFile(path, &size);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(errors, "Reading error\n");
    Loader::UnloadFile(buffer);
}
