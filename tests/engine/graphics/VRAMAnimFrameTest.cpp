/*
 * Checks the frame holder that a TileAnimData hands out when the tile records stay in video
 * memory. Each test builds a small animation with AnimWriter, may damage some bytes, opens it
 * through the fixture and then loads frames. Loaded frames are compared by pointer against the
 * data's texture content and texture. A frame whose record falls outside the content must fail and
 * leave the holder empty, while frames that need no tiles still load.
 */
#include "engine/graphics/VRAMAnimFrame.h"

#include "engine/graphics/TileAnimData.h"
#include "tests/support/AnimDataFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using dv::Real;
using dv::TileAnimData;
using dv::TileAnimFrame;
using dvfmt::AnimFiles;
using dvfmt::AnimWriter;
using dvtest::kBlue;
using dvtest::kRed;

// One layer; a two-frame "Walk" sequence whose frames each place one tile at 0,0, red then blue;
// and a one-frame "Idle" sequence with no tiles. Idle's frame (sequence 1, frame 0) is the one the
// failure tests use to show the holder still works.
AnimWriter Walker()
{
    return AnimWriter()
        .Layer("Body")
        .Sequence("Walk", 2)
        .Frame(0)
        .Tile("Body", 0, 0, kRed)
        .Frame(1)
        .Tile("Body", 0, 0, kBlue)
        .Sequence("Idle", 1);
}

class VRAMAnimFrameTest : public dvtest::AnimDataFixture {
protected:
    void Open(const AnimFiles& files, bool sharedTexture = false)
    {
        m_holder.reset();
        Add("Walker", files);
        m_data = Load("Walker", false, sharedTexture);
        // The old holder was reset before m_data was replaced, so it is destroyed before the data
        // it came from; the new holder is owned by the test through the unique_ptr.
        m_holder.reset(m_data->GetNewFrameHolder());
        ASSERT_NE(m_holder, nullptr);
    }

    std::unique_ptr<TileAnimData> m_data;
    std::unique_ptr<TileAnimFrame> m_holder;
};

TEST_F(VRAMAnimFrameTest, FramesPointIntoTheTexContentAndShareTheDataTexture)
{
    const AnimFiles files = Walker().Build();
    Open(files);
    ASSERT_TRUE(m_holder->LoadFrame(0, 1));
    // The layer record must be the texture content buffer itself plus the frame's recorded offset,
    // not a copy of it.
    EXPECT_EQ(m_holder->GetCurrentLayer().GetRecord(), m_data->GetTexContent() + files.frames[0][1].m_offset);
    // The holder uses the data's own texture object, compared by pointer.
    EXPECT_EQ(m_holder->GetTexture(), m_data->GetTexture());
    // Two 8 x 8 cells in a 16 x 8 texture.
    EXPECT_EQ(m_holder->GetTileUSize(), (Real(8) - Real(0.25)) / Real(16));
    // V divides by the texture's height of 8, giving (8 - 0.25) / 8 = 0.96875; U above divides by
    // the width of 16, giving 7.75 / 16 = 0.484375.
    EXPECT_EQ(m_holder->GetTileVSize(), (Real(8) - Real(0.25)) / Real(8));

    m_holder->UnloadOffscreenResources();
    EXPECT_TRUE(m_holder->HasLoadedFrame()) << "video memory keeps everything";
    EXPECT_NE(m_data->GetTexture()->GetTextureId(), 0u);
}

TEST_F(VRAMAnimFrameTest, RecordsOutsideTheTexContentAreNotLoaded)
{
    struct Case {
        const char* what;
        void (*damage)(AnimFiles&);
    };
    // Each case damages one field of a freshly built file: the frame's offset in the anim file,
    // the tile count inside the record, or the sequence's layer count byte. Each damage makes
    // frame 1 of Walk reach past the texture content.
    const Case kCases[] = {
        {"offset past the end",
         [](AnimFiles& f) { AnimFiles::Put32(f.anim, f.FrameEntryOffset(0, 1), uint32_t(f.tex.size()) + 100); }},
        {"record cut by the end",
         [](AnimFiles& f) { AnimFiles::Put32(f.anim, f.FrameEntryOffset(0, 1), uint32_t(f.tex.size()) - 4); }},
        {"tile count past the end",
         [](AnimFiles& f) { AnimFiles::Put32(f.tex, f.frames[0][1].m_offset + 4, 0x10000000); }},
        {"more layers than recorded",
         [](AnimFiles& f) { AnimFiles::Put8(f.anim, f.sequenceEntryOffsets[0] + 12, 255); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        AnimFiles files = Walker().Build();
        c.damage(files);
        // Open runs again on every pass, so each case gets new data and a new holder.
        Open(files);
        EXPECT_FALSE(m_holder->LoadFrame(0, 1));
        EXPECT_FALSE(m_holder->HasLoadedFrame());
        // A failed load must not spoil the holder: the tileless Idle frame still loads afterwards.
        EXPECT_TRUE(m_holder->LoadFrame(1, 0));
    }
}

TEST_F(VRAMAnimFrameTest, TextureOfZeroSizeGivesZeroTileSizesAndLoadsOnlyFramesWithoutTiles)
{
    AnimFiles files = Walker().Build();
    // A texture width of 0 in the anim file gives a zero-sized texture. Both tile sizes then come
    // out as zero, and only a frame that needs no tiles can load.
    AnimFiles::Put16(files.anim, AnimFiles::kTextureWidth, 0);
    Open(files);
    EXPECT_EQ(m_holder->GetTileUSize(), Real());
    EXPECT_EQ(m_holder->GetTileVSize(), Real());
    EXPECT_FALSE(m_holder->LoadFrame(0, 0));
    EXPECT_TRUE(m_holder->LoadFrame(1, 0));
}

TEST_F(VRAMAnimFrameTest, SharedTextureFlagLeavesTheTextureEmpty)
{
    // With sharedTexture true, the data's texture keeps id 0, and even the first Walk frame fails
    // to load.
    Open(Walker().Build(), true);
    EXPECT_EQ(m_data->GetTexture()->GetTextureId(), 0u);
    EXPECT_FALSE(m_holder->LoadFrame(0, 0));
}

}  // namespace
