#pragma once

#include <cstdint>
#include <string>

namespace game {

// One story wing's mazes: the animations it draws them with and how many walls they have.
struct A1MazeData {
    const char* mazeAnim;       // "Maze1" to "Maze5", with "Start", "Item1-3", "Unlockable1-3" and the walls
    const char* solutionAnimA;  // the solution paths of mazes 1 to 3
    const char* solutionAnimB;  // of mazes 4 and 5
    const char* pipAnim;        // the wing's character: "zero", "popOn", "idle", "popOff"
    const char* startRestSequence;
    const char* startPromptSequence;     // the child is shown again where to begin
    const char* startHighlightSequence;  // the opening introduction
    uint32_t    horizontalWallCount;
    uint32_t    verticalWallCount;
};

// An object a maze can lead to, shown by the shared animation "MazeItems".
struct A1MazeGoal {
    const char* frameSequence;
    const char* highlightSequence;
    const char* clipId;  // the narration that names it
};

// The maze's narration clips.
struct A1Dialogue {
    std::string wallWarning = "QZNA0210";
    std::string startTouched = "QZNA0209";
    std::string yellowIntro1 = "QZYE0100";
    std::string yellowIntro2 = "QZYE0100b";
    std::string yellowIntro3 = "QZYE0100c";
    std::string yellowIntro4 = "QZYE0100d";
    std::string blueIntro1 = "QZBL0100";
    std::string blueIntro2 = "QZBL0101";
    std::string blueIntro2Alt = "QZBL5000";
    std::string blueIntro3 = "QZBL0102";
    std::string blueIntro4 = "QZBL0023";
    std::string greenIntro1 = "QZGR0100";
    std::string greenIntro2 = "QZGR0101";
    std::string greenIntro3 = "QZGR0102";
    std::string greenIntro4 = "QZGR0103";
    std::string magentaIntro1 = "QZPR0100";
    std::string magentaIntro1Alt = "QZPR5000";
    std::string magentaIntro2 = "QZPR0101";
    std::string magentaIntro3 = "QZPR0102";
    std::string magentaIntro4 = "QZPR0103";
    std::string orangeIntro1 = "QZOR0100";
    std::string orangeIntro2 = "QZOR0101";
    std::string orangeIntro3 = "QZOR0102";
    std::string orangeIntro4 = "QZOR0103";
    std::string yellowRetry = "QZYE0030";
    std::string blueRetry = "QZBL0020";
    std::string greenRetry = "QZGR0018";
    std::string orangeRetry = "QZOR0019";
    std::string magentaRetry = "QZPR0022";
    std::string yellowDoorFound = "QZYE0028";
    std::string yellowStatueFound = "QZYE0027";
    std::string yellowPictureFound = "QZYE0029";
    std::string blueDoorFound = "QZBL0018";
    std::string blueStatueFound = "QZBL0017";
    std::string bluePictureFound = "QZBL0019";
    std::string greenDoorFound = "QZGR0016";
    std::string greenStatueFound = "QZGR0015";
    std::string greenPictureFound = "QZGR0017";
    std::string magentaDoorFound = "QZPR0020";
    std::string magentaStatueFound = "QZPR0019";
    std::string magentaPictureFound = "QZPR0021";
    std::string orangeDoorFound = "QZOR0017";
    std::string orangeStatueFound = "QZOR0016";
    std::string orangePictureFound = "QZOR0018";
    std::string startInstruction = "QZNA0208_b";
    std::string solutionIntro = "QZNA0212";
    std::string firstHint = "QZNA0215";
    std::string laterHint = "QZNA0216";
    std::string inactivityPrompt = "QZNA0217";
    std::string useStylus = "QZNA0137";
    std::string mazeFailed = "QZNA0212_b";
};

// The maze's effects.
struct A1Sfx {
    std::string lineReset = "LineResets";
    std::string unlockableTwinkle = "UnlockableTwinkle";
    std::string lineDrawingLoop = "MazeLineDrawing";  // in memory
};

// A clip of the dialogue record, named by its field.
using A1Line = std::string A1Dialogue::*;

// What a wing's character says and plays, and how its story steps count the visits to the maze.
struct A1WingChoices {
    uint32_t    stepsPerVisit;
    A1Line      opening[4];  // by the visit number
    A1Line      retry;
    A1Line      found[3];    // a door, a statue, a picture reached
    const char* music;
};

// A visit of a wing that asks for a particular object, or says another opening line.
struct A1GoalRule {
    enum Key : uint8_t { eStep, eVisit };             // which number the rule looks at
    enum Variant : uint8_t { eAny, eZero, eNotZero };  // the rub-to-reveal picture's variant
    enum Choice : uint8_t { eGoal, eRandomDoor, eRandomStatue };

    int32_t  wing;
    Key      key;
    uint32_t value;
    Variant  variant;
    Choice   choice;
    int32_t  goal;     // for eGoal
    A1Line   opening;  // null: the visit's own line
};

// The maze's tables. Indexes are checked by assertion; without assertions they are clamped.
class A1LevelDataTable {
public:
    static constexpr int32_t kWingCount = 5;  // blue, green, magenta, orange, yellow
    static constexpr int32_t kMazeCount = 5;
    static constexpr int32_t kGoalCount = 17;  // 0 to 5 doors, 6 to 11 statues, 12 to 16 pictures
    static constexpr int32_t kGoalPosCount = 3;
    static constexpr int32_t kHorizontalWallCount = 13;
    static constexpr int32_t kVerticalWallCount = 14;
    static constexpr int32_t kVisitCount = 4;

    virtual ~A1LevelDataTable() = default;

    static const A1MazeData* GetMazeData(int wing);
    static const char* GetMazeName(int maze);
    static const A1MazeGoal* GetMazeGoal(int goal);
    static const char* GetGoalPos(int slot);
    static const char* GetHorizontalWall(int i);
    static const char* GetVerticalWall(int i);

    static const A1WingChoices& GetWingChoices(int wing);
    // The first rule for the wing at this step, visit and variant, or null.
    static const A1GoalRule* FindGoalRule(int wing, uint32_t step, uint32_t visit, uint32_t variant);
    // 0 a door, 1 a statue, 2 a picture.
    static int GetGoalCategory(int goal);
};

}  // namespace game
