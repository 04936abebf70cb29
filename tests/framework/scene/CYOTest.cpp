/*
 * Tests the spelling drill built from the player's word list on the tablet. Construction reads the
 * list, then checks the counts file in the tablet's local data path against it. When the file does
 * not match, the drill rebuilds it with every count zero and writes it at once. The drill then
 * builds a draw list of the unlearnt items followed by random extras until it holds five. Words
 * are handed out in draw-list order, and correct answers are counted until the completion
 * parameter masters the item on the tablet and in the file. The helpers write matching lists and
 * files and predict the draw list from the same random seed.
 */
#include "framework/scene/CYO.h"

#include "engine/core/PathRegistry.h"
#include "formats/CyoDataWriter.h"
#include "formats/Files.h"
#include "tablet/Cyo.h"
#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using dvfmt::CyoDataFile;
using dvfw::CYO;
using dvfw::CYOStoreData;
using Kro::CCyo;
using Indices = std::vector<uint32_t>;

// Correct answers an item needs to be mastered. StatusFor turns a count of 0 or 1 into status 0,
// and 2 or more into status 1.
constexpr uint32_t kCompletion = 2;
constexpr const char* kListId = "WORDS-01";

// Values and audio names are built from the index, so any test can rebuild the exact record the
// drill should store.
std::string Value(uint32_t i) { return "word" + std::to_string(i); }
std::string Audio(uint32_t i) { return "QV_word" + std::to_string(i); }
uint32_t StatusFor(uint32_t count) { return count >= kCompletion ? 1 : 0; }

// A tablet with the given player and the path registry over it. The player's word list has an
// item for each count given, mastered where the count reached the completion parameter; its
// stored counts are written with Store.
class CYOTest : public ::testing::Test {
protected:
    // The tablet member is constructed before this body runs, so the path registry is created over
    // an existing tablet. GuestCYOTest passes player 3.
    explicit CYOTest(Kro::tPlayerID player = Kro::CSystem::kDefaultPlayer) : m_tablet(player)
    {
        dv::PathRegistry::Create();
    }
    ~CYOTest() override
    {
        dv::PathRegistry::Destroy();
        // Tests switch shuffling off globally, so it is switched back on for whatever runs next.
        dv::RandomExhaustiveBase::SetAllShufflingEnabled(true);
    }

    // The list id parameter lets a test give the tablet a list whose id differs from the one the
    // drill is built with.
    void GiveList(const Indices& counts, const std::string& id = kListId) const
    {
        CCyo::List list{id, kCompletion, {}};
        for (uint32_t i = 0; i < counts.size(); ++i)
            list.items.push_back({Value(i), Audio(i), int(StatusFor(counts[i]))});
        CCyo::SetList(Kro::CSystem().GetCurrentPlayerID(), CCyo::kWordList, list);
    }

    // The counts file as the drill keeps it for those counts.
    static CyoDataFile Counts(const Indices& counts)
    {
        CyoDataFile file;
        for (uint32_t i = 0; i < counts.size(); ++i)
            file.Record(Value(i), Audio(i), i, counts[i], StatusFor(counts[i]));
        return file;
    }

    // The counts file rebuilt from the list: every count 0, the statuses the tablet's.
    static CyoDataFile Rebuilt(const Indices& counts)
    {
        CyoDataFile file;
        for (uint32_t i = 0; i < counts.size(); ++i)
            file.Record(Value(i), Audio(i), i, 0, StatusFor(counts[i]));
        return file;
    }

    void Give(const Indices& counts) const
    {
        GiveList(counts);
        // Write takes the directory; Path appends the file name to the same directory.
        Counts(counts).Write(m_tablet.LocalDataPath());
    }

    std::string Path() const { return m_tablet.LocalDataPath() + CyoDataFile::kName; }
    std::string Stored() const { return dvtest::ReadFile(Path()); }
    static int PlatformStatus(uint32_t i) { return CCyo(CCyo::kWordList).GetStatus(i); }

    static Indices DrawnIndices(const CYO& cyo)
    {
        Indices indices;
        for (const CYOStoreData& record : cyo.GetDrawList().m_items)
            indices.push_back(record.index);
        return indices;
    }

    // The draw list for those counts with shuffling off: the unlearnt items in order, then random
    // draws of new indices, one draw per item at most, until five are held. Seeds the random
    // numbers for the list about to be made.
    static Indices ExpectedDrawList(const Indices& counts, unsigned seed)
    {
        Indices list;
        for (uint32_t i = 0; i < counts.size(); ++i) {
            if (counts[i] < kCompletion)
                list.push_back(i);
        }
        // The CYO constructed next is expected to use the same rand() sequence from this seed.
        std::srand(seed);
        // Bounding draws by the item count gives one draw per item at most. A list already holding
        // five or more, like the seven-unlearnt case, gets no draws and is not cut.
        for (size_t draw = 0; draw < counts.size() && list.size() < 5; ++draw) {
            const uint32_t drawn = uint32_t(std::rand()) % uint32_t(counts.size());
            if (std::find(list.begin(), list.end(), drawn) == list.end())
                list.push_back(drawn);
        }
        // Reseeding after drawing lets the drill built next consume the same sequence the
        // prediction just used.
        std::srand(seed);
        return list;
    }

    dvtest::TempTablet m_tablet;
};

// Player 3 is treated as a guest by the drill, as the guest test checks through IsGuest.
class GuestCYOTest : public CYOTest {
protected:
    GuestCYOTest() : CYOTest(3) {}
};

TEST_F(CYOTest, TheDrawListHoldsTheUnlearntItemsInOrderThenRandomOthersOfNewIndicesUntilItHoldsFive)
{
    struct Case {
        const char* name;
        Indices counts;
    };
    const Case kCases[] = {
        {"3 unlearnt of 10", {2, 2, 0, 2, 2, 1, 2, 2, 0, 2}},
        {"7 unlearnt: no draws", {0, 1, 0, 2, 0, 0, 2, 0, 2, 1}},
        {"1 unlearnt of 3: three draws at most", {2, 2, 1}},
    };
    for (const Case& c : kCases) {
        Give(c.counts);
        for (const unsigned seed : {1u, 7u, 42u, 1234u, 99999u}) {
            dv::RandomExhaustiveBase::SetAllShufflingEnabled(false);
            // The prediction must come before constructing the CYO, because it leaves rand()
            // reseeded for that construction.
            const Indices expected = ExpectedDrawList(c.counts, seed);
            const CYO inOrder(kListId);
            EXPECT_EQ(inOrder.GetState(), CYO::eReady) << c.name;
            EXPECT_FALSE(inOrder.WasReset()) << c.name;
            EXPECT_EQ(DrawnIndices(inOrder), expected) << c.name << ", seed " << seed;

            dv::RandomExhaustiveBase::SetAllShufflingEnabled(true);
            // Called only to reseed; the result is the same list already held in expected.
            ExpectedDrawList(c.counts, seed);
            Indices shuffled = DrawnIndices(CYO(kListId));
            Indices sorted = expected;
            std::sort(shuffled.begin(), shuffled.end());
            std::sort(sorted.begin(), sorted.end());
            // With shuffling on the order may differ, so only the sorted sets of indices are
            // compared.
            EXPECT_EQ(shuffled, sorted) << c.name << ", seed " << seed;
        }
    }
}

TEST_F(CYOTest, WordsComeInDrawListOrderAndASpentListIsDrawnAgain)
{
    dv::RandomExhaustiveBase::SetAllShufflingEnabled(false);
    // Counts below 2 are at 0, 1, 2, 4, 5, 7 and 9, which is seven unlearnt items, so the draw
    // list gets no random extras.
    Give({0, 1, 0, 2, 0, 0, 2, 0, 2, 1});
    CYO cyo(kListId);
    const Indices order = {0, 1, 2, 4, 5, 7, 9};
    for (const uint32_t i : order) {
        const CYOStoreData word = cyo.GetNextWordData();
        EXPECT_EQ(word.index, i);
        EXPECT_EQ(std::string(word.value), Value(i));
        EXPECT_EQ(std::string(word.audio), Audio(i));
        EXPECT_EQ(cyo.GetCurrentWord().index, i);
    }
    // The eighth request starts a new pass. With shuffling off that pass repeats the same order,
    // and position 1 counts the single word handed out from it.
    EXPECT_EQ(cyo.GetNextWordData().index, 0u);
    EXPECT_EQ(cyo.GetDrawList().m_position, 1u);
    EXPECT_EQ(DrawnIndices(cyo), order);
}

TEST_F(CYOTest, TheSecondRightAnswerMastersTheItemOnTheTabletAndInTheStoredRecord)
{
    dv::RandomExhaustiveBase::SetAllShufflingEnabled(false);
    const Indices none(10, 0);
    Give(none);
    CYO cyo(kListId);
    ASSERT_EQ(cyo.GetNextWordData().index, 0u);
    ASSERT_EQ(cyo.GetNextWordData().index, 1u);

    // The current word is index 1, the second one handed out.
    cyo.CurrWordSpelledCorrectly();
    EXPECT_EQ(cyo.GetData().GetWordCACount(1), 1u);
    EXPECT_EQ(PlatformStatus(1), 0);
    // The first correct answer rewrites the stored file at once, though the item is not yet
    // mastered.
    EXPECT_EQ(Stored(), Counts({0, 1, 0, 0, 0, 0, 0, 0, 0, 0}).Bytes());

    cyo.CurrWordSpelledCorrectly();
    EXPECT_EQ(PlatformStatus(1), 1);
    EXPECT_EQ(cyo.GetData().GetRecords()[1].status, 1u);
    const std::string mastered = Counts({0, 2, 0, 0, 0, 0, 0, 0, 0, 0}).Bytes();
    EXPECT_EQ(Stored(), mastered);
    // Ten records fill 1280 bytes.
    EXPECT_EQ(Stored().size(), 1280u);

    // Past mastery the count stays at 2 and the file is not changed. Item 0, never answered, stays
    // unmastered.
    cyo.CurrWordSpelledCorrectly();
    EXPECT_EQ(cyo.GetData().GetWordCACount(1), 2u);
    EXPECT_EQ(Stored(), mastered);
    EXPECT_EQ(PlatformStatus(0), 0);
}

TEST_F(CYOTest, StoredCountsThatDoNotFitTheListAreRebuiltWithEveryCountZeroAndWrittenAtOnce)
{
    const Indices counts = {1, 2, 0, 1};
    const std::string fits = Counts(counts).Bytes();
    const std::string rebuilt = Rebuilt(counts).Bytes();
    // The spare byte is not compared, so this file still fits and is kept exactly as written, the
    // changed byte included.
    std::string spareSet = fits;
    spareSet[115] = 'x';  // the byte without meaning
    struct Case {
        const char* name;
        std::string file;    // "CYOData.bin"; none when empty
        std::string listId;  // the list's id; the counts were made for kListId
        bool rebuilt;
    };
    const Case kCases[] = {
        {"fitting", fits, kListId, false},
        {"a spare byte set", spareSet, kListId, false},
        {"made for another list", fits, "WORDS-02", true},
        {"missing", "", kListId, true},
        {"a record short", fits.substr(0, 3 * CyoDataFile::kRecordSize), kListId, true},
        {"a byte long", fits + "x", kListId, true},
        {"another value",
         CyoDataFile(Counts({1, 2, 0})).Record("word3x", Audio(3), 3, 1, 0).Bytes(), kListId, true},
        {"another audio", CyoDataFile(Counts({1, 2, 0})).Record(Value(3), "QV", 3, 1, 0).Bytes(),
         kListId, true},
        {"another index",
         CyoDataFile(Counts({1, 2, 0})).Record(Value(3), Audio(3), 4, 1, 0).Bytes(), kListId, true},
        {"another status",
         CyoDataFile(Counts({1, 2, 0})).Record(Value(3), Audio(3), 3, 1, 1).Bytes(), kListId, true},
    };
    for (const Case& c : kCases) {
        GiveList(counts, c.listId);
        // Removing the file and its .bak companion keeps an earlier case's file from being read.
        std::remove(Path().c_str());
        std::remove((Path() + ".bak").c_str());
        if (!c.file.empty())
            dvfmt::WriteFile(Path(), c.file);
        {
            const CYO cyo(kListId);
            EXPECT_EQ(cyo.GetState(), CYO::eReady) << c.name;
            EXPECT_EQ(cyo.WasReset(), c.rebuilt) << c.name;
            // Item 0's count of 1 survives only when the file fits. A rebuild sets it to 0.
            EXPECT_EQ(cyo.GetData().GetWordCACount(0), c.rebuilt ? 0u : 1u) << c.name;
            EXPECT_EQ(Stored(), c.rebuilt ? rebuilt : c.file) << c.name;
        }
        EXPECT_EQ(Stored(), c.rebuilt ? rebuilt : c.file) << c.name << ", after";
    }
}

TEST_F(CYOTest, TextsThatFillTheirFieldsAreCutAndStillMatchTheirStoredRecords)
{
    const std::string value(20, 'v');
    const std::string audio(120, 'a');
    CCyo::SetList(Kro::CSystem().GetCurrentPlayerID(), CCyo::kWordList,
                  {kListId, kCompletion, {{value, audio, 0}, {"b", audio + "b", 0}}});
    CyoDataFile()
        .Record(value, audio, 0, 1, 0)
        .Record("b", audio, 1, 0, 0)
        .Write(m_tablet.LocalDataPath());

    const CYO cyo(kListId);
    EXPECT_FALSE(cyo.WasReset());
    // Reading exactly 15 bytes checks the cut value without relying on a terminator in the field.
    EXPECT_EQ(std::string(cyo.GetItems()[0].value, 15), value.substr(0, 15));
    EXPECT_EQ(std::string(cyo.GetItems()[1].audio, 100), audio.substr(0, 100));
    EXPECT_EQ(cyo.GetData().GetWordCACount(0), 1u);
}

TEST_F(CYOTest, WithoutAnythingToHandOutTheDrillGivesEmptyRecordsAndStoresNothing)
{
    const CYOStoreData empty{};
    struct Case {
        const char* name;
        bool list;
        Indices counts;
        uint32_t state;
    };
    const Case kCases[] = {
        {"no list", false, {}, CYO::eNoList},
        {"an empty list", true, {}, CYO::eAllMastered},
        {"every item mastered", true, {2, 2}, CYO::eAllMastered},
    };
    for (const Case& c : kCases) {
        // Clears the tablet's lists, so the no-list case really has none.
        CCyo::Reset();
        if (c.list)
            GiveList(c.counts);
        CYO cyo(kListId);
        EXPECT_EQ(cyo.GetState(), c.state) << c.name;
        const CYOStoreData word = cyo.GetNextWordData();
        // Compares the whole record byte for byte against a zero-initialised one, not just its
        // index.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&word), sizeof word),
                  std::string(reinterpret_cast<const char*>(&empty), sizeof empty))
            << c.name;
        // A correct answer with nothing handed out leaves the draw list empty and writes no file.
        cyo.CurrWordSpelledCorrectly();
        EXPECT_TRUE(cyo.GetDrawList().m_items.empty()) << c.name;
        EXPECT_EQ(Stored(), "") << c.name;
    }
}

TEST_F(GuestCYOTest, AGuestKeepsNoFileAndEndsInState1UnlessEveryItemIsMastered)
{
    GiveList({0, 2, 1});
    {
        CYO cyo(kListId);
        EXPECT_EQ(cyo.GetState(), CYO::eStoreDataFailed);
        EXPECT_TRUE(cyo.GetData().IsGuest());
        // A guest's commit reports success even though nothing is written, as the two reads below
        // show.
        EXPECT_TRUE(cyo.CommitCYOData());
    }
    EXPECT_EQ(Stored(), "");
    EXPECT_EQ(dvtest::ReadFile(Path() + ".bak"), "");

    GiveList({2, 2});
    // A fully mastered list gives eAllMastered even for a guest, instead of the storage failure
    // state.
    EXPECT_EQ(CYO(kListId).GetState(), CYO::eAllMastered);
}

TEST_F(CYOTest, RecordsOfAnotherCountAreStoredFromTheirOwnMemory)
{
    Give({1, 0});
    // Value-initialised records have empty texts, so ResetCYOData can only store empty strings and
    // these indices.
    std::vector<CYOStoreData> items(3, CYOStoreData{});
    for (uint32_t i = 0; i < items.size(); ++i)
        items[i].index = i;

    dvfw::CYOData data;
    ASSERT_TRUE(data.InitCYOData(2, kCompletion));
    EXPECT_EQ(data.GetWordCACount(0), 1u);
    // The reset stores three records from the items given, although the tablet list and the old
    // file hold two.
    ASSERT_TRUE(data.ResetCYOData(items, kCompletion));
    EXPECT_EQ(Stored(), CyoDataFile()
                            .Record("", "", 0, 0, 0)
                            .Record("", "", 1, 0, 0)
                            .Record("", "", 2, 0, 0)
                            .Bytes());

    data.IncrementWordCA(2);
    // Index 3 is past the three records, so neither the increment nor the read touches anything.
    data.IncrementWordCA(3);  // past the records: nothing
    EXPECT_EQ(data.GetWordCACount(3), 0u);
    EXPECT_TRUE(data.CommitCYOData());
    // Only record 2 changed: its count is 1, and its status stays 0 because completion needs 2.
    EXPECT_EQ(Stored().substr(2 * CyoDataFile::kRecordSize),
              CyoDataFile().Record("", "", 2, 1, 0).Bytes());
}

}  // namespace
