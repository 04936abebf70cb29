#pragma once

#include "tablet/System.h"

#include <glibmm/ustring.h>

#include <vector>

namespace Kro {

// The tablet's list of a player's installed downloads: every folder inside the player's
// downloads folder (see TabletFolders), in name order. Whether a folder really holds a
// package is the caller's question.
class CMicroDownloads {
public:
    std::vector<Glib::ustring> get(tPlayerID player) const;
};

}  // namespace Kro
