#pragma once

#include <cstdint>

namespace dvfw {
class Menu;
}

namespace game {

// The game menu of a scene id (the play-again ids are built as 58 by the caller), or null for
// any other id. The new-badge and new-module flags only concern the main menu.
dvfw::Menu* CreateMenu(uint32_t sceneId, bool firstVisit, bool newBadges, bool newMods);
// Whether CreateMenu builds a menu for the id.
bool BuildsMenu(uint32_t sceneId);

}  // namespace game
