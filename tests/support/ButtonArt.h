#pragma once

#include "formats/AnimWriter.h"

namespace dvtest {

// A 32 x 16 button with one two-frame sequence per state name the framework uses, its "Origin"
// at the centre and its "Hotspot0" and bounds over the whole art: placed at (x, y), it is hit
// from (x - 16, y - 8) to (x + 16, y + 8), edges included.
inline dvfmt::AnimWriter ButtonArt()
{
    dvfmt::AnimWriter art;
    art.Layer("Body");
    for (const char* state : {"Active", "Inactive", "Select", "Trigger", "Activate", "Prompt"}) {
        art.Sequence(state, 2)
            .Tiles("Body", 0, 0, 4, 2, dvfmt::kWhite)
            .Point("Origin", {16, 8})
            .Rect("Hotspot0", {0, 0, 32, 16})
            .Bounds({0, 0, 32, 16});
    }
    return art;
}

}  // namespace dvtest
