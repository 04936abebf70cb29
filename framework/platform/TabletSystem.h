#pragma once

#include <cstdint>

namespace dvfw {

// A player id as the tablet gives it: signed; -1 and 3 are guests.
typedef int32_t PlayerID;

// The framework's view of the tablet's system service: who is playing and whether the
// developer switch is on. Each question makes the tablet's object on the stack, asks it and
// lets it go, as the tablet expects; nothing is held, so the per-frame questions allocate nothing.
class TabletSystem {
public:
    // Player
    static PlayerID GetCurrentPlayerID();
    // Guests get no per-player files.
    static bool IsGuest(PlayerID player) { return player == -1 || player == 3; }
    static bool IsCurrentPlayerGuest() { return IsGuest(GetCurrentPlayerID()); }

    // Developer switch: the settings gestures, frame statistics, debug overlay and shortcut
    // exits exist only while it is on.
    static bool AreCheatsEnabled();
};

}  // namespace dvfw
