/*
 * Builds an activity test's surroundings on the scene stage: a save game reset to fresh data, the
 * learning logger and a cleared log file, and takes them down in reverse order.
 */
#include "tests/support/game/ActivityStage.h"

#include "engine/core/PathRegistry.h"
#include "framework/scene/Logger.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameSoundManager.h"
#include "tablet/LogFile.h"
#include "tablet/TabletFolders.h"

namespace dvtest {

void ActivityStage::SetUp()
{
    // Set before SceneStage::SetUp runs, so the base setup already sees it.
    m_heardNeedsFile = true;
    SceneStage::SetUp();
    game::GameSaveGame::Create();
    game::GameSaveGame::s_pSaveGame->ResetData();
    dvfw::Logger::Create();
    CLogFile::Instance()->Reset();
}

void ActivityStage::TearDown()
{
    dvfw::Logger::Destroy();
    CLogFile::Instance()->Reset();
    game::GameSaveGame::Destroy();
    SceneStage::TearDown();
}

void ActivityStage::CreateSoundManager()
{
    game::GameSoundManager::Create();
}

void ActivityStage::UseTitleFolder(const std::string& folder)
{
    TabletFolders::SetTitlePath(folder);
    // The registry is destroyed and built again after the title path changes, so it is rebuilt
    // under the new folder.
    dv::PathRegistry::Destroy();
    dv::PathRegistry::Create();
}

}  // namespace dvtest
