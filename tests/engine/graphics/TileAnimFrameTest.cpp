/*
 * Checks the frame holders that TileAnimData hands out, running each test once per storage mode
 * through a value-parameterised suite. Open builds a fixture animation in the current mode, loads
 * it and takes a fresh holder. Show loads one frame and draws it at (100, 100) on a reset GL
 * state, after which the captured screen is compared tile by tile. Other tests walk the holder's
 * layer cursor, check which frame indices load, and read the tile size derived from the cell and
 * texture sizes.
 */
#include "engine/graphics/TileAnimFrame.h"

#include "engine/core/Hash.h"
#include "engine/graphics/GLTexture.h"
#include "engine/graphics/TileAnimData.h"
#include "tests/support/AnimDataFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using dv::AnimFile;
using dv::HashString;
using dv::Real;
using dv::TileAnimData;
using dv::TileAnimFrame;
using dvfmt::AnimWriter;
using dvtest::kStorageModes;
using dvtest::Rgba;
using dvtest::StorageMode;
using namespace dvtest::palette;

class TileAnimFrameTest : public dvtest::AnimDataFixture, public ::testing::WithParamInterface<StorageMode> {
protected:
    // Loads the fixture in the mode under test and makes a holder for it.
    void Open(AnimWriter fixture)
    {
        const StorageMode& mode = GetParam();
        // The old holder is dropped before its data is replaced, so no holder outlives the data it
        // was made from.
        m_holder.reset();
        Add("Hero", fixture.Storage(mode.storage).Packed(mode.packed));
        m_data = Load("Hero", mode.memoryStream);
        m_holder.reset(m_data->GetNewFrameHolder());
        ASSERT_NE(m_holder, nullptr);
    }

    // Draws the frame at (100, 100) on a cleared screen.
    void Show(uint16_t sequence, uint16_t frame)
    {
        ASSERT_TRUE(m_holder->LoadFrame(sequence, frame));
        // Resetting GL state and the projection before each draw keeps earlier draws in the same
        // test from changing this one.
        m_gl.ResetState();
        dvtest::GLContext::ProjectVirtualPixels();
        DrawLoadedFrame(*m_holder, *m_data, 100, 100);
    }

    std::unique_ptr<TileAnimData> m_data;
    std::unique_ptr<TileAnimFrame> m_holder;
};

TEST_P(TileAnimFrameTest, FramesDrawTheirTilesInTheirColours)
{
    Open(AnimWriter()
             .Layer("Body")
             .Layer("Hat")
             .Sequence("Walk", 2)
             .Tile("Body", 0, 0, kRed)
             .Tile("Body", 8, 0, kGreen)
             .Frame(1)
             .Tile("Hat", 4, -8, kBlue, kGreen)
             .Sequence("Jump", 1)
             .Tiles("Body", -16, 0, 2, 2, kBlue));

    Show(0, 0);
    // Cells are 8 texels square and the rectangle ends are exclusive, so the first tile covers 100
    // to 107 on both axes.
    EXPECT_TRUE(Capture().IsFilled(100, 100, 108, 108, kRed));
    EXPECT_TRUE(Capture().IsFilled(108, 100, 116, 108, kGreen));
    EXPECT_EQ(PixelAt(106, 95), kClear);

    Show(0, 1);
    // The Hat cell at (4, -8) spans 104 to 111 and 92 to 99. Its edge texels are green, and 105 to
    // 110 by 93 to 98 is blue.
    EXPECT_TRUE(Capture().IsFilled(105, 93, 111, 99, kBlue)) << "the cell's inside";
    EXPECT_EQ(PixelAt(104, 92), kGreen) << "its one-texel border";
    EXPECT_EQ(PixelAt(111, 99), kGreen);
    // (100, 100) is still red on frame 1.
    EXPECT_EQ(PixelAt(100, 100), kRed);

    Show(1, 0);
    EXPECT_TRUE(Capture().IsFilled(84, 100, 100, 116, kBlue));
    // The 2 x 2 block of 8-texel tiles at (-16, 0) covers 84 to 99 by 100 to 115. The count of 16
    // * 16 = 256 shows that no blue falls anywhere else.
    EXPECT_EQ(Capture().Count(kBlue), 16 * 16);
}

TEST_P(TileAnimFrameTest, CursorWalksTheLayerRecordsInFileOrder)
{
    Open(AnimWriter()
             .Layer("Body")
             .Layer("Hat")
             .Sequence("Walk", 1)
             .FrameLayers({"Hat", "Tail", "Body"})
             .Tile("Body", 0, 0, kRed)
             .Tile("Body", -8, 16, kGreen)
             .Tile("Hat", 3, -5, kBlue));
    ASSERT_TRUE(m_holder->LoadFrame(0, 0));
    // Tail is not in the layer table but still counts as one of the frame's three layer records.
    EXPECT_EQ(m_holder->GetLayerCount(), 3u);

    struct Expected {
        uint32_t name;
        std::vector<dv::TexFile::TilePosition> tiles;
    };
    const Expected kLayers[] = {
        {HashString("Hat"), {{3, -5}}},
        {HashString("Tail"), {}},  // not in the layer table: sprites skip it
        {HashString("Body"), {{0, 0}, {-8, 16}}},
    };
    m_holder->ResetLayerCursor();
    // NextLayer runs after each check, so the cursor visits the records in the order FrameLayers
    // gave.
    for (uint16_t i = 0; i < 3; ++i, m_holder->NextLayer()) {
        ASSERT_TRUE(m_holder->IsLayerValid());
        EXPECT_EQ(m_holder->GetCurrentLayerIndex(), i);
        const dv::TexFile::FrameLayer& layer = m_holder->GetCurrentLayer();
        EXPECT_EQ(layer.GetName(), kLayers[i].name);
        ASSERT_EQ(layer.GetTileCount(), kLayers[i].tiles.size());
        for (uint32_t t = 0; t < layer.GetTileCount(); ++t) {
            EXPECT_EQ(layer.GetTilePosition(t).x, kLayers[i].tiles[t].x);
            EXPECT_EQ(layer.GetTilePosition(t).y, kLayers[i].tiles[t].y);
        }
    }
    EXPECT_FALSE(m_holder->IsLayerValid());
    EXPECT_FALSE(m_holder->GetCurrentLayer().IsValid());
    m_holder->NextLayer();
    // Stepping past the end keeps the cursor invalid instead of wrapping round to the first
    // record.
    EXPECT_FALSE(m_holder->IsLayerValid()) << "the cursor stays past the last record";

    m_holder->ResetLayerCursor();
    EXPECT_EQ(m_holder->GetCurrentLayerIndex(), 0u);
    EXPECT_EQ(m_holder->GetCurrentTileIndex(), 0u);
}

TEST_P(TileAnimFrameTest, FrameWithoutLayersLeavesTheCursorAtNone)
{
    Open(AnimWriter().Layer("Body").Sequence("Walk", 1).Tile("Body", 0, 0, kRed).Sequence("Idle", 2).FrameLayers({}));
    ASSERT_TRUE(m_holder->LoadFrame(1, 1));
    EXPECT_TRUE(m_holder->HasLoadedFrame());
    EXPECT_FALSE(m_holder->IsLayerValid());
    // With no layer records, both cursor indices are kNone, even after a reset.
    EXPECT_EQ(m_holder->GetCurrentLayerIndex(), TileAnimFrame::kNone);
    EXPECT_EQ(m_holder->GetCurrentTileIndex(), TileAnimFrame::kNone);
    m_holder->ResetLayerCursor();
    EXPECT_EQ(m_holder->GetCurrentLayerIndex(), TileAnimFrame::kNone);
}

TEST_P(TileAnimFrameTest, FramesOutsideTheDataAreNotLoaded)
{
    Open(AnimWriter().Layer("Body").Sequence("Walk", 2).Tile("Body", 0, 0, kRed));
    ASSERT_TRUE(m_holder->LoadFrame(0, 1));
    EXPECT_FALSE(m_holder->LoadFrame(0, 2));
    // A failed load also drops the frame loaded before it.
    EXPECT_FALSE(m_holder->HasLoadedFrame());
    EXPECT_FALSE(m_holder->IsLayerValid());
    EXPECT_FALSE(m_holder->LoadFrame(1, 0));
    EXPECT_FALSE(m_holder->LoadFrame(0xFFFF, 0xFFFF));
    EXPECT_TRUE(m_holder->LoadFrame(0, 0)) << "a good frame loads again afterwards";
}

TEST_P(TileAnimFrameTest, TileSizeIsTheCellLessAQuarterTexelOverTheTexture)
{
    Open(
        AnimWriter().Cell(16, 4).Layer("Body").Sequence("Walk", 1).Tile("Body", 0, 0, kRed).Tile("Body", 0, 4, kBlue));
    ASSERT_TRUE(m_holder->LoadFrame(0, 0));
    // Two cells of 16 x 4 lie in a 32 x 4 texture.
    EXPECT_EQ(m_holder->GetTileUSize(), (Real(16) - Real(0.25)) / Real(32));
    EXPECT_EQ(m_holder->GetTileVSize(), (Real(4) - Real(0.25)) / Real(4));
    EXPECT_NE(m_holder->GetTexture(), nullptr);
}

TEST_P(TileAnimFrameTest, EveryPixelFormatShowsItsColours)
{
    const uint8_t kFormats[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 20, 21, 22};
    for (uint8_t format : kFormats) {
        SCOPED_TRACE(int(format));
        const AnimWriter fixture = AnimWriter()
                                        .Format(format)
                                        .Layer("Body")
                                        .Sequence("Walk", 1)
                                        .Tile("Body", 0, 0, kMagenta)
                                        .Tile("Body", 8, 0, kGreen);
        Open(fixture);
        Show(0, 0);
        // Shown gives the colour the format can store, and (103, 103) and (111, 103) lie inside
        // the first and second tiles.
        EXPECT_EQ(PixelAt(103, 103), fixture.Shown(kMagenta));
        EXPECT_EQ(PixelAt(111, 103), fixture.Shown(kGreen));
    }
}

TEST_P(TileAnimFrameTest, PixelFormatsThatNameNoUploadLoadNoFrameWithTiles)
{
    for (uint8_t format : {0, 10, 23, 39, 43}) {
        SCOPED_TRACE(int(format));
        Open(AnimWriter()
                 .Format(format)
                 .Layer("Body")
                 .Sequence("Walk", 1)
                 .Tile("Body", 0, 0, kRed)
                 .Sequence("Empty", 1));
        EXPECT_FALSE(m_holder->LoadFrame(0, 0));
        // These format codes upload no texels, so frames with tiles fail while a frame without
        // tiles still loads.
        EXPECT_TRUE(m_holder->LoadFrame(1, 0)) << "a frame without tiles needs no texels";
    }
}

// Each instance is named after its storage mode, so failures show which mode broke.
INSTANTIATE_TEST_SUITE_P(Storage, TileAnimFrameTest, ::testing::ValuesIn(kStorageModes),
                         [](const ::testing::TestParamInfo<StorageMode>& info) { return std::string(info.param.name); });

}  // namespace
