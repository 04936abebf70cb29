#include "tests/support/SceneStage.h"

#include "engine/agent/Scene.h"
#include "engine/graphics/Window.h"
#include "engine/graphics/WindowManager.h"
#include "engine/input/Input.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
#include "tablet/ButtonHox.h"
#include "tablet/TouchEventQueue.h"

using Tovarin::Kessa::CButtonHox;
using Tovarin::Kessa::CTouchEventQueue;

namespace dvtest {

SceneStage::Shown::Shown(dv::Window& window) : m_window(window)
{
    dv::WindowManager::Get()->OpenWindow(&m_window, false);
}

SceneStage::Shown::~Shown()
{
    dv::WindowManager::Get()->CloseWindow(&m_window);
}

void SceneStage::SetUp()
{
    ScreenFixture::SetUp();
    CTouchEventQueue::ResetPanel();
    CButtonHox::SetButtons(0);
    dv::Input::Create(1);
    dv::WindowManager::Create();
    const uint32_t ids[] = {kEffects, kVoice};
    const uint32_t voices[] = {2, 2};
    dv::SoundManager::Create(2, ids, voices);
    m_scenes = std::make_unique<RecordingSceneManager>();
    dvfw::SceneManager::sm_pInstance = m_scenes.get();
}

void SceneStage::TearDown()
{
    m_scenes.reset();
    dv::SoundManager::Destroy();
    dv::WindowManager::Destroy();
    dv::Input::Destroy();
    CButtonHox::SetButtons(0);
    CTouchEventQueue::ResetPanel();
    ScreenFixture::TearDown();
}

void SceneStage::Frame(uint32_t ms)
{
    m_scenes->m_frame = ++m_frame;
    m_clock.Step(ms);
    SoundStack::Step(ms);
    dv::Input::s_pInput->Update(0);
    dv::WindowManager::Get()->HandleInput();
    dv::SoundPlayer::m_pSoundPlayer->Update(ms);
    if (m_pScene != nullptr)
        m_pScene->Update(ms);
    dv::WindowManager::Get()->Update(ms);
}

void SceneStage::Frames(int count)
{
    for (int i = 0; i < count; ++i)
        Frame();
}

void SceneStage::HoldButtons(uint32_t bits)
{
    CButtonHox::SetButtons(bits);
}

void SceneStage::Press(uint16_t x, uint16_t y)
{
    CTouchEventQueue::InjectPress(x, y);
}

void SceneStage::Release()
{
    CTouchEventQueue::InjectRelease();
}

}  // namespace dvtest
