#pragma once

#include <cstdint>

namespace Kro {

// A player id: a signed number; -1 and 3 are guests.
typedef int32_t tPlayerID;

// The tablet's system service: who is playing and whether the developer switch is on.
// Callers make one on the stack for each question; the answers are process-wide.
class CSystem {
public:
    // Queries
    tPlayerID GetCurrentPlayerID() const;
    bool AreCheatsEnabled() const;

    // Control for tests and the host
    static constexpr tPlayerID kDefaultPlayer = 1;
    static void SetCurrentPlayer(tPlayerID player);
    static void SetCheatsEnabled(bool enabled);
    static void Reset();
};

}  // namespace Kro
