/*
 * Checks the A1 level tables through A1LevelDataTable's static accessors: each wing's maze row and
 * choices, each goal row and its category, and what every indexed accessor does with an index out
 * of range. Names are inserted into sets to check uniqueness, and a failed insert marks a
 * duplicate. Dialogue lines are reached through member pointers into one A1Dialogue.
 */
#include "src/common/activity/a1/A1LevelDataTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>

namespace {

using game::A1LevelDataTable;
using Table = game::A1LevelDataTable;

TEST(A1LevelDataTableTest, EveryWingHasItsOwnMazesLinesAndMusicWithinTheWallTables)
{
    const game::A1Dialogue dialogue;
    std::set<std::string> anims, openings, music;
    for (int wing = 0; wing < Table::kWingCount; ++wing) {
        SCOPED_TRACE(wing);
        // All three animation names of every wing go into one set, so no wing may share any of
        // them with another wing.
        const game::A1MazeData& row = *Table::GetMazeData(wing);
        for (const char* anim : {row.mazeAnim, row.solutionAnimA, row.solutionAnimB})
            EXPECT_TRUE(anims.insert(anim).second) << anim;
        EXPECT_LE(row.horizontalWallCount, uint32_t(Table::kHorizontalWallCount));
        EXPECT_LE(row.verticalWallCount, uint32_t(Table::kVerticalWallCount));
        // Wing 0 uses 10 horizontal walls and every later wing uses 13, both within the table size
        // checked just above.
        EXPECT_EQ(row.horizontalWallCount, wing == 0 ? 10u : 13u);

        const game::A1WingChoices& choices = Table::GetWingChoices(wing);
        // Wing 1 takes three steps per visit and every other wing takes two.
        EXPECT_EQ(choices.stepsPerVisit, wing == 1 ? 3u : 2u);
        EXPECT_TRUE(music.insert(choices.music).second);
        for (const game::A1Line line : choices.opening)
            EXPECT_TRUE(openings.insert(dialogue.*line).second) << dialogue.*line;
        // A wing's lines are its character's: the same four letters.
        const std::string character = (dialogue.*choices.opening[0]).substr(0, 4);
        // The retry line and each found line must start with the same four characters as the
        // wing's first opening line.
        EXPECT_EQ((dialogue.*choices.retry).substr(0, 4), character);
        for (const game::A1Line line : choices.found)
            EXPECT_EQ((dialogue.*line).substr(0, 4), character);
    }
    // Each wall name ends with its own index.
    EXPECT_EQ(std::string(Table::GetHorizontalWall(9)), "HorizontalWall9");
    EXPECT_EQ(std::string(Table::GetVerticalWall(13)), "VerticalWall13");
}

TEST(A1LevelDataTableTest, ObjectsAreDoorsThenStatuesThenPicturesEachNamedByItsOwnClip)
{
    std::set<std::string> clips, frames;
    for (int goal = 0; goal < Table::kGoalCount; ++goal) {
        SCOPED_TRACE(goal);
        const game::A1MazeGoal& row = *Table::GetMazeGoal(goal);
        EXPECT_TRUE(clips.insert(row.clipId).second);
        EXPECT_TRUE(frames.insert(row.frameSequence).second);
        EXPECT_EQ(std::string(row.highlightSequence), std::string(row.frameSequence) + "Highlight");
        const int category = Table::GetGoalCategory(goal);
        // Goals 0 to 5 are category 0, goals 6 to 11 category 1 and goals 12 and up category 2,
        // and each frame sequence must contain its category's word.
        EXPECT_EQ(category, goal < 6 ? 0 : goal < 12 ? 1 : 2);
        EXPECT_NE(std::strstr(row.frameSequence, category == 0 ? "Door" : category == 1 ? "Statue" : "Picture"),
                  nullptr);
    }
}

// Out of range is a fault of the caller, caught by the assertion where assertions are on;
// without them the index is clamped into the table.
TEST(A1LevelDataTableTest, AccessorsClampAnIndexOutOfRangeAfterTheirAssertion)
{
    struct Case {
        const char*                 what;
        // The accessors return pointers of different types, and erasing them to const void* lets
        // one table compare them all.
        std::function<const void*()> call;
        const void*                 clamped;
        // Text expected in the assertion's message, which EXPECT_DEATH matches as a regular
        // expression.
        const char*                 bound;
    };
    const Case kCases[] = {
        {"goal 17", [] { return static_cast<const void*>(Table::GetMazeGoal(17)); }, Table::GetMazeGoal(16),
         "kGoalCount"},
        {"goal -3", [] { return static_cast<const void*>(Table::GetMazeGoal(-3)); }, Table::GetMazeGoal(0),
         "goal >= 0"},
        {"wing 5", [] { return static_cast<const void*>(Table::GetMazeData(5)); }, Table::GetMazeData(4),
         "kWingCount"},
        {"maze 5", [] { return static_cast<const void*>(Table::GetMazeName(5)); }, Table::GetMazeName(4),
         "kMazeCount"},
        {"slot 3", [] { return static_cast<const void*>(Table::GetGoalPos(3)); }, Table::GetGoalPos(2),
         "kGoalPosCount"},
        // Never the table's empty last slot.
        {"horizontal wall 13", [] { return static_cast<const void*>(Table::GetHorizontalWall(13)); },
         Table::GetHorizontalWall(12), "kHorizontalWallCount"},
        {"vertical wall -1", [] { return static_cast<const void*>(Table::GetVerticalWall(-1)); },
         Table::GetVerticalWall(0), "i >= 0"},
    };
    // Other tests of the program leave threads (the audio service's) behind.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // For example, goal 17 must return the same row as goal 16, the last one, in a build without
    // assertions; with assertions the call must abort with kGoalCount in its message.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
#ifdef NDEBUG
        EXPECT_EQ(c.call(), c.clamped);
#else
        EXPECT_DEATH(c.call(), c.bound);
#endif
    }
}

}  // namespace
