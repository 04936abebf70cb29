#include "src/common/activity/a7/A7QuestionManager.h"

#include "src/common/GameSaveGame.h"
#include "src/common/GameScene.h"
#include "tests/support/game/ActivityStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::GameScene::eGameScene;

class A7QuestionManagerTest : public dvtest::ActivityStage {};

// Each art-studio scene names itself, sets its level to 1 in the save data and files its hints
// under its log id: the colouring book 19, the melody maker 20, the free-draw tools 18.
TEST_F(A7QuestionManagerTest, NamesItsSceneSetsLevelOneAndFilesHintsUnderTheScenesLogId)
{
    struct Case {
        eGameScene id;
        const char* hint;
    };
    const Case kCases[] = {
        {game::GameScene::A7_CB, "CHintRequest(19,"}, {game::GameScene::A7_PR, "CHintRequest(18,"},
        {game::GameScene::A7_DE, "CHintRequest(18,"}, {game::GameScene::A7_LC, "CHintRequest(18,"},
        {game::GameScene::A7_MM, "CHintRequest(20,"}, {game::GameScene::A7_SM, "CHintRequest(18,"},
    };
    game::SaveRecord& record = game::GameSaveGame::s_pSaveGame->Record();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        const uint32_t index = game::ActivityIndex(c.id);
        record.framework.activityLevel[index] = 4;
        game::A7QuestionManager manager(c.id);
        EXPECT_EQ(manager.GetActivityId(), uint32_t(c.id));
        EXPECT_EQ(manager.GetLevel(), 1u);
        // The level byte of the melody maker (index 10) is byte 15 of the file.
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(&record)[5 + index], 1);

        manager.PlayHint();
        const std::vector<std::string> records = TakeRecords();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].rfind(c.hint, 0), 0u) << records[0];
    }
}

}  // namespace
