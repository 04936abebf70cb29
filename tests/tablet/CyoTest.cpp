/*
 * CCyo holds curriculum lists by player and list type, and an object sees the list of its type for
 * the current player. SetStatus writes through to that shared list. The second test writes a list
 * file into the player's folder and checks three things: the first use parses the file, the parsed
 * copy is then held in memory, and later edits to the file are ignored. Reset drops every held
 * list.
 */
#include "tablet/Cyo.h"

#include "formats/CurriculumListWriter.h"
#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>

#include <iterator>

using Kro::CCyo;

namespace {

// A list with id "WORDS-01", completion 2 and two items, each a value, an audio name and a status.
CCyo::List Words() { return {"WORDS-01", 2, {{"cat", "QV_cat", 0}, {"dog", "QV_dog", 1}}}; }

}  // namespace

TEST(Cyo, ListsAreTheCurrentPlayersByTypeAndKeepEveryStatusSet)
{
    // Player 2 is current here, so the word list set for 2 is seen and the math list set for 5 is
    // not.
    dvtest::TempTablet tablet(2);
    CCyo::SetList(2, CCyo::kWordList, Words());
    CCyo::SetList(5, CCyo::kMathFacts, {"MATH", 1, {{"3.2", "", 0}}});

    CCyo words(CCyo::kWordList);
    EXPECT_TRUE(words.IsLoaded());
    EXPECT_EQ(words.GetID(), "WORDS-01");
    EXPECT_EQ(words.GetCompletionParameters(), 2u);
    EXPECT_EQ(words.size(), 2u);
    EXPECT_EQ(words.GetValue(1), "dog");
    EXPECT_EQ(words.GetAudio(1), "QV_dog");
    EXPECT_EQ(words.GetStatus(1), 1);
    EXPECT_FALSE(CCyo(CCyo::kMathFacts).IsLoaded());  // player 5's

    words.SetStatus(0, 7);
    // Index 2 is past a two-item list, so the write is ignored and reads there give an empty value
    // and status 0.
    words.SetStatus(2, 1);  // past the end: dropped
    EXPECT_EQ(words.GetValue(2), "");
    EXPECT_EQ(words.GetStatus(2), 0);
    // A fresh object sees status 7, so the status is kept in the held list and not in the object.
    EXPECT_EQ(CCyo(CCyo::kWordList).GetStatus(0), 7);
    CCyo::List held;
    ASSERT_TRUE(CCyo::GetList(2, CCyo::kWordList, held));
    EXPECT_EQ(held.items[0].status, 7);

    Kro::CSystem::SetCurrentPlayer(5);
    EXPECT_FALSE(CCyo(CCyo::kWordList).IsLoaded());
    EXPECT_EQ(CCyo(CCyo::kMathFacts).GetValue(0), "3.2");

    CCyo::Reset();
    // After Reset nothing is held, and an object of an absent list reports empty id, zero size and
    // zero completion.
    EXPECT_FALSE(CCyo::GetList(2, CCyo::kWordList, held));
    const CCyo none(CCyo::kWordList);
    EXPECT_FALSE(none.IsLoaded());
    EXPECT_EQ(none.GetID(), "");
    EXPECT_EQ(none.size(), 0u);
    EXPECT_EQ(none.GetCompletionParameters(), 0u);
}

TEST(Cyo, AListFileInThePlayersFolderIsReadOnceAndThenHeldInMemory)
{
    dvtest::TempTablet tablet(2);
    // The parser skips comment lines, blank lines, unknown keys and lines without '='. It splits
    // each Item at '|', drops a trailing "\r" and any third field, and leaves a missing audio
    // empty; every status reads back 0.
    dvfmt::CurriculumList()
        .Line("# words of week 3")
        .Id("WORDS-03")
        .Line("")
        .Completion(3)
        .Item("ship", "QV_ship", 0)
        .Line("Item=chip|QV_chip\r")
        .Line("Item=shop")
        .Line("Item=shed|QV_shed|x")
        .Item("sh|ed", "", 1)
        .Line("Unknown=1")
        .Line("no equals sign")
        .Write(2, CCyo::kWordList);
    dvfmt::CurriculumList()
        .Id("BAD")
        .Completion(1)
        .Line("Completion=-4")
        .Write(2, CCyo::kMathFacts);

    CCyo::List list;
    // Nothing is held until an object of this type is built, which reads the file.
    EXPECT_FALSE(CCyo::GetList(2, CCyo::kWordList, list));  // nothing held before a first use
    CCyo words(CCyo::kWordList);
    ASSERT_TRUE(words.IsLoaded());
    ASSERT_TRUE(CCyo::GetList(2, CCyo::kWordList, list));
    EXPECT_EQ(list.id, "WORDS-03");
    EXPECT_EQ(list.completion, 3u);
    struct Expected {
        const char* value;
        const char* audio;
        int status;
    };
    const Expected kItems[] = {
        {"ship", "QV_ship", 0}, {"chip", "QV_chip", 0}, {"shop", "", 0},
        {"shed", "QV_shed", 0}, {"sh", "ed", 0},
    };
    ASSERT_EQ(list.items.size(), std::size(kItems));
    for (size_t i = 0; i < std::size(kItems); ++i) {
        EXPECT_EQ(list.items[i].value, kItems[i].value) << i;
        EXPECT_EQ(list.items[i].audio, kItems[i].audio) << i;
        EXPECT_EQ(list.items[i].status, kItems[i].status) << i;
    }
    // A second Completion line replaces the first, and the negative -4 reads back as 0.
    EXPECT_EQ(CCyo(CCyo::kMathFacts).GetCompletionParameters(), 0u);  // the later, bad line wins

    words.SetStatus(0, 1);
    // The file is rewritten after loading, but the held copy keeps its id and the status set
    // above.
    dvfmt::CurriculumList().Id("OTHER").Write(2, CCyo::kWordList);
    EXPECT_EQ(CCyo(CCyo::kWordList).GetID(), "WORDS-03");
    EXPECT_EQ(CCyo(CCyo::kWordList).GetStatus(0), 1);
}
