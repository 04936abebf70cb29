/*
 * Checks the static scene tables in GameSceneData directly. It verifies that FindSceneDataIndex
 * searches only the first count rows and that row ids are unique. It also checks that every next
 * id names a known scene, that activity rows and play-again rows point at each other, and that the
 * GameData rows carry music and log codes. Several checks use fixed array indexes, so reordering a
 * table changes the expected values here.
 */
#include "src/common/GameSceneData.h"

#include "src/common/GameScene.h"

#include <cstring>
#include <set>

#include <gtest/gtest.h>

using namespace game;
using Row = dvfw::SceneData;

namespace {

// Collects the ids of the first count rows; duplicates collapse in the set, so comparing its size
// with count detects a repeated id.
std::set<uint32_t> Ids(const Row* rows, uint32_t count)
{
    std::set<uint32_t> ids;
    for (uint32_t i = 0; i < count; ++i)
        ids.insert(rows[i].id);
    return ids;
}

TEST(GameSceneDataTest, FindSceneDataIndexLooksOnlyAtTheFirstCountRows)
{
    struct Case {
        uint32_t count;
        uint32_t id;
        int32_t  index;
    };
    // Each case is count, id and expected index. Id 60 sits at index 21, so with count 21 only
    // indexes 0 to 20 are searched and the result is -1. With count 0 nothing is searched, and id
    // 0 never matches.
    const Case kCases[] = {
        {GameSceneData::kStoryModeCount, 12, 0}, {GameSceneData::kStoryModeCount, 66, 54},
        {GameSceneData::kStoryModeCount, 60, 21}, {GameSceneData::kStoryModeCount, 53, -1},
        {GameSceneData::kStoryModeCount, 0, -1},  {21, 60, -1},
        {0, 12, -1},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(FindSceneDataIndex(GameSceneData::StoryMode, c.count, c.id), c.index) << c.count << " " << c.id;
    EXPECT_EQ(FindSceneDataIndex(GameSceneData::ActivityMode, GameSceneData::kActivityModeCount, 60), 13);
}

// Every row is found by its id, and every next scene is a scene with a row, or the one id the
// gallery's rows name without a row.
TEST(GameSceneDataTest, RowsAreUniqueAndLeadToKnownScenes)
{
    const std::set<uint32_t> story = Ids(GameSceneData::StoryMode, GameSceneData::kStoryModeCount);
    const std::set<uint32_t> activity = Ids(GameSceneData::ActivityMode, GameSceneData::kActivityModeCount);
    EXPECT_EQ(story.size(), GameSceneData::kStoryModeCount);
    EXPECT_EQ(activity.size(), GameSceneData::kActivityModeCount);
    // Every activity-mode id must also have a row in the story table.
    for (const uint32_t id : activity)
        EXPECT_EQ(story.count(id), 1u) << id;

    for (const auto& [rows, count] : {std::pair{GameSceneData::StoryMode, GameSceneData::kStoryModeCount},
                                      std::pair{GameSceneData::ActivityMode, GameSceneData::kActivityModeCount}}) {
        for (uint32_t i = 0; i < count; ++i) {
            const Row& row = rows[i];
            // Neither defaultNext nor the eOther exit may be set in any row, and name must end
            // with a NUL inside its array.
            EXPECT_EQ(row.defaultNext, 0u) << row.id;
            EXPECT_EQ(row.next[dvfw::ExitReason::eOther], 0u) << row.id;
            EXPECT_LT(std::strlen(row.name), sizeof row.name);
            // A next id of 0 means the reason has no exit from that row.
            for (const uint32_t next : row.next)
                EXPECT_TRUE(next == 0 || story.count(next) == 1 || next == GameScene::GalleryNext) << row.id << " -> " << next;
        }
    }
}

// The rows the flows turn on: a play-again row starts its activity again with reason 6 and goes
// back to the picker with 5; outside story mode an activity leads to its play-again row.
TEST(GameSceneDataTest, PlayAgainRowsAndTheActivityRowsThatLeadThere)
{
    struct Case {
        uint32_t activity;
        uint32_t playAgain;
        uint32_t again;  // reason 6 of the play-again row
    };
    // Each case pairs an activity id with its play-again id. The activity leads there on eFinished
    // and eNoneRight, and the play-again row's ePlayAgain exit returns to the activity itself.
    const Case kCases[] = {{13, 63, 13}, {14, 64, 14}, {15, 65, 15}, {16, 66, 16}};
    for (const Case& c : kCases) {
        const int32_t a = FindSceneDataIndex(GameSceneData::ActivityMode, GameSceneData::kActivityModeCount, c.activity);
        const int32_t p = FindSceneDataIndex(GameSceneData::StoryMode, GameSceneData::kStoryModeCount, c.playAgain);
        ASSERT_GE(a, 0);
        ASSERT_GE(p, 0);
        EXPECT_EQ(GameSceneData::ActivityMode[a].next[dvfw::ExitReason::eFinished], c.playAgain);
        EXPECT_EQ(GameSceneData::ActivityMode[a].next[dvfw::ExitReason::eNoneRight], c.playAgain);
        EXPECT_EQ(GameSceneData::StoryMode[p].next[dvfw::ExitReason::ePlayAgain], c.again);
        EXPECT_EQ(GameSceneData::StoryMode[p].next[dvfw::ExitReason::eBack], uint32_t{GameScene::ActivityPicker});
    }
    // The splash leads to the title card, the title card to the main menu.
    EXPECT_EQ(GameSceneData::StoryMode[13].id, uint32_t{GameScene::LegalLines});
    EXPECT_EQ(GameSceneData::StoryMode[13].next[dvfw::ExitReason::eFinished], uint32_t{GameScene::TitleCard});
    EXPECT_EQ(GameSceneData::StoryMode[14].next[dvfw::ExitReason::eFinished], uint32_t{GameScene::MainMenu});
}

TEST(GameSceneDataTest, GameDataGivesMusicAndLogCodes)
{
    std::set<uint32_t> ids;
    // Scene ids must be unique across GameData. The ASSERTs stop the test on a null pointer before
    // logCode[0] is read below.
    for (const game::SceneData& row : GameSceneData::GameData) {
        EXPECT_TRUE(ids.insert(row.sceneId).second) << row.sceneId;
        EXPECT_EQ(row.reserved, 0u);
        ASSERT_NE(row.music, nullptr);
        ASSERT_NE(row.logCode, nullptr);
        // Every activity is logged; nothing else is.
        EXPECT_EQ(row.logCode[0] != '\0', row.sceneId >= GameScene::A1 && row.sceneId < GameScene::A8) << row.sceneId;
        // The stop-music flag is set on the A7_MM row only.
        EXPECT_EQ(row.stopMusic != 0, row.sceneId == GameScene::A7_MM) << row.sceneId;
    }
    // None of these ids has a GameData row.
    for (const uint32_t none : {9u, 10u, 25u, 37u, 58u, 62u, 66u})
        EXPECT_EQ(ids.count(none), 0u) << none;
    EXPECT_STREQ(GameSceneData::GameData[1].music, "MUS_MusicMatch120");
    EXPECT_STREQ(GameSceneData::GameData[1].logCode, "MM");
    EXPECT_STREQ(GameSceneData::GameData[35].music, "NONE");
    EXPECT_EQ(GameSceneData::GameData[35].sceneId, 53u);
}

}  // namespace
