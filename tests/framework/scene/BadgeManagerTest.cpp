/*
 * Tests the badge manager singleton over a badge table the test owns. SetBadges adopts rows and
 * adds their held awards to a running count. AwardBadge sends a row's middle value to the player's
 * profile and marks the row. The "Award All Badges" setting makes every row read as awarded
 * without touching the table. SetUp registers that setting before creating the manager, and
 * TearDown destroys the two in reverse order.
 */
#include "framework/scene/BadgeManager.h"

#include "engine/core/Settings.h"
#include "tablet/DebugHox.h"
#include "tablet/PlayerProfile.h"
#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>

namespace {

using dvfw::BadgeManager;
using Badges = std::vector<uint32_t>;

// The tablet and the profile queries both use this player, so awards are read back from the
// profile they were sent to.
constexpr Kro::tPlayerID kPlayer = 4;

class BadgeManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dv::Settings::Create();
        dv::Settings::s_pSettings->RegisterBool("Award All Badges", false, "1.Global", nullptr);
        BadgeManager::Create();
    }
    void TearDown() override
    {
        BadgeManager::Destroy();
        dv::Settings::Destroy();
    }

    static void SetAwardAll(bool on) { dv::Settings::s_pSettings->SetBoolValue("Award All Badges", on); }
    static Badges ProfileBadges() { return Kro::CPlayerProfile::AddedBadges(kPlayer); }

    dvtest::TempTablet tablet{kPlayer};
    // The manager writes into these rows, so each test starts from a fresh copy. Row 1 starts
    // awarded, which is why the first awarded count is 1.
    BadgeManager::Badge table[4] = {{0, 1, false}, {1, 2, true}, {2, 3, false}, {3, 4, false}};
};

TEST_F(BadgeManagerTest, AwardingABadgeTwiceReachesTheProfileTwiceAndCountsOnce)
{
    BadgeManager& badges = *BadgeManager::sm_pInstance;
    badges.SetBadges(table, 4);
    EXPECT_EQ(badges.GetBadgeCount(), 4u);
    EXPECT_EQ(badges.GetAwardedCount(), 1u);

    badges.AwardBadge(2);
    badges.AwardBadge(2);
    badges.AwardBadge(1);  // held from the save: the tablet still hears of it

    // Every award reaches the profile, the repeat included, while the count rises from 1 to 2 only
    // once.
    EXPECT_EQ(ProfileBadges(), (Badges{3, 3, 2}));
    EXPECT_EQ(badges.GetAwardedCount(), 2u);
    EXPECT_TRUE(table[2].m_awarded);
    const bool expected[] = {false, true, true, false};
    for (unsigned long i = 0; i < 4; ++i)
        EXPECT_EQ(badges.IsAwarded(i), expected[i]) << i;
}

TEST_F(BadgeManagerTest, WithAwardAllOnEveryRowCountsAndAwardsOnlyReachTheProfile)
{
    SetAwardAll(true);
    BadgeManager& badges = *BadgeManager::sm_pInstance;
    badges.SetBadges(table, 4);
    EXPECT_EQ(badges.GetAwardedCount(), 4u);

    badges.AwardBadge(0);
    EXPECT_EQ(ProfileBadges(), Badges{1});
    // Award All changes what IsAwarded and the count report, not the row's own flag.
    EXPECT_FALSE(table[0].m_awarded);
    EXPECT_EQ(badges.GetAwardedCount(), 4u);
    for (unsigned long i = 0; i < 4; ++i)
        EXPECT_TRUE(badges.IsAwarded(i)) << i;

    SetAwardAll(false);
    // The setting is read at query time: row 0 drops back to unawarded while row 1 keeps its saved
    // award.
    EXPECT_FALSE(badges.IsAwarded(0));
    EXPECT_TRUE(badges.IsAwarded(1));
}

TEST_F(BadgeManagerTest, SetBadgesAddsToTheCountAndAdoptsAnEmptyTable)
{
    BadgeManager& badges = *BadgeManager::sm_pInstance;
    badges.SetBadges(table, 0);
    EXPECT_EQ(badges.GetBadgeCount(), 0u);
    EXPECT_EQ(badges.GetAwardedCount(), 0u);
    badges.SetBadges(table, 4);
    badges.SetBadges(table, 4);
    // Each SetBadges call adds the table's one held award, giving 1 + 1 = 2 rather than replacing
    // the count.
    EXPECT_EQ(badges.GetAwardedCount(), 2u);
}

TEST_F(BadgeManagerTest, RowsOutsideTheTableAreRefusedAndAchievementsGoStraightToTheProfile)
{
    BadgeManager& badges = *BadgeManager::sm_pInstance;
    Tovarin::Kessa::CDebugHox::StartCapture();
    badges.AwardBadge(0);  // before any table
    badges.SetBadges(nullptr, 3);
    badges.SetBadges(table, 4);
    // Index 4 equals the count of four rows, so it is refused just as index 0 was before any
    // table.
    badges.AwardBadge(4);
    const std::vector<std::string> lines = Tovarin::Kessa::CDebugHox::StopCapture();
    EXPECT_EQ(lines, (std::vector<std::string>{"BadgeManager: no badge 0 of 0\n", "BadgeManager: no table for 3 badges\n",
                                               "BadgeManager: no badge 4 of 4\n"}));
    EXPECT_FALSE(badges.IsAwarded(4));

    // An achievement id goes to the profile with no row, so the awarded count stays at row 1's
    // single award.
    badges.AwardAchievement(30);
    EXPECT_EQ(ProfileBadges(), Badges{30});
    EXPECT_EQ(badges.GetAwardedCount(), 1u);
    EXPECT_EQ(badges.GetBadgeAchievementId(2), 99u);
}

TEST_F(BadgeManagerTest, CreateKeepsTheFirstManagerAndDestroyIsHarmlessWithoutOne)
{
    BadgeManager* first = BadgeManager::sm_pInstance;
    BadgeManager::Create();
    // TearDown calls Destroy again after this test, which the null pointer left here allows.
    EXPECT_EQ(BadgeManager::sm_pInstance, first);
    BadgeManager::Destroy();
    BadgeManager::Destroy();
    EXPECT_EQ(BadgeManager::sm_pInstance, nullptr);
}

}  // namespace
