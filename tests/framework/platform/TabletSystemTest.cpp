/*
 * Checks that TabletSystem's static queries read the tablet's current player and cheat switch
 * afresh on each call, and which player IDs count as guests.
 */
#include "framework/platform/TabletSystem.h"

#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>

using dvfw::TabletSystem;

TEST(TabletSystem, AnswersWithTheTabletsCurrentPlayerAndSwitch)
{
    dvtest::TempTablet tablet(6);
    EXPECT_EQ(TabletSystem::GetCurrentPlayerID(), 6);
    EXPECT_FALSE(TabletSystem::AreCheatsEnabled());
    EXPECT_FALSE(TabletSystem::IsCurrentPlayerGuest());

    // Nothing is held between questions: a change on the tablet is seen at once.
    Kro::CSystem::SetCheatsEnabled(true);
    Kro::CSystem::SetCurrentPlayer(3);
    EXPECT_TRUE(TabletSystem::AreCheatsEnabled());
    EXPECT_EQ(TabletSystem::GetCurrentPlayerID(), 3);
    EXPECT_TRUE(TabletSystem::IsCurrentPlayerGuest());
}

TEST(TabletSystem, OnlyPlayersMinusOneAndThreeAreGuests)
{
    // Among -2 through 4, only -1 and 3 are guests; 0 and -2 are not.
    for (dvfw::PlayerID player : {-2, -1, 0, 1, 2, 3, 4})
        EXPECT_EQ(TabletSystem::IsGuest(player), player == -1 || player == 3) << player;
}
