/*
 * Checks the A4 data tables against themselves and, when a kit folder is given, against the
 * assets. Each shape's orientation sequences are hashes of a base name plus a letter. Every puzzle
 * row has pieces that fit the position table and keeps its extra pieces off the shapes that get
 * placed. Named rows, positions, spoken-number clips and the casts picked by mode, wing and story
 * step have the expected values. Indexes out of range either fail an assertion or are clamped.
 * With DV_KIT_FOLDER defined, a fixture on the activity stage points lookups at the kit and checks
 * that every animation, sequence, point, hotspot and audio clip the tables name can be found.
 */
#include "src/common/activity/a4/A4LevelDataTable.h"

#include "engine/core/Hash.h"
#include "engine/core/PathRegistry.h"
#include "engine/graphics/AnimDataMap.h"
#include "engine/graphics/TileAnimData.h"
#include "tests/support/game/ActivityStage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace game;

namespace {

// Each orientation's sequence is the base name with the orientation's letter, or the base name
// alone for a shape of one orientation; the highlight adds "_HL".
TEST(A4LevelDataTableTest, ShapesNameTheirOrientationsByLetter)
{
    // Each case gives the shape, its orientations' base names in orientation order, and the clip
    // that names the shape.
    struct Case {
        eA4_ShapeID shape;
        std::vector<std::string> frames;
        const char* clip;
    };
    const Case kCases[] = {
        {eA4_Square1, {"Square1"}, "QZNA0462"},
        {eA4_Parallelogram2, {"Parallelogram2A", "Parallelogram2B"}, "QZNA0464"},
        {eA4_Rectangle1, {"Rectangle1A", "Rectangle1B"}, "QZNA0463"},
        {eA4_GreenTri1, {"GreenTri1A", "GreenTri1B", "GreenTri1C", "GreenTri1D"}, "QZNA0465"},
        {eA4_PinkTrap, {"PinkTrapA", "PinkTrapB", "PinkTrapC", "PinkTrapD"}, "QZNA0466"},
    };
    for (const Case& c : kCases) {
        const A4_shapeData& shape = A4LevelDataTable::GetShape(c.shape);
        EXPECT_EQ(shape.shapeId, c.shape);
        EXPECT_EQ(shape.clipId, c.clip);
        // Both counts are asserted, not just expected, because the loop below indexes
        // rotationNames by the size of frames, and a shorter table would be read past its end.
        ASSERT_EQ(shape.numRotations, int(c.frames.size()));
        ASSERT_EQ(shape.rotationNames.size(), c.frames.size());
        for (size_t r = 0; r < c.frames.size(); ++r) {
            // Example: GreenTri1's orientation 2 must hash "GreenTri1C", and its highlight must
            // hash "GreenTri1C_HL".
            EXPECT_EQ(shape.rotationNames[r].normal, dv::HashString(c.frames[r].c_str()))
                << c.frames[r];
            EXPECT_EQ(shape.rotationNames[r].highlight,
                      dv::HashString((c.frames[r] + "_HL").c_str()))
                << c.frames[r];
        }
    }
}

// Every picture: its pieces fit the position table and their shapes' orientations, the piece that
// fits is shown at level 1, and no extra piece could take a place of the picture.
TEST(A4LevelDataTableTest, EveryPictureIsPlayable)
{
    // The bound is inclusive because the table has eA4_NumPuzzles + 1 rows; the death test below
    // shows row eA4_NumPuzzles is the demonstration picture.
    for (int row = 0; row <= eA4_NumPuzzles; ++row) {
        SCOPED_TRACE(row);
        const A4_puzzleData& puzzle = A4LevelDataTable::GetPuzzle(row);
        // Asserted because pieces is indexed up to numPieces below.
        ASSERT_EQ(puzzle.numPieces, int(puzzle.pieces.size()));
        EXPECT_LE(puzzle.numPieces, eA4_NumPositions);
        EXPECT_GT(puzzle.numToPlace, 0);
        EXPECT_LE(puzzle.numToPlace, puzzle.numPieces);
        std::set<int> placedShapes;
        for (int i = 0; i < puzzle.numPieces; ++i) {
            const A4_puzzleData::pieceInfo& piece = puzzle.pieces[size_t(i)];
            const int rotations = piece.shape->numRotations;
            // The piece must point at the shape table's own entry, not at a copy of it, so the
            // address is compared.
            EXPECT_EQ(piece.shape, &A4LevelDataTable::GetShape(piece.shape->shapeId));
            // At level 1 each piece starts in the orientation that fits.
            EXPECT_EQ(piece.correctRotation, piece.l1rotation);
            for (int rotation : {piece.l1rotation, piece.l2rotation, piece.l3rotation}) {
                EXPECT_GE(rotation, 0);
                EXPECT_LT(rotation, rotations);
            }
            // Pieces to place come first and extras follow them. For the house, 4 of 6: pieces 4
            // and 5 are extras, and neither may share a shape with pieces 0 to 3.
            if (i < puzzle.numToPlace)
                placedShapes.insert(piece.shape->shapeId);
            else
                EXPECT_EQ(placedShapes.count(piece.shape->shapeId), 0u) << "extra piece " << i;
        }
    }
}

// The rows as they are known by name elsewhere: story wings, first visits and the mystery.
TEST(A4LevelDataTableTest, PicturesByRow)
{
    struct Case {
        int row;
        const char* puzzleAnim;
        const char* shapesAnim;
        int numToPlace;
        int numPieces;
        bool firstVisit;
    };
    const Case kCases[] = {
        {eA4_Boat, "A4_PuzzleBoat", "A4_ShapesBoat", 6, 7, false},
        {eA4_House, "A4_PuzzleHouse", "A4_ShapesHouse", 4, 6, true},
        {eA4_JewelryBox, "A4_PuzzleJewelryBox", "A4_ShapesJewelryBox", 5, 7, true},
        {eA4_Lamp, "A4_PuzzleLamp", "A4_ShapesLamp", 7, 8, false},
        {eA4_Phonograph, "A4_PuzzlePhonograph", "A4_ShapesPhonograph", 4, 6, true},
        {eA4_Rocket, "A4_PuzzleRocket", "A4_ShapesRocket", 8, 9, false},
        {eA4_Tree, "A4_PuzzleTree", "A4_ShapesTree", 4, 6, true},
        {eA4_Demonstration, "InteractiveSequencePuzzle", "InteractiveSequenceShapes", 5, 5, false},
    };
    for (const Case& c : kCases) {
        const A4_puzzleData& puzzle = A4LevelDataTable::GetPuzzle(c.row);
        EXPECT_EQ(puzzle.puzzleAnim, c.puzzleAnim);
        EXPECT_EQ(puzzle.shapesAnim, c.shapesAnim);
        EXPECT_EQ(puzzle.numToPlace, c.numToPlace) << c.row;
        EXPECT_EQ(puzzle.numPieces, c.numPieces) << c.row;
        // In these cases the house, jewelry box, phonograph and tree are first-visit rows; the
        // boat, lamp, rocket and demonstration are not.
        EXPECT_EQ(A4LevelDataTable::IsFirstVisitPuzzle(c.row), c.firstVisit) << c.row;
    }
    // The boat's first piece: the orange triangle, fitting in orientation 1, shown in 2 and 0.
    const A4_puzzleData::pieceInfo& first = A4LevelDataTable::GetPuzzle(eA4_Boat).pieces[0];
    EXPECT_EQ(first.shape->shapeId, eA4_OrangeTri);
    EXPECT_EQ(first.l2rotation, 2);
    EXPECT_EQ(first.l3rotation, 0);
}

// Positions are named with one-based digits, so position 0 gives "Shape1Start" and "Shape1End".
// The number cases sample zero, which maps to an empty string rather than null, and the edges
// where the clip numbering jumps, such as between 20 and 21.
TEST(A4LevelDataTableTest, PositionsAndSpokenNumbers)
{
    for (int pos = 0; pos < eA4_NumPositions; ++pos) {
        const std::string digit = std::to_string(pos + 1);
        EXPECT_EQ(A4LevelDataTable::GetPosition(pos).start, "Shape" + digit + "Start");
        EXPECT_EQ(A4LevelDataTable::GetPosition(pos).end, "Shape" + digit + "End");
    }
    struct Case {
        int number;
        const char* clip;
    };
    const Case kCases[] = {{0, ""},          {1, "QZNA0372"},  {5, "QZNA0376"},  {20, "QZNA0391"},
                           {21, "QZNA0467"}, {45, "QZNA0491"}, {59, "QZNA0505"}, {60, "QZNA1064"}};
    for (const Case& c : kCases)
        EXPECT_STREQ(A4LevelDataTable::GetNumberClip(c.number), c.clip) << c.number;
}

// The cast of each mode and wing; the blue wing, which never starts the puzzle, gets a picture.
TEST(A4LevelDataTableTest, CastOfEachModeAndWing)
{
    struct Case {
        bool storyMode;
        int wing;
        uint32_t step;
        int puzzle;
        const char* pip;
        const char* pipStart;
        int tryAgain;
        int done;
    };
    // The first case is activity mode: its puzzle is -1, and it has 8 try-again lines and 5 done
    // lines. The green wing's picture changes between step 3 and step 4, and the mystery wing has
    // no lines.
    const Case kCases[] = {
        {false, 3, 0, -1, nullptr, nullptr, 8, 5},
        {true, 0, 0, eA4_Boat, nullptr, nullptr, 0, 1},
        {true, 1, 3, eA4_JewelryBox, "GreenPip", "QZGR0027", 2, 1},
        {true, 1, 4, eA4_Lamp, "GreenPip", "QZGR0028", 2, 1},
        {true, 2, 0, eA4_Pinwheel, "PurplePip", "QZPR0031", 2, 1},
        {true, 3, 9, eA4_Rabbit, "OrangePip", "QZOR0033", 2, 1},
        {true, 4, 0, eA4_Phonograph, "YellowPip", "QZYE0043", 2, 1},
        {true, 5, 0, eA4_Demonstration, nullptr, nullptr, 0, 0},
    };
    // The cast's line fields are pointers to members of A4Dialogue, so an instance is needed to
    // read them with .*.
    const A4Dialogue dialogue;
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.wing) + (c.storyMode ? " story" : " activity"));
        const A4Cast& cast = A4LevelDataTable::GetCast(c.storyMode, c.wing, c.step);
        EXPECT_EQ(cast.puzzle, c.puzzle);
        // A null pointer on either side is mapped to "", so an absent pip counts as equal to an
        // expected null.
        EXPECT_STREQ(cast.pipAnim != nullptr ? cast.pipAnim : "", c.pip != nullptr ? c.pip : "");
        EXPECT_STREQ(cast.pipStartClip != nullptr ? cast.pipStartClip : "",
                     c.pipStart != nullptr ? c.pipStart : "");
        EXPECT_EQ(cast.tryAgain.count, c.tryAgain);
        EXPECT_EQ(cast.done.count, c.done);
    }
    const A4Cast& mystery = A4LevelDataTable::GetCast(true, 5, 0);
    EXPECT_EQ(dialogue.*mystery.narratorStart, "QZNA0077");
    EXPECT_STREQ(mystery.tryAgainClip, "QZNA0079");
    const A4Cast& activity = A4LevelDataTable::GetCast(false, 0, 0);
    EXPECT_EQ(dialogue.*activity.tryAgain.lines[0], "QZOR0035");
    EXPECT_EQ(dialogue.*activity.tryAgain.lines[7], "QZPR0034");
    EXPECT_EQ(dialogue.*activity.done.lines[2], "QZBL0033");
}

using A4LevelDataTableDeathTest = testing::Test;

// Without assertions an index out of its table is clamped into it.
TEST_F(A4LevelDataTableDeathTest, AnIndexOutOfItsTableFailsTheAssertionThatNamesTheBound)
{
    // The threadsafe style re-runs the test binary in the child for each death check, instead of
    // forking the current process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EQ(A4LevelDataTable::GetPuzzle(eA4_NumPuzzles).puzzleAnim, "InteractiveSequencePuzzle");
    EXPECT_EQ(A4LevelDataTable::GetPosition(eA4_NumPositions - 1).end, std::string("Shape9End"));
#ifdef NDEBUG
    // 13 is the first row past the demonstration and 9 the first position past "Shape9End". In
    // release builds they land on the last entries, and -1 lands on row 0.
    EXPECT_EQ(&A4LevelDataTable::GetPuzzle(13), &A4LevelDataTable::GetPuzzle(eA4_NumPuzzles));
    EXPECT_EQ(&A4LevelDataTable::GetPuzzle(-1), &A4LevelDataTable::GetPuzzle(0));
    EXPECT_EQ(&A4LevelDataTable::GetPosition(9),
              &A4LevelDataTable::GetPosition(eA4_NumPositions - 1));
#else
    // The matched text is the asserting expression, so each check pins down which bound failed.
    EXPECT_DEATH(A4LevelDataTable::GetPuzzle(13), "puzzleNum <= eA4_NumPuzzles");
    EXPECT_DEATH(A4LevelDataTable::GetPuzzle(-1), "puzzleNum >= 0");
    EXPECT_DEATH(A4LevelDataTable::GetPosition(9), "pos < eA4_NumPositions");
#endif
}

#ifdef DV_KIT_FOLDER

// The asset kit's folder holds what the tables name: every picture's board with its looks and
// its pieces' places, every orientation of every shape it uses, and every clip.
class A4KitTest : public dvtest::ActivityStage {
protected:
    void SetUp() override
    {
        ActivityStage::SetUp();
        // From here on the animation and audio lookups below read the kit's folder.
        UseTitleFolder(DV_KIT_FOLDER);
    }

    // Looks for the clip with the registry's stream extension; the path that is found is thrown
    // away, and only its presence is checked.
    static bool HasClip(const std::string& clip)
    {
        std::string found;
        const dv::PathRegistry& paths = *dv::PathRegistry::sm_pInstance;
        return paths.FindAudioFile(clip, paths.m_streamExtension, found);
    }
};

TEST_F(A4KitTest, TheKitHoldsEveryPictureShapeAndClipTheTablesName)
{
    dv::AnimDataMap data;
    for (int row = 0; row <= eA4_NumPuzzles; ++row) {
        const A4_puzzleData& puzzle = A4LevelDataTable::GetPuzzle(row);
        SCOPED_TRACE(puzzle.puzzleAnim);
        // The pointers are used without a null check; IsLoaded reports whether the named file was
        // actually read.
        const dv::TileAnimData* board = data.GetAnimData(puzzle.puzzleAnim);
        const dv::TileAnimData* shapes = data.GetAnimData(puzzle.shapesAnim);
        ASSERT_TRUE(board->IsLoaded());
        ASSERT_TRUE(shapes->IsLoaded());
        for (const char* look : {"Highlight1", "Highlight2", "Reveal"})
            EXPECT_TRUE(board->HasSequence(dv::HashString(look))) << look;
        // Each level's sequence must carry a start point and an end point for every position index
        // a piece uses.
        for (const char* level : {"Level1", "Level2", "Level3"}) {
            ASSERT_TRUE(board->HasSequence(dv::HashString(level))) << level;
            // Point series are looked up per sequence, so the level's index is fetched first.
            const uint16_t sequence = board->GetSequenceIndexByName(dv::HashString(level));
            for (int i = 0; i < puzzle.numPieces; ++i) {
                const A4_posNames& place = A4LevelDataTable::GetPosition(i);
                EXPECT_NE(board->GetPointSeries(sequence, dv::HashString(place.start)), nullptr)
                    << place.start;
                EXPECT_NE(board->GetPointSeries(sequence, dv::HashString(place.end)), nullptr)
                    << place.end;
            }
        }
        // Extra pieces are checked too. Every orientation, in both its plain and highlighted look,
        // needs an Origin point and three hotspot rectangles.
        for (const A4_puzzleData::pieceInfo& piece : puzzle.pieces) {
            EXPECT_TRUE(HasClip(piece.shape->clipId)) << piece.shape->clipId;
            for (const A4_shapeData::names& names : piece.shape->rotationNames) {
                for (uint32_t look : {names.normal, names.highlight}) {
                    ASSERT_TRUE(shapes->HasSequence(look)) << "shape " << piece.shape->shapeId;
                    const uint16_t sequence = shapes->GetSequenceIndexByName(look);
                    EXPECT_NE(shapes->GetPointSeries(sequence, dv::HashString("Origin")), nullptr);
                    for (const char* hotspot : {"Hotspot0", "Hotspot1", "Hotspot2"})
                        EXPECT_NE(shapes->GetRectSeries(sequence, dv::HashString(hotspot)), nullptr)
                            << hotspot;
                }
            }
        }
    }

    const A4Dialogue lines;
    // All dialogue lines, plus the "Rotate" sound effect.
    std::vector<std::string> clips = {lines.tutorialIntro,
                                      lines.instruction,
                                      lines.tutorialRotate,
                                      lines.turnHint1,
                                      lines.turnHint2,
                                      lines.turnHint3,
                                      lines.orangeTryAgain1,
                                      lines.orangeTryAgain2,
                                      lines.yellowTryAgain1,
                                      lines.yellowTryAgain2,
                                      lines.greenTryAgain1,
                                      lines.greenTryAgain2,
                                      lines.magentaTryAgain1,
                                      lines.magentaTryAgain2,
                                      lines.orangeDone,
                                      lines.yellowDone,
                                      lines.blueDone,
                                      lines.magentaDone,
                                      lines.greenDone,
                                      lines.idleHolding,
                                      lines.idleNoPiece,
                                      lines.mysteryIntro,
                                      lines.hintPlace1,
                                      lines.hintPlace2,
                                      lines.hintTurn1,
                                      lines.hintTurn2,
                                      lines.hintTurn3,
                                      lines.mysteryHint,
                                      lines.timeIntro,
                                      lines.secondWord,
                                      lines.secondsWord,
                                      lines.minuteAndWord,
                                      lines.minutesAndWord,
                                      lines.minuteWord,
                                      lines.minutesWord,
                                      lines.mysteryIdle,
                                      "Rotate"};
    // Starts at 1 because 0 has no clip.
    for (int number = 1; number <= eA4_MaxSpokenNumber; ++number)
        clips.push_back(A4LevelDataTable::GetNumberClip(number));
    // Story casts of wings 0 to 5, at steps 0 and 9, reach both sides of the green wing's step
    // switch. Null clips are skipped, and a pip animation is only checked when the cast names one.
    for (int wing = 0; wing < 6; ++wing) {
        for (uint32_t step : {0u, 9u}) {
            const A4Cast& cast = A4LevelDataTable::GetCast(true, wing, step);
            for (const char* clip : {cast.pipStartClip, cast.pipEndClip, cast.tryAgainClip})
                if (clip != nullptr)
                    clips.push_back(clip);
            if (cast.pipAnim != nullptr) {
                EXPECT_TRUE(data.GetAnimData(cast.pipAnim)->IsLoaded()) << cast.pipAnim;
            }
        }
    }
    for (const std::string& clip : clips)
        EXPECT_TRUE(HasClip(clip)) << clip;
    // Scene art shared by every picture, outside the tables.
    for (const char* anim : {"A4_Background", "A4_RotateButton", "A4_Timer"})
        EXPECT_TRUE(data.GetAnimData(anim)->IsLoaded()) << anim;
}

#endif

}  // namespace
