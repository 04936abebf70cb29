// The colour maze's data: the five wings' mazes, the objects a maze leads to, the walls' names and
// what each wing's character says, with the few visits that ask for a particular object.

#include "src/common/activity/a1/A1LevelDataTable.h"

#include <algorithm>
#include <cassert>

namespace game {

namespace {

using Table = A1LevelDataTable;
using Rule = A1GoalRule;
using D = A1Dialogue;

// Wing indexes into the tables below, which run blue, green, magenta, orange, yellow; green (1)
// has no goal rule, so it needs no name here.
constexpr int32_t kBlue = 0, kMagenta = 2, kOrange = 3, kYellow = 4;

// One row per wing, in A1MazeData's field order, ending with the wall counts: blue has 10
// horizontal walls and the others 13, and every wing has 14 vertical walls, which fits the
// wall-name tables.
const A1MazeData A1_MazeSetup[Table::kWingCount] = {
    {"BlueMazes", "BlueSolutions1", "BlueSolutions2", "BluePip", "zero", "starthighlight", "highlight", 10, 14},
    {"GreenMazes", "GreenSolutions1", "GreenSolutions2", "GreenPip", "zero_green", "starthighlight_green",
     "highlight_green", 13, 14},
    {"MagentaMazes", "MagentaSolutions1", "MagentaSolutions2", "PurplePip", "zero_purple", "starthighlight_purple",
     "highlight_purple", 13, 14},
    {"OrangeMazes", "OrangeSolutions1", "OrangeSolutions2", "OrangePip", "zero_orange", "starthighlight_orange",
     "highlight_orange", 13, 14},
    {"YellowMazes", "YellowSolutions1", "YellowSolutions2", "YellowPip", "zero_yellow", "starthighlight_yellow",
     "highlight_yellow", 13, 14},
};

const char* const A1_MazeNames[Table::kMazeCount] = {"Maze1", "Maze2", "Maze3", "Maze4", "Maze5"};

// The order matters: GetGoalCategory splits these rows at kFirstStatue and kFirstPicture, and the
// rules name pictures by index, so inserting a row shifts both.
const A1MazeGoal A1_MazeGoals[Table::kGoalCount] = {
    {"redDoor", "redDoorHighlight", "QZNA0218"},
    {"orangeDoor", "orangeDoorHighlight", "QZNA0219"},
    {"blueDoor", "blueDoorHighlight", "QZNA0220"},
    {"yellowDoor", "yellowDoorHighlight", "QZNA0221"},
    {"greenDoor", "greenDoorHighlight", "QZNA0222"},
    {"purpleDoor", "purpleDoorHighlight", "QZNA0223"},
    {"redStatue", "redStatueHighlight", "QZNA0225"},
    {"orangeStatue", "orangeStatueHighlight", "QZNA0226"},
    {"blueStatue", "blueStatueHighlight", "QZNA0227"},
    {"yellowStatue", "yellowStatueHighlight", "QZNA0228"},
    {"greenStatue", "greenStatueHighlight", "QZNA0229"},
    {"purpleStatue", "purpleStatueHighlight", "QZNA0230"},
    {"circlePicture", "circlePictureHighlight", "QZNA0232"},
    {"trianglePicture", "trianglePictureHighlight", "QZNA0233"},
    {"heartPicture", "heartPictureHighlight", "QZNA0234"},
    {"starPicture", "starPictureHighlight", "QZNA0235"},
    {"arrowPicture", "arrowPictureHighlight", "QZNA0236"},
};
// These must stay on the first statue row and the first picture row of A1_MazeGoals.
constexpr int32_t kFirstStatue = 6;
constexpr int32_t kFirstPicture = 12;
// Indexes into A1_MazeGoals counted from 0; for example, 13 is trianglePicture.
constexpr int32_t kTrianglePicture = 13, kHeartPicture = 14, kStarPicture = 15, kArrowPicture = 16;

const char* const A1_GoalPos[Table::kGoalPosCount] = {"Item1", "Item2", "Item3"};

// The last slot is never handed out: an index past the end gives the last wall.
const char* const A1_HorizontalWallNames[Table::kHorizontalWallCount + 1] = {
    "HorizontalWall0", "HorizontalWall1", "HorizontalWall2",  "HorizontalWall3",  "HorizontalWall4",
    "HorizontalWall5", "HorizontalWall6", "HorizontalWall7",  "HorizontalWall8",  "HorizontalWall9",
    "HorizontalWall10", "HorizontalWall11", "HorizontalWall12", nullptr,
};
// Unlike the horizontal table, this one holds exactly kVerticalWallCount names.
const char* const A1_VerticalWallNames[Table::kVerticalWallCount] = {
    "VerticalWall0", "VerticalWall1", "VerticalWall2",  "VerticalWall3",  "VerticalWall4",
    "VerticalWall5", "VerticalWall6", "VerticalWall7",  "VerticalWall8",  "VerticalWall9",
    "VerticalWall10", "VerticalWall11", "VerticalWall12", "VerticalWall13",
};

// Rows in wing order: steps per visit (green 3, the others 2), the opening lines by visit, the
// retry line, the found lines by goal category, then the music. The lines are member pointers, so
// one table serves any A1Dialogue object.
const A1WingChoices kWingChoices[Table::kWingCount] = {
    {2, {&D::blueIntro1, &D::blueIntro2, &D::blueIntro3, &D::blueIntro4}, &D::blueRetry,
     {&D::blueDoorFound, &D::blueStatueFound, &D::bluePictureFound}, "MUS_MazeBlue"},
    {3, {&D::greenIntro1, &D::greenIntro2, &D::greenIntro3, &D::greenIntro4}, &D::greenRetry,
     {&D::greenDoorFound, &D::greenStatueFound, &D::greenPictureFound}, "MUS_MazeGreen"},
    {2, {&D::magentaIntro1, &D::magentaIntro2, &D::magentaIntro3, &D::magentaIntro4}, &D::magentaRetry,
     {&D::magentaDoorFound, &D::magentaStatueFound, &D::magentaPictureFound}, "MUS_MazeMagenta"},
    {2, {&D::orangeIntro1, &D::orangeIntro2, &D::orangeIntro3, &D::orangeIntro4}, &D::orangeRetry,
     {&D::orangeDoorFound, &D::orangeStatueFound, &D::orangePictureFound}, "MUS_MazeOrange"},
    {2, {&D::yellowIntro1, &D::yellowIntro2, &D::yellowIntro3, &D::yellowIntro4}, &D::yellowRetry,
     {&D::yellowDoorFound, &D::yellowStatueFound, &D::yellowPictureFound}, "MUS_MazeYellow"},
};

// The first rule that holds wins.
const A1GoalRule kGoalRules[] = {
    {kBlue, Rule::eStep, 2, Rule::eNotZero, Rule::eGoal, kTrianglePicture, &D::blueIntro2Alt},
    {kBlue, Rule::eStep, 2, Rule::eZero, Rule::eGoal, kArrowPicture, nullptr},
    {kBlue, Rule::eStep, 6, Rule::eAny, Rule::eGoal, kStarPicture, nullptr},
    {kMagenta, Rule::eStep, 1, Rule::eNotZero, Rule::eRandomStatue, 0, &D::magentaIntro1Alt},
    {kMagenta, Rule::eStep, 1, Rule::eZero, Rule::eGoal, kHeartPicture, nullptr},
    {kOrange, Rule::eStep, 2, Rule::eAny, Rule::eRandomDoor, 0, nullptr},
    {kYellow, Rule::eVisit, 3, Rule::eAny, Rule::eRandomStatue, 0, nullptr},
};

// eAny accepts any variant, eZero accepts only 0, and eNotZero accepts anything else. For example,
// variant 3 under eZero compares true with false and fails.
bool VariantHolds(Rule::Variant test, uint32_t variant)
{
    return test == Rule::eAny || (test == Rule::eZero) == (variant == 0);
}

}  // namespace

// In a build without assertions the clamp returns the nearest row; for example, GetMazeData(7)
// gives yellow's data and GetMazeData(-1) gives blue's.
const A1MazeData* A1LevelDataTable::GetMazeData(int wing)
{
    assert((wing >= 0) && (wing < kWingCount));
    return &A1_MazeSetup[std::clamp(wing, 0, kWingCount - 1)];
}

const char* A1LevelDataTable::GetMazeName(int maze)
{
    assert((maze >= 0) && (maze < kMazeCount));
    return A1_MazeNames[std::clamp(maze, 0, kMazeCount - 1)];
}

const A1MazeGoal* A1LevelDataTable::GetMazeGoal(int goal)
{
    assert((goal >= 0) && (goal < kGoalCount));
    return &A1_MazeGoals[std::clamp(goal, 0, kGoalCount - 1)];
}

const char* A1LevelDataTable::GetGoalPos(int slot)
{
    assert((slot >= 0) && (slot < kGoalPosCount));
    return A1_GoalPos[std::clamp(slot, 0, kGoalPosCount - 1)];
}

const char* A1LevelDataTable::GetHorizontalWall(int i)
{
    assert((i >= 0) && (i < kHorizontalWallCount));
    // For example, an index of 20 clamps to 12 and gives "HorizontalWall12".
    return A1_HorizontalWallNames[std::clamp(i, 0, kHorizontalWallCount - 1)];
}

const char* A1LevelDataTable::GetVerticalWall(int i)
{
    assert((i >= 0) && (i < kVerticalWallCount));
    return A1_VerticalWallNames[std::clamp(i, 0, kVerticalWallCount - 1)];
}

const A1WingChoices& A1LevelDataTable::GetWingChoices(int wing)
{
    assert((wing >= 0) && (wing < kWingCount));
    return kWingChoices[std::clamp(wing, 0, kWingCount - 1)];
}

// Rules are tried in table order, each comparing either the step or the visit number as its key
// says. For example, blue at step 2 with variant 0 fails the first rule's eNotZero, then matches
// the second, which asks for the arrow picture and keeps the visit's own opening line.
const A1GoalRule* A1LevelDataTable::FindGoalRule(int wing, uint32_t step, uint32_t visit, uint32_t variant)
{
    for (const A1GoalRule& rule : kGoalRules) {
        const uint32_t number = rule.key == Rule::eStep ? step : visit;
        if (rule.wing == wing && rule.value == number && VariantHolds(rule.variant, variant))
            return &rule;
    }
    // Always reached for green, and for any step or visit that no rule names.
    return nullptr;
}

int A1LevelDataTable::GetGoalCategory(int goal)
{
    // There is no bounds check: any goal below 6, negatives included, counts as a door, and any
    // goal from 12 up, 17 and beyond included, counts as a picture. For example, 8 gives 1, a
    // statue.
    return goal < kFirstStatue ? 0 : (goal < kFirstPicture ? 1 : 2);
}

}  // namespace game
