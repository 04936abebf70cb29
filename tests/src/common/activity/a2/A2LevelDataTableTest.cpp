/*
 * Checks the A2 level table's static lookups against fixed expectations. These cover layout names,
 * appended frame and hotspot hashes, piece placement, per-board buttons and clips, and praise
 * lines per wing. Out-of-range arguments are checked two ways: by a null result where the accessor
 * returns one, and by assertion messages in debug builds. Each test calls the table directly, with
 * no scene or art.
 */
#include "src/common/activity/a2/A2LevelDataTable.h"

#include "engine/core/Hash.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::A2LevelDataTable;

// Boards 0, 1 and 2 name their layouts Planets, Landscape and Insects. In the small layout,
// "Insects3" is chosen even for five pieces, so the suffix is 3 rather than the count.
TEST(A2LevelDataTable, LayoutNamesTakeTheCountOrThreeForTheSmallLayout)
{
    const struct {
        int board;
        int count;
        bool small;
        const char* name;
    } kCases[] = {
        {0, 4, false, "Planets4"},   {2, 5, true, "Insects3"},  {1, 5, true, "Landscape3"},
        {1, 3, false, "Landscape3"}, {2, 4, false, "Insects4"}, {0, 5, false, "Planets5"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(A2LevelDataTable::GetLevelName(c.board, c.count, c.small), c.name);
}

TEST(A2LevelDataTable, FrameAndHotSpotNamesAreAppendedWithTheZeroFrameLast)
{
    // The 7 already in the vector must survive, which shows the call appends rather than replaces.
    std::vector<unsigned long> frames{7};
    std::vector<unsigned long> hotspots;
    A2LevelDataTable::FillFrameNamesAndHotSpots(frames, hotspots, 1, 3, false);
    // For board 1 with three pieces, the frames are Landscape3_1 to Landscape3_3 followed by
    // Landscape3_0. The hotspots run Hotspot0 to Hotspot2, one per piece.
    EXPECT_EQ(frames, (std::vector<unsigned long>{
                          7, dv::HashString("Landscape3_1"), dv::HashString("Landscape3_2"),
                          dv::HashString("Landscape3_3"), dv::HashString("Landscape3_0")}));
    EXPECT_EQ(hotspots,
              (std::vector<unsigned long>{dv::HashString("Hotspot0"), dv::HashString("Hotspot1"),
                                          dv::HashString("Hotspot2")}));

    frames.clear();
    hotspots.clear();
    // Five pieces in the small layout give five numbered frames plus the zero frame, which is six
    // in all. Every frame takes the Insects3 prefix.
    A2LevelDataTable::FillFrameNamesAndHotSpots(frames, hotspots, 2, 5, true);
    ASSERT_EQ(frames.size(), 6u);
    EXPECT_EQ(frames.front(), dv::HashString("Insects3_1"));
    EXPECT_EQ(frames.back(), dv::HashString("Insects3_0"));
    EXPECT_EQ(hotspots.size(), 5u);
    EXPECT_EQ(hotspots.back(), dv::HashString("Hotspot4"));
}

TEST(A2LevelDataTable, PiecesStandAtTheirPointsOnTheirFramePairs)
{
    struct Case {
        int board;
        int count;
        bool singleNote;
        std::vector<std::string> points;
        std::vector<int> idleFrames;
    };
    // Each piece's idle frame is twice its object number minus one: Object1 gives 0 and Object6
    // gives 10. Four pieces on board 0 drop Object1. Four pieces on boards 1 and 2 take Object6 in
    // place of Object5. With the single-note flag set, boards 1 and 2 fall back to Object1 through
    // Object5.
    const Case kCases[] = {
        {0, 4, false, {"Object2", "Object3", "Object4", "Object5"}, {2, 4, 6, 8}},
        {0, 5, false, {"Object1", "Object2", "Object3", "Object4", "Object5"}, {0, 2, 4, 6, 8}},
        {1, 5, true, {"Object1", "Object2", "Object3", "Object4", "Object5"}, {0, 2, 4, 6, 8}},
        {2, 5, true, {"Object1", "Object2", "Object3", "Object4", "Object5"}, {0, 2, 4, 6, 8}},
        {1, 4, false, {"Object2", "Object3", "Object4", "Object6"}, {2, 4, 6, 10}},
        {2, 4, false, {"Object2", "Object3", "Object4", "Object6"}, {2, 4, 6, 10}},
        {1, 5, false, {"Object1", "Object2", "Object3", "Object4", "Object6"}, {0, 2, 4, 6, 10}},
        {2, 3, false, {"Object1", "Object2", "Object6"}, {0, 2, 6}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "board " << c.board << ", " << c.count << " pieces"
                                        << (c.singleNote ? ", single note" : ""));
        for (int piece = 0; piece < c.count; ++piece) {
            const game::A2_pieceLayout layout =
                A2LevelDataTable::GetPieceLayout(c.board, c.count, c.singleNote, piece);
            EXPECT_EQ(layout.pointName, c.points[size_t(piece)]);
            EXPECT_EQ(layout.idleFrame, c.idleFrames[size_t(piece)]);
        }
    }
}

TEST(A2LevelDataTable, BoardNamesButtonsAndClips)
{
    const struct {
        const char* name;
        const char* point;
        const char* anim;
        const char* firstName;
        const char* lastLine;
    } kBoards[] = {
        {"Planets", "PlanetsButton", "A2_PlanetsButton", "QZNA0349", "QZYE5000"},
        {"Landscape", "LandscapeButton", "A2_LandscapeButton", "QZNA0349", "QZYE5005"},
        {"Insects", "BugsButton", "A2_BugsButton", "QZNA0354", "QZYE5005"},
    };
    for (int board = 0; board < game::A2_MAX_LEVELS; ++board) {
        EXPECT_STREQ(A2LevelDataTable::GetPieceNames(board), kBoards[board].name);
        EXPECT_STREQ(A2LevelDataTable::GetLevelSelectButton(board)->pointName,
                     kBoards[board].point);
        EXPECT_STREQ(A2LevelDataTable::GetLevelSelectButton(board)->animName, kBoards[board].anim);
        // Index 4 reads each board's fifth item clip, and the last character line differs between
        // boards.
        EXPECT_STREQ(A2LevelDataTable::GetItemClips(board)[0].nameClip, kBoards[board].firstName);
        EXPECT_STREQ(A2LevelDataTable::GetItemClips(board)[4].characterClip,
                     kBoards[board].lastLine);
    }
    // Board numbers outside 0 to 2 give a null name here rather than an assertion.
    EXPECT_EQ(A2LevelDataTable::GetPieceNames(3), nullptr);
    EXPECT_EQ(A2LevelDataTable::GetPieceNames(-1), nullptr);
}

TEST(A2LevelDataTable, StoryWingsPlayTheirBoardWithTheirCharactersPraise)
{
    const game::A2Dialogue dialogue;
    const struct {
        int wing;
        int board;
        std::vector<std::string> praise;
    } kWings[] = {
        {0, 0, {"QZBL0024", "QZBL0025", "QZBL0026"}}, {1, 0, {"QZGR0019", "QZGR0020", "QZGR0021"}},
        {2, 0, {"QZPR0023", "QZPR0024", "QZPR0025"}}, {3, 2, {"QZOR0023", "QZOR0024", "QZOR0025"}},
        {4, 1, {"QZYE0034", "QZYE0035", "QZYE0035"}}, {5, -1, {}},
    };
    for (const auto& w : kWings) {
        const game::A2Line* lines = nullptr;
        // The call returns the count and points lines at an array of pointers to A2Dialogue
        // members. Each entry is read from a real dialogue object with .*, which is why one is
        // constructed above.
        const int count = A2LevelDataTable::GetPraiseLines(true, w.wing, lines);
        std::vector<std::string> praise;
        for (int i = 0; i < count; ++i)
            praise.push_back(dialogue.*lines[i]);
        EXPECT_EQ(praise, w.praise) << "wing " << w.wing;
        EXPECT_EQ(A2LevelDataTable::GetStoryBoard(w.wing), w.board);
    }
    const game::A2Line* lines = nullptr;
    // Outside story mode one shared list of 15 lines is used regardless of wing. It starts with
    // the orange line and ends with the green one.
    ASSERT_EQ(A2LevelDataTable::GetPraiseLines(false, 0, lines), 15);
    EXPECT_EQ(dialogue.*lines[0], "QZOR0023");
    EXPECT_EQ(dialogue.*lines[14], "QZGR0021");
}

// Without assertions the accessors do not check their bounds: the game passes only valid ones.
TEST(A2LevelDataTableDeathTest, AccessorsAssertTheirBoundsByName)
{
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are off";
#else
    // The "threadsafe" style re-runs the test binary for each death, so the statements before each
    // EXPECT_DEATH run again in the child. The parentheses are escaped because the messages are
    // matched as regular expressions against stderr.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* const kLevel = "\\(levelID < A2_MAX_LEVELS\\) && \\(levelID >= 0\\)";
    const char* const kCount =
        "\\(maxCount < A2_SETTING_MAX_ITEMS\\) && \\(maxCount >= A2_SETTING_MIN_ITEMS\\)";
    EXPECT_DEATH(A2LevelDataTable::GetLevelName(3, 4, false), kLevel);
    EXPECT_DEATH(A2LevelDataTable::GetLevelSelectButton(-1), kLevel);
    // A count of 6 fails the maximum side of the count assertion, and a count of 2 fails the
    // minimum side.
    EXPECT_DEATH(A2LevelDataTable::GetLevelName(0, 6, false), kCount);
    std::vector<unsigned long> frames, hotspots;
    EXPECT_DEATH(A2LevelDataTable::FillFrameNamesAndHotSpots(frames, hotspots, 0, 2, false),
                 kCount);
#endif
}

}  // namespace
