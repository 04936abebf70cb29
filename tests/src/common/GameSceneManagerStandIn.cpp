/*
 * Gives GameSceneManager a single instance held in dvfw::SceneManager::sm_pInstance and forwards
 * its scene-flow methods to the dvfw::SceneManager base. It refuses to build any scene. Each
 * prompt it is asked for is recorded as a word in a process-wide list that tests read back.
 */
#include "tests/src/common/GameSceneManagerStandIn.h"

#include "src/common/GameSceneManager.h"

namespace game {

// Empty stand-ins of the pop-ups, so the manager's members are complete types here.
class GameExitPopUp {};
class GameSavePopUp {};
class GameRewardPopUp {};

void GameSceneManager::Create()
{
    // A second Create keeps the existing instance. Destroy clears the pointer after deleting, so
    // Create works again afterwards.
    if (dvfw::SceneManager::sm_pInstance == nullptr)
        dvfw::SceneManager::sm_pInstance = new GameSceneManager();
}

void GameSceneManager::Destroy()
{
    delete dvfw::SceneManager::sm_pInstance;
    dvfw::SceneManager::sm_pInstance = nullptr;
}

GameSceneManager* GameSceneManager::Instance()
{
    // Yields nullptr when no instance exists or the held instance is not a GameSceneManager.
    return dynamic_cast<GameSceneManager*>(dvfw::SceneManager::sm_pInstance);
}

GameSceneManager::GameSceneManager() = default;
GameSceneManager::~GameSceneManager() = default;
void GameSceneManager::Update(uint32_t ms) { dvfw::SceneManager::Update(ms); }
// Returns false for every id, so no scene object is ever built here.
bool GameSceneManager::CreateScene(uint32_t) { return false; }
void GameSceneManager::PauseScene() { dvfw::SceneManager::PauseScene(); }
void GameSceneManager::ResumeScene() { dvfw::SceneManager::ResumeScene(); }
void GameSceneManager::DoneScene(dvfw::ExitReason::eExitReason reason) { dvfw::SceneManager::DoneScene(reason); }
void GameSceneManager::EnterScene() { dvfw::SceneManager::EnterScene(); }
void GameSceneManager::PlayScene() { dvfw::SceneManager::PlayScene(); }
void GameSceneManager::LeaveScene(dvfw::ExitReason::eExitReason reason) { dvfw::SceneManager::LeaveScene(reason); }
void GameSceneManager::DestroyScene() { dvfw::SceneManager::DestroyScene(); }
dvfw::SceneData GameSceneManager::GetNextScene(dvfw::ExitReason::eExitReason reason)
{
    return dvfw::SceneManager::GetNextScene(reason);
}
void GameSceneManager::LogEnter() {}
void GameSceneManager::SavePopup() {}
// Each prompt appends its word to the list, and nothing here clears it between tests.
void GameSceneManager::ExitPrompt() { dvtest::StandInPrompts().push_back("exit"); }
void GameSceneManager::SavePrompt() { dvtest::StandInPrompts().push_back("save"); }
void GameSceneManager::ExitWithoutPrompt() { dvtest::StandInPrompts().push_back("leave"); }

}  // namespace game

namespace dvtest {

std::vector<std::string>& StandInPrompts()
{
    // A function-local static, built on the first call and shared by every caller.
    static std::vector<std::string> prompts;
    return prompts;
}

}  // namespace dvtest
