#pragma once

#include "formats/AnimWriter.h"

#include <initializer_list>

namespace dvtest {

// A 32 x 16 button with one two-frame sequence per state name the framework uses (and per extra
// state given), its "Origin" at the centre and its "Hotspot0" and bounds over the whole art:
// placed at (x, y), it is hit from (x - 16, y - 8) to (x + 16, y + 8), edges included.
inline dvfmt::AnimWriter ButtonArt(std::initializer_list<const char*> extraStates = {})
{
    dvfmt::AnimWriter art;
    art.Layer("Body");
    const auto state = [&art](const char* name) {
        art.Sequence(name, 2)
            .Tiles("Body", 0, 0, 4, 2, dvfmt::kWhite)
            .Point("Origin", {16, 8})
            .Rect("Hotspot0", {0, 0, 32, 16})
            .Bounds({0, 0, 32, 16});
    };
    for (const char* name : {"Active", "Inactive", "Select", "Trigger", "Activate", "Prompt"})
        state(name);
    for (const char* name : extraStates)
        state(name);
    return art;
}

}  // namespace dvtest
