#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// The bounds the accessors check, named as their assertions print them.
constexpr int A2_MAX_LEVELS = 3;         // boards 0 to 2
constexpr int A2_SETTING_MIN_ITEMS = 3;  // piece counts 3 to 5
constexpr int A2_SETTING_MAX_ITEMS = 6;

// A board's select button: the background point it stands at and its animation.
struct A2_buttonInfo {
    const char* pointName;
    const char* animName;
};

// Where a piece of a board stands and which frames of the board's sequence in the piece
// animation show it: idle at idleFrame, lit at idleFrame + 1.
struct A2_pieceLayout {
    const char* pointName;  // "Object1" to "Object6" of the board's layout
    int         idleFrame;
};

// The narrator's name of a piece and the wing character's line after it was repeated.
struct A2_itemClips {
    const char* nameClip;
    const char* characterClip;
};

constexpr int A2_PIECE_CLIPS = 5;

// One object of the tutorial: its animation, the point of the "Insects3" layout it stands at, and
// the narrator's name for it and its tone.
struct A2_tutorialObject {
    const char* animName;
    const char* pointName;
    const char* nameClip;
    const char* toneClip;
};

constexpr int A2_TUTORIAL_OBJECTS = 3;

// What a difficulty button sets: the piece count, the one-note game, and the tune length (or
// note count) that wins a story game.
struct A2_difficulty {
    int  itemCount;
    bool singleNote;
    int  storyTarget;
};

constexpr int A2_NUM_DIFFICULTIES = 3;

struct A2Dialogue;
// A line of the dialogue record, named by its field.
using A2Line = std::string A2Dialogue::*;

// The tune game's constant vocabulary: boards, their layouts, select buttons and piece clips.
class A2LevelDataTable {
public:
    virtual ~A2LevelDataTable() = default;

    // The board's layout sequence of the background: the board name and 3 for the small
    // layout, else the count ("Planets4", "Insects3").
    static std::string GetLevelName(int levelID, int maxCount, bool useSmallLayout);
    // Appends the layout's frame names (L_1 .. L_count, then L_0) and hot-spot names
    // ("Hotspot0" ..) as hashes. The game places its pieces by GetPieceLayout instead.
    static void FillFrameNamesAndHotSpots(std::vector<unsigned long>& frames, std::vector<unsigned long>& hotspots,
                                          int levelID, int maxCount, bool useSmallLayout);
    static const A2_buttonInfo* GetLevelSelectButton(int levelID);
    // The board's name, also the piece animation's sequence; null outside 0 to 2.
    static const char* GetPieceNames(int levelID);

    // Piece `piece` of `maxCount` on the board; singleNote is the one-note game's small layout.
    static A2_pieceLayout GetPieceLayout(int levelID, int maxCount, bool singleNote, int piece);
    // The board's five piece clips, piece i at index i.
    static const A2_itemClips* GetItemClips(int levelID);
    // The ball, the hat and the box, in the order the tutorial's tunes use them.
    static const A2_tutorialObject& GetTutorialObject(int index);
    static const A2_difficulty& GetDifficulty(int difficulty);

    // Story mode: the board a wing plays, -1 for a wing without one; and the success lines of
    // a visit, a wing's character's three (none for another wing) or in activity mode all
    // fifteen in the record's order. Returns how many lines points at.
    static int GetStoryBoard(int wing);
    static int GetPraiseLines(bool storyMode, int wing, const A2Line*& lines);
};

// The five tones: piece i sounds tone i + 1.
struct A2Sfx {
    std::string tone1 = "MM140Tone1";
    std::string tone2 = "MM140Tone2";
    std::string tone3 = "MM140Tone3";
    std::string tone4 = "MM140Tone4";
    std::string tone5 = "MM140Tone5";
};

// The tune game's narration and the wing characters' lines.
struct A2Dialogue {
    std::string selectBoardPrompt = "QZNA0254_alt";
    std::string tutorialIntro1 = "QZNA0201";
    std::string gameStartPrompt = "QZNA0402";
    std::string tutorialIntro2 = "QZNA0398";
    std::string singleNoteReminder = "QZNA5335";
    std::string repeatPrompt = "QZNA0409";
    std::string keepGoingPrompt = "QZNA0412";
    std::string singleNoteStart = "QZNA5325";
    std::string listenAgain = "QZNA0344";
    std::string storySingleNoteStart = "QZNA1027";
    std::string storyFourItemStart = "QZNA1029";
    std::string storyFiveItemStart = "QZNA1031";
    std::string firstNoteIntroA = "QZNA5330";
    std::string firstNoteIntroB = "QZNA5332";
    std::string itemName1 = "QZNA0349";
    std::string itemName2 = "QZNA0350";
    std::string itemName3 = "QZNA0353";
    std::string itemName4 = "QZNA0351";
    std::string itemName5 = "QZNA0352";
    std::string itemName6 = "QZNA0354";
    std::string itemName7 = "QZNA5505";
    std::string retryLine1 = "QZNA0416";
    std::string retryLine2 = "QZNA0416_b";
    std::string retryLine3 = "QZNA0417";
    std::string orangePraise1 = "QZOR0023";
    std::string orangePraise2 = "QZOR0024";
    std::string orangePraise3 = "QZOR0025";
    std::string magentaPraise1 = "QZPR0023";
    std::string magentaPraise2 = "QZPR0024";
    std::string magentaPraise3 = "QZPR0025";
    std::string yellowPraise1 = "QZYE0034";
    std::string yellowPraise2 = "QZYE0035";
    std::string yellowPraise3 = "QZYE0035";
    std::string bluePraise1 = "QZBL0024";
    std::string bluePraise2 = "QZBL0025";
    std::string bluePraise3 = "QZBL0026";
    std::string greenPraise1 = "QZGR0019";
    std::string greenPraise2 = "QZGR0020";
    std::string greenPraise3 = "QZGR0021";
    std::string planetsLine1 = "QZBL5005";
    std::string planetsLine2 = "QZOR5015";
    std::string planetsLine3 = "QZYE5030";
    std::string planetsLine4 = "QZYE5025";
    std::string planetsLine5 = "QZYE5000";
    std::string landscapeLine1 = "QZYE5010";
    std::string landscapeLine2 = "QZOR5005";
    std::string landscapeLine3 = "QZBL5010";
    std::string landscapeLine4 = "QZYE5000";
    std::string landscapeLine5 = "QZYE5005";
    std::string insectsLine1 = "QZOR5005";
    std::string insectsLine2 = "QZOR5015";
    std::string insectsLine3 = "QZBL5010";
    std::string insectsLine4 = "QZYE5005";
    std::string insectsLine5 = "QZYE5000";
    std::string tutorialBallName = "QZNA0399";
    std::string tutorialHatName = "QZNA0400";
    std::string tutorialBoxName = "QZNA0401";
    std::string tutorialRetry = "QZNA0399_c";
    std::string tutorialStep1 = "QZNA0399_b";
    std::string tutorialStep2 = "QZNA0400_b";
    std::string tutorialStep3 = "QZNA0401_b";
    std::string tutorialDone = "QZNA0401_c";
    std::string tuneFinished = "QZNA0239";
};

}  // namespace game
