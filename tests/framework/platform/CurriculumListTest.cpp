/*
 * Checks that CurriculumList reads a list stored on the tablet for the current player: its ID,
 * completion parameter, items and audio. Stored statuses 0 and 1 map to eNotMastered and
 * eMastered, and 7 reads as eOther. SetStatus writes 0 and 1 through to the tablet.
 */
#include "framework/platform/CurriculumList.h"

#include "tablet/Cyo.h"
#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>

using dvfw::CurriculumList;
using Kro::CCyo;

TEST(CurriculumList, StatusesOtherThan0And1ReadAs2AndAreNeverPassedToTheTablet)
{
    dvtest::TempTablet tablet;
    const Kro::tPlayerID player = Kro::CSystem().GetCurrentPlayerID();
    CCyo::SetList(player, CCyo::kMathFacts,
                  {"MATH", 3, {{"1.1", "a", 0}, {"1.2", "b", 1}, {"1.3", "c", 7}}});

    CurriculumList list(CurriculumList::kMathFacts);
    EXPECT_TRUE(list.CYOFileAvailable());
    EXPECT_EQ(list.GetID(), "MATH");
    EXPECT_EQ(list.GetCompletionParam(), 3u);
    EXPECT_EQ(list.GetItemCount(), 3u);
    EXPECT_EQ(list.GetAudio(2), "c");
    EXPECT_EQ(list.GetStatus(0), dvfw::CYOStatus::eNotMastered);
    EXPECT_EQ(list.GetStatus(1), dvfw::CYOStatus::eMastered);
    EXPECT_EQ(list.GetStatus(2), dvfw::CYOStatus::eOther);

    // Item 0 was stored as 0 and still reads 0 after SetStatus(0, 2), while items 1 and 2 take the
    // 0 and 1 set here.
    list.SetStatus(0, 2);
    list.SetStatus(1, 0);
    list.SetStatus(2, 1);
    EXPECT_EQ(CCyo(CCyo::kMathFacts).GetStatus(0), 0);
    EXPECT_EQ(CCyo(CCyo::kMathFacts).GetStatus(1), 0);
    EXPECT_EQ(CCyo(CCyo::kMathFacts).GetStatus(2), 1);

    // A list with nothing stored for the player reads as unavailable, with zero counts.
    const CurriculumList words(CurriculumList::kWordList);
    EXPECT_FALSE(words.CYOFileAvailable());
    EXPECT_EQ(words.GetCompletionParam(), 0u);
    EXPECT_EQ(words.GetItemCount(), 0u);
}
