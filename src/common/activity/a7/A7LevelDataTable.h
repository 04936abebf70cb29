#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>
#include <string>

namespace game {

// Table sizes. The accessors' assertions name them, so their texts read as the bounds.
constexpr int A7_CB_NUM_BUTTONS = 8;
constexpr int A7_NUM_TOOLS = 4;
constexpr int A7_NUM_COLORS = 8;
constexpr int A7_NUM_PATTERNS = 6;
constexpr int A7_NUM_GLITTERS = 3;
constexpr int A7_NUM_ARROWS = 2;
constexpr int A7_MAX_PIECES = 14;
constexpr int A7_MM_NUM_PICTURES = 5;
constexpr int A7_DE_NUM_BUTTONS = 6;
constexpr int A7_PR_NUM_BUTTONS = 5;
constexpr int A7_LC_NUM_BUTTONS = 5;
constexpr int A7_SM_NUM_BUTTONS = 6;
constexpr int A7_NUM_STAMP_MARKERS = 3;
constexpr int A7_CB_NUM_STAMPERS = 35;
constexpr int A7_CB_NUM_PICTURES = 25;
constexpr int A7_FREEDRAW_MODE_NONE = 0;
constexpr int A7_FREEDRAW_NUM_MODES = 5;
constexpr int A7_NUM_SAVE_SLOTS = 6;
constexpr int A7_MM_NUM_STEMS = 6;

// The free-draw tool ids the save's slot table keeps: the order of the free-draw menu.
enum eFreeDrawTool : int32_t {
    A7_FREEDRAW_DRY_ERASE = 1,
    A7_FREEDRAW_PRISMBURST = 2,
    A7_FREEDRAW_LUMACOVE = 3,
    A7_FREEDRAW_STAMP_MARKER = 4,
};

// A button of a HUD or pop-up: placed at a point of the scene's (or pop-up's) animation.
struct buttonInfo {
    const char* pointName;
    const char* animName;
    int32_t     id;  // the row's index
};

// One sticker of the colouring book: its button states, its stamp and its sound.
struct stamperData {
    const char* openState;
    const char* lockedState;
    const char* pressedState;
    const char* stampAnim;
    const char* sound;
};

// One colouring-book picture: its animation (one sequence per mask piece), its mask texture and
// its page button's states.
struct pictureInfo_CB {
    const char* image;
    const char* mask;
    const char* openState;
    const char* lockedState;
    const char* pressedState;
    int32_t     pieceCount;  // the first rows of the piece table
};

// One melody-maker picture with its six music stems.
struct pictureInfo_MM {
    const char* pointName;
    const char* buttonAnim;
    const char* image;
    const char* mask;
    int32_t     regionCount;
    const char* stems[A7_MM_NUM_STEMS];
};

// A mask piece: its sequence name in a picture and the RGB5551 code that marks it in the mask.
struct pieceInfo {
    const char* name;
    uint32_t    colorCode;
};

// The art studio's constant content, read by every art-studio scene and the gallery room.
// Accessors whose argument has a fixed range check it with the C library's assertion and then
// clamp it into the table (GetLoadSlotForTool clamps to 0 .. 4 as well), so that no read leaves
// a table even with the assertions compiled out. Rows and texts are the tables' own: borrowed.
class A7LevelDataTable {
public:
    // Button rows
    static const buttonInfo* GetCBHudButtonInfo(int buttonID);
    static const buttonInfo* GetCBToolButtonInfo(int toolID);
    static const buttonInfo* GetCBColorButtonInfo(int colorID);
    static const buttonInfo* GetCBPatternButtonInfo(int patternID);
    static const buttonInfo* GetCBGlitterButtonInfo(int glitterID);
    static const buttonInfo* GetArrowButtonInfo(int arrowID);
    static const buttonInfo* GetDEHudButtonInfo(int buttonID);
    static const buttonInfo* GetPRHudButtonInfo(int buttonID);
    static const buttonInfo* GetLCHudButtonInfo(int buttonID);
    static const buttonInfo* GetSMHudButtonInfo(int buttonID);
    static const buttonInfo* GetStampMarkerButtonInfo(int buttonID);
    static const char* GetStampMarkerFrames(int stampID);

    // Colouring-book and melody-maker content
    static const stamperData* GetStamperData(int stamperID);
    static const pictureInfo_CB* GetCBPictureInfo(int pictureID);
    static const pictureInfo_MM* GetMMPictureInfo(int pictureID);
    static uint32_t GetPieceNameHash(int pieceID);
    static uint32_t GetPieceColorCode(int pieceID);

    // Brushes: the texture of a colour for a tool kind (0 crayon, 1 marker, 2 pattern,
    // 3 glitter), null where the kind has no such colour; the frame of a piece sequence that
    // shows the piece filled with a tool (0 to 3) and colour.
    static const char* GetBackground(int colorID, int toolKind);
    static int32_t GetFrameOffset(int toolID, int colorID);
    // The free-draw width at a pressure (0 to 1.0), between the two "Free Draw" thickness
    // settings, whichever is set above the other.
    static dv::Real GetBrushThickness(dv::Real pressure);

    // Pop-up placements: point names by item index modulo the table's length.
    static const char* GetStamperPlacement(int index);
    static const char* GetPicturePlacement(int index);
    static const char* GetLoadSavePlacement(int index);
    // One load/save slot, centred on its point.
    static dv::Real GetLoadSaveSlotWidth() { return dv::Real(60); }
    static dv::Real GetLoadSaveSlotHeight() { return dv::Real(52); }
    // The overlay state of a free-draw slot that shows no thumbnail, by the slot's tool id.
    static const char* GetLoadSlotForTool(int toolID);

    // Picture files: the player's local-data folder (which ends in "/") followed at once by
    // the name and ".bin"; empty without a path registry.
    static std::string CreatePathString(const char* name);
    static std::string GetColoringBookSaveName(int saveSlot);
    static std::string GetColoringBookThumbnailName(int saveSlot);
    static std::string GetFreeDrawSaveName(int saveSlot);
    static std::string GetFreeDrawThumbnailName(int saveSlot);
};

}  // namespace game
