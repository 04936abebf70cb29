/*
 * Checks A7LevelDataTable's static lookups against fixed expectations: the button tables through a
 * list of accessors and lengths, sticker, picture and piece rows, frame offsets, brush textures,
 * placements, brush thickness read from Settings and save paths built from PathRegistry. Tests
 * that use Settings or PathRegistry create the singleton first and destroy it at the end. The last
 * path check runs after Destroy to see the empty result. The death test splits on NDEBUG: without
 * assertions an out-of-range index must give the row at the nearest edge, and with them the
 * assertion text must name the bound.
 */
#include "src/common/activity/a7/A7LevelDataTable.h"

#include "engine/core/Hash.h"
#include "engine/core/PathRegistry.h"
#include "engine/core/Settings.h"
#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

using game::A7LevelDataTable;
using game::buttonInfo;

// The button tables by accessor and length.
struct ButtonTable {
    const char* name;
    // Accessor returning the row for an index.
    const buttonInfo* (*row)(int);
    // Bounds the walk over rows, and is also the number of distinct point and anim names expected.
    int count;
};
// Entries 6 through 9 are the four free-draw HUDs, picked by position in the first test's second
// loop, so reordering this list breaks that loop.
const ButtonTable kButtonTables[] = {
    {"CB HUD", &A7LevelDataTable::GetCBHudButtonInfo, game::A7_CB_NUM_BUTTONS},
    {"CB tools", &A7LevelDataTable::GetCBToolButtonInfo, game::A7_NUM_TOOLS},
    {"colours", &A7LevelDataTable::GetCBColorButtonInfo, game::A7_NUM_COLORS},
    {"patterns", &A7LevelDataTable::GetCBPatternButtonInfo, game::A7_NUM_PATTERNS},
    {"glitters", &A7LevelDataTable::GetCBGlitterButtonInfo, game::A7_NUM_GLITTERS},
    {"arrows", &A7LevelDataTable::GetArrowButtonInfo, game::A7_NUM_ARROWS},
    {"DE HUD", &A7LevelDataTable::GetDEHudButtonInfo, game::A7_DE_NUM_BUTTONS},
    {"PR HUD", &A7LevelDataTable::GetPRHudButtonInfo, game::A7_PR_NUM_BUTTONS},
    {"LC HUD", &A7LevelDataTable::GetLCHudButtonInfo, game::A7_LC_NUM_BUTTONS},
    {"SM HUD", &A7LevelDataTable::GetSMHudButtonInfo, game::A7_SM_NUM_BUTTONS},
    {"stamp patterns", &A7LevelDataTable::GetStampMarkerButtonInfo, game::A7_NUM_STAMP_MARKERS},
};

// Turns null into "(none)" so EXPECT_EQ compares string contents rather than pointers and prints a
// missing texture readably.
std::string Text(const char* text) { return text != nullptr ? text : "(none)"; }

TEST(A7LevelDataTable, EveryButtonRowCarriesItsIndexAsIdAndDistinctPlaces)
{
    for (const ButtonTable& table : kButtonTables) {
        SCOPED_TRACE(table.name);
        std::set<std::string> points, anims;
        for (int i = 0; i < table.count; ++i) {
            const buttonInfo* row = table.row(i);
            // Each row's id must equal its position in its table.
            EXPECT_EQ(row->id, i);
            points.insert(row->pointName);
            anims.insert(row->animName);
        }
        // The set sizes reach the row count only when no two rows share a point name or an anim
        // name.
        EXPECT_EQ(int(points.size()), table.count);
        EXPECT_EQ(int(anims.size()), table.count);
    }
    // The free-draw HUDs: the new picture first, Save and Load last.
    for (const ButtonTable& table : {kButtonTables[6], kButtonTables[7], kButtonTables[8], kButtonTables[9]}) {
        SCOPED_TRACE(table.name);
        EXPECT_STREQ(table.row(0)->pointName, "NewPic");
        // Save is second to last and Load last, which needs at least two rows.
        EXPECT_STREQ(table.row(table.count - 2)->animName, "A7_SaveButton");
        EXPECT_STREQ(table.row(table.count - 1)->animName, "A7_LoadButton");
    }
    // The palette sits at row 1 in the DE HUD but row 2 in the SM HUD.
    EXPECT_STREQ(A7LevelDataTable::GetDEHudButtonInfo(1)->pointName, "ColorPalette");
    EXPECT_STREQ(A7LevelDataTable::GetSMHudButtonInfo(2)->pointName, "ColorPalette");
}

// Every sticker's and picture's states are its open state with "_Locked" and "_Pressed"; every
// picture has 1 to 14 pieces, every piece code its alpha bit, and no two pieces one code.
TEST(A7LevelDataTable, StickersPicturesAndPiecesHoldTheirInvariants)
{
    for (int i = 0; i < game::A7_CB_NUM_STAMPERS; ++i) {
        const game::stamperData* row = A7LevelDataTable::GetStamperData(i);
        const std::string open = row->openState;
        // Zero-pads to two digits: i=0 gives "Sticker01", i=8 "Sticker09", i=9 "Sticker10".
        EXPECT_EQ(open, "Sticker" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1));
        EXPECT_EQ(open + "_Locked", row->lockedState);
        EXPECT_EQ(open + "_Pressed", row->pressedState);
        // Compares only the first three characters, so this is a prefix check.
        EXPECT_EQ(std::strncmp(row->stampAnim, "A7_", 3), 0) << row->stampAnim;
        EXPECT_EQ(std::strncmp(row->sound, "Stamper", 7), 0) << row->sound;
    }
    std::set<std::string> pages;
    for (int i = 0; i < game::A7_CB_NUM_PICTURES; ++i) {
        const game::pictureInfo_CB* row = A7LevelDataTable::GetCBPictureInfo(i);
        pages.insert(row->openState);
        EXPECT_EQ(std::string(row->openState) + "_Locked", row->lockedState);
        EXPECT_EQ(std::string(row->openState) + "_Pressed", row->pressedState);
        EXPECT_GE(row->pieceCount, 1);
        EXPECT_LE(row->pieceCount, game::A7_MAX_PIECES);
    }
    // Counts distinct open states, so two pictures sharing a page button would lower the count
    // below 25.
    EXPECT_EQ(pages.size(), 25u) << "one page button each";
    // Picture 3 opens "Page01", so page names do not follow the table index from zero.
    EXPECT_STREQ(A7LevelDataTable::GetCBPictureInfo(3)->openState, "Page01");
    EXPECT_EQ(A7LevelDataTable::GetCBPictureInfo(23)->pieceCount, 6);

    std::set<uint32_t> codes;
    for (int i = 0; i < game::A7_MAX_PIECES; ++i) {
        const uint32_t code = A7LevelDataTable::GetPieceColorCode(i);
        // Every piece code has its lowest bit set.
        EXPECT_EQ(code & 1u, 1u) << i;
        codes.insert(code);
        // Hashes the one-based name: piece 0 is "Piece1", piece 13 "Piece14".
        EXPECT_EQ(A7LevelDataTable::GetPieceNameHash(i),
                  dv::HashString(("Piece" + std::to_string(i + 1)).c_str()));
    }
    EXPECT_EQ(codes.size(), size_t(game::A7_MAX_PIECES));
    // Piece 13's code, 0x9FC1, is odd, as the loop requires.
    EXPECT_EQ(A7LevelDataTable::GetPieceColorCode(13), 0x9FC1u);

    // Only the beach has a mask of its own; the others are their own masks.
    for (int i = 0; i < game::A7_MM_NUM_PICTURES; ++i) {
        const game::pictureInfo_MM* row = A7LevelDataTable::GetMMPictureInfo(i);
        // Mask equals image for every picture except index 0.
        EXPECT_EQ(std::string(row->mask) == row->image, i != 0) << row->image;
    }
    EXPECT_STREQ(A7LevelDataTable::GetMMPictureInfo(0)->stems[5], "MUS_MMBeach_SteelDrums");
    EXPECT_EQ(A7LevelDataTable::GetMMPictureInfo(3)->regionCount, 7);
}

TEST(A7LevelDataTable, FrameOffsetsRemapTheCrayonAndCountTheOtherToolsFromTheirBase)
{
    struct Case {
        int tool, colour, frame;
    };
    // The crayon's colours land on frames 15 to 22 in a remapped order (0→15, 4→16, 2→17, 1→18,
    // 6→19, 3→20, 5→21, 7→22); the marker counts from 1 (colour 7 → 8), patterns from 9 and
    // glitters from 23.
    const Case kCases[] = {
        {0, 0, 15}, {0, 4, 16}, {0, 2, 17}, {0, 1, 18}, {0, 6, 19}, {0, 3, 20}, {0, 5, 21}, {0, 7, 22},
        {0, 9, 15},  // a colour the crayon has not: its first frame
        {1, 0, 1},   {1, 7, 8},  {2, 0, 9}, {2, 5, 14}, {3, 0, 23}, {3, 2, 25},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(A7LevelDataTable::GetFrameOffset(c.tool, c.colour), c.frame) << c.tool << ", " << c.colour;
}

TEST(A7LevelDataTable, BrushTexturesExistOnlyForTheColoursOfEachToolKind)
{
    struct Case {
        int colour, kind;
        const char* name;
    };
    // Kinds 0 to 3 name crayon, marker, pattern and glitter textures; pattern 6, glitter 3 and
    // kinds 4 and -1 have none and give null.
    const Case kCases[] = {
        {0, 0, "CrayonRed"},    {7, 0, "CrayonBrown"}, {5, 1, "A7_CB_MarkerPurple"},
        {5, 2, "Pattern6"},     {6, 2, nullptr},       {2, 3, "GlitterPink"},
        {3, 3, nullptr},        {0, 4, nullptr},       {0, -1, nullptr},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(Text(A7LevelDataTable::GetBackground(c.colour, c.kind)), Text(c.name)) << c.colour << ", " << c.kind;
}

TEST(A7LevelDataTable, PlacementsRepeatAndSlotOverlaysFollowTheToolIds)
{
    // Index 25 comes back to "Sticker6", so placement names repeat rather than grow.
    EXPECT_STREQ(A7LevelDataTable::GetStamperPlacement(25), "Sticker6");
    EXPECT_STREQ(A7LevelDataTable::GetStamperPlacement(0), "Sticker1");
    EXPECT_STREQ(A7LevelDataTable::GetPicturePlacement(7), "PageBtn3");
    // Slot 6 wraps to "SaveSlot1" just after slot 5's "SaveSlot6".
    EXPECT_STREQ(A7LevelDataTable::GetLoadSavePlacement(6), "SaveSlot1");
    EXPECT_STREQ(A7LevelDataTable::GetLoadSavePlacement(5), "SaveSlot6");
    // Indexed by free-draw mode; mode 0's overlay is "Active".
    const char* const kOverlays[] = {"Active", "Overlay_DryEraseMarker", "Overlay_Prismburst", "Overlay_Glow",
                                     "Overlay_StamperMarker"};
    for (int tool = 0; tool < game::A7_FREEDRAW_NUM_MODES; ++tool)
        EXPECT_STREQ(A7LevelDataTable::GetLoadSlotForTool(tool), kOverlays[tool]);
    EXPECT_EQ(A7LevelDataTable::GetLoadSaveSlotWidth(), dv::Real(60));
    EXPECT_EQ(A7LevelDataTable::GetLoadSaveSlotHeight(), dv::Real(52));
}

// The width grows from the smaller setting at no pressure to the larger at full pressure,
// whichever of the two is set above the other.
TEST(A7LevelDataTable, BrushThicknessRunsBetweenTheTwoSettingsByPressure)
{
    struct Case {
        // Unsigned long to match what RegisterU32 is given.
        unsigned long min, max;
        dv::Real pressure, width;
    };
    // The width is the smaller setting plus the gap scaled by pressure: 1 to 14 at half pressure
    // is 1 + 13 × 0.5 = 7.5, and 20 and 5 at zero pressure give 5.
    const Case kCases[] = {
        {1, 14, dv::Real(), dv::Real(1)},  {1, 14, dv::kRealHalf, dv::Real(7.5)}, {1, 14, dv::kRealOne, dv::Real(14)},
        {20, 5, dv::Real(), dv::Real(5)},  {20, 5, dv::kRealOne, dv::Real(20)},
    };
    // Settings must exist before registering; it is destroyed after the last case.
    dv::Settings::Create();
    for (const Case& c : kCases) {
        dv::Settings* settings = dv::Settings::s_pSettings;
        // Registered with a range of 1 to 30, then set explicitly so the value read is this case's
        // own.
        settings->RegisterU32("Free Draw Min Thickness", c.min, 1, 30, 1, "A7.Brushes", nullptr);
        settings->RegisterU32("Free Draw Max Thickness", c.max, 1, 30, 1, "A7.Brushes", nullptr);
        settings->SetU32Value("Free Draw Min Thickness", c.min);
        settings->SetU32Value("Free Draw Max Thickness", c.max);
        // Comparing raw values demands exact fixed-point equality, not closeness.
        EXPECT_EQ(A7LevelDataTable::GetBrushThickness(c.pressure).raw, c.width.raw)
            << c.min << " to " << c.max << " at " << c.pressure.ToFloat();
    }
    dv::Settings::Destroy();
}

// The player's folder ends in its separator: the names follow it at once.
TEST(A7LevelDataTable, PictureFilesAreThePlayersFolderFollowedByTheirNames)
{
    // The temporary tablet supplies the local data folder, and the registry is created after it.
    const dvtest::TempTablet tablet;
    dv::PathRegistry::Create();
    const std::string folder = tablet.LocalDataPath();
    ASSERT_EQ(folder.back(), '/');
    // Slots are zero-based and file numbers one-based: slot 2 is "FreeDraw3.bin".
    EXPECT_EQ(A7LevelDataTable::GetFreeDrawSaveName(2), folder + "FreeDraw3.bin");
    EXPECT_EQ(A7LevelDataTable::GetFreeDrawThumbnailName(5), folder + "FreeDrawThumb6.bin");
    EXPECT_EQ(A7LevelDataTable::GetColoringBookSaveName(0), folder + "ColoringBook1.bin");
    EXPECT_EQ(A7LevelDataTable::GetColoringBookThumbnailName(3), folder + "ColoringBookThumb4.bin");
    dv::PathRegistry::Destroy();
    // With the registry destroyed the name comes back empty.
    EXPECT_EQ(A7LevelDataTable::GetFreeDrawSaveName(2), "") << "no registry, no path";
}

// An index outside a table fails the C library's assertion, whose text names the bound; without
// assertions it is kept inside the table.
TEST(A7LevelDataTableDeathTest, AnIndexOutsideATableFailsTheAssertionNamingItsBound)
{
    // The threadsafe style re-executes the test binary for each death check.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
#ifdef NDEBUG
    // Tool 4 is past the last tool, so it must read as the last tool.
    EXPECT_EQ(A7LevelDataTable::GetFrameOffset(4, 0),
              A7LevelDataTable::GetFrameOffset(game::A7_NUM_TOOLS - 1, 0));
    EXPECT_EQ(A7LevelDataTable::GetBackground(8, 1),
              A7LevelDataTable::GetBackground(game::A7_NUM_COLORS - 1, 1));
    EXPECT_EQ(A7LevelDataTable::GetDEHudButtonInfo(-1), A7LevelDataTable::GetDEHudButtonInfo(0));
    EXPECT_EQ(A7LevelDataTable::GetLoadSlotForTool(5),
              A7LevelDataTable::GetLoadSlotForTool(game::A7_FREEDRAW_NUM_MODES - 1));
    const dvtest::TempTablet tablet;
    dv::PathRegistry::Create();
    // Slot 6 gives slot 5's file.
    EXPECT_EQ(A7LevelDataTable::GetFreeDrawSaveName(6), A7LevelDataTable::GetFreeDrawSaveName(5));
    dv::PathRegistry::Destroy();
#else
    // EXPECT_DEATH matches stderr against a regular expression, so the parentheses in the
    // assertion text are escaped.
    EXPECT_DEATH(A7LevelDataTable::GetFrameOffset(4, 0), "\\(toolID >= 0\\) && \\(toolID < A7_NUM_TOOLS\\)");
    EXPECT_DEATH(A7LevelDataTable::GetBackground(8, 1), "\\(colorID >= 0\\) && \\(colorID < A7_NUM_COLORS\\)");
    EXPECT_DEATH(A7LevelDataTable::GetDEHudButtonInfo(-1),
                 "\\(buttonID >= 0\\) && \\(buttonID < A7_DE_NUM_BUTTONS\\)");
    EXPECT_DEATH(A7LevelDataTable::GetLoadSlotForTool(5),
                 "\\(toolID >= A7_FREEDRAW_MODE_NONE\\) && \\(toolID < A7_FREEDRAW_NUM_MODES\\)");
    EXPECT_DEATH(A7LevelDataTable::GetFreeDrawSaveName(6), "\\(saveSlot >= 0\\) && \\(saveSlot < 6\\)");
#endif
}

}  // namespace
