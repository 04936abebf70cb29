/*
 * Checks that PlayerProfile reads a player's grade from the tablet, gives kNoGrade for a player
 * with none, and hands each AddBadge call to that player's profile.
 */
#include "framework/platform/PlayerProfile.h"

#include "tablet/PlayerProfile.h"
#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>

TEST(PlayerProfile, ReadsTheGradeAndHandsEveryBadgeToThatPlayersProfile)
{
    dvtest::TempTablet tablet(2);
    Kro::CPlayerProfile::SetGrade(2, 5);
    {
        dvfw::PlayerProfile profile(2);
        EXPECT_EQ(profile.GetGrade(), 5);
        profile.AddBadge(4);
        // A repeated badge is recorded again, not merged.
        profile.AddBadge(4);
    }
    EXPECT_EQ(dvfw::PlayerProfile(7).GetGrade(), Kro::CPlayerProfile::kNoGrade);
    EXPECT_EQ(Kro::CPlayerProfile::AddedBadges(2), (std::vector<uint32_t>{4, 4}));
    EXPECT_TRUE(Kro::CPlayerProfile::AddedBadges(7).empty());
}
