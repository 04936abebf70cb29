#pragma once

#include <string>

namespace game {

// The erase sounds of the free-draw tools: the in-memory loop of the eraser and the streamed
// burst that starts a new picture.
struct A7Sfx {
    std::string erasing = "Erasing";
    std::string eraseExplosion = "EraseExplosion";
};

}  // namespace game
