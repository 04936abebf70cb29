#pragma once

#include "tablet/System.h"

#include <cstdint>
#include <vector>

namespace Kro {

// A player's profile: the grade and the badges earned. Callers make one for a player id, ask
// it and let it go; the profiles themselves live in memory for the process, one per player.
class CPlayerProfile {
public:
    explicit CPlayerProfile(tPlayerID player) : m_player(player) {}

    // Queries
    int GetGrade() const;

    // Badges: every id given is kept in order, repeats included, so a caller's awards can be
    // counted. The tablet holds ids of 32 bits.
    void AddBadge(unsigned long badgeId);

    // Control for tests and the host
    static constexpr int kNoGrade = 255;
    static void SetGrade(tPlayerID player, int grade);
    static std::vector<uint32_t> AddedBadges(tPlayerID player);
    // Every player back to no grade and no badges.
    static void Reset();

private:
    tPlayerID m_player;
};

}  // namespace Kro
