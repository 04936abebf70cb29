/*
 * Builds the fixed data of the shape-picture activity from constant tables: the shapes and the
 * hashed names of each orientation, the pictures with their pieces and per-level orientations, the
 * position names, the spoken-number clip ids and the cast of lines for each mode and wing. Shapes,
 * pictures and number clips are built on first request into function-local statics. Pictures store
 * pointers into the shapes vector, so Puzzles() calls Shapes() first and relies on that vector
 * never changing. Each public getter asserts its index in debug builds and clamps it otherwise, so
 * a bad index returns the nearest end entry instead of reading past a table.
 */
#include "src/common/activity/a4/A4LevelDataTable.h"

#include "engine/core/Hash.h"
#include "src/common/GameSaveGame.h"

#include <cassert>
#include <cstdio>

namespace game {

namespace {

// Shapes

struct ShapeRow {
    // Shapes() is indexed by shape id in BuildPuzzles, not searched, so each row must sit at the
    // position of its own id; this field is not checked against that position.
    eA4_ShapeID id;
    const char* baseName;
    // Number of orientations, at most maxSuffixes; with 1 the plain name hash is used and no
    // letter is added.
    int numRotations;
    const char* clipId;
};

// Sized by eA4_NumShapes and kept in id order, because lookups index it directly.
const ShapeRow kShapes[eA4_NumShapes] = {
    {eA4_Parallelogram1, "Parallelogram1", 2, "QZNA0464"},
    {eA4_Parallelogram2, "Parallelogram2", 2, "QZNA0464"},
    {eA4_Parallelogram3, "Parallelogram3", 2, "QZNA0464"},
    {eA4_Square1, "Square1", 1, "QZNA0462"},
    {eA4_Rectangle1, "Rectangle1", 2, "QZNA0463"},
    {eA4_GreenTri1, "GreenTri1", 4, "QZNA0465"},
    {eA4_GreenTri2, "GreenTri2", 4, "QZNA0465"},
    {eA4_OrangeTri, "OrangeTri", 4, "QZNA0465"},
    {eA4_YellowTri, "YellowTri", 4, "QZNA0465"},
    {eA4_PinkTrap, "PinkTrap", 4, "QZNA0466"},
};

// The letter of each orientation; a shape of one orientation has none.
constexpr int maxSuffixes = 4;
// Orientation r takes letter kSuffixes[r]; for example GreenTri1 at orientation 2 uses
// dv::HashAppend of the name hash and 'C'.
constexpr char kSuffixes[maxSuffixes] = {'A', 'B', 'C', 'D'};

// Pictures: each piece is its shape and its orientations at levels 1, 2 and 3.

struct PieceRow {
    eA4_ShapeID shape;
    // Each is an index into the shape's rotationNames and must be below its numRotations, which
    // BuildPuzzles asserts; a one-orientation shape such as Square can only use 0.
    int l1rotation;
    int l2rotation;
    int l3rotation;
};

// Short aliases that keep the piece tables readable.
constexpr eA4_ShapeID Para1 = eA4_Parallelogram1;
constexpr eA4_ShapeID Para2 = eA4_Parallelogram2;
constexpr eA4_ShapeID Para3 = eA4_Parallelogram3;
constexpr eA4_ShapeID Square = eA4_Square1;
constexpr eA4_ShapeID Rect = eA4_Rectangle1;
constexpr eA4_ShapeID Green1 = eA4_GreenTri1;
constexpr eA4_ShapeID Green2 = eA4_GreenTri2;
constexpr eA4_ShapeID Orange = eA4_OrangeTri;
constexpr eA4_ShapeID Yellow = eA4_YellowTri;
constexpr eA4_ShapeID Trap = eA4_PinkTrap;

// The pieces that belong come first; the extra pieces after them have no place.
const PieceRow kBoat[] = {{Orange, 1, 2, 0}, {Yellow, 0, 0, 1}, {Green1, 0, 3, 2},
                          {Yellow, 3, 3, 2}, {Green1, 1, 1, 0}, {Para1, 0, 1, 1},
                          {Square, 0, 0, 0}};
const PieceRow kCat[] = {{Para1, 0, 1, 1},  {Square, 0, 0, 0}, {Green1, 3, 2, 0}, {Green2, 2, 1, 3},
                         {Orange, 0, 3, 2}, {Yellow, 0, 0, 3}, {Yellow, 2, 3, 1}, {Trap, 0, 0, 0}};
const PieceRow kFish[] = {{Square, 0, 0, 0}, {Square, 0, 0, 0}, {Square, 0, 0, 0},
                          {Orange, 0, 3, 0}, {Orange, 0, 1, 1}, {Green1, 0, 0, 3},
                          {Yellow, 0, 0, 0}};
const PieceRow kHouse[] = {{Para2, 0, 1, 1}, {Square, 0, 0, 0}, {Green1, 0, 1, 2},
                           {Rect, 0, 0, 1},  {Orange, 0, 0, 0}, {Para1, 0, 0, 1}};
const PieceRow kJewelryBox[] = {{Square, 0, 0, 0}, {Rect, 0, 1, 1},   {Orange, 2, 2, 1},
                                {Para1, 0, 1, 1},  {Orange, 0, 1, 3}, {Yellow, 3, 3, 3},
                                {Trap, 0, 0, 0}};
const PieceRow kKite[] = {{Para1, 0, 0, 0},  {Para1, 0, 1, 1},  {Para2, 0, 0, 0},
                          {Yellow, 1, 2, 0}, {Orange, 3, 0, 3}, {Para2, 0, 1, 1},
                          {Square, 0, 0, 0}, {Green1, 3, 3, 3}};
const PieceRow kLamp[] = {{Para1, 1, 0, 0},  {Orange, 2, 1, 3}, {Square, 0, 0, 0},
                          {Green1, 2, 2, 3}, {Yellow, 2, 0, 2}, {Green1, 1, 0, 1},
                          {Yellow, 2, 3, 1}, {Trap, 3, 3, 0}};
const PieceRow kPhonograph[] = {{Green1, 2, 2, 1}, {Square, 0, 0, 0}, {Green1, 1, 0, 1},
                                {Green1, 3, 0, 0}, {Trap, 0, 0, 0},   {Yellow, 1, 1, 0}};
const PieceRow kPinwheel[] = {{Green1, 0, 0, 1}, {Green1, 2, 3, 3}, {Orange, 1, 1, 2},
                              {Para1, 0, 0, 0},  {Para1, 0, 1, 0},  {Orange, 3, 2, 2},
                              {Square, 0, 0, 0}};
const PieceRow kRabbit[] = {{Para1, 0, 0, 1},  {Para1, 1, 0, 1},  {Square, 0, 0, 0},
                            {Green1, 1, 3, 3}, {Green1, 3, 0, 1}, {Yellow, 0, 2, 1},
                            {Trap, 0, 0, 0}};
const PieceRow kRocket[] = {{Trap, 0, 1, 3},  {Green1, 2, 2, 3}, {Green1, 0, 1, 3},
                            {Para1, 0, 0, 0}, {Para2, 0, 1, 1},  {Orange, 0, 2, 1},
                            {Para3, 0, 1, 1}, {Yellow, 0, 3, 1}, {Square, 0, 0, 0}};
const PieceRow kTree[] = {{Yellow, 0, 2, 3}, {Orange, 0, 1, 1}, {Green1, 0, 3, 2},
                          {Square, 0, 0, 0}, {Para1, 0, 0, 0},  {Trap, 0, 0, 0}};
const PieceRow kDemonstration[] = {
    {Para1, 0, 0, 0}, {Para1, 1, 1, 1}, {Square, 0, 0, 0}, {Para2, 0, 0, 0}, {Para2, 1, 1, 1}};

// numToPlace counts the leading pieces that belong; the rest are extras. The boat has seven pieces
// and six to place, so its final Square is the extra.
struct PuzzleRow {
    const char* puzzleAnim;
    const char* shapesAnim;
    int numToPlace;
    const PieceRow* pieces;
    int numPieces;
};

// N is deduced from the array, so numPieces always matches the table it points at.
template <int N>
constexpr PuzzleRow Puzzle(const char* puzzleAnim, const char* shapesAnim, int numToPlace,
                           const PieceRow (&pieces)[N])
{
    return {puzzleAnim, shapesAnim, numToPlace, pieces, N};
}

// Indexed directly by puzzle number, so rows follow the eA4_Puzzle order; the extra row past
// eA4_NumPuzzles is the demonstration, which GetPuzzle accepts as its top index.
const PuzzleRow kPuzzles[eA4_NumPuzzles + 1] = {
    Puzzle("A4_PuzzleBoat", "A4_ShapesBoat", 6, kBoat),
    Puzzle("A4_PuzzleCat", "A4_ShapesCat", 7, kCat),
    Puzzle("A4_PuzzleFish", "A4_ShapesFish", 5, kFish),
    Puzzle("A4_PuzzleHouse", "A4_ShapesHouse", 4, kHouse),
    Puzzle("A4_PuzzleJewelryBox", "A4_ShapesJewelryBox", 5, kJewelryBox),
    Puzzle("A4_PuzzleKite", "A4_ShapesKite", 6, kKite),
    Puzzle("A4_PuzzleLamp", "A4_ShapesLamp", 7, kLamp),
    Puzzle("A4_PuzzlePhonograph", "A4_ShapesPhonograph", 4, kPhonograph),
    Puzzle("A4_PuzzlePinwheel", "A4_ShapesPinwheel", 6, kPinwheel),
    Puzzle("A4_PuzzleRabbit", "A4_ShapesRabbit", 6, kRabbit),
    Puzzle("A4_PuzzleRocket", "A4_ShapesRocket", 8, kRocket),
    Puzzle("A4_PuzzleTree", "A4_ShapesTree", 4, kTree),
    Puzzle("InteractiveSequencePuzzle", "InteractiveSequenceShapes", 5, kDemonstration),
};

// The start and end anchor names of each placement slot, read by GetPosition.
const A4_posNames A4Positions[eA4_NumPositions] = {
    {"Shape1Start", "Shape1End"}, {"Shape2Start", "Shape2End"}, {"Shape3Start", "Shape3End"},
    {"Shape4Start", "Shape4End"}, {"Shape5Start", "Shape5End"}, {"Shape6Start", "Shape6End"},
    {"Shape7Start", "Shape7End"}, {"Shape8Start", "Shape8End"}, {"Shape9Start", "Shape9End"},
};

// The spoken numbers: 1 to 20, 21 to 59 and 60 each run from a clip of their own.
struct NumberRun {
    int first;
    int last;
    // A number n of a run uses firstClip + n - first; 25 falls in the run from 21, giving 467 + 4
    // = 471.
    int firstClip;  // the four digits of the first number's clip
};
const NumberRun kNumberRuns[] = {{1, 20, 372}, {21, 59, 467}, {60, 60, 1064}};

// The small pictures, one of which a first visit starts with.
const eA4_Puzzle kFirstVisitPuzzles[] = {eA4_Tree, eA4_House, eA4_JewelryBox, eA4_Phonograph};

// The cast of each mode and wing.

using Line = A4Cast::Line;

// Activity mode draws from every character's two try-again lines at once.
const Line kActivityTryAgain[] = {&A4Dialogue::orangeTryAgain1,  &A4Dialogue::orangeTryAgain2,
                                  &A4Dialogue::yellowTryAgain1,  &A4Dialogue::yellowTryAgain2,
                                  &A4Dialogue::greenTryAgain1,   &A4Dialogue::greenTryAgain2,
                                  &A4Dialogue::magentaTryAgain1, &A4Dialogue::magentaTryAgain2};
const Line kActivityDone[] = {&A4Dialogue::orangeDone, &A4Dialogue::yellowDone,
                              &A4Dialogue::blueDone, &A4Dialogue::magentaDone,
                              &A4Dialogue::greenDone};
const Line kGreenTryAgain[] = {&A4Dialogue::greenTryAgain1, &A4Dialogue::greenTryAgain2};
const Line kMagentaTryAgain[] = {&A4Dialogue::magentaTryAgain1, &A4Dialogue::magentaTryAgain2};
const Line kOrangeTryAgain[] = {&A4Dialogue::orangeTryAgain1, &A4Dialogue::orangeTryAgain2};
const Line kYellowTryAgain[] = {&A4Dialogue::yellowTryAgain1, &A4Dialogue::yellowTryAgain2};
const Line kBlueDone[] = {&A4Dialogue::blueDone};
const Line kGreenDone[] = {&A4Dialogue::greenDone};
const Line kMagentaDone[] = {&A4Dialogue::magentaDone};
const Line kOrangeDone[] = {&A4Dialogue::orangeDone};
const Line kYellowDone[] = {&A4Dialogue::yellowDone};

// The green wing's second picture comes once its story has passed this step.
constexpr uint32_t kGreenFirstPictureLastStep = 3;

// Like Puzzle, takes the line count from the array itself.
template <int N>
constexpr A4Cast::Lines Of(const Line (&lines)[N])
{
    return {lines, N};
}
// Used where a cast has no lines for that moment: no pointer and a count of zero.
constexpr A4Cast::Lines kNoLines = {nullptr, 0};

// Picture, character, its opening and closing lines, the narrator's opening, the lines after a
// wrong drop and the closing lines.
const A4Cast kActivityCast = {
    -1, nullptr, nullptr, nullptr, nullptr, Of(kActivityTryAgain), nullptr, Of(kActivityDone)};
const A4Cast kGreenLampCast = {eA4_Lamp, "GreenPip",         "QZGR0028", "QZGR0030",
                               nullptr,  Of(kGreenTryAgain), nullptr,    Of(kGreenDone)};
// One row per wing, chosen by the clamped wing in GetCast; row 1 gives way to kGreenLampCast once
// the story passes kGreenFirstPictureLastStep.
const A4Cast kWingCast[kWingCount] = {
    {eA4_Boat, nullptr, nullptr, nullptr, nullptr, kNoLines, nullptr, Of(kBlueDone)},
    {eA4_JewelryBox, "GreenPip", "QZGR0027", "QZGR0029", nullptr, Of(kGreenTryAgain), nullptr,
     Of(kGreenDone)},
    {eA4_Pinwheel, "PurplePip", "QZPR0031", "QZPR0032", nullptr, Of(kMagentaTryAgain), nullptr,
     Of(kMagentaDone)},
    {eA4_Rabbit, "OrangePip", "QZOR0033", "QZOR0034", nullptr, Of(kOrangeTryAgain), nullptr,
     Of(kOrangeDone)},
    {eA4_Phonograph, "YellowPip", "QZYE0043", "QZYE0044", nullptr, Of(kYellowTryAgain), nullptr,
     Of(kYellowDone)},
    {eA4_Demonstration, nullptr, nullptr, nullptr, &A4Dialogue::mysteryIntro, kNoLines, "QZNA0079",
     kNoLines},
};

// Built on first use, shapes before the pictures that point at them.

std::vector<A4_shapeData> BuildShapes()
{
    std::vector<A4_shapeData> shapes;
    for (const ShapeRow& row : kShapes) {
        const int numRotations = row.numRotations;
        assert(numRotations <= maxSuffixes);
        A4_shapeData shape{row.id, numRotations, {}, row.clipId};
        const uint32_t base = dv::HashString(row.baseName);
        // The second bound keeps release builds, where the assert is compiled out, from reading
        // past kSuffixes.
        for (int r = 0; r < numRotations && r < maxSuffixes; ++r) {
            const uint32_t normal = numRotations == 1 ? base : dv::HashAppend(base, kSuffixes[r]);
            // Each orientation stores its plain hash and that hash extended with "_HL".
            shape.rotationNames.push_back({normal, dv::HashAppend(normal, "_HL")});
        }
        shapes.push_back(shape);
    }
    return shapes;
}

const std::vector<A4_shapeData>& Shapes()
{
    // A function-local static is built once, on first call, and lives for the rest of the program,
    // so pointers and references into it stay valid.
    static const std::vector<A4_shapeData> shapes = BuildShapes();
    return shapes;
}

std::vector<A4_puzzleData> BuildPuzzles()
{
    std::vector<A4_puzzleData> puzzles;
    for (const PuzzleRow& row : kPuzzles) {
        A4_puzzleData puzzle{row.puzzleAnim, row.shapesAnim, row.numToPlace, row.numPieces, {}};
        for (int i = 0; i < row.numPieces; ++i) {
            const PieceRow& piece = row.pieces[i];
            // Points into the static shapes vector; piece.shape serves as the index, which is why
            // kShapes must stay in id order.
            const A4_shapeData* shape = &Shapes()[piece.shape];
            const int maxRotations = shape->numRotations;
            // The last field starts out equal to the level 1 orientation.
            const A4_puzzleData::pieceInfo temp{shape, piece.l1rotation, piece.l2rotation,
                                                piece.l3rotation, piece.l1rotation};
            assert((temp.l1rotation < maxRotations) && (temp.l2rotation < maxRotations) &&
                   (temp.l3rotation < maxRotations));
            (void)maxRotations;
            puzzle.pieces.push_back(temp);
        }
        puzzles.push_back(puzzle);
    }
    return puzzles;
}

const std::vector<A4_puzzleData>& Puzzles()
{
    static const std::vector<A4_puzzleData> puzzles = BuildPuzzles();
    return puzzles;
}

// "QZNA" and four digits for each number of a run; empty for numbers without a clip.
std::vector<std::string> BuildNumberClips()
{
    // One slot per number from 0 to eA4_MaxSpokenNumber, so a number is its own index; slots no
    // run covers keep a default-constructed string.
    std::vector<std::string> clips(eA4_MaxSpokenNumber + 1);
    for (const NumberRun& run : kNumberRuns) {
        for (int number = run.first; number <= run.last; ++number) {
            char clip[16];
            // The buffer holds "QZNA", four digits and the terminator; %04d pads, so 1 gives
            // firstClip 372 as "QZNA0372".
            std::snprintf(clip, sizeof clip, "QZNA%04d", run.firstClip + number - run.first);
            clips[number] = clip;
        }
    }
    return clips;
}

const std::vector<std::string>& NumberClips()
{
    static const std::vector<std::string> clips = BuildNumberClips();
    return clips;
}

// Bounds are inclusive: Clamped(-3, 0, 8) gives 0 and Clamped(9, 0, 8) gives 8.
int Clamped(int value, int low, int high)
{
    return value < low ? low : (value > high ? high : value);
}

}  // namespace

const A4_puzzleData& A4LevelDataTable::GetPuzzle(int puzzleNum)
{
    // The upper bound is eA4_NumPuzzles itself, not one below, since the table holds the
    // demonstration row past the real pictures.
    assert((puzzleNum <= eA4_NumPuzzles) && (puzzleNum >= 0));
    return Puzzles()[Clamped(puzzleNum, 0, eA4_NumPuzzles)];
}

const A4_posNames& A4LevelDataTable::GetPosition(int pos)
{
    assert((pos < eA4_NumPositions) && (pos >= 0));
    return A4Positions[Clamped(pos, 0, eA4_NumPositions - 1)];
}

const A4_shapeData& A4LevelDataTable::GetShape(int shapeId)
{
    assert((shapeId < eA4_NumShapes) && (shapeId >= 0));
    return Shapes()[Clamped(shapeId, 0, eA4_NumShapes - 1)];
}

const char* A4LevelDataTable::GetNumberClip(int number)
{
    assert((number <= eA4_MaxSpokenNumber) && (number >= 0));
    // The pointer stays valid because the clip strings live in a static vector that is never
    // changed.
    return NumberClips()[Clamped(number, 0, eA4_MaxSpokenNumber)].c_str();
}

bool A4LevelDataTable::IsFirstVisitPuzzle(int puzzleNum)
{
    // A linear search over the four small pictures of kFirstVisitPuzzles.
    for (eA4_Puzzle small : kFirstVisitPuzzles) {
        if (small == puzzleNum)
            return true;
    }
    return false;
}

const A4Cast& A4LevelDataTable::GetCast(bool storyMode, int wing, uint32_t storyStep)
{
    // Activity mode ignores both the wing and the story step.
    if (!storyMode)
        return kActivityCast;
    // An out-of-range wing takes the first or last row instead of reading past kWingCast.
    const int row = Clamped(wing, 0, int(kWingCount) - 1);
    // For example wing 1 at step 3 gets the jewelry box cast, and at step 4 the lamp cast with its
    // own opening lines.
    if (row == 1 && storyStep > kGreenFirstPictureLastStep)
        return kGreenLampCast;
    return kWingCast[row];
}

}  // namespace game
