#pragma once

#include <string>

namespace game {

// The drawing lessons' tables.
class A5LevelDataTable {
public:
    virtual ~A5LevelDataTable() = default;

    // The file of the child's saved drawing: the player's local-data folder (which ends in "/")
    // followed by "DrawIt.bin"; empty without a path registry.
    static std::string GetStorageName();
};

}  // namespace game
