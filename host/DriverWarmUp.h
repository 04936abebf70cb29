#pragma once

#include <chrono>

namespace host {

// The software GL driver compiles a shader the first time a draw meets a new combination of
// state, and that frame stalls for as long. Before the game's first frame, in the game's own
// context (where the driver keeps what it compiled), the host draws once with each combination
// the game draws with, and copies the frame buffer into a texture of each format a canvas's page
// has, so that the frame times it reports are the game's. Every state it touches is put back,
// its textures are deleted and the surface is cleared after. Returns how long it took.
std::chrono::steady_clock::duration WarmUpDriver();

}  // namespace host
