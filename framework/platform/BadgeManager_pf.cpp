/*
 * Awards a badge by adding its platform id to the tablet profile of the current player; the
 * achievement id lookup ignores its row.
 */
#include "framework/platform/BadgeManager_pf.h"

#include "tablet/PlayerProfile.h"

namespace dvfw {

unsigned long BadgeManager_pf::GetBadgeAchievementId(unsigned long) { return 99; }

void BadgeManager_pf::AwardBadge(unsigned long, unsigned long platformId) { AddToCurrentProfile(platformId); }

void BadgeManager_pf::AddToCurrentProfile(unsigned long platformId) const
{
    Kro::CPlayerProfile(Kro::CSystem().GetCurrentPlayerID()).AddBadge(platformId);
}

}  // namespace dvfw
