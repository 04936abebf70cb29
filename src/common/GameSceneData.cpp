/*
 * Holds the scene routing tables and a lookup over them. StoryMode gives each scene its successor
 * for each exit reason: scene 13 on reason 2 goes to 41. ActivityMode supplies the rows that
 * replace the activities' and the art studio's rows outside story mode, so the same exit reason on
 * scene 13 goes to 63 there. GameData gives each scene its music, stop-music flag and learning-log
 * code. The rows are not in id order, so FindSceneDataIndex scans them one by one.
 */
#include "src/common/GameSceneData.h"

namespace game {

namespace GameSceneData {

// Each row: id, name, the next scene for exit reasons 0 to 6, default next.
dvfw::SceneData StoryMode[kStoryModeCount] = {
    {12, "Activity1", {54, 54, 59, 0, 0, 54, 0}, 0},
    {13, "Activity2", {54, 54, 41, 0, 0, 54, 0}, 0},
    {14, "Activity3", {54, 54, 43, 0, 0, 54, 0}, 0},
    {15, "Activity4", {54, 54, 45, 0, 0, 54, 0}, 0},
    {16, "Activity5", {54, 54, 47, 0, 0, 54, 0}, 0},
    {17, "Activity6", {54, 54, 59, 0, 0, 54, 0}, 0},
    {18, "Activity7_CB", {60, 60, 51, 0, 0, 60, 0}, 0},
    {19, "Activity7_PR", {61, 61, 51, 0, 0, 61, 0}, 0},
    {20, "Activity7_DE", {61, 61, 51, 0, 0, 61, 0}, 0},
    {21, "Activity7_LC", {61, 61, 51, 0, 0, 61, 0}, 0},
    {22, "Activity7_MM", {60, 60, 51, 0, 0, 60, 0}, 0},
    {23, "Activity7_SM", {61, 61, 51, 0, 0, 61, 0}, 0},
    {24, "Activity8", {54, 54, 53, 0, 0, 54, 0}, 0},
    {9, "Dravion", {0, 54, 10, 0, 0, 54, 0}, 0},
    {10, "Title", {0, 54, 54, 0, 0, 54, 0}, 0},
    {54, "MainMenu", {54, 54, 54, 0, 0, 0, 0}, 0},
    {55, "ActivityPicker", {54, 54, 54, 0, 0, 54, 0}, 0},
    {56, "BadgeMenu", {54, 54, 54, 0, 0, 54, 0}, 0},
    {57, "MicromodMenu", {54, 54, 54, 0, 0, 54, 0}, 0},
    {58, "PlayAgain", {54, 54, 54, 0, 0, 54, 0}, 0},
    {59, "StoryMenu", {54, 54, 54, 0, 0, 54, 0}, 0},
    {60, "ArtStudio", {54, 54, 54, 0, 0, 54, 0}, 0},
    {61, "FreeDraw", {60, 60, 60, 0, 0, 54, 0}, 0},
    {38, "A1Intro", {12, 12, 12, 0, 0, 54, 0}, 0},
    {39, "A1Outro", {40, 40, 40, 0, 0, 54, 0}, 0},
    {40, "A2Intro", {13, 13, 13, 0, 0, 54, 0}, 0},
    {41, "A2Outro", {42, 42, 42, 0, 0, 54, 0}, 0},
    {42, "A3Intro", {14, 14, 14, 0, 0, 54, 0}, 0},
    {43, "A3Outro", {54, 54, 54, 0, 0, 54, 0}, 0},
    {44, "A4Intro", {15, 15, 15, 0, 0, 54, 0}, 0},
    {45, "A4Outro", {54, 54, 54, 0, 0, 54, 0}, 0},
    {46, "A5Intro", {16, 16, 16, 0, 0, 54, 0}, 0},
    {47, "A5Outro", {54, 54, 54, 0, 0, 54, 0}, 0},
    {48, "A6Intro", {17, 17, 17, 0, 0, 54, 0}, 0},
    {49, "A6Outro", {54, 54, 54, 0, 0, 54, 0}, 0},
    {50, "A7Intro", {18, 18, 18, 0, 0, 54, 0}, 0},
    {51, "A7Outro", {54, 54, 54, 0, 0, 54, 0}, 0},
    {26, "MysteryIntro", {59, 59, 59, 0, 0, 59, 0}, 0},
    {27, "MysteryOutro", {59, 59, 59, 0, 0, 59, 0}, 0},
    {28, "SolvingMystery", {59, 59, 59, 0, 0, 59, 0}, 0},
    {25, "SolvingMystery", {59, 59, 59, 0, 0, 59, 0}, 0},
    {36, "YellowIntro", {59, 59, 59, 0, 0, 59, 0}, 0},
    {37, "YellowOutro", {59, 59, 59, 0, 0, 59, 0}, 0},
    {29, "BlueIntro", {59, 59, 59, 0, 0, 59, 0}, 0},
    {30, "BlueOutro", {59, 59, 59, 0, 0, 59, 0}, 0},
    {31, "GreenOutro", {59, 59, 59, 0, 0, 59, 0}, 0},
    {34, "OrangeIntro", {59, 59, 59, 0, 0, 59, 0}, 0},
    {35, "OrangeOutro", {59, 59, 59, 0, 0, 59, 0}, 0},
    {32, "MagentaIntro", {59, 59, 59, 0, 0, 59, 0}, 0},
    {33, "MagentaOutro", {59, 59, 59, 0, 0, 59, 0}, 0},
    {62, "PlayAgain - A1", {55, 55, 55, 0, 0, 55, 38}, 0},
    {63, "PlayAgain - A2", {58, 58, 58, 0, 0, 55, 13}, 0},
    {64, "PlayAgain - A3", {58, 58, 58, 0, 0, 55, 14}, 0},
    {65, "PlayAgain - A4", {58, 58, 58, 0, 0, 55, 15}, 0},
    {66, "PlayAgain - A5", {58, 58, 58, 0, 0, 55, 16}, 0},
};

// The rows that replace the activities' and the art studio's outside story mode.
dvfw::SceneData ActivityMode[kActivityModeCount] = {
    {12, "Activity1", {54, 54, 59, 0, 0, 54, 0}, 0},
    {13, "Activity2", {55, 55, 63, 63, 0, 55, 0}, 0},
    {14, "Activity3", {55, 54, 64, 64, 0, 55, 0}, 0},
    {15, "Activity4", {55, 54, 65, 65, 0, 55, 0}, 0},
    {16, "Activity5", {55, 54, 66, 66, 0, 55, 0}, 0},
    {17, "Activity6", {54, 54, 49, 0, 0, 54, 0}, 0},
    {18, "Activity7_CB", {60, 54, 51, 0, 0, 54, 0}, 0},
    {19, "Activity7_PR", {61, 61, 51, 0, 0, 54, 0}, 0},
    {20, "Activity7_DE", {61, 61, 51, 0, 0, 54, 0}, 0},
    {21, "Activity7_LC", {61, 61, 51, 0, 0, 54, 0}, 0},
    {22, "Activity7_MM", {60, 60, 51, 0, 0, 54, 0}, 0},
    {23, "Activity7_SM", {61, 61, 51, 0, 0, 54, 0}, 0},
    {24, "Activity8", {54, 54, 53, 0, 0, 54, 0}, 0},
    {60, "ArtStudio", {55, 55, 55, 0, 0, 55, 0}, 0},
};

// Each row: scene id, music ("NONE": none of its own), stop-music flag, learning-log code.
SceneData GameData[kGameDataCount] = {
    {12, "NONE", 0, "MZ", 0},
    {13, "MUS_MusicMatch120", 0, "MM", 0},
    {14, "MUS_ColourCatcher", 0, "CC", 0},
    {15, "MUS_Tangrams", 0, "PP", 0},
    {16, "MUS_LearnToDraw", 0, "DI", 0},
    {17, "MUS_RubGadget", 0, "RB", 0},
    {18, "NONE", 0, "CB", 0},
    {19, "NONE", 0, "FD", 0},
    {20, "NONE", 0, "FD", 0},
    {21, "NONE", 0, "FD", 0},
    {22, "NONE", 1, "MP", 0},
    {23, "NONE", 0, "FD", 0},
    {24, "MUS_CreativityCenter", 0, "", 0},
    {54, "MUS_Picker", 0, "", 0},
    {55, "MUS_Picker", 0, "", 0},
    {56, "MUS_Picker", 0, "", 0},
    {57, "MUS_Picker", 0, "", 0},
    {59, "MUS_Picker", 0, "", 0},
    {60, "MUS_CreativityCenter", 0, "", 0},
    {61, "MUS_CreativityCenter", 0, "", 0},
    {38, "NONE", 0, "", 0},
    {39, "NONE", 0, "", 0},
    {40, "NONE", 0, "", 0},
    {41, "NONE", 0, "", 0},
    {42, "NONE", 0, "", 0},
    {43, "NONE", 0, "", 0},
    {44, "NONE", 0, "", 0},
    {45, "NONE", 0, "", 0},
    {46, "NONE", 0, "", 0},
    {47, "NONE", 0, "", 0},
    {48, "NONE", 0, "", 0},
    {49, "NONE", 0, "", 0},
    {50, "NONE", 0, "", 0},
    {51, "NONE", 0, "", 0},
    {52, "NONE", 0, "", 0},
    {53, "NONE", 0, "", 0},
};

}  // namespace GameSceneData

// The table and its row count are passed separately, so either dvfw::SceneData table works here.
// The count must not exceed the array's length, because nothing else bounds the scan.
int32_t FindSceneDataIndex(const dvfw::SceneData* rows, uint32_t count, uint32_t id)
{
    // Rows are checked in table order and the first match wins: looking up 59 in StoryMode returns
    // index 20, the StoryMenu row.
    for (uint32_t i = 0; i < count; ++i) {
        // The index fits in int32_t for these tables, the largest listing 55 rows.
        if (rows[i].id == id)
            return static_cast<int32_t>(i);
    }
    // An id with no row gives -1, as 52 and 53 do in StoryMode; a count of 0 also gives -1.
    // Callers must check for -1 before they index the table.
    return -1;
}

}  // namespace game
