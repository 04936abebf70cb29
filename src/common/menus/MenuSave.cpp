/*
 * Reads and clears the menus' flags in the global save game, answering clear or zero when there is
 * no save. Index arguments past their table print a debug line and read as clear. Each Take
 * function reads a flag and clears it in one step, so the caller sees true once per time the flag
 * is set.
 */
#include "src/common/menus/MenuSave.h"

#include "engine/core/AutomationPrintf.h"
#include "src/common/GameSaveGame.h"

namespace game {

namespace MenuSave {

// These asserts tie the counts here to the save layout, so a change on either side fails the
// build.
static_assert(sizeof(GameSaveData::toolUnlocked) == kToolCount, "one flag per gift tool");
static_assert(kStoryWingCount == game::kStoryWingCount, "the coloured wings");

namespace {

// Clears the flag and says whether it was set.
bool Take(uint8_t& flag)
{
    const bool set = flag != 0;
    flag = 0;
    return set;
}

}  // namespace

uint32_t SceneCount(uint32_t sceneId)
{
    if (GameSaveGame::s_pSaveGame == nullptr)
        return 0;
    // An id at or past GameScene::Count has no slot in the counts, so it reads 0.
    if (sceneId >= GameScene::Count) {
        dv::AutomationPrintf("MenuSave: no visit count for scene %u\n", sceneId);
        return 0;
    }
    return GameSaveGame::s_pSaveGame->GetData_SceneCount(int(sceneId));
}

bool TakeNewUnlock()
{
    return GameSaveGame::s_pSaveGame != nullptr && Take(GameSaveGame::s_pSaveGame->Data().newUnlock);
}

bool TakeNewBadge()
{
    return GameSaveGame::s_pSaveGame != nullptr && Take(GameSaveGame::s_pSaveGame->Data().newBadge);
}

bool IsToolUnlocked(uint32_t tool)
{
    if (GameSaveGame::s_pSaveGame == nullptr)
        return false;
    if (tool >= kToolCount) {
        dv::AutomationPrintf("MenuSave: no unlock flag for tool %u\n", tool);
        return false;
    }
    return GameSaveGame::s_pSaveGame->Data().toolUnlocked[tool] != 0;
}

bool IsWingCompleted(uint32_t wing)
{
    if (GameSaveGame::s_pSaveGame == nullptr)
        return false;
    if (wing >= kStoryWingCount) {
        dv::AutomationPrintf("MenuSave: no completed flag for wing %u\n", wing);
        return false;
    }
    return GameSaveGame::s_pSaveGame->Data().storyWing[wing].completed != 0;
}

bool IsMysterySolved()
{
    return GameSaveGame::s_pSaveGame != nullptr && GameSaveGame::s_pSaveGame->Data().mysterySolved != 0;
}

bool TakeWingFinished()
{
    return GameSaveGame::s_pSaveGame != nullptr && Take(GameSaveGame::s_pSaveGame->Data().wingFinished);
}

bool TakeArtStudioIntro()
{
    if (GameSaveGame::s_pSaveGame == nullptr)
        return false;
    // Unlike Take, this sets the flag rather than clearing it, so the first call answers true and
    // every later call answers false.
    uint8_t& heard = GameSaveGame::s_pSaveGame->Data().artStudioIntroHeard;
    const bool first = heard == 0;
    heard = 1;
    return first;
}

}  // namespace MenuSave

}  // namespace game
