#pragma once

#include "framework/platform/BadgeManager_pf.h"

#include <cstdint>

namespace dvfw {

// The game's badge table: which badges the child has earned and how many. Each award also
// goes to the tablet's player profile. The table belongs to the game, which fills its awarded
// flags from the save game; the manager never stores them anywhere.
//
// While the setting "Award All Badges" is on every badge counts as awarded.
class BadgeManager : public BadgeManager_pf {
public:
    // A row of the table, a plain record.
    struct Badge {
        uint32_t m_number;      // the badge's number in the game
        uint32_t m_platformId;  // the id given to the tablet's player profile
        bool     m_awarded;
    };

    // A second Create keeps the first manager; Destroy without one is harmless.
    static void Create();
    static void Destroy();
    ~BadgeManager() override = default;

    // Table: adopts the rows, which must outlive the manager, and adds the awarded ones (every
    // one while "Award All Badges" is on) to the awarded count, which it does not reset.
    void SetBadges(Badge* badges, unsigned long count);
    uint32_t GetBadgeCount() const { return m_numBadges; }
    uint32_t GetAwardedCount() const { return m_numAwarded; }

    // Awards
    // Gives the row's badge to the tablet at every call, but marks and counts it only once.
    // A row outside the table is refused with a debug line.
    void AwardBadge(unsigned long index);
    // Gives the tablet's profile a badge id directly, leaving the table alone.
    void AwardAchievement(unsigned long platformId);
    // False for a row outside the table, unless "Award All Badges" is on.
    bool IsAwarded(unsigned long index) const;

    static BadgeManager* sm_pInstance;

private:
    BadgeManager() = default;
    // The platform half's award, hidden by the one above otherwise; callers award by row.
    using BadgeManager_pf::AwardBadge;

    Badge*   m_pBadges = nullptr;  // the game's, not copied
    uint32_t m_numBadges = 0;
    uint32_t m_numAwarded = 0;
};

}  // namespace dvfw
