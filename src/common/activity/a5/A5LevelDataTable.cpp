/*
 * Holds the fixed tables for the picture activity and serves them through A5LevelDataTable's
 * static lookups. The tables cover each picture's animations, mask, picker page and step
 * narration; the pieces with their mask colour keys; the colour palettes; each wing's story
 * pictures; and the narration line sets. Picture, piece and colour indexes are clamped into range.
 * An unknown palette type or wing gives zero, null, -1 or an empty line set instead.
 * GetStorageName builds the save file path from the path registry.
 */
#include "src/common/activity/a5/A5LevelDataTable.h"

#include "engine/core/PathRegistry.h"

namespace game {

// pagePressed is built from page, so it relies on page being set first; member declaration order
// decides that, not this list. "Page11" gives "Page11_Pressed", and a "NONE" page gives
// "NONE_Pressed".
A5ImageData::A5ImageData(const char* drawAnimName, const char* colourAnimName, const char* mask,
                         const char* pickerPage, const char* intro, bool hasColouring, int palette,
                         int pieces, int steps, uint32_t learningLogId,
                         std::initializer_list<const char*> clips)
    : drawAnim(drawAnimName),
      colourAnim(colourAnimName),
      maskName(mask),
      introClip(intro),
      page(pickerPage),
      pagePressed(page + "_Pressed"),
      pieceCount(pieces),
      stepCount(steps),
      colouring(hasColouring),
      paletteType(palette),
      stepClips(clips.begin(), clips.end()),
      logId(learningLogId)
{
}

namespace {

// Pictures: draw and colour animations, mask, picker page, intro, colouring, palette, pieces,
// steps, log id, then the steps' narration. The four without colouring play only in the story.
const A5ImageData A5_images[kA5ImageCount] = {
    {"A5_Airplane1", "A5_Airplane2", "A5_Airplane", "Page11", "QZNA5400", true, eA5_Marker, 6, 5, 49,
     {"QZNA5405", "QZNA0285", "QZNA5415", "QZNA5420", "QZNA5425"}},
    {"A5_Alien1", "A5_Alien2", "A5_Alien", "Page12", "QZNA5370", true, eA5_Crayon, 6, 4, 50,
     {"QZNA5460", "QZNA5385", "QZNA5390", "QZNA5395"}},
    {"A5_Boat1", "A5_Boat2", "A5_Boat", "Page09", "QZNA0303", true, eA5_Prismburst, 6, 4, 29,
     {"QZNA0304", "QZNA0306", "QZNA0307", "QZNA0308"}},
    {"A5_Bookcase", "NONE", "NONE", "NONE", "QZNA0337", false, eA5_NoPalette, 0, 2, 34,
     {"QZNA0338", "QZNA0339"}},
    {"A5_Butterfly1", "A5_Butterfly2", "A5_Butterfly", "Page05", "QZNA0282", true, eA5_Prismburst, 16, 4, 25,
     {"QZNA0283", "QZNA0284", "QZNA0285", "QZNA0286"}},
    {"A5_Car1", "A5_Car2", "A5_Car", "Page08", "QZNA0298", true, eA5_Lumisheen, 8, 4, 28,
     {"QZNA0299", "QZNA0300", "QZNA0301", "QZNA0302"}},
    {"A5_Cat1", "A5_Cat2", "A5_Cat", "Page06", "QZNA0287", true, eA5_Marker, 8, 5, 26,
     {"QZNA0288", "QZNA0289", "QZNA0290", "QZNA0291", "QZNA0292"}},
    {"A5_Dog1", "A5_Dog2", "A5_Dog", "Page07", "QZNA0293", true, eA5_Crayon, 6, 4, 27,
     {"QZNA0294", "QZNA0295", "QZNA0296", "QZNA0297"}},
    {"A5_Door", "NONE", "NONE", "NONE", "QZNA0316", false, eA5_NoPalette, 0, 2, 31,
     {"QZNA0317", "QZNA0318"}},
    {"A5_Flower1", "A5_Flower2", "A5_Flower", "Page04", "QZNA0277", true, eA5_Lumisheen, 6, 4, 24,
     {"QZNA0278", "QZNA0279", "QZNA0280", "QZNA0281"}},
    {"A5_Horse1", "A5_Horse2", "A5_Horse", "Page13", "QZNA5340", true, eA5_Marker, 5, 5, 47,
     {"QZNA5345", "QZNA5350", "QZNA5355", "QZNA5360", "QZNA5365"}},
    {"A5_House1", "A5_House2", "A5_House", "Page01", "QZNA0012", true, eA5_Marker, 11, 5, 21,
     {"QZNA0013", "QZNA0014", "QZNA0015", "QZNA0016", "QZNA0017"}},
    {"A5_Key", "NONE", "NONE", "NONE", "QZNA0319", false, eA5_NoPalette, 0, 3, 32,
     {"QZNA0320", "QZNA0321", "QZNA0322"}},
    {"A5_Owl1", "A5_Owl2", "A5_Owl", "Page10", "QZNA0309", true, eA5_Marker, 13, 5, 30,
     {"QZNA0310", "QZNA0311", "QZNA0312", "QZNA0313", "QZNA0314"}},
    {"A5_Penguin1", "A5_Penguin2", "A5_Penguin", "Page14", "QZNA5430", true, eA5_Lumisheen, 5, 4, 48,
     {"QZNA5435", "QZNA5440", "QZNA5445", "QZNA5450"}},
    {"A5_Rocket1", "A5_Rocket2", "A5_Rocket", "Page02", "QZNA0267", true, eA5_Crayon, 11, 6, 22,
     {"QZNA0268", "QZNA0269", "QZNA0270", "QZNA0271", "QZNA0271_b", "QZNA0271_c"}},
    {"A5_Stairs", "NONE", "NONE", "NONE", "QZNA0323", false, eA5_NoPalette, 0, 3, 33,
     {"QZNA0324", "QZNA0325", "QZNA0336"}},
    {"A5_Tree1", "A5_Tree2", "A5_Tree", "Page03", "QZNA0272", true, eA5_Marker, 6, 3, 23,
     {"QZNA0273", "QZNA0274", "QZNA0275"}},
    {"A5_TRex1", "A5_TRex2", "A5_TRex", "Page15", "QZNA5455", true, eA5_Prismburst, 6, 5, 46,
     {"QZNA5460", "QZNA0295", "QZNA5465", "QZNA5470", "QZNA5475"}},
};

// Each value is a row index into A5_images, in the same order, so Key is 12 and TRex is 18.
// Reordering the table without this enum would make kStoryPictures pick the wrong pictures.
enum Picture : int {
    Airplane = 0, Alien, Boat, Bookcase, Butterfly, Car, Cat, Dog, Door, Flower, Horse, House, Key,
    Owl, Penguin, Rocket, Stairs, Tree, TRex,
};

// Black is the key of piece 6, so a mask marks the ground outside every piece in a colour that
// is no key.
const A5PieceInfo A5_pieces[kA5PieceCount] = {
    {"Draw1", "Fill1", "Piece1", 0xF800},    {"Draw2", "Fill2", "Piece2", 0x07FF},
    {"Draw3", "Fill3", "Piece3", 0xFFE0},    {"Draw4", "Fill4", "Piece4", 0x001F},
    {"Draw5", "Fill5", "Piece5", 0x07E0},    {"Draw6", "Fill6", "Piece6", 0x0000},
    {"Draw7", "Fill7", "Piece7", 0xFB20},    {"Draw8", "Fill8", "Piece8", 0xF81F},
    {"Draw9", "Fill9", "Piece9", 0x6000},    {"Draw10", "Fill10", "Piece10", 0x9B3F},
    {"Draw11", "Fill11", "Piece11", 0x632C}, {"Draw12", "Fill12", "Piece12", 0x0320},
    {"Draw13", "Fill13", "Piece13", 0x601F}, {"Draw14", "Fill14", "Piece14", 0x9FE0},
    {"Draw15", "Fill15", "Piece15", 0x0333}, {"Draw16", "Fill16", "Piece16", 0x6320},
};

// Palettes: brush, the background's point of the button, the button, the pieces' frame.
const A5ColorInfo MarkerPalette[] = {
    {"A7_CB_MarkerRed", "Red", "A7_ColorButtonRed", 1},
    {"A7_CB_MarkerOrange", "Orange", "A7_ColorButtonOrange", 2},
    {"A7_CB_MarkerYellow", "Yellow", "A7_ColorButtonYellow", 3},
    {"A7_CB_MarkerGreen", "Green", "A7_ColorButtonGreen", 4},
    {"A7_CB_MarkerBlue", "Blue", "A7_ColorButtonBlue", 5},
    {"A7_CB_MarkerPurple", "Purple", "A7_ColorButtonPurple", 6},
};

const A5ColorInfo CrayonPalette[] = {
    {"CrayonRed", "RedCrayon", "A7_CB_CrayonRedButton", 1},
    {"CrayonOrange", "OrangeCrayon", "A7_CB_CrayonOrangeButton", 2},
    {"CrayonYellow", "YellowCrayon", "A7_CB_CrayonYellowButton", 3},
    {"CrayonGreen", "GreenCrayon", "A7_CB_CrayonGreenButton", 4},
    {"CrayonBlue", "BlueCrayon", "A7_CB_CrayonBlueButton", 5},
    {"CrayonPurple", "PurpleCrayon", "A7_CB_CrayonPurpleButton", 6},
};

// Each pattern's button stands at another pattern's point.
const A5ColorInfo PrismburstPalette[] = {
    {"Pattern1", "Pattern3", "A7_CB_PatternButton1", 1},
    {"Pattern2", "Pattern4", "A7_CB_PatternButton2", 2},
    {"Pattern3", "Pattern5", "A7_CB_PatternButton3", 3},
    {"Pattern4", "Pattern6", "A7_CB_PatternButton4", 4},
    {"Pattern5", "Pattern2", "A7_CB_PatternButton5", 5},
    {"Pattern6", "Pattern1", "A7_CB_PatternButton6", 6},
};

// Blue, red, yellow, while the pieces' frames run red 1, blue 2, yellow 3.
const A5ColorInfo LumisheenfulPalette[] = {
    {"A5_LumisheenBlue", "LumisheenBlue", "A5_LumisheenBlueButton", 2},
    {"A5_LumisheenRed", "LumisheenRed", "A5_LumisheenRedButton", 1},
    {"A5_LumisheenYellow", "LumisheenYellow", "A5_LumisheenYellowButton", 3},
};

// Pairs a palette's rows with its row count, so one array can hold palettes of different sizes.
struct Palette {
    const A5ColorInfo* colours;
    int count;
};

// The count comes from the array's type, so a row added to a palette is counted with no number to
// edit; LumisheenfulPalette gives 3.
template <size_t N>
constexpr Palette MakePalette(const A5ColorInfo (&colours)[N])
{
    return Palette{colours, int(N)};
}

// By palette type.
const Palette kPalettes[] = {MakePalette(MarkerPalette), MakePalette(CrayonPalette),
                             MakePalette(PrismburstPalette), MakePalette(LumisheenfulPalette)};

// The story: by wing, the picture past step 3 (-1: the wing has no such rule) and the pictures of
// variants 0 and 1.
struct StoryPictures {
    // The picture used once the step passes kLastEarlyStep, or -1 to keep using the variants at
    // every step.
    int later;
    // The two pictures chosen by the variant argument; any nonzero variant picks the second.
    int variant[2];
};

// Indexed by wing, so wing 0 is the blue row; the order must match kWingLines.
const StoryPictures kStoryPictures[] = {
    {Key, {Rocket, Alien}},           // blue
    {Stairs, {Tree, Airplane}},       // green
    {Bookcase, {Flower, Penguin}},    // magenta
    {-1, {Butterfly, TRex}},          // orange
    {Door, {House, Horse}},           // yellow
};
// Steps up to and including 3 use the variants; from step 4 on, a wing with a later picture
// switches to it.
constexpr int32_t kLastEarlyStep = 3;

// Each set holds pointers to members of A5Dialogue for drawing and colouring, so it names the
// lines without holding a dialogue object.
const A5WingLines kBlueLines = {&A5Dialogue::blueDrawLines, &A5Dialogue::blueColourLines};
const A5WingLines kGreenLines = {&A5Dialogue::greenDrawLines, &A5Dialogue::greenColourLines};
const A5WingLines kMagentaLines = {&A5Dialogue::magentaDrawLines, &A5Dialogue::magentaColourLines};
const A5WingLines kOrangeLines = {&A5Dialogue::orangeDrawLines, &A5Dialogue::orangeColourLines};
const A5WingLines kYellowLines = {&A5Dialogue::yellowDrawLines, &A5Dialogue::yellowColourLines};

// A story visit gets only its own wing's lines, a count of 1, in the same wing order as
// kStoryPictures.
const A5VisitLines kWingLines[] = {
    {{&kBlueLines}, 1}, {{&kGreenLines}, 1}, {{&kMagentaLines}, 1}, {{&kOrangeLines}, 1}, {{&kYellowLines}, 1},
};
// Activity mode holds all five wings' sets, in an order of its own, with a count of 5.
const A5VisitLines kActivityLines = {
    {&kYellowLines, &kBlueLines, &kGreenLines, &kOrangeLines, &kMagentaLines}, 5};

// True only for 0 to N-1; N comes from the array's type, so the check follows the table's size.
template <typename T, size_t N>
constexpr bool IsRow(const T (&)[N], int index)
{
    return index >= 0 && index < int(N);
}

// Pins an index into 0..last: -3 gives 0, and 25 with last 18 gives 18. last must not be negative.
int Clamped(int index, int last)
{
    return index < 0 ? 0 : (index > last ? last : index);
}

}  // namespace

// An out-of-range index gives the nearest end row rather than failing; index 19 returns the TRex
// row.
const A5ImageData* A5LevelDataTable::GetImageData(int index)
{
    return &A5_images[Clamped(index, kA5ImageCount - 1)];
}

// Same clamping over the 16 pieces; index 16 returns the row of Piece16.
const A5PieceInfo* A5LevelDataTable::GetPieceData(int index)
{
    return &A5_pieces[Clamped(index, kA5PieceCount - 1)];
}

// An unknown type, negative or past the last palette, has 0 colours.
int A5LevelDataTable::GetNumPaletteColors(int type)
{
    return IsRow(kPalettes, type) ? kPalettes[type].count : 0;
}

// The type is checked first, then the colour index is clamped to that palette's length. Type 3
// with index 5 returns the yellow Lumisheen row at index 2.
const A5ColorInfo* A5LevelDataTable::GetColorInfo(int type, int index)
{
    if (!IsRow(kPalettes, type))
        return nullptr;
    const Palette& palette = kPalettes[type];
    return &palette.colours[Clamped(index, palette.count - 1)];
}

// saved is cleared first so every return leaves it set; it turns true only when a variant is
// chosen. Wing 0 at step 4 gives Key with saved false. Wing 0 at step 3 with variant 2 gives Alien
// with saved true. Wing 3 has no later picture, so at step 9 with variant 0 it gives Butterfly. An
// unknown wing gives -1 with saved false.
int A5LevelDataTable::GetStoryPicture(int wing, int32_t step, uint32_t variant, bool& saved)
{
    saved = false;
    if (!IsRow(kStoryPictures, wing))
        return -1;
    const StoryPictures& pictures = kStoryPictures[wing];
    if (pictures.later >= 0 && step > kLastEarlyStep)
        return pictures.later;
    saved = true;
    return pictures.variant[variant != 0 ? 1 : 0];
}

// Activity mode ignores the wing. Story mode with an unknown wing gets an empty set with a count
// of 0.
A5VisitLines A5LevelDataTable::GetVisitLines(bool storyMode, int wing)
{
    if (!storyMode)
        return kActivityLines;
    return IsRow(kWingLines, wing) ? kWingLines[wing] : A5VisitLines{{}, 0};
}

// Empty when there is no registry instance. Otherwise "DrawIt.bin" is appended with no separator
// added, so any separator must come from m_localDataPath.
std::string A5LevelDataTable::GetStorageName()
{
    const dv::PathRegistry* paths = dv::PathRegistry::sm_pInstance;
    if (paths == nullptr)
        return std::string();
    return paths->m_localDataPath + "DrawIt" + ".bin";
}

}  // namespace game
