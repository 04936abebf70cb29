/*
 * Tests when a frame holder made by loaded tile animation data loads a frame, across four
 * storages: a file or memory stream, holding raw or packed blocks. Each test builds files from the
 * three-frame walk below with AnimWriter, edits the index or block bytes with Put8/16/32, then
 * opens them. Open registers the files, loads the data and takes a new holder from it. ShowsAt
 * loads one frame and draws it at (100, 100) to check one pixel. Further tests cover blocks shared
 * between frames, giving the texture back on unload, and holders that upload into the data's own
 * texture.
 */
#include "engine/graphics/CartAnimFrame.h"

#include "engine/core/LittleEndian.h"
#include "engine/graphics/TileAnimData.h"
#include "formats/TexFileWriter.h"
#include "tests/support/AnimDataFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using dv::AnimFile;
using dv::TileAnimData;
using dv::TileAnimFrame;
using dvfmt::AnimFiles;
using dvfmt::AnimWriter;
using namespace dvtest::palette;

// Three frames: the first two share one picture, the third has two tiles.
AnimWriter Walker(bool packed)
{
    // Drawn at (100, 100), the tile at (0, 0) covers pixel (104, 104) and the tile at (8, 0)
    // covers (112, 104); ShowsAt checks those two pixels.
    return AnimWriter()
        .Streamed()
        .Packed(packed)
        .Layer("Body")
        .Sequence("Walk", 3)
        .Frame(0)
        .Tile("Body", 0, 0, kRed)
        .Frame(1)
        .Tile("Body", 0, 0, kRed)
        .Frame(2)
        .Tile("Body", 0, 0, kBlue)
        .Tile("Body", 8, 0, kGreen);
}

// Moves the third frame's block far behind the others, beyond what one buffered read of the
// file takes in, so that loading it must read the file again.
AnimFiles Apart(AnimFiles files)
{
    constexpr uint32_t kGap = 64 * 1024;
    // Inserting the zeros at frame 2's offset pushes its block back by kGap, so its index entry is
    // moved by the same amount to keep pointing at it.
    const uint32_t offset = files.frames[0][2].m_offset;
    files.tex.insert(offset, kGap, '\0');
    AnimFiles::Put32(files.anim, files.FrameEntryOffset(0, 2), offset + kGap);
    return files;
}

// One storage combination; the name becomes the test name suffix through the lambda given to
// INSTANTIATE_TEST_SUITE_P.
struct Mode {
    const char* name;
    bool packed;
    bool memoryStream;
};

const Mode kModes[] = {
    {"FileRaw", false, false}, {"FilePacked", true, false}, {"MemoryRaw", false, true}, {"MemoryPacked", true, true}};

class CartAnimFrameTest : public dvtest::AnimDataFixture {
protected:
    void Open(const AnimFiles& files, bool memoryStream = false, bool sharedTexture = false)
    {
        // The holder was made by the current data, so it is freed before the assignment below
        // replaces that data.
        m_holder.reset();
        Add("Walker", files);
        m_data = Load("Walker", memoryStream, sharedTexture);
        m_holder.reset(m_data->GetNewFrameHolder());
        // A failed ASSERT returns only from Open, so the calling test still runs on.
        ASSERT_NE(m_holder, nullptr);
    }

    // The ".tex" file on disk, replaced while the data keeps it open.
    void OverwriteTex(const AnimFiles& files, char fill) const
    {
        AnimFiles damaged = files;
        // The size stays the same so every offset in the index still lies inside the file; only
        // the bytes change.
        damaged.tex.assign(files.tex.size(), fill);
        Add("Walker", damaged);
    }

    bool ShowsAt(uint16_t frame, int x, int y, dvtest::Rgba colour)
    {
        // A failed load returns false without drawing, so a stale picture can never pass as the
        // expected colour.
        if (!m_holder->LoadFrame(0, frame))
            return false;
        // Resetting state and projection before each draw keeps an earlier draw from changing
        // where this one lands.
        m_gl.ResetState();
        dvtest::GLContext::ProjectVirtualPixels();
        DrawLoadedFrame(*m_holder, *m_data, 100, 100);
        return PixelAt(x, y) == colour;
    }

    std::unique_ptr<TileAnimData> m_data;
    std::unique_ptr<TileAnimFrame> m_holder;
};

class CartAnimFrameModeTest : public CartAnimFrameTest, public ::testing::WithParamInterface<Mode> {};

TEST_P(CartAnimFrameModeTest, BlocksThatDoNotFitTheirFileOrBuffersAreNotLoaded)
{
    struct Case {
        const char* what;
        void (*damage)(AnimFiles&);
    };
    const Case kCases[] = {
        {"stored size above the header's largest",
         [](AnimFiles& f) {
             // Stored size becomes one more than the header's largest stored frame size, read
             // little-endian from the ".anim" bytes.
             AnimFiles::Put32(
                 f.anim, f.FrameEntryOffset(0, 2) + AnimFiles::kFrameStoredSize,
                 dv::ReadLE32(reinterpret_cast<const uint8_t*>(f.anim.data()) + AnimFiles::kMaxStoredFrameSize) +
                     1);
         }},
        {"offset outside the file",
         [](AnimFiles& f) { AnimFiles::Put32(f.anim, f.FrameEntryOffset(0, 2), uint32_t(f.tex.size()) + 1); }},
        {"offset far outside the file",
         [](AnimFiles& f) { AnimFiles::Put32(f.anim, f.FrameEntryOffset(0, 2), 0xFFFFFFF0); }},
        {"block running past the end",
         [](AnimFiles& f) { AnimFiles::Put32(f.anim, f.FrameEntryOffset(0, 2), uint32_t(f.tex.size()) - 4); }},
        {"texture wider than the texels",
         [](AnimFiles& f) { AnimFiles::Put16(f.anim, f.FrameEntryOffset(0, 2) + AnimFiles::kFrameWidth, 64); }},
        {"tiles without a texture",
         [](AnimFiles& f) { AnimFiles::Put16(f.anim, f.FrameEntryOffset(0, 2) + AnimFiles::kFrameHeight, 0); }},
        {"block damaged",
         [](AnimFiles& f) {
             const AnimFile::FrameEntry& e = f.frames[0][2];
             // Every fourth byte of frame 2's block is set to 0xFF, whether that block is raw or
             // deflated.
             for (uint32_t i = 0; i < e.m_storedSize; i += 4)
                 f.tex[e.m_offset + i] = char(0xFF);
         }},
        {"more layers than the block holds",
         [](AnimFiles& f) { AnimFiles::Put8(f.anim, f.sequenceEntryOffsets[0] + 12, 200); }},
    };
    const Mode& mode = GetParam();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Each case starts from fresh files, so only one fault is present at a time.
        AnimFiles files = Walker(mode.packed).Build();
        c.damage(files);
        Open(files, mode.memoryStream);
        // A rejected block must leave the holder with no frame and no valid layer.
        EXPECT_FALSE(m_holder->LoadFrame(0, 2));
        EXPECT_FALSE(m_holder->HasLoadedFrame());
        EXPECT_FALSE(m_holder->IsLayerValid());
    }
}

TEST_P(CartAnimFrameModeTest, BadFrameLeavesTheOthersLoadable)
{
    AnimFiles files = Walker(GetParam().packed).Build();
    // Frame 1 is the bad one, so a good frame is loaded both before and after the failure, and
    // frame 0 is loaded again at the end.
    AnimFiles::Put32(files.anim, files.FrameEntryOffset(0, 1), 0xFFFFFFF0);
    Open(files, GetParam().memoryStream);
    EXPECT_TRUE(ShowsAt(0, 104, 104, kRed));
    EXPECT_FALSE(m_holder->LoadFrame(0, 1));
    EXPECT_TRUE(ShowsAt(2, 112, 104, kGreen));
    EXPECT_TRUE(ShowsAt(0, 104, 104, kRed));
}

TEST_P(CartAnimFrameModeTest, RecordsClaimingMoreTilesThanTheBlockHoldsAreNotLoaded)
{
    // Damage the tile count inside the block before it is packed.
    AnimWriter fixture = Walker(false);
    AnimFiles raw = fixture.Build();
    // The block is still raw here, so the four bytes land as written.
    AnimFiles::Put32(raw.tex, raw.frames[0][2].m_offset + 4, 0x7FFFFFFF);
    AnimFiles files = raw;
    if (GetParam().packed) {
        // The same writer, now packed, gives the good packed files whose frame 2 block is swapped
        // below.
        files = fixture.Packed().Build();
        // Re-pack the damaged raw block in place of the good one.
        const AnimFile::FrameEntry& rawEntry = raw.frames[0][2];
        const AnimFile::FrameEntry& entry = files.frames[0][2];
        const std::string block = dvfmt::Deflate(raw.tex.substr(rawEntry.m_offset, rawEntry.m_storedSize));
        // Everything from frame 2's offset onward is replaced by the deflated damaged block.
        files.tex = files.tex.substr(0, entry.m_offset) + block;
        AnimFiles::Put32(files.anim, files.FrameEntryOffset(0, 2) + AnimFiles::kFrameStoredSize,
                         uint32_t(block.size()));
        // The largest stored size is raised so the new block's size passes that check, leaving the
        // tile count as the only fault.
        AnimFiles::Put32(files.anim, AnimFiles::kMaxStoredFrameSize, 0x10000);
    }
    Open(files, GetParam().memoryStream);
    EXPECT_FALSE(m_holder->LoadFrame(0, 2));
    EXPECT_TRUE(m_holder->LoadFrame(0, 0));
}

TEST_P(CartAnimFrameModeTest, EveryCutOfTheTexFileFailsSafely)
{
    const AnimFiles good = Walker(GetParam().packed).Build();
    const AnimFile::FrameEntry& first = good.frames[0][0];
    for (size_t size = 0; size < good.tex.size(); ++size) {
        AnimFiles files = good;
        files.tex.resize(size);
        Open(files, GetParam().memoryStream);
        // Frame 0 loads exactly when its whole block survives the cut: a block at offset o with
        // stored size n needs a cut of at least o + n bytes.
        EXPECT_EQ(m_holder->LoadFrame(0, 0), size >= first.m_offset + first.m_storedSize) << size;
        EXPECT_FALSE(m_holder->LoadFrame(0, 2)) << size;
    }
}

TEST_P(CartAnimFrameModeTest, HugeHeaderBlockSizesCostNoHugeBuffers)
{
    AnimFiles files = Walker(GetParam().packed).Build();
    // Both header maxima claim 0xFFFFFFFF; the buffers must stay bounded (64 MiB, and the ".tex"
    // size) while frame 2 still shows.
    AnimFiles::Put32(files.anim, AnimFiles::kMaxStoredFrameSize, 0xFFFFFFFF);
    AnimFiles::Put32(files.anim, AnimFiles::kMaxInflatedFrameSize, 0xFFFFFFFF);
    Open(files, GetParam().memoryStream);
    EXPECT_LE(m_data->GetFrameBufferSize(), 64u << 20);
    EXPECT_LE(m_data->GetPackedBufferSize(), files.tex.size());
    EXPECT_TRUE(ShowsAt(2, 112, 104, kGreen));
}

INSTANTIATE_TEST_SUITE_P(Storage, CartAnimFrameModeTest, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

TEST_F(CartAnimFrameTest, FramesSharingABlockReadItOnce)
{
    for (bool packed : {false, true}) {
        SCOPED_TRACE(packed ? "packed" : "raw");
        // ShareIdenticalBlocks points frames 0 and 1 at one block, checked by the ASSERT below;
        // Apart places frame 2's block 64 KiB further on so loading it has to read the file again.
        const AnimFiles files = Apart(Walker(packed).ShareIdenticalBlocks().Build());
        ASSERT_EQ(files.frames[0][0].m_offset, files.frames[0][1].m_offset);
        Open(files);
        ASSERT_TRUE(ShowsAt(0, 104, 104, kRed));
        // From here on, every read of the file gets garbage.
        OverwriteTex(files, char(0xFF));
        EXPECT_TRUE(ShowsAt(0, 104, 104, kRed)) << "the frame loaded last is not read again";
        EXPECT_TRUE(ShowsAt(1, 104, 104, kRed)) << "a frame of the same block is not read again";
        EXPECT_FALSE(m_holder->LoadFrame(0, 2)) << "another block is read";
    }
}

TEST_F(CartAnimFrameTest, UnloadingGivesTheTextureBackAndTheNextLoadUploadsAgain)
{
    const AnimFiles files = Walker(false).Build();
    Open(files);
    ASSERT_TRUE(ShowsAt(2, 104, 104, kBlue));
    // A nonzero id shows the load uploaded a texture; after unloading it must be 0 again.
    EXPECT_NE(m_holder->GetTexture()->GetTextureId(), 0u);

    m_holder->UnloadOffscreenResources();
    EXPECT_FALSE(m_holder->HasLoadedFrame());
    EXPECT_EQ(m_holder->GetTexture()->GetTextureId(), 0u);

    EXPECT_TRUE(ShowsAt(2, 104, 104, kBlue));
    EXPECT_NE(m_holder->GetTexture()->GetTextureId(), 0u);
}

TEST_F(CartAnimFrameTest, RawBlockLargerThanTheFrameBufferIsNotLoaded)
{
    AnimFiles files = Walker(false).Build();
    // The largest inflated size is set to frame 0's stored size, so frame 0's raw block just fits
    // and frame 2's larger two-tile block does not.
    AnimFiles::Put32(files.anim, AnimFiles::kMaxInflatedFrameSize, files.frames[0][0].m_storedSize);
    Open(files);
    EXPECT_TRUE(m_holder->LoadFrame(0, 0));
    EXPECT_FALSE(m_holder->LoadFrame(0, 2)) << "its stored size is within the largest, but not its buffer";
}

TEST_F(CartAnimFrameTest, SharedTextureHoldersUploadIntoTheDataTexture)
{
    for (bool memoryStream : {false, true}) {
        SCOPED_TRACE(memoryStream ? "memory" : "file");
        // The third argument makes holders share the data's texture instead of owning their own.
        Open(Walker(false).Build(), memoryStream, true);
        std::unique_ptr<TileAnimFrame> other(m_data->GetNewFrameHolder());
        EXPECT_EQ(m_holder->GetTexture(), m_data->GetTexture());
        EXPECT_EQ(other->GetTexture(), m_data->GetTexture());

        ASSERT_TRUE(other->LoadFrame(0, 2));
        // The texture shows the frame uploaded last: the red cell now lies where blue was.
        EXPECT_TRUE(ShowsAt(0, 104, 104, kRed));
        m_gl.ResetState();
        dvtest::GLContext::ProjectVirtualPixels();
        // Drawing the other holder also shows red at (104, 104) because the shared texture now
        // holds frame 0.
        DrawLoadedFrame(*other, *m_data, 100, 100);
        EXPECT_EQ(PixelAt(104, 104), kRed);

        m_holder->UnloadOffscreenResources();
        EXPECT_NE(m_data->GetTexture()->GetTextureId(), 0u) << "the data's texture is not a holder's to free";
        // Freed before the next pass's Open replaces the data that made it.
        other.reset();
    }
}

}  // namespace
