#pragma once

#include "engine/core/NoCopy.h"

namespace dvfw {

// The platform half of the badge manager: hands badges to the tablet's profile of the
// current player.
class BadgeManager_pf : public dv::NoCopy {
public:
    // The tablet's achievement id of a row: 99 for every row on this tablet.
    virtual unsigned long GetBadgeAchievementId(unsigned long index);

protected:
    // Adds platformId to the current player's profile, also when the profile holds it already;
    // the row index is not used.
    virtual void AwardBadge(unsigned long index, unsigned long platformId);

    void AddToCurrentProfile(unsigned long platformId) const;
};

}  // namespace dvfw
