/*
 * Runs the game title through its lifecycle. Enter and Exit pass straight to the title, and each
 * Update drives one frame in a fixed order: input, update, draw, throttle. Suspend and Resume
 * always pause or resume input. While the exit or save prompt is open, or when there is no sound
 * manager, they leave the sounds as they are. Otherwise they act on playing background music and
 * on the scene categories.
 */
#include "src/common/GameApp.h"

#include "engine/input/Input.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "src/common/GameSceneManager.h"
#include "src/common/GameSoundManager.h"

namespace game {

GameApp::GameApp(void* /*argument*/) {}

GameApp::~GameApp() = default;

void GameApp::Enter() { m_title.Enter(); }

void GameApp::Update()
{
    m_title.HandleInput();
    m_title.Update();
    m_title.Draw();
    m_title.Throttle();
}

void GameApp::Exit() { m_title.Leave(); }

bool GameApp::IsPromptOpen()
{
    const GameSceneManager* scenes = GameSceneManager::Instance();
    // A missing scene manager counts as no prompt open, so the sounds are then paused and resumed
    // as usual.
    return scenes != nullptr && (scenes->IsExitPopUpOpen() || scenes->IsSavePopUpOpen());
}

void GameApp::Suspend()
{
    dv::Input::s_pInput->Suspend();
    dv::SoundManager* sounds = dv::SoundManager::sm_pInstance;
    // Input is suspended before this check, so it pauses even while a prompt keeps its sounds
    // going.
    if (IsPromptOpen() || sounds == nullptr)
        return;
    dv::StreamingSound* music = sounds->GetBackgroundMusic();
    if (music != nullptr && music->IsPlaying())
        music->Pause();
    GameSoundManager::PauseSceneCategories();
}

void GameApp::Resume()
{
    dv::Input::s_pInput->Resume();
    dv::SoundManager* sounds = dv::SoundManager::sm_pInstance;
    if (IsPromptOpen() || sounds == nullptr)
        return;
    dv::StreamingSound* music = sounds->GetBackgroundMusic();
    if (music != nullptr && music->IsPlaying())
        music->Resume();
    GameSoundManager::ResumeSceneCategories();
}

}  // namespace game
