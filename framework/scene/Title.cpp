/*
 * Drives the title's lifetime around engine singletons. Enter creates the services in dependency
 * order, opens the screen transition window, and registers the debug settings. The per-frame calls
 * measure frame time, gate input on the transition, update subsystems with a clamped step, draw,
 * and optionally sleep to a target rate. Leave closes the transition window and destroys every
 * service Enter made, and also the sound manager.
 */
#include "framework/scene/Title.h"

#include "engine/core/DownloadManager.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/GameHost.h"
#include "engine/core/PathRegistry.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Settings.h"
#include "engine/graphics/DebugOverlay.h"
#include "engine/graphics/FontManager.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/WindowManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/model/ModelManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
#include "framework/platform/TabletSystem.h"
#include "framework/scene/BadgeManager.h"
#include "framework/scene/SceneManager.h"
#include "framework/scene/ScreenTransition.h"

namespace dvfw {

namespace {

// Settings group names; the setting constants below are shared between registration and SettingOn
// so the names match.
const char kGlobal[] = "1.Global";
const char kDebug[] = "2.Debug";
const char kThrottleFramerate[] = "Throttle Framerate";
const char kPrintFps[] = "Print FPS";
// Looked up among the registered model paths in Enter.
const char kTransitionModel[] = "ScreenTransition.mmd";

bool CheatsEnabled() { return TabletSystem::AreCheatsEnabled(); }

bool SettingOn(const char* name)
{
    // Reads false when no settings object exists.
    return dv::Settings::s_pSettings != nullptr && dv::Settings::s_pSettings->GetBoolValue(name);
}

}  // namespace

Title::Title() : m_audioFolder("Audio/"), m_profiler("Title") {}

void Title::Enter()
{
    // Later services rely on earlier ones: the debug overlay takes its font from the font manager
    // and its screen from the screen manager, the download manager adds its folders to the path
    // registry, the transition takes its size from the screen.
    dv::GameHost::Create();
    dv::PathRegistry::Create();
    dv::ScreenManager::Create();
    dv::Settings::Create();
    dv::WindowManager::Create();
    dv::Input::Create(1);
    dv::FontManager::Create();
    dv::DebugOverlay::Create();
    dv::DownloadManager::Create();
    dv::SoundPlayer::Create(16, false);
    BadgeManager::Create();
    dv::ModelManager::Create();

    // Not found, the path stays empty and the transition only fades.
    std::string modelPath;
    const dv::PathRegistry* paths = dv::PathRegistry::sm_pInstance;
    paths->FindFile(paths->m_modelsPaths, kTransitionModel, modelPath);
    ScreenTransition::Create(modelPath);
    // The window is opened only after Create, so it receives the instance just built.
    dv::WindowManager::Get()->OpenWindow(ScreenTransition::sm_pInstance, true);

    dv::SoundPlayer::m_pSoundPlayer->Initialize(m_audioFolder);
    RegisterSettings();
    dv::Input::s_pInput->Update(0);
}

void Title::HandleInput()
{
    // Frame timing is taken before the host and input updates of this frame.
    CountFrame();
    dv::GameHost::s_pGameHost->Update();
    dv::Input::s_pInput->Update(0);

    // No window gets input while the screen fades, stays faded or plays a transition.
    if (ScreenTransition::sm_pInstance != nullptr && ScreenTransition::sm_pInstance->IsFadedOrTransitioning())
        return;
    dv::WindowManager::Get()->HandleInput();
    // The settings gestures are only watched while cheats are on.
    if (CheatsEnabled())
        TrackSettingsGestures();
}

void Title::CountFrame()
{
    const dv::GameHost* host = dv::GameHost::s_pGameHost;
    const uint32_t now = host->GetCurrentMilliseconds();
    // Unsigned subtraction survives the millisecond counter wrapping: previous 4294967290 and now
    // 6 give 12.
    m_profiler.m_lastFrameLength = now - m_profiler.m_previousFrameStart;
    m_profiler.m_accumulatedTime += m_profiler.m_lastFrameLength;
    m_profiler.m_currentFrameStart = now;
    if (m_profiler.m_frameCount == kStatisticsFrames) {
        // In integers: 16.16 cannot hold the 32,768 ms that twenty slow frames can take.
        const uint32_t accumulated = m_profiler.m_accumulatedTime;
        // Example: twenty frames totalling 400 ms give 20 * 1000 / 400 = 50 fps and a 20 ms
        // average.
        m_profiler.m_framesPerSecond =
            accumulated == 0 ? 0 : kStatisticsFrames * 1000u / accumulated;
        m_profiler.m_averageFrameLength = accumulated / kStatisticsFrames;
        m_profiler.m_accumulatedTime = 0;
        m_profiler.m_frameCount = 0;
    }
    // Copied every frame, but the value only changes once per statistics window.
    m_displayedFps = m_profiler.m_framesPerSecond;
    // The next frame's length is measured from the end of this call.
    m_profiler.m_previousFrameStart = host->GetCurrentMilliseconds();
    ++m_profiler.m_frameCount;
}

void Title::TrackSettingsGestures()
{
    const uint32_t now = dv::GameHost::s_pGameHost->m_currentTime;
    const dv::Screen* screen = dv::ScreenManager::Get();
    const dv::Screen::MultiTouchState* touch =
        screen != nullptr && !screen->m_touchStates.empty() ? &screen->m_touchStates.front() : nullptr;
    dv::Vector2 release;
    if (touch != nullptr) {
        // A press restarts the hold timer; the release below measures from it.
        if (touch->pressed) {
            m_stylusHeldMs = 0;
            m_stylusTriggerMs = now;
        } else if (touch->released) {
            release = touch->releasePosition;
            m_stylusHeldMs = now - m_stylusTriggerMs;
        }
    }

    // Stays zeroed when there is no screen.
    dv::Rectangle area{};
    if (screen != nullptr)
        screen->GetVirtualPixelMapping(area);

    const dv::Controller* controller = dv::Input::s_pInput->GetController(0);
    const uint32_t shoulders = dv::kButtonLeftShoulder | dv::kButtonRightShoulder;
    // Both shoulders held together with the hint button newly pressed this frame.
    if (controller != nullptr && controller->GetHeldButtons(shoulders) == shoulders &&
        controller->GetTriggeredButtons(dv::kButtonHint) != 0) {
        ShowSettingsScene();
    } else if (touch != nullptr && touch->released && m_stylusHeldMs > kSettingsTouchMs &&
               release.x > area.x1 - dv::Real(kCornerZone) && release.y > area.y1 - dv::Real(kCornerZone)) {
        ShowSettingsScene();
    }
}

uint32_t Title::Update()
{
    const dv::GameHost* host = dv::GameHost::s_pGameHost;
    uint32_t step = host->m_deltaTime;
    // A long frame is replaced by the multiplier's share of a 60 Hz frame: multiplier 2 gives 2000
    // / 60 = 33 ms.
    if (step > kLongFrameMs)
        step = host->m_frameMultiplier * 1000u / 60u;

    dv::SoundPlayer::m_pSoundPlayer->Update(step);
    if (SceneManager::sm_pInstance != nullptr)
        SceneManager::sm_pInstance->Update(step);
    dv::WindowManager::Get()->Update(step);
    if (dv::SoundManager::sm_pInstance != nullptr)
        dv::SoundManager::sm_pInstance->Update(step);
    if (CheatsEnabled())
        dv::DebugOverlay::sm_pInstance->Update(step);
    // Returns the step actually handed to the subsystems.
    return step;
}

void Title::Draw()
{
    dv::WindowManager* windows = dv::WindowManager::Get();
    windows->Clear();
    // Windows are drawn after the clear, and the statistics and debug overlay on top of them.
    windows->Draw();
    if (CheatsEnabled()) {
        PrintStatistics();
        dv::DebugOverlay::sm_pInstance->Draw();
    }
    dv::ScreenManager::GetPtr()->SwapBuffers(0);
}

void Title::Throttle()
{
    if (!SettingOn(kThrottleFramerate))
        return;
    const dv::GameHost* host = dv::GameHost::s_pGameHost;
    const uint32_t now = host->GetCurrentMilliseconds();
    // The first call, or a zero target rate, only records the time; this also keeps 1000 from
    // being divided by zero.
    if (m_lastThrottleTime == 0 || host->m_targetFrameRate == 0) {
        m_lastThrottleTime = now;
        return;
    }
    // Example: at 60 fps the frame is 16 ms; 10 ms elapsed sleeps 6 ms.
    const uint32_t frameMs = 1000u / host->m_targetFrameRate;
    const uint32_t elapsed = now - m_lastThrottleTime;
    if (elapsed < frameMs) {
        host->Sleep(frameMs - elapsed);
        // Re-read after sleeping, because the sleep may last longer than asked.
        m_lastThrottleTime = host->GetCurrentMilliseconds();
    } else {
        m_lastThrottleTime = now;
    }
}

void Title::Leave()
{
    dv::SoundPlayer::m_pSoundPlayer->Shutdown();
    // Closed before ScreenTransition::Destroy below, so the window manager never holds the deleted
    // instance.
    dv::WindowManager::Get()->CloseWindow(ScreenTransition::sm_pInstance);

    // The sound manager goes here although the game made it.
    BadgeManager::Destroy();
    dv::SoundManager::Destroy();
    dv::SoundPlayer::Destroy();
    dv::DownloadManager::Destroy();
    dv::DebugOverlay::Destroy();
    dv::FontManager::Destroy();
    dv::GameHost::Destroy();
    ScreenTransition::Destroy();
    dv::ModelManager::Destroy();
    dv::WindowManager::Destroy();
    dv::Settings::Destroy();
    dv::ScreenManager::Destroy();
    dv::Input::Destroy();
    dv::PathRegistry::Destroy();
}

void Title::ShowSettingsScene()
{
    SceneManager* scenes = SceneManager::sm_pInstance;
    // Nothing happens without a scene manager, or when the settings scene is already current.
    if (scenes == nullptr || scenes->GetSceneId() == SceneManager::kSettingsSceneId)
        return;
    // Only the current row's copy is changed; the settings scene returns through its default.
    SceneData data = scenes->GetSceneData();
    // The eQuit exit of the current scene is pointed at settings, and DoneScene(eQuit) then takes
    // it there.
    data.next[ExitReason::eQuit] = SceneManager::kSettingsSceneId;
    scenes->SetSceneData(data);
    scenes->DoneScene(ExitReason::eQuit);
}

void Title::PrintStatistics()
{
    dv::DebugOverlay* overlay = dv::DebugOverlay::sm_pInstance;
    if (overlay == nullptr || !SettingOn(kPrintFps))
        return;
    const dv::Real one = dv::kRealOne;
    dv::Vector3 colour(one, one, dv::Real());
    // Green at 30 fps and above, white below 20, red and green between.
    if (m_displayedFps >= 30)
        colour = dv::Vector3(dv::Real(), one, dv::Real());
    else if (m_displayedFps < 20)
        colour = dv::Vector3(one, one, one);
    overlay->AddString(false, colour, "FPS: %u", m_displayedFps);
}

void Title::RegisterSettings()
{
    dv::Settings* settings = dv::Settings::s_pSettings;
    settings->RegisterU32("Sound Duck Amount", 10, 0, 100, 5, kGlobal, nullptr);
    settings->RegisterU32("Sound Duck Step", 4, 1, 10, 1, kGlobal, nullptr);
    settings->RegisterU32("Background Music Level", 60, 0, 100, 5, kGlobal, nullptr);
    // Registered through the same constants that Throttle and PrintStatistics read with SettingOn.
    settings->RegisterBool(kThrottleFramerate, false, kDebug, nullptr);
    settings->RegisterBool("Erase Save Game", false, kDebug, nullptr);
    settings->RegisterBool("Award All Badges", false, kGlobal, nullptr);
    settings->RegisterBool("Disable Random Exhaustive Shuffling", false, kGlobal, nullptr);
    settings->RegisterBool(kPrintFps, false, kDebug, nullptr);
}

}  // namespace dvfw
