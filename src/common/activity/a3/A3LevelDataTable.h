#pragma once

#include <cstdint>
#include <string>

namespace game {

// The bounds the accessors check, named as their assertions print them.
constexpr int A3_NUM_COLORS = 6;
constexpr int A3_NUM_DIRECTIONS = 5;
constexpr int A3_NUM_OBSTACLES = 5;
constexpr int A3_NUM_OBSTACLE_SETS = 5;
constexpr int A3_NUM_SPEEDS = 3;

// What a difficulty sets besides the speed: the blobs a level starts with in each mode and the
// blobs that win a story game.
struct A3_difficulty {
    int activityBlobs;
    int storyBlobs;
    int storyTarget;
};

struct A3Dialogue;
// A line of the dialogue record, named by its field.
using A3Line = std::string A3Dialogue::*;

// The catcher's names: colours, directions, obstacle layouts and speeds. Every accessor hashes
// its entry afresh.
class A3LevelDataTable {
public:
    A3LevelDataTable() = default;
    virtual ~A3LevelDataTable() = default;

    // Frames between two steps of the catcher at the difficulty.
    static int GetSpeed(int difficultyLevel);
    // The head's sequence of a direction: 0 standing ("Idle"), 1 left, 2 right, 3 up, 4 down.
    static uint32_t GetDirectionHash(int direction);
    // A blob's, a tail piece's or a target slot's sequence in a colour, its flashing variant
    // and the burst of a popping tail piece.
    static uint32_t GetColorHash(int color);
    static uint32_t GetHighlightedColorHash(int color);
    static uint32_t GetExplosionHash(int color);
    // The rect series of an obstacle and the obstacle sprite's sequence of a layout.
    static uint32_t GetObstacleHash(int obstacleNumber);
    static uint32_t GetObstacleSetHash(int setNumber);

    static const A3_difficulty& GetDifficulty(int difficultyLevel);
    // The narrator's name of a colour; null outside 0 to 5.
    static A3Line GetColorNameLine(int color);
    // The cheers of a visit: a story wing's character's three (none for another wing), or in
    // activity mode all fifteen in the record's order. Returns how many lines points at.
    static int GetCheerLines(bool storyMode, int wing, const A3Line*& lines);
};

// The catcher's effects.
struct A3Sfx {
    std::string turn = "Turn";
    std::string vacuum = "Vacuum";
    std::string tailCrash = "TailCrash";
    std::string obstacleCrash = "ObstacleCrash";
};

// The catcher's narration and the wing characters' cheers.
struct A3Dialogue {
    std::string activityIntro = "QZNA1061";
    std::string storyIntro = "QZNA0341";
    std::string catchAnyHint = "QZNA0341";
    std::string redName = "QZNA0349";
    std::string orangeName = "QZNA0350";
    std::string yellowName = "QZNA0351";
    std::string greenName = "QZNA0352";
    std::string blueName = "QZNA0353";
    std::string magentaName = "QZNA0354";
    std::string orangeCheer1 = "QZOR0029";
    std::string orangeCheer2 = "QZOR0030";
    std::string orangeCheer3 = "QZOR0031";
    std::string magentaCheer1 = "QZPR0027";
    std::string magentaCheer2 = "QZPR0028";
    std::string magentaCheer3 = "QZPR0029";
    std::string yellowCheer1 = "QZYE0034";
    std::string yellowCheer2 = "QZYE0040";
    std::string yellowCheer3 = "QZYE0041";
    std::string blueCheer1 = "QZBL0030";
    std::string blueCheer2 = "QZBL0031";
    std::string blueCheer3 = "QZBL0026";
    std::string greenCheer1 = "QZGR0023";
    std::string greenCheer2 = "QZGR0024";
    std::string greenCheer3 = "QZGR0025";
    std::string obstacleCrash1 = "QZNA0394";
    std::string obstacleCrash2 = "QZNA0395";
    std::string tailCrash1 = "QZNA0392";
    std::string tailCrash2 = "QZNA0393";
    std::string wrongColour1 = "QZNA0396";
    std::string wrongColour2 = "QZNA0397";
    std::string firstTarget1 = "QZNA0343";
    std::string firstTarget2 = "QZNA0342";
    std::string firstTarget3 = "QZNA0368";
    std::string nextTarget1 = "QZNA0369";
    std::string nextTarget2 = "QZNA0370";
    std::string nextTarget3 = "QZNA0371";
    std::string targetCount1 = "QZNA0372";
    std::string targetCount2 = "QZNA0373";
    std::string targetCount3 = "QZNA0374";
    std::string targetCount4 = "QZNA0375";
    std::string targetCount5 = "QZNA0376";
    std::string dpadTutorial = "QZNA0138";
    std::string inactivityPrompt = "QZNA0348";
    std::string lifeLost = "QZNA0344";
    std::string allCollected = "QZNA1038";
    std::string storyEasyIntro = "QZNA5640";
    std::string targetHint = "QZNA0347";
    std::string obstacleIntro = "QZNA5645";
};

}  // namespace game
