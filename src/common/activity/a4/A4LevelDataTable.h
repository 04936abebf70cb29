#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// The shapes of the puzzle; pieces of one shape are interchangeable.
enum eA4_ShapeID : int {
    eA4_Parallelogram1 = 0,
    eA4_Parallelogram2,
    eA4_Parallelogram3,
    eA4_Square1,
    eA4_Rectangle1,
    eA4_GreenTri1,
    eA4_GreenTri2,
    eA4_OrangeTri,
    eA4_YellowTri,
    eA4_PinkTrap,
    eA4_NumShapes,
};

// The rows of the picture table: the activity's twelve pictures, then the mystery's
// demonstration picture.
enum eA4_Puzzle : int {
    eA4_Boat = 0,
    eA4_Cat,
    eA4_Fish,
    eA4_House,
    eA4_JewelryBox,
    eA4_Kite,
    eA4_Lamp,
    eA4_Phonograph,
    eA4_Pinwheel,
    eA4_Rabbit,
    eA4_Rocket,
    eA4_Tree,
    eA4_NumPuzzles,
    eA4_Demonstration = eA4_NumPuzzles,
};
// Piece places on a board; as many as the largest picture has pieces.
constexpr int eA4_NumPositions = 9;
// The spoken time names numbers up to this many minutes or seconds.
constexpr int eA4_MaxSpokenNumber = 60;

// One shape and its orientations.
struct A4_shapeData {
    // The sequences of one orientation, by name hash: the shape and its highlighted look.
    struct names {
        uint32_t normal;
        uint32_t highlight;
    };

    eA4_ShapeID        shapeId;
    int                numRotations;   // 1 to 4
    std::vector<names> rotationNames;  // index = rotation
    std::string        clipId;         // names the shape
};

// One picture: its board, its shapes and its pieces in order.
struct A4_puzzleData {
    struct pieceInfo {
        const A4_shapeData* shape;
        int l1rotation;       // the orientation that fits, and the one shown at level 1
        int l2rotation;       // shown at the start of level 2
        int l3rotation;       // shown at the start of level 3
        int correctRotation;  // = l1rotation
    };

    std::string            puzzleAnim;
    std::string            shapesAnim;
    int                    numToPlace;  // the pieces from this index on have no place
    int                    numPieces;
    std::vector<pieceInfo> pieces;
};

// The board's point series of one piece: where it starts in the tray and where it belongs.
struct A4_posNames {
    const char* start;
    const char* end;
};

// The shape puzzle's narration and character lines.
struct A4Dialogue {
    std::string tutorialIntro = "QZNA0201";
    std::string instruction = "QZNA0443";
    std::string tutorialRotate = "QZNA0445";
    std::string turnHint1 = "QZNA0447";
    std::string turnHint2 = "QZNA0448";
    std::string turnHint3 = "QZNA0449";
    std::string orangeTryAgain1 = "QZOR0035";
    std::string orangeTryAgain2 = "QZOR0036";
    std::string yellowTryAgain1 = "QZYE0045";
    std::string yellowTryAgain2 = "QZYE0046";
    std::string greenTryAgain1 = "QZGR0031";
    std::string greenTryAgain2 = "QZGR0032";
    std::string magentaTryAgain1 = "QZPR0033";
    std::string magentaTryAgain2 = "QZPR0034";
    std::string orangeDone = "QZOR0037";
    std::string yellowDone = "QZYE0047";
    std::string blueDone = "QZBL0033";
    std::string magentaDone = "QZPR0035";
    std::string greenDone = "QZGR0033";
    std::string idleHolding = "QZNA0461";
    std::string idleNoPiece = "QZNA0444";
    std::string mysteryIntro = "QZNA0077";
    std::string hintPlace1 = "QZNA0456_a";
    std::string hintPlace2 = "QZNA0457";
    std::string hintTurn1 = "QZNA0458";
    std::string hintTurn2 = "QZNA0459";
    std::string hintTurn3 = "QZNA0460";
    std::string mysteryHint = "QZNA0084";
    std::string timeIntro = "QZNA0450";
    std::string secondWord = "QZNA0452";
    std::string secondsWord = "QZNA0451";
    std::string minuteAndWord = "QZNA0453";
    std::string minutesAndWord = "QZNA0454";
    std::string minuteWord = "QZNA0456";
    std::string minutesWord = "QZNA0455";
    std::string mysteryIdle = "QZNA0088";
};

// Who plays along with a picture: in story mode the wing's picture and character, with an
// opening and a closing line; in either mode the lines that encourage after a wrong drop and
// the lines that close a picture without a character. The narrator's lines are members of
// A4Dialogue; a null name is none.
struct A4Cast {
    using Line = std::string A4Dialogue::*;
    struct Lines {
        const Line* lines;
        int         count;
    };

    int         puzzle;  // -1: drawn from the pictures not yet played
    const char* pipAnim;
    const char* pipStartClip;
    const char* pipEndClip;
    Line        narratorStart;  // the opening without a character
    Lines       tryAgain;
    const char* tryAgainClip;  // a line of the wing's own after them
    Lines       done;
};

// The shape puzzle's constant tables, built once on first use. An index out of range fails the
// C library's assertion; without assertions it is brought to the nearest row.
class A4LevelDataTable {
public:
    virtual ~A4LevelDataTable() = default;

    // Rows 0 to 12.
    static const A4_puzzleData& GetPuzzle(int puzzleNum);
    // Rows 0 to 8: the piece of that index.
    static const A4_posNames& GetPosition(int pos);
    // The shape rows 0 to 9.
    static const A4_shapeData& GetShape(int shapeId);
    // The clip that says a number 1 to 60; empty for 0.
    static const char* GetNumberClip(int number);
    // One of the four small pictures a first visit starts with.
    static bool IsFirstVisitPuzzle(int puzzleNum);
    // The cast of activity mode, or of a story wing 0 to 5 at its saved story step. The blue
    // wing never starts the puzzle; it gets picture 0, so that a picture is always set.
    static const A4Cast& GetCast(bool storyMode, int wing, uint32_t storyStep);
};

}  // namespace game
