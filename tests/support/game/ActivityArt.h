#pragma once

#include "formats/AnimWriter.h"
#include "tests/support/ButtonArt.h"
#include "tests/support/GLFixture.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace dvtest {

// A one-colour sprite with its "Origin" at its top-left and one sequence of frames per name.
inline dvfmt::AnimWriter SpriteArt(std::initializer_list<const char*> sequences, uint32_t frames = 1)
{
    dvfmt::AnimWriter art;
    art.Layer("Body");
    for (const char* sequence : sequences)
        art.Sequence(sequence, frames).Tile("Body", 0, 0, kGreen).Point("Origin", {0, 0});
    return art;
}

// The tally board: three-frame "animate" and "flash", its digit points 10 pixels either side of
// its origin; and the digits, one sequence per name.
inline dvfmt::AnimWriter TallyArt()
{
    dvfmt::AnimWriter art;
    art.Layer("Body");
    const struct {
        const char* name;
        uint32_t    frames;
    } kSequences[] = {{"Idle", 1}, {"animate", 3}, {"score", 1}, {"popOn", 1}, {"flash", 3}, {"popOff", 1}};
    for (const auto& s : kSequences) {
        art.Sequence(s.name, s.frames)
            .Tile("Body", 0, 0, kBlue)
            .Point("Origin", {0, 0})
            .Point("LeftNumber", {-10, 0})
            .Point("RightNumber", {10, 0});
    }
    return art;
}

inline dvfmt::AnimWriter TallyDigitArt()
{
    return SpriteArt({"Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"});
}

// The difficulty panel: its three level buttons (ButtonArt) in a row at y kLevelRowY.
constexpr uint16_t kLevelRowY = 120;
constexpr uint16_t kLevelX[3] = {60, 160, 260};

inline dvfmt::AnimWriter LevelSelectArt()
{
    dvfmt::AnimWriter art;
    art.Layer("Body")
        .Sequence("Idle", 1)
        .Tiles("Body", 0, 0, 40, 30, kBlue)
        .Point("Origin", {0, 0})
        .Point("level1", {int16_t(kLevelX[0]), int16_t(kLevelRowY)})
        .Point("level2", {int16_t(kLevelX[1]), int16_t(kLevelRowY)})
        .Point("level3", {int16_t(kLevelX[2]), int16_t(kLevelRowY)});
    return art;
}

struct NamedArt {
    std::string       name;
    dvfmt::AnimWriter art;
};

// What an activity with the difficulty panel and the tally loads of the shell: the input
// hints, the training overlay, the back button, the panel and its buttons, the tally and its
// digits.
inline std::vector<NamedArt> ShellActivityArt()
{
    return {
        {"DPad", SpriteArt({"Idle", "IdleHighlight", "Tutorial"}, 3)},
        {"Stylus", SpriteArt({"Show", "Blank"})},
        {"TrainingOverlay", SpriteArt({"Idle", "Flash"})},
        {"BackButton", ButtonArt()},
        {"LevelSelect_Background", LevelSelectArt()},
        {"LevelSelect_Level1Btn", ButtonArt()},
        {"LevelSelect_Level2Btn", ButtonArt()},
        {"LevelSelect_Level3Btn", ButtonArt()},
        {"Tally", TallyArt()},
        {"TallyNumber", TallyDigitArt()},
    };
}

}  // namespace dvtest
