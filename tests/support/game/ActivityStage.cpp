#include "tests/support/game/ActivityStage.h"

#include "framework/scene/Logger.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameSoundManager.h"
#include "tablet/LogFile.h"

namespace dvtest {

void ActivityStage::SetUp()
{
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

}  // namespace dvtest
