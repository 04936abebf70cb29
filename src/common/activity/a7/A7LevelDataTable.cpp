/*
 * Holds the art studio's constant content as file-local arrays and hands out rows of them through
 * the static accessors of A7LevelDataTable: HUD and pop-up button rows, stickers, colouring-book
 * and melody-maker pictures, mask pieces, brush textures and frames, pop-up placements and
 * save-file paths. Ranged accessors assert the index, then read through Row, which clamps it.
 * Placement accessors read through Cyclic, which wraps it. The static_asserts tie each array's
 * length to the header constant its accessor asserts against, so a row added without changing the
 * constant stops the build. Save paths go through CreatePathString, which reads the path registry.
 */
#include "src/common/activity/a7/A7LevelDataTable.h"

#include "engine/core/Hash.h"
#include "engine/core/PathRegistry.h"
#include "engine/core/Settings.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace game {

namespace {

// Head-up displays and pop-up buttons: point, animation, id (the row).

const buttonInfo A7_CB_Buttons[] = {
    {"Pages", "A7_CB_PagesButton", 0},         {"Tools", "A7_CB_ToolsButton", 1},
    {"ColorPalette", "A7_ColorPaletteButton", 2}, {"Stickers", "A7_CB_StickersButton", 3},
    {"Undo", "A7_CB_UndoButton", 4},           {"NewPic", "A7_NewPicButton", 5},
    {"Save", "A7_SaveButton", 6},              {"Load", "A7_LoadButton", 7},
};

// The rows run crayon, marker, Prismburst, glitter pen, the same order in which
// A7_Tool_Pattern_Offsets lists its offsets, so reordering one table means reordering the other.
const buttonInfo A7_CB_Tools[] = {
    {"Crayon", "A7_CB_CrayonButton", 0},
    {"Marker", "A7_CB_MarkerButton", 1},
    {"Prismburst", "A7_CB_PrismburstButton", 2},
    {"GlitterPen", "A7_CB_GlitterButton", 3},
};

// Colour ids 0 to 7 also index crayonBackgrounds, markerBackgrounds and kCrayonColourStep, which
// keep this red-to-brown order: colour 3 is CrayonGreen and A7_CB_MarkerGreen.
const buttonInfo A7_CB_Colors[] = {
    {"Red", "A7_ColorButtonRed", 0},       {"Orange", "A7_ColorButtonOrange", 1},
    {"Yellow", "A7_ColorButtonYellow", 2}, {"Green", "A7_ColorButtonGreen", 3},
    {"Blue", "A7_ColorButtonBlue", 4},     {"Purple", "A7_ColorButtonPurple", 5},
    {"Pink", "A7_ColorButtonPink", 6},     {"Brown", "A7_ColorButtonBrown", 7},
};

// Six rows, as in patternBackgrounds, so GetBackground with tool kind 2 returns null for colour
// ids 6 and 7.
const buttonInfo A7_CB_Patterns[] = {
    {"Pattern1", "A7_CB_PatternButton1", 0}, {"Pattern2", "A7_CB_PatternButton2", 1},
    {"Pattern3", "A7_CB_PatternButton3", 2}, {"Pattern4", "A7_CB_PatternButton4", 3},
    {"Pattern5", "A7_CB_PatternButton5", 4}, {"Pattern6", "A7_CB_PatternButton6", 5},
};

// Three rows, as in glitterBackgrounds, so GetBackground with tool kind 3 returns null for colour
// ids 3 to 7.
const buttonInfo A7_CB_Glitters[] = {
    {"GoldGlitter", "A7_CB_GlitterButton1", 0},
    {"SilverGlitter", "A7_CB_GlitterButton2", 1},
    {"RedGlitter", "A7_CB_GlitterButton3", 2},
};

// GetArrowButtonInfo takes no mode, so every caller gets these same two rows.
const buttonInfo A7_Arrows[] = {
    {"LeftArrow", "LeftArrowButton", 0},
    {"RightArrow", "RightArrowButton", 1},
};

// The dry-erase marker has its colour palette before its marker, the stamp marker after it.
const buttonInfo A7_DE_Buttons[] = {
    {"NewPic", "A7_NewPicButton", 0}, {"ColorPalette", "A7_ColorPaletteButton", 1},
    {"Marker", "A7_DE_MarkerButton", 2}, {"Eraser", "A7_EraserButton", 3},
    {"Save", "A7_SaveButton", 4},     {"Load", "A7_LoadButton", 5},
};

// As in each button table, id equals the row's index; the painting scene's AddButton passes it on
// as the button's id.
const buttonInfo A7_PR_Buttons[] = {
    {"NewPic", "A7_NewPicButton", 0}, {"Marker", "A7_PR_MarkerButton", 1},
    {"Eraser", "A7_EraserButton", 2}, {"Save", "A7_SaveButton", 3},
    {"Load", "A7_LoadButton", 4},
};

// Same rows as the Prismburst table; only the marker's animation differs.
const buttonInfo A7_LC_Buttons[] = {
    {"NewPic", "A7_NewPicButton", 0}, {"Marker", "A7_LC_MarkerButton", 1},
    {"Eraser", "A7_EraserButton", 2}, {"Save", "A7_SaveButton", 3},
    {"Load", "A7_LoadButton", 4},
};

// The palette sits at id 2 here, so eraser, save and load are one higher than in the Prismburst
// table (eraser 3 against 2).
const buttonInfo A7_SM_Buttons[] = {
    {"NewPic", "A7_NewPicButton", 0}, {"Marker", "A7_SM_MarkerButton", 1},
    {"ColorPalette", "A7_ColorPaletteButton", 2}, {"Eraser", "A7_EraserButton", 3},
    {"Save", "A7_SaveButton", 4},     {"Load", "A7_LoadButton", 5},
};

// Row i goes with StamperFrames[i] through GetStampMarkerFrames; both lengths are checked against
// A7_NUM_STAMP_MARKERS.
const buttonInfo A7_SM_Patterns[] = {
    {"Stars", "A7_SM_StarsBtn", 0},
    {"Ladybug", "A7_SM_LadyBugBtn", 1},
    {"Bubbles", "A7_SM_BubblesBtn", 2},
};

// Sequences of the stamp animation "A7_SM_StampPatterns", one per stamp-marker pattern.
const char* const StamperFrames[] = {"Stars", "Ladybugs", "Bubbles"};

// Thirty-five rows, A7_CB_NUM_STAMPERS. Row 0 is Sticker01 with stamp A7_Ball and sound
// StamperBall; these button-state names are not the point names of StamperPlacements, which have
// no leading zero.
const stamperData StamperNames[] = {
    {"Sticker01", "Sticker01_Locked", "Sticker01_Pressed", "A7_Ball", "StamperBall"},
    {"Sticker02", "Sticker02_Locked", "Sticker02_Pressed", "A7_Balloons", "StamperBalloon"},
    {"Sticker03", "Sticker03_Locked", "Sticker03_Pressed", "A7_Bird", "StamperBird"},
    {"Sticker04", "Sticker04_Locked", "Sticker04_Pressed", "A7_Cloud", "StamperCloud"},
    {"Sticker05", "Sticker05_Locked", "Sticker05_Pressed", "A7_Sun", "StamperSun"},
    {"Sticker06", "Sticker06_Locked", "Sticker06_Pressed", "A7_Telephone", "StamperPhone"},
    {"Sticker07", "Sticker07_Locked", "Sticker07_Pressed", "A7_Flower", "StamperFlower"},
    {"Sticker08", "Sticker08_Locked", "Sticker08_Pressed", "A7_FireHydrant", "StamperHydrant"},
    {"Sticker09", "Sticker09_Locked", "Sticker09_Pressed", "A7_Plane", "StamperPlane"},
    {"Sticker10", "Sticker10_Locked", "Sticker10_Pressed", "A7_Butterfly", "StamperButterfly"},
    {"Sticker11", "Sticker11_Locked", "Sticker11_Pressed", "A7_Dog", "StamperDog"},
    {"Sticker12", "Sticker12_Locked", "Sticker12_Pressed", "A7_Kitten", "StamperKitten"},
    {"Sticker13", "Sticker13_Locked", "Sticker13_Pressed", "A7_Rabbit", "StamperRabbit"},
    {"Sticker14", "Sticker14_Locked", "Sticker14_Pressed", "A7_Turtle", "StamperTurtle"},
    {"Sticker15", "Sticker15_Locked", "Sticker15_Pressed", "A7_Flag", "StamperFlag"},
    {"Sticker16", "Sticker16_Locked", "Sticker16_Pressed", "A7_ToyCar", "StamperCar"},
    {"Sticker17", "Sticker17_Locked", "Sticker17_Pressed", "A7_Cake", "StamperCake"},
    {"Sticker18", "Sticker18_Locked", "Sticker18_Pressed", "A7_Rooster", "StamperRooster"},
    {"Sticker19", "Sticker19_Locked", "Sticker19_Pressed", "A7_Toad", "StamperFrog"},
    {"Sticker20", "Sticker20_Locked", "Sticker20_Pressed", "A7_Octopus", "StamperOctopus"},
    {"Sticker21", "Sticker21_Locked", "Sticker21_Pressed", "A7_Sheep", "StamperSheep"},
    {"Sticker22", "Sticker22_Locked", "Sticker22_Pressed", "A7_Dragon", "StamperDragon"},
    {"Sticker23", "Sticker23_Locked", "Sticker23_Pressed", "A7_Fireworks", "StamperFireworks"},
    {"Sticker24", "Sticker24_Locked", "Sticker24_Pressed", "A7_Cow", "StamperCow"},
    {"Sticker25", "Sticker25_Locked", "Sticker25_Pressed", "A7_Tree", "StamperTree"},
    {"Sticker26", "Sticker26_Locked", "Sticker26_Pressed", "A7_GuineaPig", "StamperGuineapig"},
    {"Sticker27", "Sticker27_Locked", "Sticker27_Pressed", "A7_Chest", "StamperChest"},
    {"Sticker28", "Sticker28_Locked", "Sticker28_Pressed", "A7_Beehive", "StamperBeehive"},
    {"Sticker29", "Sticker29_Locked", "Sticker29_Pressed", "A7_Guitar", "StamperGuitar"},
    {"Sticker30", "Sticker30_Locked", "Sticker30_Pressed", "A7_Drum", "StamperDrum"},
    {"Sticker31", "Sticker31_Locked", "Sticker31_Pressed", "A7_Spider", "StamperSpider"},
    {"Sticker32", "Sticker32_Locked", "Sticker32_Pressed", "A7_Wand", "StamperWand"},
    {"Sticker33", "Sticker33_Locked", "Sticker33_Pressed", "A7_PalmTree", "StamperPalmtree"},
    {"Sticker34", "Sticker34_Locked", "Sticker34_Pressed", "A7_Lion", "StamperLion"},
    {"Sticker35", "Sticker35_Locked", "Sticker35_Pressed", "A7_Monkey", "StamperMonkey"},
};

// Rows are alphabetical by picture, not by page: row 0 is the airplane on Page21. The last field
// runs from 6 (tree) to 14 (butterfly, ladybug), and 14 is A7_MAX_PIECES, the whole piece table.
const pictureInfo_CB A7_CB_Pics[] = {
    {"A7_CB_Airplane", "A7_CB_AirplaneMask", "Page21", "Page21_Locked", "Page21_Pressed", 8},
    {"A7_CB_Butterfly", "A7_CB_ButterflyMask", "Page11", "Page11_Locked", "Page11_Pressed", 14},
    {"A7_CB_Cat", "A7_CB_CatMask", "Page16", "Page16_Locked", "Page16_Pressed", 11},
    {"A7_CB_Dinosaur", "A7_CB_DinosaurMask", "Page01", "Page01_Locked", "Page01_Pressed", 11},
    {"A7_CB_Dog", "A7_CB_DogMask", "Page13", "Page13_Locked", "Page13_Pressed", 11},
    {"A7_CB_Farm", "A7_CB_FarmMask", "Page15", "Page15_Locked", "Page15_Pressed", 11},
    {"A7_CB_Firetruck", "A7_CB_FiretruckMask", "Page02", "Page02_Locked", "Page02_Pressed", 11},
    {"A7_CB_Fish", "A7_CB_FishMask", "Page14", "Page14_Locked", "Page14_Pressed", 13},
    {"A7_CB_Flowers", "A7_CB_FlowerMask", "Page17", "Page17_Locked", "Page17_Pressed", 12},
    {"A7_CB_Gifts", "A7_CB_GiftsMask", "Page20", "Page20_Locked", "Page20_Pressed", 9},
    {"A7_CB_House", "A7_CB_HouseMask", "Page03", "Page03_Locked", "Page03_Pressed", 9},
    {"A7_CB_Ladybug", "A7_CB_LadybugMask", "Page18", "Page18_Locked", "Page18_Pressed", 14},
    {"A7_CB_Landscape", "A7_CB_LandscapeMask", "Page19", "Page19_Locked", "Page19_Pressed", 10},
    {"A7_CB_Mermaid", "A7_CB_MermaidMask", "Page04", "Page04_Locked", "Page04_Pressed", 9},
    {"A7_CB_Monster", "A7_CB_MonsterMask", "Page12", "Page12_Locked", "Page12_Pressed", 10},
    {"A7_CB_Octopus", "A7_CB_OctopusMask", "Page24", "Page24_Locked", "Page24_Pressed", 11},
    {"A7_CB_Planets", "A7_CB_PlanetMask", "Page23", "Page23_Locked", "Page23_Pressed", 9},
    {"A7_CB_Racecar", "A7_CB_RacecarMask", "Page05", "Page05_Locked", "Page05_Pressed", 10},
    {"A7_CB_Rainbow", "A7_CB_RainbowMask", "Page25", "Page25_Locked", "Page25_Pressed", 12},
    {"A7_CB_Robot", "A7_CB_RobotMask", "Page06", "Page06_Locked", "Page06_Pressed", 11},
    {"A7_CB_Rocket", "A7_CB_RocketMask", "Page07", "Page07_Locked", "Page07_Pressed", 8},
    {"A7_CB_Snowman", "A7_CB_SnowmanMask", "Page22", "Page22_Locked", "Page22_Pressed", 12},
    {"A7_CB_TeddyBears", "A7_CB_TeddyBearsMask", "Page08", "Page08_Locked", "Page08_Pressed", 11},
    {"A7_CB_Tree", "A7_CB_TreeMask", "Page09", "Page09_Locked", "Page09_Pressed", 6},
    {"A7_CB_Unicorn", "A7_CB_UnicornMask", "Page10", "Page10_Locked", "Page10_Pressed", 9},
};

// Every colour code has its alpha bit set.
const pieceInfo pieces[] = {
    {"Piece1", 0xF801},  {"Piece2", 0x07FF},  {"Piece3", 0xFFC1},  {"Piece4", 0x003F},
    {"Piece5", 0x07C1},  {"Piece6", 0x0001},  {"Piece7", 0xFB01},  {"Piece8", 0xF83F},
    {"Piece9", 0x6001},  {"Piece10", 0x9B3F}, {"Piece11", 0x6319}, {"Piece12", 0x0301},
    {"Piece13", 0x603F}, {"Piece14", 0x9FC1},
};

// Only the beach has a mask of its own name; the others are their own masks.
const pictureInfo_MM A7_MM_Pics[] = {
    {"BeachButton", "A7_MM_BeachBtn", "A7_MM_Beach", "A7_MM_BeachMask", 10,
     {"MUS_MMBeach_Bass", "MUS_MMBeach_Accordian", "MUS_MMBeach_Guitar", "MUS_MMBeach_Marimba",
      "MUS_MMBeach_Perc", "MUS_MMBeach_SteelDrums"}},
    {"SpaceButton", "A7_MM_SpaceBtn", "A7_MM_Space", "A7_MM_Space", 8,
     {"MUS_MMSpace_Bass", "MUS_MMSpace_Clav", "MUS_MMSpace_Epiano", "MUS_MMSpace_Perc",
      "MUS_MMSpace_Synth", "MUS_MMSpace_Vibes"}},
    {"CastleButton", "A7_MM_CastleBtn", "A7_MM_Castle", "A7_MM_Castle", 9,
     {"MUS_MMCastle_Bass", "MUS_MMCastle_Flute", "MUS_MMCastle_Guitar", "MUS_MMCastle_Perc",
      "MUS_MMCastle_Strings", "MUS_MMCastle_Violin"}},
    {"CityButton", "A7_MM_CityBtn", "A7_MM_City", "A7_MM_City", 7,
     {"MUS_MMCity_Bass", "MUS_MMCity_Perc", "MUS_MMCity_Sax", "MUS_MMCity_Trombone",
      "MUS_MMCity_Trumpet", "MUS_MMCity_Vibes"}},
    {"UnderwaterButton", "A7_MM_UnderwaterBtn", "A7_MM_Underwater", "A7_MM_Underwater", 9,
     {"MUS_MMUnderwater_Bass", "MUS_MMUnderwater_Flute", "MUS_MMUnderwater_Harp",
      "MUS_MMUnderwater_Perc", "MUS_MMUnderwater_Piano", "MUS_MMUnderwater_Strings"}},
};

// Brush textures by colour index, one table per tool kind.
const char* const crayonBackgrounds[] = {"CrayonRed",  "CrayonOrange", "CrayonYellow", "CrayonGreen",
                                         "CrayonBlue", "CrayonPurple", "CrayonPink",   "CrayonBrown"};
// Same colour order as crayonBackgrounds, so GetBackground indexes both with the one clamped
// colour id.
const char* const markerBackgrounds[] = {"A7_CB_MarkerRed",    "A7_CB_MarkerOrange", "A7_CB_MarkerYellow",
                                         "A7_CB_MarkerGreen",  "A7_CB_MarkerBlue",   "A7_CB_MarkerPurple",
                                         "A7_CB_MarkerPink",   "A7_CB_MarkerBrown"};
// Reached with tool kind 2 and only for colour ids 0 to 5.
const char* const patternBackgrounds[] = {"Pattern1", "Pattern2", "Pattern3",
                                          "Pattern4", "Pattern5", "Pattern6"};
// Reached with tool kind 3 and only for colour ids 0 to 2.
const char* const glitterBackgrounds[] = {"GlitterGold", "GlitterSilver", "GlitterPink"};

// The frame before a tool's first filled frame in every piece sequence: crayon, marker,
// Prismburst, glitter pen.
const int32_t A7_Tool_Pattern_Offsets[] = {14, 0, 8, 22};
// The crayon frames hold the colours as red, blue, yellow, orange, pink, green, purple, brown.
const int32_t kCrayonColourStep[] = {0, 3, 2, 5, 1, 6, 4, 7};

// Twenty points for thirty-five stickers: GetStamperPlacement wraps, so index 20 lands on Sticker1
// again and index 34 on Sticker15.
const char* const StamperPlacements[] = {
    "Sticker1",  "Sticker2",  "Sticker3",  "Sticker4",  "Sticker5",  "Sticker6",  "Sticker7",
    "Sticker8",  "Sticker9",  "Sticker10", "Sticker11", "Sticker12", "Sticker13", "Sticker14",
    "Sticker15", "Sticker16", "Sticker17", "Sticker18", "Sticker19", "Sticker20",
};
// With 25 pictures over five buttons, index 7 gives 7 % 5 = 2, PageBtn3.
const char* const PicturePlacements[] = {"PageBtn1", "PageBtn2", "PageBtn3", "PageBtn4", "PageBtn5"};
// One point per save slot; the slot-table static_assert checks the count against
// A7_NUM_SAVE_SLOTS.
const char* const SaveSlotPlacements[] = {"SaveSlot1", "SaveSlot2", "SaveSlot3",
                                          "SaveSlot4", "SaveSlot5", "SaveSlot6"};

// The overlay state of a slot by the tool id it holds; 0 is an empty slot.
const char* const FreeDrawSlots[] = {"Active", "Overlay_DryEraseMarker", "Overlay_Prismburst", "Overlay_Glow",
                                     "Overlay_StamperMarker"};

// Slot i's picture and its thumbnail share index i across this table and ColoringBookThumbnails.
const char* const ColoringBookSaveNames[] = {"ColoringBook1", "ColoringBook2", "ColoringBook3",
                                             "ColoringBook4", "ColoringBook5", "ColoringBook6"};
const char* const ColoringBookThumbnails[] = {"ColoringBookThumb1", "ColoringBookThumb2", "ColoringBookThumb3",
                                              "ColoringBookThumb4", "ColoringBookThumb5", "ColoringBookThumb6"};
// Kept apart from the colouring-book names, so slot 0 of each activity writes a different file.
const char* const FreeDrawSaveNames[] = {"FreeDraw1", "FreeDraw2", "FreeDraw3",
                                         "FreeDraw4", "FreeDraw5", "FreeDraw6"};
const char* const FreeDrawThumbnails[] = {"FreeDrawThumb1", "FreeDrawThumb2", "FreeDrawThumb3",
                                          "FreeDrawThumb4", "FreeDrawThumb5", "FreeDrawThumb6"};

// Takes the array by reference so that N is deduced, and is constexpr so it can sit in the
// static_asserts; a pointer argument does not compile, so a decayed array cannot be counted.
template <class T, size_t N>
constexpr int CountOf(const T (&)[N])
{
    return int(N);
}

// Each static_assert's message names the group of tables that disagrees with the header's
// constants.
static_assert(CountOf(A7_CB_Buttons) == A7_CB_NUM_BUTTONS && CountOf(A7_CB_Tools) == A7_NUM_TOOLS &&
                  CountOf(A7_CB_Colors) == A7_NUM_COLORS && CountOf(A7_CB_Patterns) == A7_NUM_PATTERNS &&
                  CountOf(A7_CB_Glitters) == A7_NUM_GLITTERS && CountOf(A7_Arrows) == A7_NUM_ARROWS,
              "colouring-book button tables");
// StamperFrames is held to the same constant as A7_SM_Patterns, so every pattern button id has a
// frames name.
static_assert(CountOf(A7_DE_Buttons) == A7_DE_NUM_BUTTONS && CountOf(A7_PR_Buttons) == A7_PR_NUM_BUTTONS &&
                  CountOf(A7_LC_Buttons) == A7_LC_NUM_BUTTONS && CountOf(A7_SM_Buttons) == A7_SM_NUM_BUTTONS &&
                  CountOf(A7_SM_Patterns) == A7_NUM_STAMP_MARKERS &&
                  CountOf(StamperFrames) == A7_NUM_STAMP_MARKERS,
              "free-draw button tables");
// The piece table must hold A7_MAX_PIECES rows; pieceCount 14 in A7_CB_Pics uses every one of
// them.
static_assert(CountOf(StamperNames) == A7_CB_NUM_STAMPERS && CountOf(A7_CB_Pics) == A7_CB_NUM_PICTURES &&
                  CountOf(pieces) == A7_MAX_PIECES && CountOf(A7_MM_Pics) == A7_MM_NUM_PICTURES,
              "content tables");
// GetFrameOffset indexes A7_Tool_Pattern_Offsets by a clamped tool and kCrayonColourStep by a
// checked colour, so each needs exactly one entry per tool or colour.
static_assert(CountOf(crayonBackgrounds) == A7_NUM_COLORS && CountOf(markerBackgrounds) == A7_NUM_COLORS &&
                  CountOf(patternBackgrounds) == A7_NUM_PATTERNS &&
                  CountOf(glitterBackgrounds) == A7_NUM_GLITTERS &&
                  CountOf(A7_Tool_Pattern_Offsets) == A7_NUM_TOOLS && CountOf(kCrayonColourStep) == A7_NUM_COLORS,
              "brush tables");
// FreeDrawSlots needs the empty slot 0 plus one entry for each eFreeDrawTool id 1 to 4, five in
// all.
static_assert(CountOf(FreeDrawSlots) == A7_FREEDRAW_NUM_MODES && CountOf(SaveSlotPlacements) == A7_NUM_SAVE_SLOTS &&
                  CountOf(FreeDrawSaveNames) == A7_NUM_SAVE_SLOTS &&
                  CountOf(FreeDrawThumbnails) == A7_NUM_SAVE_SLOTS &&
                  CountOf(ColoringBookSaveNames) == A7_NUM_SAVE_SLOTS &&
                  CountOf(ColoringBookThumbnails) == A7_NUM_SAVE_SLOTS,
              "slot tables");

// The index kept inside the table, after the caller's assertion.
template <class T, size_t N>
const T& Row(const T (&table)[N], int index)
{
    // Any array has N of at least 1, so int(N) - 1 is never negative and clamp's bounds hold. On
    // the 8-row colour table an id of 9 reads row 7 and -1 reads row 0.
    return table[std::clamp(index, 0, int(N) - 1)];
}

// Row index modulo the table: the placements repeat.
template <class T, size_t N>
const T& Cyclic(const T (&table)[N], int index)
{
    // The index becomes size_t before the modulo; 27 on the five page-button points reads 27 % 5 =
    // 2.
    return table[size_t(index) % N];
}

}  // namespace

// The pointer is into a static table, so it stays valid for the program's run and is never freed
// by the caller.
const buttonInfo* A7LevelDataTable::GetCBHudButtonInfo(int buttonID)
{
    assert((buttonID >= 0) && (buttonID < A7_CB_NUM_BUTTONS));
    return &Row(A7_CB_Buttons, buttonID);
}

const buttonInfo* A7LevelDataTable::GetCBToolButtonInfo(int toolID)
{
    assert((toolID >= 0) && (toolID < A7_NUM_TOOLS));
    return &Row(A7_CB_Tools, toolID);
}

const buttonInfo* A7LevelDataTable::GetCBColorButtonInfo(int colorID)
{
    assert((colorID >= 0) && (colorID < A7_NUM_COLORS));
    return &Row(A7_CB_Colors, colorID);
}

const buttonInfo* A7LevelDataTable::GetCBPatternButtonInfo(int patternID)
{
    assert((patternID >= 0) && (patternID < A7_NUM_PATTERNS));
    return &Row(A7_CB_Patterns, patternID);
}

const buttonInfo* A7LevelDataTable::GetCBGlitterButtonInfo(int glitterID)
{
    assert((glitterID >= 0) && (glitterID < A7_NUM_GLITTERS));
    return &Row(A7_CB_Glitters, glitterID);
}

const buttonInfo* A7LevelDataTable::GetArrowButtonInfo(int arrowID)
{
    assert((arrowID >= 0) && (arrowID < A7_NUM_ARROWS));
    return &Row(A7_Arrows, arrowID);
}

const buttonInfo* A7LevelDataTable::GetDEHudButtonInfo(int buttonID)
{
    assert((buttonID >= 0) && (buttonID < A7_DE_NUM_BUTTONS));
    return &Row(A7_DE_Buttons, buttonID);
}

const buttonInfo* A7LevelDataTable::GetPRHudButtonInfo(int buttonID)
{
    assert((buttonID >= 0) && (buttonID < A7_PR_NUM_BUTTONS));
    return &Row(A7_PR_Buttons, buttonID);
}

const buttonInfo* A7LevelDataTable::GetLCHudButtonInfo(int buttonID)
{
    assert((buttonID >= 0) && (buttonID < A7_LC_NUM_BUTTONS));
    return &Row(A7_LC_Buttons, buttonID);
}

const buttonInfo* A7LevelDataTable::GetSMHudButtonInfo(int buttonID)
{
    assert((buttonID >= 0) && (buttonID < A7_SM_NUM_BUTTONS));
    return &Row(A7_SM_Buttons, buttonID);
}

// The row's id doubles as the stampID that GetStampMarkerFrames takes for the same pattern.
const buttonInfo* A7LevelDataTable::GetStampMarkerButtonInfo(int buttonID)
{
    assert((buttonID >= 0) && (buttonID < A7_NUM_STAMP_MARKERS));
    return &Row(A7_SM_Patterns, buttonID);
}

// Returns a sequence name within the stamp animation named above the table, not an animation of
// its own.
const char* A7LevelDataTable::GetStampMarkerFrames(int stampID)
{
    assert((stampID >= 0) && (stampID < A7_NUM_STAMP_MARKERS));
    return Row(StamperFrames, stampID);
}

// The id is 0-based while the sticker names count from 01: id 0 gives Sticker01.
const stamperData* A7LevelDataTable::GetStamperData(int stamperID)
{
    assert((stamperID >= 0) && (stamperID < A7_CB_NUM_STAMPERS));
    return &Row(StamperNames, stamperID);
}

// The row's pieceCount says how many of the first piece rows this picture's mask uses.
const pictureInfo_CB* A7LevelDataTable::GetCBPictureInfo(int pictureID)
{
    assert((pictureID >= 0) && (pictureID < A7_CB_NUM_PICTURES));
    return &Row(A7_CB_Pics, pictureID);
}

// Rows run beach, space, castle, city, underwater; each has A7_MM_NUM_STEMS stem clips.
const pictureInfo_MM* A7LevelDataTable::GetMMPictureInfo(int pictureID)
{
    assert((pictureID >= 0) && (pictureID < A7_MM_NUM_PICTURES));
    return &Row(A7_MM_Pics, pictureID);
}

// Hashes the sequence name on every call, so the result equals HashString of the same text
// elsewhere: id 0 hashes Piece1.
uint32_t A7LevelDataTable::GetPieceNameHash(int pieceID)
{
    assert((pieceID >= 0) && (pieceID < A7_MAX_PIECES));
    return dv::HashString(Row(pieces, pieceID).name);
}

// The 16-bit code comes back widened to uint32_t, the form A7Mask::Texel reports 16-bit texels in,
// so the two compare directly.
uint32_t A7LevelDataTable::GetPieceColorCode(int pieceID)
{
    assert((pieceID >= 0) && (pieceID < A7_MAX_PIECES));
    return Row(pieces, pieceID).colorCode;
}

// The colour is clamped to 0 .. 7 first, then the pattern and glitter cases test it against their
// shorter tables. Colour 6 gives CrayonPink for kind 0, A7_CB_MarkerPink for kind 1 and null for
// kinds 2 and 3; any kind outside 0 to 3 gives null.
const char* A7LevelDataTable::GetBackground(int colorID, int toolKind)
{
    assert((colorID >= 0) && (colorID < A7_NUM_COLORS));
    const int colour = std::clamp(colorID, 0, A7_NUM_COLORS - 1);
    switch (toolKind) {
    case 0: return crayonBackgrounds[colour];
    case 1: return markerBackgrounds[colour];
    case 2: return colour < A7_NUM_PATTERNS ? patternBackgrounds[colour] : nullptr;
    case 3: return colour < A7_NUM_GLITTERS ? glitterBackgrounds[colour] : nullptr;
    default: return nullptr;
    }
}

// Adds one to the tool's offset to reach its first filled frame, then adds the colour. The marker
// with colour 3 gives 0 + 1 + 3 = 4; the glitter pen with colour 1 gives 22 + 1 + 1 = 24.
int32_t A7LevelDataTable::GetFrameOffset(int toolID, int colorID)
{
    assert((toolID >= 0) && (toolID < A7_NUM_TOOLS));
    const int tool = std::clamp(toolID, 0, A7_NUM_TOOLS - 1);
    const int32_t first = A7_Tool_Pattern_Offsets[tool] + 1;
    if (tool != 0)
        return first + colorID;
    // The crayon's frames hold the colours in another order, so its colour goes through
    // kCrayonColourStep: green, colour 3, gives 14 + 1 + 5 = 20, and a crayon colour out of range
    // falls back to the first frame, 15.
    const bool colour = colorID >= 0 && colorID < A7_NUM_COLORS;
    return first + (colour ? kCrayonColourStep[colorID] : 0);
}

// Both settings are read on each call; with no settings object both are 0 and every width is 0.
// Min and max let the settings be entered either way round: 12 and 4 at pressure 0.5 give 4 + 8 *
// 0.5 = 8. Pressure is not clamped here.
dv::Real A7LevelDataTable::GetBrushThickness(dv::Real pressure)
{
    const dv::Settings* settings = dv::Settings::s_pSettings;
    const int32_t a = settings != nullptr ? int32_t(settings->GetU32Value("Free Draw Min Thickness")) : 0;
    const int32_t b = settings != nullptr ? int32_t(settings->GetU32Value("Free Draw Max Thickness")) : 0;
    const int32_t lo = std::min(a, b);
    const int32_t hi = std::max(a, b);
    return dv::Real(lo) + dv::Real(hi - lo) * pressure;
}

const char* A7LevelDataTable::GetStamperPlacement(int index)
{
    return Cyclic(StamperPlacements, index);
}

const char* A7LevelDataTable::GetPicturePlacement(int index)
{
    return Cyclic(PicturePlacements, index);
}

const char* A7LevelDataTable::GetLoadSavePlacement(int index)
{
    return Cyclic(SaveSlotPlacements, index);
}

// Slot 0 reads Active; ids 1 to 4 are the eFreeDrawTool values, so A7_FREEDRAW_PRISMBURST, 2,
// gives Overlay_Prismburst.
const char* A7LevelDataTable::GetLoadSlotForTool(int toolID)
{
    assert((toolID >= A7_FREEDRAW_MODE_NONE) && (toolID < A7_FREEDRAW_NUM_MODES));
    return Row(FreeDrawSlots, toolID);
}

// The registry is looked up on every call; with a registry, FreeDraw2 gives the local-data path
// followed at once by FreeDraw2.bin.
std::string A7LevelDataTable::CreatePathString(const char* name)
{
    const dv::PathRegistry* paths = dv::PathRegistry::sm_pInstance;
    if (paths == nullptr)
        return std::string();
    // No separator: the folder path already ends in one.
    return paths->m_localDataPath + name + ".bin";
}

// The literal 6 equals A7_NUM_SAVE_SLOTS, the length the slot static_assert checks for this table;
// slot 0 names ColoringBook1.bin.
std::string A7LevelDataTable::GetColoringBookSaveName(int saveSlot)
{
    assert((saveSlot >= 0) && (saveSlot < 6));
    return CreatePathString(Row(ColoringBookSaveNames, saveSlot));
}

// Same slot index as GetColoringBookSaveName, which pairs each picture with its thumbnail.
std::string A7LevelDataTable::GetColoringBookThumbnailName(int saveSlot)
{
    assert((saveSlot >= 0) && (saveSlot < 6));
    return CreatePathString(Row(ColoringBookThumbnails, saveSlot));
}

// Free-draw files of the same slot are distinct from the colouring book's, so the activities never
// share a file.
std::string A7LevelDataTable::GetFreeDrawSaveName(int saveSlot)
{
    assert((saveSlot >= 0) && (saveSlot < 6));
    return CreatePathString(Row(FreeDrawSaveNames, saveSlot));
}

std::string A7LevelDataTable::GetFreeDrawThumbnailName(int saveSlot)
{
    assert((saveSlot >= 0) && (saveSlot < 6));
    return CreatePathString(Row(FreeDrawThumbnails, saveSlot));
}

}  // namespace game
