/*
 * Tests atomic file writes: a stream from fopenAtomic puts its bytes in the target only when
 * fcloseAtomic succeeds, and the fault hooks make the next open or write fail so the failure paths
 * can be checked. Each test works in its own temporary folder, whose entry count shows any
 * temporary file left behind.
 */
#include "tablet/AtomicFile.h"

#include "tests/support/TempDir.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    // Clears a fault a test armed but never used, so it cannot hit the next test.
    void TearDown() override { AtomicFileClearFaults(); }

    // Every entry of the folder: a stray temporary file shows up here.
    size_t EntryCount() const
    {
        size_t count = 0;
        // Counts every entry, so a result of 1 means only the target is left.
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path())) {
            (void)entry;
            ++count;
        }
        return count;
    }

    static bool WriteBytes(FILE* file, const std::string& bytes)
    {
        return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }

    dvtest::TempDir m_dir;
};

TEST_F(AtomicFileTest, TargetKeepsOldBytesUntilCloseThenHoldsTheNewOnes)
{
    const std::string path = m_dir.Write("save.bin", "old");
    FILE* file = fopenAtomic(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(WriteBytes(file, "brand new"));
    ASSERT_EQ(std::fflush(file), 0);
    // Even after a flush the target still holds its old bytes, because the written bytes go
    // elsewhere until close.
    EXPECT_EQ(dvtest::ReadFile(path), "old");

    EXPECT_EQ(fcloseAtomic(file), 0);
    EXPECT_EQ(dvtest::ReadFile(path), "brand new");
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(AtomicFileTest, CreatedFileHasModeRwRR)
{
    const std::string path = m_dir / "new.bin";
    FILE* file = fopenAtomic(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(fcloseAtomic(file), 0);
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask keeps the permission and special bits; 0644 is rw-r--r--.
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

// A fault in the middle of the bytes, at the buffered flush, or on the first byte: the
// close reports failure, the target keeps its old bytes and no temporary file is left.
TEST_F(AtomicFileTest, FailedWriteKeepsTheOldTargetAndLeavesNoTemporaryFile)
{
    struct Case {
        unsigned long accepted;
        size_t        size;
    };
    // Each case is {bytes accepted before the fault, bytes written}: {0, 10} fails on the first
    // byte, {5, 10} in the middle, and {100, 200000} with far more than a stream buffer holds.
    const Case kCases[] = {{0, 10}, {5, 10}, {100, 200000}};
    for (const Case& c : kCases) {
        const std::string path = m_dir.Write("save.bin", "old");
        AtomicFileFailNextWrite(c.accepted);
        FILE* file = fopenAtomic(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        // The result is not checked, because the fault may show up here or only at close.
        WriteBytes(file, std::string(c.size, 'x'));
        EXPECT_EQ(fcloseAtomic(file), EOF) << c.size;
        EXPECT_EQ(dvtest::ReadFile(path), "old") << c.size;
        EXPECT_EQ(EntryCount(), 1u) << c.size;
    }
}

TEST_F(AtomicFileTest, WriteFaultHitsOnlyTheNextStream)
{
    const std::string path = m_dir / "save.bin";
    AtomicFileFailNextWrite(0);
    FILE* failing = fopenAtomic(path.c_str(), "wb");
    // Opened after the fault was armed, yet unaffected: only the stream opened next takes it.
    FILE* healthy = fopenAtomic((m_dir / "other.bin").c_str(), "wb");
    ASSERT_NE(failing, nullptr);
    ASSERT_NE(healthy, nullptr);
    WriteBytes(failing, "abc");
    EXPECT_TRUE(WriteBytes(healthy, "abc"));
    EXPECT_EQ(fcloseAtomic(failing), EOF);
    EXPECT_EQ(fcloseAtomic(healthy), 0);
    EXPECT_EQ(dvtest::ReadFile(m_dir / "other.bin"), "abc");
}

TEST_F(AtomicFileTest, OpenFailsForReadModesMissingFoldersAndInjectedFaults)
{
    const std::string path = m_dir.Write("save.bin", "old");
    EXPECT_EQ(fopenAtomic(path.c_str(), "rb"), nullptr);
    // Append mode is refused just as read mode is.
    EXPECT_EQ(fopenAtomic(path.c_str(), "ab"), nullptr);
    EXPECT_EQ(fopenAtomic((m_dir / "missing/save.bin").c_str(), "wb"), nullptr);
    AtomicFileFailNextOpen();
    EXPECT_EQ(fopenAtomic(path.c_str(), "wb"), nullptr);
    // The injected open fault is used up by the single failing call above.
    FILE* file = fopenAtomic(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(fcloseAtomic(file), 0);
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(AtomicFileTest, CloseRefusesStreamsItDidNotOpen)
{
    EXPECT_EQ(fcloseAtomic(nullptr), EOF);
    FILE* plain = std::fopen((m_dir / "plain.bin").c_str(), "wb");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(fcloseAtomic(plain), EOF);
    // The refused close left the plain stream open, so it is closed with fclose.
    std::fclose(plain);
}

}  // namespace
