#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace game {

// One picture of the lessons.
struct A5ImageData {
    A5ImageData(const char* drawAnimName, const char* colourAnimName, const char* mask,
                const char* pickerPage, const char* intro, bool hasColouring, int palette,
                int pieces, int steps, uint32_t learningLogId,
                std::initializer_list<const char*> clips);

    // The lesson: "Idle" and one sequence per step, "Draw1" ...
    std::string drawAnim;
    // The finished steps ("Fill1" ..., "Finish") and the pieces ("Piece1" ... "Piece16", frame 0
    // uncoloured, frame n in colour n); "NONE" without colouring, when drawAnim holds them.
    std::string colourAnim;
    // The mask texture's name without ".tex"; "NONE" without colouring.
    std::string maskName;
    std::string introClip;
    // The picker button's sequence showing the picture, "Page01" to "Page15"; "NONE" when the
    // picker does not offer it. pagePressed is its pressed look, page + "_Pressed".
    std::string page;
    std::string pagePressed;
    int pieceCount;  // 0 to 16
    int stepCount;
    bool colouring;  // coloured after its lesson, and offered in the picker
    int paletteType;  // A5PaletteType
    std::vector<std::string> stepClips;  // stepCount entries
    uint32_t logId;  // the learning log's id for the picture's records
};

// Row n is both lesson step n (its draw and fill sequences) and colouring piece n (its piece
// sequence and its colour in the mask, RGB 5-6-5).
struct A5PieceInfo {
    const char* drawSequence;
    const char* fillSequence;
    const char* pieceSequence;
    uint32_t maskColour;
};

// One colour of a palette.
struct A5ColorInfo {
    const char* brushTexture;  // the canvas's brush, without ".tex"
    const char* pointName;     // the background's point where its button stands
    const char* buttonAnim;
    int32_t frame;  // the frame of a piece's sequence that shows the piece in this colour
};

enum A5PaletteType : int {
    eA5_Marker = 0,
    eA5_Crayon = 1,
    eA5_Prismburst = 2,
    eA5_Lumisheen = 3,
    eA5_NoPalette = 4,
};

constexpr int kA5ImageCount = 19;
constexpr int kA5PieceCount = 16;

// The drawing lessons' narration and character lines.
struct A5Dialogue {
    std::string tutorialIntro = "QZNA0201";
    std::string reserved;
    std::string colourPrompt = "QZNA0261";
    std::string colourPromptOnHint = "QZNA0253";
    std::string paletteOpenPrompt = "QZNA0156";
    std::string forwardPrompt = "QZNA0247";
    std::string forwardPromptAfterStrokes = "QZNA0263";
    std::string forwardPromptOnHint = "QZNA0252";
    std::string tutorialDemo = "QZNA1037";
    std::string pickerIntro = "QZNA0177";
    std::string pickerPrompt = "QZNA0246";
    std::string yellowDrawLines[3] = {"QZYE0052", "QZYE0053", "QZYE0054"};
    std::string blueDrawLines[3] = {"QZBL0038", "QZBL0039", "QZBL0040"};
    std::string greenDrawLines[3] = {"QZGR0038", "QZGR0039", "QZGR0040"};
    std::string magentaDrawLines[3] = {"QZPR0040", "QZPR0041", "QZPR0042"};
    // The first line twice: it comes twice in every round of three.
    std::string orangeDrawLines[3] = {"QZOR0040", "QZOR0040", "QZOR0041"};
    std::string yellowColourLines[2] = {"QZYE0055", "QZYE0056"};
    std::string blueColourLines[2] = {"QZBL0041", "QZBL0042"};
    std::string greenColourLines[2] = {"QZGR5010", "QZGR5015"};
    std::string magentaColourLines[2] = {"QZPR0043", "QZPR0044"};
    std::string orangeColourLines[2] = {"QZOR0043", "QZOR0044"};
    std::string lessonPrompt = "QZNA0255";
};

// The drawing lessons' effects: the end of the colouring and the end of a picture without it.
struct A5Sfx {
    std::string partTrans = "PartTrans";
    std::string fullTrans = "FullTrans";
};

// A wing's lines, as members of A5Dialogue.
struct A5WingLines {
    std::string (A5Dialogue::*drawLines)[3];
    std::string (A5Dialogue::*colourLines)[2];
};

// The wings whose lines a visit uses, in order.
struct A5VisitLines {
    const A5WingLines* wings[5];
    int count;
};

// The drawing lessons' constant tables. Indices out of range are brought to the nearest row.
class A5LevelDataTable {
public:
    virtual ~A5LevelDataTable() = default;

    // Rows 0 to 18.
    static const A5ImageData* GetImageData(int index);
    // Rows 0 to 15.
    static const A5PieceInfo* GetPieceData(int index);
    // 6 for the marker, crayon and pattern palettes, 3 for the three-colour one, else 0.
    static int GetNumPaletteColors(int type);
    // The colour of a palette, the index raised to 0 then lowered to the last colour; null for a
    // type without a palette.
    static const A5ColorInfo* GetColorInfo(int type, int index);

    // The story's picture of a wing 0 to 4 (blue to yellow) at its saved step and with its saved
    // picture variant; -1 for any other wing. saved: the finished drawing goes to the drawing
    // file, true only for the pictures chosen by the variant.
    static int GetStoryPicture(int wing, int32_t step, uint32_t variant, bool& saved);
    // The encouragement and colouring lines of a visit: a story wing's (0 to 4); in activity
    // mode every wing's, in the order yellow, blue, green, orange, magenta; none for a story
    // visit on any other wing.
    static A5VisitLines GetVisitLines(bool storyMode, int wing);

    // The file of the child's saved drawing: the player's local-data folder (which ends in "/")
    // followed by "DrawIt.bin"; empty without a path registry.
    static std::string GetStorageName();
};

}  // namespace game
