/*
 * Answers the player and cheat questions by making a tablet system object for each call. The
 * assertion keeps PlayerID the tablet's own id type, so ids pass through unconverted.
 */
#include "framework/platform/TabletSystem.h"

#include "tablet/System.h"

#include <type_traits>

namespace dvfw {

static_assert(std::is_same<PlayerID, Kro::tPlayerID>::value, "the framework passes the tablet's player ids on");

PlayerID TabletSystem::GetCurrentPlayerID() { return Kro::CSystem().GetCurrentPlayerID(); }

bool TabletSystem::AreCheatsEnabled() { return Kro::CSystem().AreCheatsEnabled(); }

}  // namespace dvfw
