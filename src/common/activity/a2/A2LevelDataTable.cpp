/*
 * Serves the tune game's fixed tables through the static accessors of A2LevelDataTable: board
 * names and layout names, select buttons, piece points and frames, the clips of each piece, the
 * tutorial objects, the difficulty settings and the praise lines. The accessors return pointers or
 * references into constant arrays with static storage. Several of them assert their index through
 * CheckLevel, CheckCount or their own assert. GetPieceNames, GetStoryBoard and GetPraiseLines
 * instead answer out-of-range input with null, -1 or an empty list. GetLevelName builds the layout
 * that the points of GetPieceLayout and the frames of FillFrameNamesAndHotSpots belong to.
 */
#include "src/common/activity/a2/A2LevelDataTable.h"

#include "engine/core/Hash.h"

#include <cassert>

namespace game {

namespace {

// The board names are the piece animation's sequences and the layouts' prefixes.
const char* const kLevelNames[A2_MAX_LEVELS] = {"Planets", "Landscape", "Insects"};

// Indexed by board id in the order of kLevelNames, each entry giving the background point the
// button stands at, then its animation.
const A2_buttonInfo kButtonInfo[A2_MAX_LEVELS] = {
    {"PlanetsButton", "A2_PlanetsButton"},
    {"LandscapeButton", "A2_LandscapeButton"},
    {"BugsButton", "A2_BugsButton"},
};

// The six points of a board layout; GetPieceLayout shifts into them by one for four pieces and
// keeps index 5 for the last piece of boards 1 and 2.
const char* const kObjectPoints[] = {"Object1", "Object2", "Object3",
                                     "Object4", "Object5", "Object6"};

// Five clip pairs per board, one for each of the up to five pieces: the narrator's name clip
// first, then the character clip.
const A2_itemClips kItemClips[A2_MAX_LEVELS][A2_PIECE_CLIPS] = {
    {{"QZNA0349", "QZBL5005"},
     {"QZNA0350", "QZYE5025"},
     {"QZNA0352", "QZYE5030"},
     {"QZNA0351", "QZOR5015"},
     {"QZNA0354", "QZYE5000"}},
    {{"QZNA0349", "QZOR5005"},
     {"QZNA0351", "QZYE5010"},
     {"QZNA0353", "QZBL5010"},
     {"QZNA0354", "QZYE5000"},
     {"QZNA5505", "QZYE5005"}},
    {{"QZNA0354", "QZYE5000"},
     {"QZNA0349", "QZOR5005"},
     {"QZNA0351", "QZOR5015"},
     {"QZNA0353", "QZBL5010"},
     {"QZNA5505", "QZYE5005"}},
};

// The tutorial's three objects in tune order; each gives an animation, a layout point, a name clip
// and a tone clip.
const A2_tutorialObject kTutorialObjects[A2_TUTORIAL_OBJECTS] = {
    {"A2_HowToPlay_Ball", "HowToPlayBall", "QZNA0399", "MM140Tone1"},
    {"A2_HowToPlay_Hat", "HowToPlayHat", "QZNA0400", "MM140Tone2"},
    {"A2_HowToPlay_Box", "HowToPlayBox", "QZNA0401", "MM140Tone3"},
};

// Indexed by the difficulty button. For example, button 0 plays five pieces in the one-note game
// and wins a story game after 3 notes, while button 2 plays five pieces and wins at a tune of 7.
const A2_difficulty kDifficulties[A2_NUM_DIFFICULTIES] = {
    {5, true, 3},
    {4, false, 5},
    {5, false, 7},
};

// The wings with a character, 0 Blue to 4 Yellow: the board each plays and its success lines.
struct StoryWing {
    // Index into kLevelNames, so 0 to 2.
    int board;
    // Pointers to members: the caller applies them to its own A2Dialogue record.
    A2Line praise[3];
};

// Indexed by wing; wings 0 to 2 all play board 0.
const StoryWing kStoryWings[] = {
    {0, {&A2Dialogue::bluePraise1, &A2Dialogue::bluePraise2, &A2Dialogue::bluePraise3}},
    {0, {&A2Dialogue::greenPraise1, &A2Dialogue::greenPraise2, &A2Dialogue::greenPraise3}},
    {0, {&A2Dialogue::magentaPraise1, &A2Dialogue::magentaPraise2, &A2Dialogue::magentaPraise3}},
    {2, {&A2Dialogue::orangePraise1, &A2Dialogue::orangePraise2, &A2Dialogue::orangePraise3}},
    {1, {&A2Dialogue::yellowPraise1, &A2Dialogue::yellowPraise2, &A2Dialogue::yellowPraise3}},
};
// Five, the bound that GetStoryBoard and GetPraiseLines check.
constexpr int kStoryWingCount = int(sizeof(kStoryWings) / sizeof(kStoryWings[0]));

// Activity mode hands out all fifteen lines, whichever wing is given.
const A2Line kActivityPraise[] = {
    &A2Dialogue::orangePraise1,  &A2Dialogue::orangePraise2,  &A2Dialogue::orangePraise3,
    &A2Dialogue::magentaPraise1, &A2Dialogue::magentaPraise2, &A2Dialogue::magentaPraise3,
    &A2Dialogue::yellowPraise1,  &A2Dialogue::yellowPraise2,  &A2Dialogue::yellowPraise3,
    &A2Dialogue::bluePraise1,    &A2Dialogue::bluePraise2,    &A2Dialogue::bluePraise3,
    &A2Dialogue::greenPraise1,   &A2Dialogue::greenPraise2,   &A2Dialogue::greenPraise3,
};

// The small layout always carries the suffix 3, whatever the piece count.
constexpr int kSmallLayoutCount = 3;

// Only checks in debug builds; the cast keeps the parameter used once assert compiles away.
void CheckLevel(int levelID)
{
    assert((levelID < A2_MAX_LEVELS) && (levelID >= 0));
    (void)levelID;
}

// Accepts piece counts 3 to 5, so a count of 6 fails the assertion.
void CheckCount(int maxCount)
{
    assert((maxCount < A2_SETTING_MAX_ITEMS) && (maxCount >= A2_SETTING_MIN_ITEMS));
    (void)maxCount;
}

}  // namespace

std::string A2LevelDataTable::GetLevelName(int levelID, int maxCount, bool useSmallLayout)
{
    CheckLevel(levelID);
    CheckCount(maxCount);
    // For example, board 2 with count 5 gives "Insects5", or "Insects3" when the small layout is
    // used.
    return kLevelNames[levelID] + std::to_string(useSmallLayout ? kSmallLayoutCount : maxCount);
}

void A2LevelDataTable::FillFrameNamesAndHotSpots(std::vector<unsigned long>& frames,
                                                 std::vector<unsigned long>& hotspots, int levelID,
                                                 int maxCount, bool useSmallLayout)
{
    const std::string layout = GetLevelName(levelID, maxCount, useSmallLayout);
    // Appends and never clears. For layout "Planets3" with count 3 it adds frames Planets3_1 to
    // Planets3_3 and hot spots Hotspot0 to Hotspot2.
    for (int k = 1; k <= maxCount; ++k) {
        frames.push_back(dv::HashString((layout + "_" + std::to_string(k)).c_str()));
        hotspots.push_back(dv::HashString(("Hotspot" + std::to_string(k - 1)).c_str()));
    }
    // The _0 frame comes last, so frames gains one entry more than hotspots.
    frames.push_back(dv::HashString((layout + "_0").c_str()));
}

const A2_buttonInfo* A2LevelDataTable::GetLevelSelectButton(int levelID)
{
    CheckLevel(levelID);
    return &kButtonInfo[levelID];
}

const char* A2LevelDataTable::GetPieceNames(int levelID)
{
    // The unsigned cast turns a negative id into a large value, so one comparison rejects both
    // ends without asserting.
    return static_cast<unsigned>(levelID) < static_cast<unsigned>(A2_MAX_LEVELS)
               ? kLevelNames[levelID]
               : nullptr;
}

A2_pieceLayout A2LevelDataTable::GetPieceLayout(int levelID, int maxCount, bool singleNote,
                                                int piece)
{
    CheckLevel(levelID);
    CheckCount(maxCount);
    assert((piece >= 0) && (piece < maxCount));
    // Four pieces leave the first point and frame pair free.
    const int firstFrame = maxCount == 4 ? 2 : 0;
    const int firstPoint = maxCount == 4 ? 1 : 0;
    // The landscape and the insects keep their last piece for the sixth point and its own frames.
    if (levelID != 0 && !singleNote && piece == maxCount - 1)
        return {kObjectPoints[5], firstFrame + 2 * maxCount};
    // With four pieces, piece 2 lands on Object4 at frames 6 and 7. With five pieces on board 0,
    // piece 4 lands on Object5 at frames 8 and 9. On board 1 the branch above gives that piece
    // Object6 and frame 10 instead.
    return {kObjectPoints[firstPoint + piece], firstFrame + 2 * piece};
}

const A2_itemClips* A2LevelDataTable::GetItemClips(int levelID)
{
    CheckLevel(levelID);
    // Points at the first of the board's A2_PIECE_CLIPS entries.
    return kItemClips[levelID];
}

const A2_difficulty& A2LevelDataTable::GetDifficulty(int difficulty)
{
    assert((difficulty >= 0) && (difficulty < A2_NUM_DIFFICULTIES));
    return kDifficulties[difficulty];
}

int A2LevelDataTable::GetStoryBoard(int wing)
{
    // Returns -1 instead of asserting, so callers can test any wing.
    return wing >= 0 && wing < kStoryWingCount ? kStoryWings[wing].board : -1;
}

// Story mode gives the wing's three lines. An unknown wing gives null and 0, so a caller's loop
// over the count runs zero times.
int A2LevelDataTable::GetPraiseLines(bool storyMode, int wing, const A2Line*& lines)
{
    if (!storyMode) {
        lines = kActivityPraise;
        return int(sizeof(kActivityPraise) / sizeof(kActivityPraise[0]));
    }
    if (wing < 0 || wing >= kStoryWingCount) {
        lines = nullptr;
        return 0;
    }
    lines = kStoryWings[wing].praise;
    return 3;
}

const A2_tutorialObject& A2LevelDataTable::GetTutorialObject(int index)
{
    assert((index >= 0) && (index < A2_TUTORIAL_OBJECTS));
    return kTutorialObjects[index];
}

}  // namespace game
