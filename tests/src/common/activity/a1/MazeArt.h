#pragma once

#include "formats/AnimWriter.h"
#include "src/common/activity/a1/A1LevelDataTable.h"
#include "tests/support/GLFixture.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace dvtest {

// The blue wing's mazes in small: every maze sequence is walls round the screen and a pillar in
// the middle, "Start" on the left, the three object slots on the right, one above the other,
// and a gift slot on the way to each. A line from the start goes down, along the bottom, up past
// the pillar and right to a slot.
namespace MazeArt {

constexpr uint16_t kStartX = 40, kStartY = 120;
constexpr uint16_t kSlotX = 280;
constexpr uint16_t kSlotY[3] = {40, 120, 200};
constexpr uint16_t kGiftX = 236;
constexpr uint16_t kBottomLane = 220;  // the way round the pillar, below it
constexpr uint16_t kUpLane = 200;      // and up, right of it
const dvfmt::AnimWriter::RectEntry kPillar{150, 40, 158, 200};
// Where the solutions' paths are drawn, in every frame but the first and in their end frame.
const dvfmt::AnimWriter::RectEntry kPath{56, 196, 72, 204};

inline dvfmt::AnimWriter Mazes()
{
    struct Wall {
        const char*                  name;
        dvfmt::AnimWriter::RectEntry rect;
    };
    const Wall kWalls[] = {
        {"HorizontalWall0", {0, 0, 320, 8}}, {"HorizontalWall1", {0, 232, 320, 240}},
        {"VerticalWall0", {0, 8, 8, 232}},   {"VerticalWall1", {312, 8, 320, 232}},
        {"VerticalWall2", kPillar},
    };
    dvfmt::Image walls(320, 240);
    for (const Wall& wall : kWalls)
        for (int y = wall.rect.y0; y < wall.rect.y1; ++y)
            for (int x = wall.rect.x0; x < wall.rect.x1; ++x)
                walls.Set(uint32_t(x), uint32_t(y), kBlue);

    dvfmt::AnimWriter art;
    art.Layer("Walls");
    for (const char* maze : {"Maze1", "Maze2", "Maze3", "Maze4", "Maze5"}) {
        art.Sequence(maze, 1).Picture("Walls", 0, 0, walls).Point("Start", {int16_t(kStartX), int16_t(kStartY)});
        for (int slot = 0; slot < 3; ++slot) {
            const std::string n = std::to_string(slot + 1);
            art.Point(("Item" + n).c_str(), {int16_t(kSlotX), int16_t(kSlotY[slot])})
                .Point(("Unlockable" + n).c_str(), {int16_t(kGiftX), int16_t(kSlotY[slot])});
        }
        for (const Wall& wall : kWalls)
            art.Rect(wall.name, wall.rect);
    }
    return art;
}

// A sprite of side x side texels in one colour per sequence, "Origin" at its centre and
// "Hotspot0" over it.
inline dvfmt::AnimWriter Marker(std::initializer_list<std::pair<const char*, Rgba>> sequences, uint8_t side,
                                uint32_t frames = 1)
{
    dvfmt::AnimWriter art;
    art.Cell(side, side).Layer("Body");
    const int16_t s = side;
    for (const auto& [name, colour] : sequences)
        art.Sequence(name, frames)
            .Tile("Body", 0, 0, colour)
            .Point("Origin", {int16_t(s / 2), int16_t(s / 2)})
            .Rect("Hotspot0", {0, 0, s, s});
    return art;
}

// Each object of the table green, its highlight cyan and two frames long.
inline dvfmt::AnimWriter Items()
{
    dvfmt::AnimWriter art;
    art.Cell(24, 24).Layer("Body");
    for (int goal = 0; goal < game::A1LevelDataTable::kGoalCount; ++goal) {
        const char* name = game::A1LevelDataTable::GetMazeGoal(goal)->frameSequence;
        for (const bool highlight : {false, true}) {
            art.Sequence(highlight ? std::string(name) + "Highlight" : std::string(name), highlight ? 2 : 1)
                .Tile("Body", 0, 0, highlight ? kCyan : kGreen)
                .Point("Origin", {12, 12})
                .Rect("Hotspot0", {0, 0, 24, 24});
        }
    }
    return art;
}

// The solutions of mazes first to last: "pathNs" blank on its first frame, then the path;
// "pathNsFinish" the path.
inline dvfmt::AnimWriter Solutions(int first, int last)
{
    dvfmt::AnimWriter art;
    art.Cell(8, 8).Layer("Path");
    for (int maze = first; maze <= last; ++maze) {
        for (const char* slot : {"a", "b", "c"}) {
            const std::string name = "path" + std::to_string(maze) + slot;
            art.Sequence(name, 2).Frame(1).Tiles("Path", kPath.x0, kPath.y0, 2, 1, kYellow);
            art.Sequence(name + "Finish", 1).Tiles("Path", kPath.x0, kPath.y0, 2, 1, kYellow);
        }
    }
    return art;
}

// The wing's character: nothing at rest and once popped off.
inline dvfmt::AnimWriter Character()
{
    dvfmt::AnimWriter art;
    art.Layer("Body");
    art.Sequence("zero", 1).Point("Origin", {0, 0});
    art.Sequence("popOn", 2).Tile("Body", 0, 0, kMagenta).Point("Origin", {0, 0});
    art.Sequence("idle", 1).Tile("Body", 0, 0, kMagenta).Point("Origin", {0, 0});
    art.Sequence("popOff", 2).Frame(0).Tile("Body", 0, 0, kMagenta).AllFrames().Point("Origin", {0, 0});
    return art;
}

}  // namespace MazeArt

}  // namespace dvtest
