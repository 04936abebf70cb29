/*
 * Application shell created by the factory at the end. Enter, Update and Exit forward to the title
 * object, and each Update runs input, update, draw and throttle in that order. Suspend and Resume
 * always stop and restart input, but they touch the sound only when no exit or save pop-up is
 * open.
 */
#include "src/common/platform/GameApp.h"

#include "engine/input/Input.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "src/common/GameSceneManager.h"

namespace game {

namespace {

// Categories 0 (the skip click) and 12 (Home) keep playing through a suspension.
constexpr uint32_t kFirstPausedCategory = 1;
constexpr uint32_t kLastPausedCategory = 11;

}  // namespace

GameApp::GameApp(void* /*argument*/) {}

GameApp::~GameApp() = default;

void GameApp::Enter()
{
    AllocOverideEnable();
    m_title.Enter();
}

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
    return scenes != nullptr && (scenes->IsExitPopUpOpen() || scenes->IsSavePopUpOpen());
}

void GameApp::Suspend()
{
    dv::Input::s_pInput->Suspend();
    dv::SoundManager* sounds = dv::SoundManager::sm_pInstance;
    // With a pop-up open, or with no sound manager, the sounds are left as they are.
    if (IsPromptOpen() || sounds == nullptr)
        return;
    dv::StreamingSound* music = sounds->GetBackgroundMusic();
    if (music != nullptr && music->IsPlaying())
        music->Pause();
    // Pauses categories 1 to 11 inclusive, one call each.
    for (uint32_t category = kFirstPausedCategory; category <= kLastPausedCategory; ++category)
        sounds->Pause(category);
}

void GameApp::Resume()
{
    dv::Input::s_pInput->Resume();
    dv::SoundManager* sounds = dv::SoundManager::sm_pInstance;
    if (IsPromptOpen() || sounds == nullptr)
        return;
    dv::StreamingSound* music = sounds->GetBackgroundMusic();
    // The music is resumed only when it reports that it is playing.
    if (music != nullptr && music->IsPlaying())
        music->Resume();
    for (uint32_t category = kFirstPausedCategory; category <= kLastPausedCategory; ++category)
        sounds->Resume(category);
}

}  // namespace game

extern "C" boost::shared_ptr<CAppInterface> CreateApp(void* argument)
{
    return boost::shared_ptr<CAppInterface>(new game::GameApp(argument));
}
