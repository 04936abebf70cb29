/*
 * Holds the gallery room's three fixed choice tables (floors, frames and wall colours) and serves
 * their rows by index. Each getter clamps the index to the nearest end of its table, so a stored
 * word never reads outside a table.
 */
#include "src/common/activity/a8/A8LevelDataTable.h"

#include <algorithm>

namespace game {

namespace {

const roomChoice floorButtons[] = {
    {"Floor1", "A8_FloorButton1", "Pine"}, {"Floor2", "A8_FloorButton2", "Stripes"},
    {"Floor3", "A8_FloorButton3", "Dots"}, {"Floor4", "A8_FloorButton4", "Tile"},
    {"Floor5", "A8_FloorButton5", "Carpet"},
};

const roomChoice frameButtons[] = {
    {"Frame1", "A8_FrameButton1", "Blocky"}, {"Frame2", "A8_FrameButton2", "Frilly"},
    {"Frame3", "A8_FrameButton3", "Bumpy"},  {"Frame4", "A8_FrameButton4", "Black"},
    {"Frame5", "A8_FrameButton5", "Pink"},
};

const roomChoice colorButtons[] = {
    {"Color1", "A8_ColorButton1", "Blue"},   {"Color2", "A8_ColorButton2", "Purple"},
    {"Color3", "A8_ColorButton3", "Green"},  {"Color4", "A8_ColorButton4", "Orange"},
    {"Color5", "A8_ColorButton5", "Pink"},   {"Color6", "A8_ColorButton6", "Yellow"},
    {"Color7", "A8_ColorButton7", "Red"},
};

// Ties each table's length to its count constant, so a row added without changing the count fails
// to compile.
static_assert(sizeof(floorButtons) / sizeof(floorButtons[0]) == A8_NUM_FLOORS &&
                  sizeof(frameButtons) / sizeof(frameButtons[0]) == A8_NUM_FRAMES &&
                  sizeof(colorButtons) / sizeof(colorButtons[0]) == A8_NUM_COLORS,
              "the room's tables");

// N is deduced from the array, so the clamp bound follows the table: for the seven colours, index
// -3 gives row 0 and index 9 gives row 6.
template <int N>
const roomChoice* Clamped(const roomChoice (&table)[N], int index)
{
    return &table[std::clamp(index, 0, N - 1)];
}

}  // namespace

const roomChoice* A8LevelDataTable::GetFloorButton(int index) { return Clamped(floorButtons, index); }
const roomChoice* A8LevelDataTable::GetFrameButton(int index) { return Clamped(frameButtons, index); }
const roomChoice* A8LevelDataTable::GetColorButton(int index) { return Clamped(colorButtons, index); }

}  // namespace game
