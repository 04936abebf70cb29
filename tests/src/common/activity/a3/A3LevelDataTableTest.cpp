/*
 * Checks the static lookups of A3LevelDataTable against literal expectations: name hashes for
 * directions, colours, flashes, explosions and obstacles; the speed and blob counts of each
 * difficulty; and the dialogue lines for colour names and cheers. Line lookups return pointers to
 * members of A3Dialogue, so each test builds a default A3Dialogue and reads lines through it. A
 * death test checks that out-of-range indices trip the assertions when they are compiled in.
 */
#include "src/common/activity/a3/A3LevelDataTable.h"

#include "engine/core/Hash.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::A3LevelDataTable;

TEST(A3LevelDataTable, EveryAccessorHashesItsNamedEntry)
{
    // Each accessor is a static member taking an index, so a plain function pointer can hold it;
    // entry i of names must hash to what the accessor gives for index i.
    const struct {
        uint32_t (*accessor)(int);
        std::vector<const char*> names;
    } kTables[] = {
        {&A3LevelDataTable::GetDirectionHash, {"Idle", "Left", "Right", "Up", "Down"}},
        {&A3LevelDataTable::GetColorHash, {"Red", "Orange", "Yellow", "Green", "Blue", "Magenta"}},
        {&A3LevelDataTable::GetHighlightedColorHash,
         {"RedFlash", "OrangeFlash", "YellowFlash", "GreenFlash", "BlueFlash", "MagentaFlash"}},
        // The red burst's name starts in lower case.
        {&A3LevelDataTable::GetExplosionHash,
         {"redExplosion", "OrangeExplosion", "YellowExplosion", "GreenExplosion", "BlueExplosion",
          "MagentaExplosion"}},
        {&A3LevelDataTable::GetObstacleHash,
         {"Hotspot0", "Hotspot1", "Hotspot2", "Hotspot3", "Hotspot4"}},
        {&A3LevelDataTable::GetObstacleSetHash, {"Set1", "Set2", "Set3", "Set4", "Set5"}},
    };
    for (const auto& table : kTables) {
        for (size_t i = 0; i < table.names.size(); ++i)
            EXPECT_EQ(table.accessor(int(i)), dv::HashString(table.names[i])) << table.names[i];
    }
}

TEST(A3LevelDataTable, DifficultiesSetSpeedBlobsAndTarget)
{
    const struct {
        int speed;
        int activityBlobs;
        int storyBlobs;
        int storyTarget;
    } kLevels[] = {{12, 6, 6, 5}, {8, 4, 2, 8}, {8, 3, 3, 8}};
    // kLevels is indexed by level, so it needs one row for each of the A3_NUM_SPEEDS levels.
    for (int level = 0; level < game::A3_NUM_SPEEDS; ++level) {
        EXPECT_EQ(A3LevelDataTable::GetSpeed(level), kLevels[level].speed);
        const game::A3_difficulty& difficulty = A3LevelDataTable::GetDifficulty(level);
        EXPECT_EQ(difficulty.activityBlobs, kLevels[level].activityBlobs);
        EXPECT_EQ(difficulty.storyBlobs, kLevels[level].storyBlobs);
        EXPECT_EQ(difficulty.storyTarget, kLevels[level].storyTarget);
    }
}

TEST(A3LevelDataTable, ColourNamesAndCheersAreLinesOfTheDialogue)
{
    const game::A3Dialogue dialogue;
    EXPECT_EQ(dialogue.storyIntro, "QZNA0341");
    EXPECT_EQ(dialogue.catchAnyHint, "QZNA0341");
    // GetColorNameLine yields a pointer to a member, so .* reads the line from this dialogue;
    // indices 6 and -1 fall outside the colour range and yield nullptr.
    EXPECT_EQ(dialogue.*A3LevelDataTable::GetColorNameLine(0), "QZNA0349");
    EXPECT_EQ(dialogue.*A3LevelDataTable::GetColorNameLine(5), "QZNA0354");
    EXPECT_EQ(A3LevelDataTable::GetColorNameLine(6), nullptr);
    EXPECT_EQ(A3LevelDataTable::GetColorNameLine(-1), nullptr);

    const struct {
        bool story;
        int wing;
        std::vector<std::string> cheers;
    } kVisits[] = {
        {true, 0, {"QZBL0030", "QZBL0031", "QZBL0026"}},
        {true, 3, {"QZOR0029", "QZOR0030", "QZOR0031"}},
        {true, 5, {}},
        {false,
         0,
         {"QZOR0029", "QZOR0030", "QZOR0031", "QZPR0027", "QZPR0028", "QZPR0029", "QZYE0034",
          "QZYE0040", "QZYE0041", "QZBL0030", "QZBL0031", "QZBL0026", "QZGR0023", "QZGR0024",
          "QZGR0025"}},
    };
    for (const auto& visit : kVisits) {
        const game::A3Line* lines = nullptr;
        // GetCheerLines returns the count and sets lines through its reference argument; wing 5 in
        // story mode gets zero lines, and activity mode gets fifteen, including wing 0's and wing
        // 3's trios.
        const int count = A3LevelDataTable::GetCheerLines(visit.story, visit.wing, lines);
        std::vector<std::string> cheers;
        for (int i = 0; i < count; ++i)
            cheers.push_back(dialogue.*lines[i]);
        EXPECT_EQ(cheers, visit.cheers) << "wing " << visit.wing;
    }
}

// Without assertions the accessors do not check their bounds: the game passes only valid ones.
TEST(A3LevelDataTableDeathTest, AccessorsAssertTheirBoundsByName)
{
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are off";
#else
    // The threadsafe style runs the dying statement in a fresh run of the test binary rather than
    // a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern is a regex matched against the assertion's message, so the parentheses of the
    // condition are escaped.
    EXPECT_DEATH(A3LevelDataTable::GetSpeed(3),
                 "\\(difficultyLevel >= 0\\) && \\(difficultyLevel < A3_NUM_SPEEDS\\)");
    EXPECT_DEATH(A3LevelDataTable::GetDirectionHash(-1),
                 "\\(direction >= 0\\) && \\(direction < A3_NUM_DIRECTIONS\\)");
    EXPECT_DEATH(A3LevelDataTable::GetExplosionHash(6),
                 "\\(color >= 0\\) && \\(color < A3_NUM_COLORS\\)");
    EXPECT_DEATH(A3LevelDataTable::GetObstacleHash(5),
                 "\\(obstacleNumber >= 0\\) && \\(obstacleNumber < A3_NUM_OBSTACLES\\)");
    EXPECT_DEATH(A3LevelDataTable::GetObstacleSetHash(-1),
                 "\\(setNumber >= 0\\) && \\(setNumber < A3_NUM_OBSTACLE_SETS\\)");
#endif
}

}  // namespace
