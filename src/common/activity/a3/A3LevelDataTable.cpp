/*
 * Maps the catcher's colour, direction, obstacle and difficulty indices to sequence hashes, step
 * speeds, difficulty records and dialogue lines, all held in fixed file-local tables. The hash
 * accessors assert their index, then hash the table's name on every call, so nothing is cached and
 * no setup is needed before use. The cheer accessor returns a pointer into a static table together
 * with its length; the scene walks that range once to fill its random cheer list.
 */
#include "src/common/activity/a3/A3LevelDataTable.h"

#include "engine/core/Hash.h"

#include <cassert>

namespace game {

namespace {

// One index is shared by blobs, tail pieces and target slots.
const char* const kColorNames[A3_NUM_COLORS] = {"Red",   "Orange", "Yellow",
                                                "Green", "Blue",   "Magenta"};
// Index for index with kColorNames, so a blob's colour index picks its flashing sequence directly.
const char* const kHighlightNames[A3_NUM_COLORS] = {"RedFlash",   "OrangeFlash", "YellowFlash",
                                                    "GreenFlash", "BlueFlash",   "MagentaFlash"};
// The red burst's name starts in lower case in the art.
const char* const kExplosionNames[A3_NUM_COLORS] = {"redExplosion",    "OrangeExplosion",
                                                    "YellowExplosion", "GreenExplosion",
                                                    "BlueExplosion",   "MagentaExplosion"};
const char* const kDirectionNames[A3_NUM_DIRECTIONS] = {"Idle", "Left", "Right", "Up", "Down"};
const char* const kSetNames[A3_NUM_OBSTACLE_SETS] = {"Set1", "Set2", "Set3", "Set4", "Set5"};
const char* const kObstacleNames[A3_NUM_OBSTACLES] = {"Hotspot0", "Hotspot1", "Hotspot2",
                                                      "Hotspot3", "Hotspot4"};
// Frames per step by difficulty: difficulty 0 steps every 12 unlocked frames, difficulties 1 and 2
// every 8.
const int kSpeeds[A3_NUM_SPEEDS] = {12, 8, 8};
// Each entry is {activity start blobs, story start blobs, story target}: difficulty 1 starts an
// activity game with 4 blobs and a story game with 2, and wins a story game at 8 catches.
const A3_difficulty kDifficulties[A3_NUM_SPEEDS] = {{6, 6, 5}, {4, 2, 8}, {3, 3, 8}};

const A3Line kColorNameLines[A3_NUM_COLORS] = {&A3Dialogue::redName,    &A3Dialogue::orangeName,
                                               &A3Dialogue::yellowName, &A3Dialogue::greenName,
                                               &A3Dialogue::blueName,   &A3Dialogue::magentaName};

// The wings with a character, 0 Blue to 4 Yellow.
const A3Line kStoryCheers[][3] = {
    {&A3Dialogue::blueCheer1, &A3Dialogue::blueCheer2, &A3Dialogue::blueCheer3},
    {&A3Dialogue::greenCheer1, &A3Dialogue::greenCheer2, &A3Dialogue::greenCheer3},
    {&A3Dialogue::magentaCheer1, &A3Dialogue::magentaCheer2, &A3Dialogue::magentaCheer3},
    {&A3Dialogue::orangeCheer1, &A3Dialogue::orangeCheer2, &A3Dialogue::orangeCheer3},
    {&A3Dialogue::yellowCheer1, &A3Dialogue::yellowCheer2, &A3Dialogue::yellowCheer3},
};
// Five rows, so a story wing outside 0 to 4 gets no cheers.
constexpr int kStoryWingCount = int(sizeof(kStoryCheers) / sizeof(kStoryCheers[0]));

// Fifteen entries, three per character, grouped by character.
const A3Line kActivityCheers[] = {
    &A3Dialogue::orangeCheer1,  &A3Dialogue::orangeCheer2,  &A3Dialogue::orangeCheer3,
    &A3Dialogue::magentaCheer1, &A3Dialogue::magentaCheer2, &A3Dialogue::magentaCheer3,
    &A3Dialogue::yellowCheer1,  &A3Dialogue::yellowCheer2,  &A3Dialogue::yellowCheer3,
    &A3Dialogue::blueCheer1,    &A3Dialogue::blueCheer2,    &A3Dialogue::blueCheer3,
    &A3Dialogue::greenCheer1,   &A3Dialogue::greenCheer2,   &A3Dialogue::greenCheer3,
};

}  // namespace

int A3LevelDataTable::GetSpeed(int difficultyLevel)
{
    // Checked only when assertions are compiled in, as in every accessor below.
    assert((difficultyLevel >= 0) && (difficultyLevel < A3_NUM_SPEEDS));
    return kSpeeds[difficultyLevel];
}

uint32_t A3LevelDataTable::GetDirectionHash(int direction)
{
    assert((direction >= 0) && (direction < A3_NUM_DIRECTIONS));
    return dv::HashString(kDirectionNames[direction]);
}

uint32_t A3LevelDataTable::GetColorHash(int color)
{
    assert((color >= 0) && (color < A3_NUM_COLORS));
    return dv::HashString(kColorNames[color]);
}

uint32_t A3LevelDataTable::GetHighlightedColorHash(int color)
{
    assert((color >= 0) && (color < A3_NUM_COLORS));
    return dv::HashString(kHighlightNames[color]);
}

uint32_t A3LevelDataTable::GetExplosionHash(int color)
{
    assert((color >= 0) && (color < A3_NUM_COLORS));
    return dv::HashString(kExplosionNames[color]);
}

uint32_t A3LevelDataTable::GetObstacleHash(int obstacleNumber)
{
    assert((obstacleNumber >= 0) && (obstacleNumber < A3_NUM_OBSTACLES));
    return dv::HashString(kObstacleNames[obstacleNumber]);
}

uint32_t A3LevelDataTable::GetObstacleSetHash(int setNumber)
{
    assert((setNumber >= 0) && (setNumber < A3_NUM_OBSTACLE_SETS));
    return dv::HashString(kSetNames[setNumber]);
}

const A3_difficulty& A3LevelDataTable::GetDifficulty(int difficultyLevel)
{
    assert((difficultyLevel >= 0) && (difficultyLevel < A3_NUM_SPEEDS));
    return kDifficulties[difficultyLevel];
}

A3Line A3LevelDataTable::GetColorNameLine(int color)
{
    // Unlike the hash accessors, an out-of-range colour gives null instead of asserting, so
    // callers test the result.
    return color >= 0 && color < A3_NUM_COLORS ? kColorNameLines[color] : nullptr;
}

int A3LevelDataTable::GetCheerLines(bool storyMode, int wing, const A3Line*& lines)
{
    if (!storyMode) {
        lines = kActivityCheers;
        return int(sizeof(kActivityCheers) / sizeof(kActivityCheers[0]));
    }
    // Null with a count of 0 leaves the scene's cheer list empty.
    if (wing < 0 || wing >= kStoryWingCount) {
        lines = nullptr;
        return 0;
    }
    // The row decays to a pointer to its first cheer: wing 2 yields magenta's three lines.
    lines = kStoryCheers[wing];
    return 3;
}

}  // namespace game
