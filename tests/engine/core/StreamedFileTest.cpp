/*
 * Checks StreamedFile, which opens a chunked file written by ChunkedFileWriter and hands out chunk
 * bytes by id. The file is either held whole or served through a fixed number of slots that are
 * filled on demand, with zlib chunks decoded into slots. A slot count of 0, or one at least as
 * large as the chunk count, gives a slot per chunk. Each LoadChunk takes a reference and each
 * ReleaseChunk drops one. An idle chunk keeps its slot until the slot is taken. Other tests damage
 * the file's chunks or header and expect null results without harm to the good chunks.
 */
#include "engine/core/StreamedFile.h"

#include "formats/ChunkedFileWriter.h"
#include "tests/support/TempDir.h"

#include <cstring>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

using dvfmt::ChunkedFileWriter;

// Size of each chunk in the default test files.
constexpr uint32_t kChunkSize = 300;
// A multiple of the C library's read buffer: such chunks are read straight from the disk, so a
// test can tell a file read from a cache hit by changing the file underneath.
constexpr uint32_t kUnbufferedChunkSize = 1u << 16;

// Ten chunks followed by a static block, stored raw or zlib-compressed.
ChunkedFileWriter TenChunks(bool zlib = false, uint32_t size = kChunkSize)
{
    return ChunkedFileWriter().Compressed(zlib).Chunks(10, size).Static("static block");
}

// Compares only the first bytes.size() bytes, so a longer buffer still matches; null never
// matches.
bool Holds(const unsigned char* data, const std::string& bytes)
{
    return data != nullptr && std::memcmp(data, bytes.data(), bytes.size()) == 0;
}

class StreamedFileTest : public ::testing::Test {
protected:
    // Every write goes to the same name, so each call replaces the previous file.
    std::string Write(const ChunkedFileWriter& writer) { return writer.Write(m_dir, "tiles.render"); }

    // Changes chunk id's bytes inside the file the object holds open: a read from disk shows it.
    void ScribbleOnDisk(const ChunkedFileWriter& writer, uint32_t id)
    {
        // Opening for both input and output edits the bytes in place without truncating the file.
        std::fstream file(m_dir / "tiles.render", std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(writer.StoredOffset(id));
        file.write(std::string(writer.StoredSizeOf(id), '#').data(), writer.StoredSizeOf(id));
    }

    dvtest::TempDir m_dir;
};

// Slot counts 0 and 10 give one slot per chunk, while 2 and 1 force slots to be reused. Each chunk
// is released after it is checked, so even a single slot serves all ten. Id 10 lies past the
// table, so its size is 0.
TEST_F(StreamedFileTest, EveryChunkReadsBackWithAnySlotCount)
{
    struct Case {
        bool     zlib;
        uint32_t slots;
    };
    const Case kCases[] = {{false, 0}, {false, 10}, {false, 2}, {true, 0}, {true, 10}, {true, 2}, {true, 1}};
    for (const Case& c : kCases) {
        const ChunkedFileWriter writer = TenChunks(c.zlib);
        dv::StreamedFile file;
        file.Load(Write(writer), c.slots);
        ASSERT_TRUE(file.IsLoaded());
        EXPECT_TRUE(Holds(file.GetStaticData(), "static block"));
        for (uint32_t id = 0; id < 10; ++id) {
            EXPECT_TRUE(Holds(file.LoadChunk(id), writer.Original(id))) << c.zlib << " " << c.slots << " " << id;
            // Decoded, not stored, bytes: what a reader of the chunk may read.
            EXPECT_EQ(file.GetChunkSize(id), writer.Original(id).size());
            file.ReleaseChunk(id);
        }
        EXPECT_EQ(file.GetChunkSize(10), 0u);
    }
}

// Holding the file whole puts every chunk in one buffer, so the gap between two chunk pointers
// equals the gap between their stored offsets. In this mode ReleaseChunk reports true each time,
// and GetLoadedChunk gives null.
TEST_F(StreamedFileTest, UncompressedFileWithASlotPerChunkIsHeldWhole)
{
    const ChunkedFileWriter writer = TenChunks();
    for (uint32_t slots : {0u, 10u, 11u}) {
        dv::StreamedFile file;
        file.Load(Write(writer), slots);
        EXPECT_TRUE(file.IsWholeFile());
        const unsigned char* first = file.LoadChunk(0);
        const unsigned char* fifth = file.LoadChunk(5);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(fifth - first, writer.StoredOffset(5) - writer.StoredOffset(0));
        EXPECT_TRUE(file.ReleaseChunk(5));
        EXPECT_TRUE(file.ReleaseChunk(5));
        EXPECT_EQ(file.GetLoadedChunk(5), nullptr);
    }
}

// Held whole, a compressed file's chunks would still be compressed: each chunk gets a slot
// and is decoded when first asked for.
TEST_F(StreamedFileTest, CompressedFileWithASlotPerChunkDecodesIntoOwnSlots)
{
    // All ten chunks are held at once without any release, so each must own its decoded buffer.
    const ChunkedFileWriter writer = TenChunks(true);
    dv::StreamedFile file;
    file.Load(Write(writer), 0);
    EXPECT_FALSE(file.IsWholeFile());
    EXPECT_EQ(file.GetSlotCount(), 10u);
    const unsigned char* chunks[10];
    for (uint32_t id = 0; id < 10; ++id)
        chunks[id] = file.LoadChunk(id);
    for (uint32_t id = 0; id < 10; ++id)
        EXPECT_TRUE(Holds(chunks[id], writer.Original(id))) << id;
}

// Free slots are taken from the highest index; a released chunk stays until its slot is taken.
TEST_F(StreamedFileTest, TwoSlotsAreReplacedInOrder)
{
    // Chunks of the unbuffered size, so the later write to the disk is seen by the next read.
    const ChunkedFileWriter writer = TenChunks(false, kUnbufferedChunkSize);
    dv::StreamedFile file;
    file.Load(Write(writer), 2);
    ASSERT_FALSE(file.IsWholeFile());

    const unsigned char* three = file.LoadChunk(3);
    const unsigned char* five = file.LoadChunk(5);
    ASSERT_NE(three, nullptr);
    ASSERT_NE(five, nullptr);
    // The slots are laid out next to each other, so chunk 5 in slot 0 ends exactly where chunk 3
    // in slot 1 begins.
    EXPECT_EQ(five + kUnbufferedChunkSize, three);  // 3 went to slot 1, 5 to slot 0
    // Both slots are still referenced, so no slot is left for 7.
    EXPECT_EQ(file.LoadChunk(7), nullptr);

    EXPECT_FALSE(file.ReleaseChunk(3));
    const unsigned char* seven = file.LoadChunk(7);
    EXPECT_EQ(seven, three);
    EXPECT_TRUE(Holds(seven, writer.Original(7)));

    // 3 lost its slot, so it is read from the file anew.
    ScribbleOnDisk(writer, 3);
    // Slots hold 5 and 7, both still referenced, so 3 cannot load until 7 is released.
    EXPECT_EQ(file.LoadChunk(3), nullptr);
    EXPECT_FALSE(file.ReleaseChunk(7));
    EXPECT_TRUE(Holds(file.LoadChunk(3), std::string(kUnbufferedChunkSize, '#')));
}

// After chunk 4 is released it stays idle in its slot. Its bytes are then overwritten on disk, yet
// the same pointer comes back with the original bytes, which shows no read took place.
TEST_F(StreamedFileTest, IdleChunkIsFoundAgainWithoutAFileRead)
{
    const ChunkedFileWriter writer = TenChunks(false, kUnbufferedChunkSize);
    dv::StreamedFile file;
    file.Load(Write(writer), 2);
    const unsigned char* first = file.LoadChunk(4);
    EXPECT_FALSE(file.ReleaseChunk(4));
    ScribbleOnDisk(writer, 4);
    EXPECT_EQ(file.LoadChunk(4), first);
    EXPECT_TRUE(Holds(first, writer.Original(4)));
}

// Chunk 1 fills slot 1 and chunk 2 fills slot 0. Once both are idle, the next new chunk takes slot
// 1, the higher index, before slot 0.
TEST_F(StreamedFileTest, NewChunkTakesTheIdleSlotOfHigherIndex)
{
    dv::StreamedFile file;
    file.Load(Write(TenChunks()), 2);
    const unsigned char* slot1 = file.LoadChunk(1);
    const unsigned char* slot0 = file.LoadChunk(2);
    file.ReleaseChunk(2);
    file.ReleaseChunk(1);
    EXPECT_EQ(file.LoadChunk(6), slot1);
    EXPECT_EQ(file.LoadChunk(8), slot0);
}

// ReleaseChunk returns whether references remain: two loads then one release leaves 1 (true), and
// a second release leaves 0 (false). Chunk 9 was never loaded, so releasing it gives false.
TEST_F(StreamedFileTest, ReferencesAreCountedPerLoad)
{
    dv::StreamedFile file;
    file.Load(Write(TenChunks()), 2);
    const unsigned char* data = file.LoadChunk(4);
    EXPECT_EQ(file.LoadChunk(4), data);
    EXPECT_EQ(file.GetLoadedChunk(4), data);
    EXPECT_TRUE(file.ReleaseChunk(4));
    EXPECT_EQ(file.GetLoadedChunk(4), data);  // the query took no reference
    EXPECT_FALSE(file.ReleaseChunk(4));
    EXPECT_EQ(file.GetLoadedChunk(4), nullptr);

    // An extra release does not wrap the count: the chunk stays idle, not in use.
    EXPECT_FALSE(file.ReleaseChunk(4));
    EXPECT_EQ(file.GetLoadedChunk(4), nullptr);
    EXPECT_FALSE(file.ReleaseChunk(9));
}

// A default-constructed object, one after Unload in both modes, and one whose file failed to open
// all give null chunks and null static data.
TEST_F(StreamedFileTest, ChunksAreNullWithoutALoadedFile)
{
    const std::string path = Write(TenChunks());
    dv::StreamedFile never;
    EXPECT_EQ(never.LoadChunk(0), nullptr);

    for (uint32_t slots : {0u, 2u}) {
        dv::StreamedFile file;
        file.Load(path, slots);
        ASSERT_NE(file.LoadChunk(1), nullptr);
        file.Unload();
        EXPECT_EQ(file.LoadChunk(1), nullptr);
        EXPECT_EQ(file.GetLoadedChunk(1), nullptr);
        EXPECT_FALSE(file.ReleaseChunk(1));
        EXPECT_EQ(file.GetStaticData(), nullptr);
    }

    dv::StreamedFile missing;
    missing.Load(m_dir / "missing.render", 2);
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_EQ(missing.LoadChunk(0), nullptr);
}

// A damaged chunk gives null and leaves its slot empty, so both slots still serve good chunks.
TEST_F(StreamedFileTest, DamagedChunkIsNullAndLeavesItsSlotEmpty)
{
    // Each case damages chunk 3 through a writer setter, or asks for an id with no entry. Chunks 0
    // and 1 are then loaded and kept. With two slots that works only if the failed load left no
    // slot taken.
    struct Case {
        const char*       name;
        ChunkedFileWriter writer;
        uint32_t          badId;
    };
    const ChunkedFileWriter plain = TenChunks();
    const ChunkedFileWriter zlib = TenChunks(true);
    // Taken from the plain file, so a 300-byte chunk placed at fileSize - 10 runs past the end.
    const uint32_t fileSize = static_cast<uint32_t>(plain.Bytes().size());
    const Case kCases[] = {
        {"stored size above the maximum", TenChunks().StoredSize(3, kChunkSize + 1), 3},
        {"compressed size above the maximum", TenChunks(true).StoredSize(3, kChunkSize + 1), 3},
        {"offset past the end", TenChunks().ChunkOffset(3, fileSize - 10), 3},
        {"offset near 4 GiB", TenChunks().ChunkOffset(3, 0xfffffff0u), 3},
        {"offset 0", TenChunks().ChunkOffset(3, 0), 3},
        {"cut zlib stream", TenChunks(true).StoredSize(3, zlib.StoredSizeOf(3) - 4), 3},
        {"bytes that are no zlib stream", TenChunks(true).ChunkOffset(3, plain.TableOffset()), 3},
        {"decodes beyond the maximum",
         ChunkedFileWriter().Compressed().Chunks(3, 100).Chunk(std::string(5000, 'z')).Chunks(6, 100).MaxChunkSize(1000),
         3},
        {"id past the table", TenChunks(), 10},
        {"empty slot id", TenChunks(), 0xffffffffu},
    };
    for (const Case& c : kCases) {
        for (uint32_t slots : {0u, 2u}) {
            dv::StreamedFile file;
            file.Load(Write(c.writer), slots);
            ASSERT_TRUE(file.IsLoaded()) << c.name;
            EXPECT_EQ(file.LoadChunk(c.badId), nullptr) << c.name << " " << slots;
            EXPECT_EQ(file.GetLoadedChunk(c.badId), nullptr) << c.name;
            EXPECT_TRUE(Holds(file.LoadChunk(0), c.writer.Original(0))) << c.name << " " << slots;
            EXPECT_TRUE(Holds(file.LoadChunk(1), c.writer.Original(1))) << c.name << " " << slots;
        }
    }
}

// A chunk without bytes has nothing to hand out: at the very end of a file held whole, its
// offset is one past the bytes held.
TEST_F(StreamedFileTest, ChunkOfStoredSizeZeroIsNullInEveryMode)
{
    // Each case holds one chunk with no stored bytes, placed at the end of the file or between two
    // chunks.
    struct Case {
        const char*       name;
        ChunkedFileWriter writer;
        uint32_t          emptyId;
    };
    const ChunkedFileWriter atTheEnd = TenChunks().Chunk("");
    // This check proves that the empty chunk's offset equals the file's length.
    ASSERT_EQ(atTheEnd.StoredOffset(10), atTheEnd.Bytes().size());
    const Case kCases[] = {
        {"at the very end", atTheEnd, 10},
        {"between two chunks", ChunkedFileWriter().Chunks(2, 64).Chunk("").Chunks(2, 64), 2},
    };
    for (const Case& c : kCases) {
        for (uint32_t slots : {0u, 2u}) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << slots << " slots");
            dv::StreamedFile file;
            file.Load(Write(c.writer), slots);
            ASSERT_TRUE(file.IsLoaded());
            EXPECT_EQ(file.LoadChunk(c.emptyId), nullptr);
            EXPECT_EQ(file.GetLoadedChunk(c.emptyId), nullptr);
            EXPECT_TRUE(Holds(file.LoadChunk(0), c.writer.Original(0)));
        }
    }
}

// Each case writes a file whose header, table or static block is cut short, or whose header gives
// sizes that cannot fit. The file must then count as not loaded.
TEST_F(StreamedFileTest, FileWhoseHeaderOrTablesDoNotFitIsNotLoaded)
{
    struct Case {
        const char*       name;
        ChunkedFileWriter writer;
        // Because 0 already means keep everything, the value 1 is used to ask for an empty file.
        size_t            keep;  // bytes of the file kept; 0 keeps all
        uint32_t          slots;
    };
    const ChunkedFileWriter plain = TenChunks();
    const Case kCases[] = {
        {"empty file", TenChunks(), 1, 2},
        {"cut header", TenChunks(), 30, 2},
        {"cut table, cached", TenChunks(), plain.TableOffset() + 5 * 12, 2},
        {"cut table, whole", TenChunks(), plain.TableOffset() + 5 * 12, 0},
        {"cut static block", TenChunks(), plain.TableOffset() + 10 * 12 + 4, 2},
        {"table larger than the file", TenChunks().ChunkCount(100000), 0, 2},
        {"table larger than 4 GiB", TenChunks().ChunkCount(0xffffffffu), 0, 2},
        {"huge maximum chunk size", TenChunks().MaxChunkSize(0xffffffffu), 0, 2},
    };
    for (const Case& c : kCases) {
        std::string bytes = c.writer.Bytes();
        if (c.keep != 0)
            bytes.resize(c.keep == 1 ? 0 : c.keep);
        dv::StreamedFile file;
        file.Load(m_dir.Write("tiles.render", bytes), c.slots);
        EXPECT_FALSE(file.IsLoaded()) << c.name;
        EXPECT_EQ(file.LoadChunk(0), nullptr) << c.name;
        EXPECT_EQ(file.GetStaticData(), nullptr) << c.name;
    }
}

// A file with no static block still loads; its static data is null, but its chunks read back.
TEST_F(StreamedFileTest, FileWithoutStaticBlockLoads)
{
    const ChunkedFileWriter writer = ChunkedFileWriter().Chunks(4, 64);
    dv::StreamedFile file;
    file.Load(Write(writer), 2);
    EXPECT_EQ(file.GetStaticData(), nullptr);
    EXPECT_TRUE(Holds(file.LoadChunk(3), writer.Original(3)));
}

}  // namespace
