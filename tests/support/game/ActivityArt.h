#pragma once

#include "formats/AnimWriter.h"
#include "tests/support/GLFixture.h"

#include <initializer_list>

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

}  // namespace dvtest
