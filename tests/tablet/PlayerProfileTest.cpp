/*
 * Checks per-player profile storage. SetGrade sets one player's grade, and AddBadge records each
 * badge in call order, repeats included. Players without data report kNoGrade and no badges, and
 * Reset clears all of it.
 */
#include "tablet/PlayerProfile.h"

#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>

using Kro::CPlayerProfile;

TEST(PlayerProfile, EachPlayerKeepsItsGradeAndEveryBadgeGivenInOrder)
{
    dvtest::TempTablet tablet(2);
    CPlayerProfile::SetGrade(2, 4);
    CPlayerProfile(2).AddBadge(7);
    CPlayerProfile(2).AddBadge(3);
    CPlayerProfile(2).AddBadge(7);
    CPlayerProfile(5).AddBadge(0x100000001ul);  // held as the tablet's 32 bits

    EXPECT_EQ(CPlayerProfile(2).GetGrade(), 4);
    EXPECT_EQ(CPlayerProfile(5).GetGrade(), CPlayerProfile::kNoGrade);
    EXPECT_EQ(CPlayerProfile::AddedBadges(2), (std::vector<uint32_t>{7, 3, 7}));
    EXPECT_EQ(CPlayerProfile::AddedBadges(5), std::vector<uint32_t>{1});
    EXPECT_TRUE(CPlayerProfile::AddedBadges(1).empty());

    CPlayerProfile::Reset();
    EXPECT_EQ(CPlayerProfile(2).GetGrade(), CPlayerProfile::kNoGrade);
    EXPECT_TRUE(CPlayerProfile::AddedBadges(2).empty());
}
