/*
 * Tests the math-facts walk over the player's "MATH-01" list on the tablet. Construction starts
 * the walk just after the last mastered item. LevelUp masters the current item, logs its exit and
 * moves on, logging the next level. LevelDown only moves back, logging the level it reaches, and
 * leaves statuses alone. Level and sublevel are read from the digits at positions 0 and 2 of the
 * current value. SetMasteredUpTo rewrites every status on the tablet. The fixture creates the
 * learning logger because the walk writes log records through it.
 */
#include "framework/scene/MathFactsCYO.h"

#include "framework/scene/Logger.h"
#include "tablet/Cyo.h"
#include "tablet/DebugHox.h"
#include "tests/support/LogRecords.h"
#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dvfw::MathFactsCYO;
using dvtest::TakeLogRecords;
using Kro::CCyo;
using Texts = std::vector<std::string>;
using Tovarin::Kessa::CDebugHox;

// A tablet whose player has a math-facts list "MATH-01" of the given values and statuses, with
// the learning logger.
class MathFactsCYOTest : public ::testing::Test {
protected:
    // The constructor body runs after m_tablet is built, and the destructor destroys the logger
    // before m_tablet goes.
    MathFactsCYOTest() { dvfw::Logger::Create(); }
    ~MathFactsCYOTest() override { dvfw::Logger::Destroy(); }

    // Statuses are matched to values by position, so statuses must be at least as long as values.
    // The list's completion parameter is 1 and no item has audio.
    static void GiveList(const Texts& values, const std::vector<int>& statuses)
    {
        CCyo::List list{"MATH-01", 1, {}};
        for (size_t i = 0; i < values.size(); ++i)
            list.items.push_back({values[i], "", statuses[i]});
        CCyo::SetList(Kro::CSystem().GetCurrentPlayerID(), CCyo::kMathFacts, list);
    }

    static std::vector<int> PlatformStatuses()
    {
        CCyo::List list;
        CCyo::GetList(Kro::CSystem().GetCurrentPlayerID(), CCyo::kMathFacts, list);
        std::vector<int> statuses;
        for (const CCyo::Item& item : list.items)
            statuses.push_back(item.status);
        return statuses;
    }

    dvtest::TempTablet m_tablet;
};

const Texts kValues = {"1.1", "1.2", "2.1", "3.2", "4.4"};

TEST_F(MathFactsCYOTest, TheWalkStartsAfterTheLastMasteredItemAndLevelDownLogsTheItemBefore)
{
    GiveList(kValues, {1, 1, 1, 0, 0});
    CDebugHox::StartCapture();
    MathFactsCYO math;
    EXPECT_EQ(CDebugHox::StopCapture(), (Texts{
                                            "MathFactsCYO_pf::MathFactsCYO_pf ctor()\n",
                                            "  m_bMathFactsCYOFileAvaialble=1\n",
                                            "MathFactsCYO::ConstructLevelList()\n",
                                            "   index:0 level:1.1 exists in cyo, mastered:1\n",
                                            "   index:1 level:1.2 exists in cyo, mastered:1\n",
                                            "   index:2 level:2.1 exists in cyo, mastered:1\n",
                                            "   index:3 level:3.2 exists in cyo, mastered:0\n",
                                            "   index:4 level:4.4 exists in cyo, mastered:0\n",
                                        }));
    EXPECT_EQ(math.GetState(), MathFactsCYO::eInProgress);
    // Items 0 to 2 are mastered, so the walk starts at index 3, whose value "3.2" gives level 3,
    // sublevel 2.
    EXPECT_EQ(math.GetCurrentIndex(), 3u);
    EXPECT_EQ(math.GetLevel(), 3);
    EXPECT_EQ(math.GetSublevel(), 2);
    EXPECT_EQ(math.GetCurrentValue(), "3.2");

    CDebugHox::StartCapture();
    EXPECT_TRUE(math.LevelDown());
    EXPECT_EQ(CDebugHox::StopCapture(),
              Texts{"MathFactsCYO::LevelDown to index: 2   Level: 2.1\n"});
    EXPECT_EQ(math.GetCurrentIndex(), 2u);
    EXPECT_EQ(TakeLogRecords(), Texts{"CLevelDown(\"2.1\")"});
    // LevelDown to a mastered item leaves its status at 1.
    EXPECT_EQ(PlatformStatuses(), (std::vector<int>{1, 1, 1, 0, 0}));

    EXPECT_TRUE(math.LevelDown());
    EXPECT_TRUE(math.LevelDown());
    TakeLogRecords();
    CDebugHox::StartCapture();
    // At index 0 there is nothing before, so LevelDown fails, writes no record and stays put.
    EXPECT_FALSE(math.LevelDown());
    EXPECT_EQ(CDebugHox::StopCapture(), Texts{"MathFactsCYO::LevelDown index: 0  not possible\n"});
    EXPECT_EQ(math.GetCurrentIndex(), 0u);
    EXPECT_TRUE(TakeLogRecords().empty());
}

TEST_F(MathFactsCYOTest, LevelUpMastersAndLogsEachItemAndPastTheLastEverythingIsComplete)
{
    GiveList(kValues, {1, 1, 1, 0, 0});
    MathFactsCYO math;
    CDebugHox::StartCapture();
    EXPECT_TRUE(math.LevelUp());
    EXPECT_EQ(CDebugHox::CapturedLines().back(), "MathFactsCYO::LevelUp to index: 4  Level: 4.4\n");
    // Leaving 3.2 masters it and logs its exit, then the move to 4.4 is logged as a level up.
    EXPECT_EQ(TakeLogRecords(), (Texts{"CCyoExit(\"MATH-01\", \"3.2\")", "CLevelUp(\"4.4\")"}));

    EXPECT_FALSE(math.LevelUp());
    EXPECT_EQ(CDebugHox::StopCapture().back(), "MathFactsCYO all complete\n");
    // The last item is mastered and exited with no level up to follow, so LevelUp returns false.
    EXPECT_EQ(TakeLogRecords(), Texts{"CCyoExit(\"MATH-01\", \"4.4\")"});
    EXPECT_EQ(math.GetState(), MathFactsCYO::eAllMastered);
    EXPECT_EQ(PlatformStatuses(), (std::vector<int>{1, 1, 1, 1, 1}));

    // Past the last item there is nothing to read or to master.
    EXPECT_EQ(math.GetLevel(), 0);
    EXPECT_EQ(math.GetSublevel(), 0);
    EXPECT_EQ(math.GetCurrentValue(), "");
    EXPECT_FALSE(math.LevelUp());
    EXPECT_TRUE(TakeLogRecords().empty());
    // The index rests at 5, one past the last of the five items.
    EXPECT_EQ(math.GetCurrentIndex(), 5u);
}

TEST_F(MathFactsCYOTest, LevelAndSubLevelAreTheDigitsAtPositions0And2)
{
    struct Case {
        const char* value;
        int32_t level;
        int32_t sublevel;
    };
    const Case kCases[] = {
        {"3.2", 3, 2}, {"3-9", 3, 9},  {"12", 1, 0},  {"7", 7, 0},
        {"", 0, 0},    {"3.25", 3, 2}, {"a.b", 0, 0},
    };
    for (const Case& c : kCases) {
        GiveList({c.value}, {0});
        const MathFactsCYO math;
        EXPECT_EQ(math.GetLevel(), c.level) << c.value;
        EXPECT_EQ(math.GetSublevel(), c.sublevel) << c.value;
    }
}

TEST_F(MathFactsCYOTest, SetMasteredUpToRewritesEveryStatusAndMovesTheWalk)
{
    GiveList(kValues, {0, 0, 1, 0, 0});
    MathFactsCYO math;
    // The walk starts after the last mastered item, index 2, though items 0 and 1 are unmastered.
    EXPECT_EQ(math.GetCurrentIndex(), 3u);
    EXPECT_EQ(math.GetMasteredUpTo(), 2);

    CDebugHox::StartCapture();
    math.SetMasteredUpTo(1);
    EXPECT_EQ(math.GetMasteredUpTo(), 1);
    EXPECT_EQ(CDebugHox::StopCapture(), (Texts{"MathFactsCYO::SetMasteredUpTo index: 1\n",
                                               "MathFactsCYO::GetMasteredUpTo index: 1\n"}));
    // Items 0 to 1 become 1 and every later item 0, including item 2, which was mastered. The walk
    // moves to index 2, one past the new last mastered item.
    EXPECT_EQ(PlatformStatuses(), (std::vector<int>{1, 1, 0, 0, 0}));
    EXPECT_EQ(math.GetCurrentIndex(), 2u);

    math.SetMasteredUpTo(-1);
    EXPECT_EQ(PlatformStatuses(), (std::vector<int>{0, 0, 0, 0, 0}));
    // With -1 every status becomes 0, but the walk stays at index 2.
    EXPECT_EQ(math.GetCurrentIndex(), 2u);
    EXPECT_EQ(math.GetMasteredUpTo(), -1);
}

TEST_F(MathFactsCYOTest, WithoutAListOrWithNothingLeftTheWalkDoesNotStart)
{
    struct Case {
        const char* name;
        bool list;
        std::vector<int> statuses;
        uint32_t state;
    };
    const Case kCases[] = {
        {"no list", false, {}, MathFactsCYO::eNoList},
        {"an empty list", true, {}, MathFactsCYO::eAllMastered},
        {"mastered or otherwise done", true, {1, 5}, MathFactsCYO::eAllMastered},
        {"one left", true, {5, 0}, MathFactsCYO::eInProgress},
    };
    for (const Case& c : kCases) {
        CCyo::Reset();
        if (c.list)
            GiveList(Texts(c.statuses.size(), "1.1"), c.statuses);
        CDebugHox::StartCapture();
        const MathFactsCYO math;
        const Texts lines = CDebugHox::StopCapture();
        EXPECT_EQ(math.GetState(), c.state) << c.name;
        // The second constructor debug line reports whether a list was found, whatever state
        // follows.
        EXPECT_EQ(lines.at(1), c.list ? "  m_bMathFactsCYOFileAvaialble=1\n"
                                      : "  m_bMathFactsCYOFileAvaialble=0\n")
            << c.name;
    }
}

}  // namespace
