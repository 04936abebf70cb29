/*
 * Checks MenuSave's reads of the save: scene counts and tool flags by index, each out-of-range
 * index reading as nothing with a debug line, announcement flags taken once, and reads with no
 * save at all.
 */
#include "src/common/menus/MenuSave.h"

#include "src/common/GameSaveGame.h"
#include "tablet/DebugHox.h"
#include "tests/support/game/MenuStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tovarin::Kessa::CDebugHox;

class MenuSaveTest : public dvtest::MenuStage {};

// Two scene indexes past the table and one tool index past kToolCount give three debug lines; the
// two in-range reads add none.
TEST_F(MenuSaveTest, IndexesOutsideTheSavesTablesReadAsNothingWithOneDebugLineEach)
{
    Save().SetData_SceneCount(game::GameScene::PlayAgainA5, 3);
    // Every flag is set, so false at kToolCount can only come from the bound check.
    for (uint8_t& flag : SaveData().toolUnlocked)
        flag = 1;
    CDebugHox::StartCapture();
    EXPECT_EQ(game::MenuSave::SceneCount(game::GameScene::PlayAgainA5), 3u);
    EXPECT_EQ(game::MenuSave::SceneCount(game::GameScene::Count), 0u);
    EXPECT_EQ(game::MenuSave::SceneCount(0xFFFFFFFFu), 0u);
    EXPECT_TRUE(game::MenuSave::IsToolUnlocked(game::MenuSave::kToolCount - 1));
    EXPECT_FALSE(game::MenuSave::IsToolUnlocked(game::MenuSave::kToolCount));
    const std::vector<std::string> lines = CDebugHox::StopCapture();
    EXPECT_EQ(lines.size(), 3u);
}

TEST_F(MenuSaveTest, AnnouncementsAreTakenOnce)
{
    SaveData().newUnlock = 1;
    // A badge value of 7 counts as new, and taking it clears it to 0.
    SaveData().newBadge = 7;
    EXPECT_TRUE(game::MenuSave::TakeNewUnlock());
    EXPECT_FALSE(game::MenuSave::TakeNewUnlock());
    EXPECT_TRUE(game::MenuSave::TakeNewBadge());
    EXPECT_FALSE(game::MenuSave::TakeNewBadge());
    EXPECT_EQ(SaveData().newBadge, 0);

    game::GameSaveGame::Destroy();  // no save: nothing to read
    // With the save destroyed, each read returns zero or false instead.
    EXPECT_EQ(game::MenuSave::SceneCount(game::GameScene::MainMenu), 0u);
    EXPECT_FALSE(game::MenuSave::TakeNewBadge());
    EXPECT_FALSE(game::MenuSave::IsToolUnlocked(0));
}

}  // namespace
