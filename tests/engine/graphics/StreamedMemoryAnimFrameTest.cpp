/*
 * Checks that a streamed animation loaded into memory keeps the whole texture file as its content
 * and no open file, and that a loaded frame's layer record points straight into that content
 * instead of into a copy. Each test builds files with AnimWriter, may patch bytes in them,
 * registers them with the fixture, loads them, loads one frame into a new holder, draws it and
 * checks the captured pixels. The second test moves a block to an offset that is not a multiple of
 * 16 to check where its texels are read from.
 */
#include "engine/graphics/StreamedMemoryAnimFrame.h"

#include "engine/graphics/TileAnimData.h"
#include "tests/support/AnimDataFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using dv::TileAnimData;
using dv::TileAnimFrame;
using dvfmt::AnimFiles;
using dvfmt::AnimWriter;
using dvtest::kBlue;
using dvtest::kRed;

class StreamedMemoryAnimFrameTest : public dvtest::AnimDataFixture {};

TEST_F(StreamedMemoryAnimFrameTest, HoldsTheWholeFileAndUsesRawBlocksInPlace)
{
    AnimFiles files = AnimWriter()
                          .Streamed()
                          .Layer("Body")
                          .Sequence("Walk", 2)
                          .Frame(0)
                          .Tile("Body", 0, 0, kRed)
                          .Frame(1)
                          .Tiles("Body", 0, 0, 3, 1, kBlue)
                          .Build();
    // Raw blocks are not copied, so no buffer limits them.
    AnimFiles::Put32(files.anim, AnimFiles::kMaxInflatedFrameSize, 1);
    Add("Walker", files);
    std::unique_ptr<TileAnimData> data = Load("Walker", true);
    EXPECT_EQ(data->GetTexFile(), nullptr);
    ASSERT_EQ(data->GetTexContentSize(), files.tex.size());

    std::unique_ptr<TileAnimFrame> holder(data->GetNewFrameHolder());
    ASSERT_TRUE(holder->LoadFrame(0, 1));
    // Sequence 0, frame 1's entry offset into the loaded content; the record pointer must equal
    // this address, which shows the block is used where it lies.
    const uint8_t* block = data->GetTexContent() + files.frames[0][1].m_offset;
    EXPECT_EQ(holder->GetCurrentLayer().GetRecord(), block);
    DrawLoadedFrame(*holder, *data, 100, 100);
    // Frame 1 has three tiles by one, so at 100, 100 it covers 100 to 124 across and 100 to 108
    // down: 8 pixels per tile.
    EXPECT_TRUE(Capture().IsFilled(100, 100, 124, 108, kBlue));
}

TEST_F(StreamedMemoryAnimFrameTest, TexelsLieAtTheBlocksOwnSixteenByteBoundary)
{
    // The second block starts at an offset that is not a multiple of 16: its texels are found
    // 16-byte aligned from the block's start, not from the file's.
    AnimFiles files = AnimWriter().Streamed().Layer("Body").Sequence("Walk", 1).Tile("Body", 0, 0, kRed).Build();
    // Four zero bytes in front shift the only block to offset 4.
    files.tex.insert(0, 4, '\0');
    // The frame entry's offset is rewritten to 4 so the index still points at the moved block.
    AnimFiles::Put32(files.anim, files.FrameEntryOffset(0, 0), 4);
    Add("Walker", files);
    std::unique_ptr<TileAnimData> data = Load("Walker", true);
    std::unique_ptr<TileAnimFrame> holder(data->GetNewFrameHolder());
    ASSERT_TRUE(holder->LoadFrame(0, 0));
    DrawLoadedFrame(*holder, *data, 100, 100);
    EXPECT_TRUE(Capture().IsFilled(100, 100, 108, 108, kRed));
}

}  // namespace
