/*
 * Tests RandomExhaustiveList, which hands its items out one at a time through GetNext and gives
 * every item once before any repeats, shuffling each pass when shuffling is on. Make adds the
 * items and calls Start; Clear empties the list and resets the cursor, and a static switch turns
 * shuffling off for every list. The fixed seed makes shuffled orders repeat from run to run, and
 * TearDown turns shuffling back on because the switch is shared.
 */
#include "engine/core/RandomExhaustiveList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using List = dv::RandomExhaustiveList<const char*>;

class RandomExhaustiveListTest : public ::testing::Test {
protected:
    // A fixed seed, so the shuffled orders are the same on every run.
    void SetUp() override { dv::GameHost::SetRandomSeed(42); }
    // Restores the shared switch so a test that disables shuffling does not affect the next.
    void TearDown() override { dv::RandomExhaustiveBase::SetAllShufflingEnabled(true); }

    static List Make(std::initializer_list<const char*> items, bool shuffle)
    {
        List list(shuffle);
        for (const char* item : items)
            list.Add(item);
        list.Start();
        return list;
    }

    static std::string Draw(List& list, int count)
    {
        std::string drawn;
        for (int i = 0; i < count; ++i)
            drawn += list.GetNext();
        return drawn;
    }
};

TEST_F(RandomExhaustiveListTest, UnshuffledListRepeatsInStoredOrder)
{
    List list = Make({"a", "b", "c"}, false);
    // Seven draws from three items wrap back to the start after every third.
    EXPECT_EQ(Draw(list, 7), "abcabca");
}

TEST_F(RandomExhaustiveListTest, DisabledShufflingKeepsTheOrderOfTheLastShuffle)
{
    List list = Make({"a", "b", "c", "d", "e"}, true);
    const std::string shuffled = Draw(list, 5);
    dv::RandomExhaustiveBase::SetAllShufflingEnabled(false);
    EXPECT_TRUE(dv::RandomExhaustiveBase::ms_disableAllShuffling);
    // With shuffling off, each pass repeats the last order drawn.
    EXPECT_EQ(Draw(list, 10), shuffled + shuffled);
}

TEST_F(RandomExhaustiveListTest, DisabledBeforeStartHandsOutInsertionOrder)
{
    dv::RandomExhaustiveBase::SetAllShufflingEnabled(false);
    List list = Make({"a", "b", "c"}, true);
    EXPECT_EQ(Draw(list, 6), "abcabc");
}

TEST_F(RandomExhaustiveListTest, EveryPassHandsOutEachItemOnce)
{
    List list = Make({"a", "b", "c", "d", "e", "f"}, true);
    for (int pass = 0; pass < 20; ++pass) {
        std::string drawn = Draw(list, 6);
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, "abcdef");
    }
}

TEST_F(RandomExhaustiveListTest, ShuffleReachesEveryOrder)
{
    // An off-by-one in the swap range would leave some of the six orders out.
    List list = Make({"a", "b", "c"}, true);
    std::set<std::string> orders;
    // 300 passes of three items are enough to reach all six orders with this seed.
    for (int pass = 0; pass < 300; ++pass)
        orders.insert(Draw(list, 3));
    EXPECT_EQ(orders.size(), 6u);
}

TEST_F(RandomExhaustiveListTest, OneItemComesEveryTime)
{
    for (const bool shuffle : {false, true}) {
        List list = Make({"only"}, shuffle);
        for (int i = 0; i < 4; ++i)
            EXPECT_STREQ(list.GetNext(), "only");
    }
}

TEST_F(RandomExhaustiveListTest, ShuffleOfAListThatDoesNotShuffleChangesNothing)
{
    List list = Make({"a", "b", "c"}, false);
    list.GetNext();
    list.Shuffle();
    // Shuffle on a list that does not shuffle leaves the cursor at 1.
    EXPECT_EQ(list.m_position, 1u);
    EXPECT_STREQ(list.GetNext(), "b");
}

TEST_F(RandomExhaustiveListTest, EmptyListHandsOutNothing)
{
    List list(true);
    list.Start();
    // An empty list gives null on every call and never moves the cursor.
    EXPECT_EQ(list.GetNext(), nullptr);
    EXPECT_EQ(list.GetNext(), nullptr);
    EXPECT_EQ(list.m_position, 0u);
}

TEST_F(RandomExhaustiveListTest, AddingKeepsTheCursorOnItsItem)
{
    List list = Make({"a", "b"}, false);
    EXPECT_STREQ(list.GetNext(), "a");
    for (const char* item : {"c", "d", "e", "f", "g", "h", "i"})
        list.Add(item);  // the vector moves several times
    // The cursor stays on "b" while items are added; the new items follow in order, then the draw
    // wraps to "a".
    EXPECT_EQ(Draw(list, 10), "bcdefghiab");
}

TEST_F(RandomExhaustiveListTest, ClearEmptiesAndStartFills)
{
    List list = Make({"a", "b"}, false);
    EXPECT_EQ(list.m_filled, 1);
    list.GetNext();
    list.Clear();
    EXPECT_TRUE(list.m_items.empty());
    EXPECT_EQ(list.m_position, 0u);
    EXPECT_EQ(list.m_filled, 0);
    list.Add("z");
    // After Clear, an added item can be drawn without calling Start again.
    EXPECT_STREQ(list.GetNext(), "z");
}

TEST_F(RandomExhaustiveListTest, CopyDrawsFromItsOwnItems)
{
    List original = Make({"a", "b", "c"}, false);
    original.GetNext();
    // The copy keeps the cursor, so it starts at "b", and its own items, so clearing the original
    // does not reach it.
    List copy = original;
    original.Clear();
    EXPECT_EQ(Draw(copy, 3), "bca");
    List assigned(true);
    assigned = copy;
    EXPECT_EQ(Draw(assigned, 2), "bc");
    // Assignment also takes the copy's shuffle flag, although the target was made shuffling.
    EXPECT_EQ(assigned.m_shuffle, 0);
}

}  // namespace
