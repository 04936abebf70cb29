#pragma once

namespace game {

constexpr int A8_NUM_FLOORS = 5;
constexpr int A8_NUM_FRAMES = 5;
constexpr int A8_NUM_COLORS = 7;

// A choice of the gallery room: its button at a point of the room's background, and the sequence
// the room shows for it (of the flooring, the frames or the background).
struct roomChoice {
    const char* pointName;
    const char* animName;
    const char* sequence;
};

// The gallery room's choices. The getters clamp their index into the table: a save's word is
// read as it stands, and any word shows a choice.
class A8LevelDataTable {
public:
    static const roomChoice* GetFloorButton(int index);
    static const roomChoice* GetFrameButton(int index);
    static const roomChoice* GetColorButton(int index);
};

}  // namespace game
