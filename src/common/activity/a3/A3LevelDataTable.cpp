#include "src/common/activity/a3/A3LevelDataTable.h"

#include "engine/core/Hash.h"

#include <cassert>

namespace game {

namespace {

// One index is shared by blobs, tail pieces and target slots.
const char* const kColorNames[A3_NUM_COLORS] = {"Red", "Orange", "Yellow", "Green", "Blue", "Magenta"};
const char* const kHighlightNames[A3_NUM_COLORS] = {"RedFlash",   "OrangeFlash", "YellowFlash",
                                                    "GreenFlash", "BlueFlash",   "MagentaFlash"};
// The red burst's name starts in lower case in the art.
const char* const kExplosionNames[A3_NUM_COLORS] = {"redExplosion",   "OrangeExplosion", "YellowExplosion",
                                                    "GreenExplosion", "BlueExplosion",   "MagentaExplosion"};
const char* const kDirectionNames[A3_NUM_DIRECTIONS] = {"Idle", "Left", "Right", "Up", "Down"};
const char* const kSetNames[A3_NUM_OBSTACLE_SETS] = {"Set1", "Set2", "Set3", "Set4", "Set5"};
const char* const kObstacleNames[A3_NUM_OBSTACLES] = {"Hotspot0", "Hotspot1", "Hotspot2", "Hotspot3", "Hotspot4"};
const int kSpeeds[A3_NUM_SPEEDS] = {12, 8, 8};

}  // namespace

int A3LevelDataTable::GetSpeed(int difficultyLevel)
{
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

}  // namespace game
