#include "engine/core/Hash.h"
#include "engine/graphics/AnimDataMap.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "src/common/activity/a7/A7LevelDataTable.h"
#include "tests/support/game/ActivityStage.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#ifdef DV_KIT_FOLDER

namespace {

using game::A7LevelDataTable;

// The colouring book's pictures in the asset kit's folder, drawn as the book draws a piece.
class A7KitColoursTest : public dvtest::ActivityStage {
protected:
    void SetUp() override
    {
        ActivityStage::SetUp();
        UseTitleFolder(DV_KIT_FOLDER);
    }

    // The colour most of the piece shows, held on the frame: its fill.
    dvtest::Rgba Fill(dv::TileAnimData* image, uint32_t sequence, int32_t frame)
    {
        dv::TileAnimation piece(image);
        piece.Hold(sequence, frame, false, false);
        m_gl.ResetState();
        dvtest::GLContext::ProjectVirtualPixels();
        dv::AnimationEngine engine;
        engine.AddAnimation(&piece);
        engine.Draw();
        const dvtest::Frame shown = m_gl.Capture();  // the test's own context, not the screen's
        const dv::Rectangle bounds = piece.GetCellBoundingRect();
        std::map<uint32_t, int> counts;
        for (int y = bounds.y0.ToInt(); y < bounds.y1.ToInt(); ++y)
            for (int x = bounds.x0.ToInt(); x < bounds.x1.ToInt(); ++x) {
                const dvtest::Rgba c = shown.At(x, y);
                ++counts[uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a];
            }
        uint32_t most = 0;
        int mostCount = 0;
        for (const auto& [colour, count] : counts)
            if (count > mostCount)
                most = colour, mostCount = count;
        return {uint8_t(most >> 24), uint8_t(most >> 16), uint8_t(most >> 8), uint8_t(most)};
    }
};

// A piece coloured with any tool in any of its colours shows a colour of its own in the kit, as
// the game picks its frame: never the uncoloured page, a tool's colours all different, and the
// crayon's and the marker's red (and every other colour) alike.
TEST_F(A7KitColoursTest, EveryColouringOfEveryPictureShowsItsColour)
{
    const int kColours[game::A7_NUM_TOOLS] = {game::A7_NUM_COLORS, game::A7_NUM_COLORS,
                                              game::A7_NUM_PATTERNS, game::A7_NUM_GLITTERS};
    dv::AnimDataMap data;
    for (int picture = 0; picture < game::A7_CB_NUM_PICTURES; ++picture) {
        const game::pictureInfo_CB* row = A7LevelDataTable::GetCBPictureInfo(picture);
        SCOPED_TRACE(row->image);
        dv::TileAnimData* image = data.GetAnimData(row->image);
        ASSERT_TRUE(image->IsLoaded());
        for (int piece = 0; piece < row->pieceCount; ++piece) {
            const uint32_t sequence = A7LevelDataTable::GetPieceNameHash(piece);
            ASSERT_TRUE(image->HasSequence(sequence)) << "piece " << piece;
            EXPECT_EQ(image->GetSequenceFrameCount(image->GetSequenceIndexByName(sequence)),
                      A7LevelDataTable::GetFrameOffset(game::A7_NUM_TOOLS - 1,
                                                       game::A7_NUM_GLITTERS - 1) +
                          1)
                << "piece " << piece;
        }
        // The first piece in every colouring.
        const uint32_t sequence = A7LevelDataTable::GetPieceNameHash(0);
        const dvtest::Rgba page = Fill(image, sequence, 0);
        std::map<int, std::vector<dvtest::Rgba>> fills;
        for (int tool = 0; tool < game::A7_NUM_TOOLS; ++tool) {
            std::set<uint32_t> distinct;
            for (int colour = 0; colour < kColours[tool]; ++colour) {
                const dvtest::Rgba fill =
                    Fill(image, sequence, A7LevelDataTable::GetFrameOffset(tool, colour));
                EXPECT_NE(fill, page) << "tool " << tool << ", colour " << colour;
                EXPECT_EQ(fill.a, 255) << "tool " << tool << ", colour " << colour;
                distinct.insert(uint32_t(fill.r) << 16 | uint32_t(fill.g) << 8 | fill.b);
                fills[tool].push_back(fill);
            }
            EXPECT_EQ(distinct.size(), size_t(kColours[tool])) << "tool " << tool;
        }
        EXPECT_EQ(fills[0], fills[1]) << "the crayon's and the marker's colours";
    }
}

}  // namespace

#endif
