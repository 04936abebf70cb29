/*
 * Checks the static A5 level data table against its own rules and a few fixed rows. The rules
 * cover picture rows and piece rows, palette and colour lookups (including how out-of-range
 * indices are clamped), how a story wing's step and variant choose a picture, and which dialogue
 * lines a visit gets. Each query is a static call on A5LevelDataTable, so the tests share no state
 * and can run in any order.
 */
#include "src/common/activity/a5/A5LevelDataTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using game::A5LevelDataTable;

// Every picture: its steps narrated, and either coloured (pieces, a mask and a palette, offered on
// a page of its own, its art named after its mask) or not (none of them).
TEST(A5LevelDataTableTest, EveryPictureIsWholeAndTheFifteenColouredOnesHaveTheirOwnPages)
{
    // Ordered sets: a duplicate page or log id makes insert().second false, and begin/rbegin give
    // the smallest and largest page name.
    std::set<std::string> pages;
    std::set<uint32_t> logIds;
    int coloured = 0;
    for (int i = 0; i < game::kA5ImageCount; ++i) {
        const game::A5ImageData& picture = *A5LevelDataTable::GetImageData(i);
        // Labels each failure with the picture's draw animation, so a bad row can be found.
        SCOPED_TRACE(picture.drawAnim);
        EXPECT_EQ(int(picture.stepClips.size()), picture.stepCount);
        EXPECT_GE(picture.stepCount, 2);
        EXPECT_LE(picture.stepCount, game::kA5PieceCount);
        // This holds for uncoloured pictures too, which get "NONE_Pressed", as checked below.
        EXPECT_EQ(picture.pagePressed, picture.page + "_Pressed");
        EXPECT_TRUE(logIds.insert(picture.logId).second);
        if (!picture.colouring) {
            EXPECT_EQ(picture.colourAnim, "NONE");
            EXPECT_EQ(picture.maskName, "NONE");
            EXPECT_EQ(picture.page, "NONE");
            EXPECT_EQ(picture.pieceCount, 0);
            // An uncoloured picture's palette type must resolve to a palette with no colours.
            EXPECT_EQ(A5LevelDataTable::GetNumPaletteColors(picture.paletteType), 0);
            continue;
        }
        ++coloured;
        // Coloured art is named by suffix: mask "X" gives draw animation "X1" and colour animation
        // "X2".
        EXPECT_EQ(picture.drawAnim, picture.maskName + "1");
        EXPECT_EQ(picture.colourAnim, picture.maskName + "2");
        EXPECT_GE(picture.pieceCount, 1);
        EXPECT_LE(picture.pieceCount, game::kA5PieceCount);
        EXPECT_GT(A5LevelDataTable::GetNumPaletteColors(picture.paletteType), 0);
        EXPECT_TRUE(pages.insert(picture.page).second);
    }
    // With 15 distinct coloured pages, the first and last names in sorted order bound the page
    // numbering.
    EXPECT_EQ(coloured, 15);
    EXPECT_EQ(*pages.begin(), "Page01");
    EXPECT_EQ(*pages.rbegin(), "Page15");
    // Page01 belongs to picture 11, so page order does not follow picture order.
    EXPECT_EQ(A5LevelDataTable::GetImageData(11)->pagePressed, "Page01_Pressed");
    EXPECT_EQ(A5LevelDataTable::GetImageData(3)->pagePressed, "NONE_Pressed");
}

// Each piece is told apart by its own key; black is one of them.
TEST(A5LevelDataTableTest, ThePiecesKeysAreSixteenDistinctFiveSixFiveColours)
{
    std::set<uint32_t> keys;
    for (int i = 0; i < game::kA5PieceCount; ++i) {
        const game::A5PieceInfo& piece = *A5LevelDataTable::GetPieceData(i);
        // Sequence names count from 1: piece 0 uses "Draw1", "Fill1" and "Piece1".
        const std::string n = std::to_string(i + 1);
        EXPECT_EQ(piece.drawSequence, "Draw" + n);
        EXPECT_EQ(piece.fillSequence, "Fill" + n);
        EXPECT_EQ(piece.pieceSequence, "Piece" + n);
        EXPECT_LE(piece.maskColour, 0xFFFFu);
        keys.insert(piece.maskColour);
    }
    // Sixteen distinct keys need at least 16 pieces, and GetPieceData(16) clamping to 15 below
    // means there are exactly 16.
    EXPECT_EQ(keys.size(), 16u);
    EXPECT_EQ(A5LevelDataTable::GetPieceData(0)->maskColour, 0xF800u);
    EXPECT_EQ(A5LevelDataTable::GetPieceData(5)->maskColour, 0x0000u);
    EXPECT_EQ(keys.count(0xFFFF), 0u);  // the masks' ground
}

TEST(A5LevelDataTableTest, IndicesOutOfRangeComeToTheNearestRowAndUnknownPalettesToNone)
{
    // Indices are clamped, not rejected: -3 reads row 0 and 40 reads row 18, the last picture row.
    EXPECT_EQ(A5LevelDataTable::GetImageData(-3), A5LevelDataTable::GetImageData(0));
    EXPECT_EQ(A5LevelDataTable::GetImageData(40), A5LevelDataTable::GetImageData(18));
    EXPECT_EQ(A5LevelDataTable::GetPieceData(16), A5LevelDataTable::GetPieceData(15));
    EXPECT_EQ(A5LevelDataTable::GetPieceData(-1), A5LevelDataTable::GetPieceData(0));

    struct Case {
        int         type;
        int         index;
        int         count;
        const char* brush;  // null: no colour
        int         frame;
    };
    // Colour indices clamp within their palette: -1 gives the first colour, and 9 in a six-colour
    // palette gives the sixth. Palette types 4 and -1 report zero colours and null info.
    const Case kCases[] = {
        {0, -1, 6, "A7_CB_MarkerRed", 1},  {0, 5, 6, "A7_CB_MarkerPurple", 6}, {1, 2, 6, "CrayonYellow", 3},
        {2, 0, 6, "Pattern1", 1},          {2, 9, 6, "Pattern6", 6},           {3, 0, 3, "A5_LumisheenBlue", 2},
        {3, 5, 3, "A5_LumisheenYellow", 3}, {4, 0, 0, nullptr, 0},             {-1, 0, 0, nullptr, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "palette " << c.type << " colour " << c.index);
        EXPECT_EQ(A5LevelDataTable::GetNumPaletteColors(c.type), c.count);
        const game::A5ColorInfo* colour = A5LevelDataTable::GetColorInfo(c.type, c.index);
        if (c.brush == nullptr) {
            EXPECT_EQ(colour, nullptr);
            continue;
        }
        ASSERT_NE(colour, nullptr);
        EXPECT_STREQ(colour->brushTexture, c.brush);
        EXPECT_EQ(colour->frame, c.frame);
    }
    // A pattern's button stands at another pattern's point.
    EXPECT_STREQ(A5LevelDataTable::GetColorInfo(2, 0)->pointName, "Pattern3");
}

// Past step 3 a wing draws its picture without colouring (the orange wing has none); before, its
// variant picks one of two coloured pictures, whose drawing is saved for the outro.
TEST(A5LevelDataTableTest, AStoryWingsPictureFollowsItsStepAndVariant)
{
    struct Case {
        int      wing;
        int32_t  step;
        uint32_t variant;
        int      picture;
        bool     saved;
    };
    // Step -1 behaves like an early step, taking the variant's coloured picture. Wings 5 and -1
    // give picture -1 and clear the saved flag.
    const Case kCases[] = {
        {0, 3, 0, 15, true},  {0, 4, 0, 12, false}, {0, 3, 1, 1, true},  {0, -1, 0, 15, true},
        {1, 4, 0, 16, false}, {1, 0, 1, 0, true},   {1, 3, 0, 17, true},  {2, 9, 1, 3, false},
        {2, 1, 1, 14, true},  {2, 1, 0, 9, true},   {3, 0, 0, 4, true},   {3, 9, 1, 18, true},
        {4, 4, 0, 8, false},  {4, 2, 1, 10, true},  {4, 2, 0, 11, true},  {5, 0, 0, -1, false},
        {-1, 0, 0, -1, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "wing " << c.wing << " step " << c.step << " variant " << c.variant);
        // Seeding the flag with the opposite of the expected value proves that GetStoryPicture
        // writes it in every case.
        bool saved = !c.saved;
        EXPECT_EQ(A5LevelDataTable::GetStoryPicture(c.wing, c.step, c.variant, saved), c.picture);
        EXPECT_EQ(saved, c.saved);
    }
}

TEST(A5LevelDataTableTest, AVisitsLinesAreItsWingsOrEveryWingsInActivityMode)
{
    // The visit's wings hold pointers to members, which are applied to this default-constructed
    // dialogue to read its line vectors.
    const game::A5Dialogue dialogue;
    auto drawLines = [&dialogue](bool story, int wing) {
        std::vector<std::string> lines;
        const game::A5VisitLines visit = A5LevelDataTable::GetVisitLines(story, wing);
        for (int w = 0; w < visit.count; ++w)
            for (const std::string& line : dialogue.*visit.wings[w]->drawLines)
                lines.push_back(line);
        return lines;
    };
    // A wing's draw lines may repeat: wing 3 lists the same line twice.
    EXPECT_EQ(drawLines(true, 3), (std::vector<std::string>{"QZOR0040", "QZOR0040", "QZOR0041"}));
    EXPECT_EQ(drawLines(true, 0), (std::vector<std::string>{"QZBL0038", "QZBL0039", "QZBL0040"}));
    EXPECT_TRUE(drawLines(true, 5).empty());
    EXPECT_TRUE(drawLines(true, -1).empty());
    // Activity mode ignores the wing argument and returns all five wings in order, three draw
    // lines each, so each wing starts at index 0, 3, 6, 9 or 12.
    const std::vector<std::string> all = drawLines(false, 0);
    ASSERT_EQ(all.size(), 15u);
    EXPECT_EQ(all[0], "QZYE0052");
    EXPECT_EQ(all[3], "QZBL0038");
    EXPECT_EQ(all[6], "QZGR0038");
    EXPECT_EQ(all[9], "QZOR0040");
    EXPECT_EQ(all[12], "QZPR0040");
    // Even with wing 9 the activity visit has five wings, so wings[4] is valid.
    const game::A5VisitLines activity = A5LevelDataTable::GetVisitLines(false, 9);
    EXPECT_EQ((dialogue.*activity.wings[4]->colourLines)[1], "QZPR0044");
}

}  // namespace
