/*
 * Runs the scene flow. DoneScene picks the next row through GetNextScene, and LeaveScene queues
 * these steps in the sequencer: a fade out, the old scene's Leave, DestroyScene (which makes that
 * row current), scene creation and a fade in, with Play queued behind them. m_changePending spans
 * from queueing to destruction, and a DoneScene in between is dropped. Reason 7 only calls Leave
 * at once.
 */
#include "framework/scene/SceneManager.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/graphics/Window.h"
#include "engine/graphics/WindowManager.h"
#include "engine/sound/SoundManager.h"
#include "framework/scene/SeqScript.h"
#include "framework/ui/DebugSettingsScene.h"

namespace dvfw {

SceneManager* SceneManager::sm_pInstance = nullptr;

namespace {

// The framework's own rows.
const SceneData kFrameworkScenes[] = {
    {SceneManager::kMainSceneId, "Main", {0, 0, 1, 0, 0, 0, 0}, 0},
    {SceneManager::kSettingsSceneId, "Settings", {0, 0, 0, 0, 0, 0, 0}, 0},
    {SceneManager::kPanicSceneId, "Panic", {0, 0, 1, 0, 0, 0, 0}, 0},
};

// Null for a scene with no views; only the first view is opened and closed.
dv::Window* FirstView(dv::Scene* scene)
{
    return scene->GetNumViews() > 0 ? scene->GetView(0) : nullptr;
}

}  // namespace

SceneManager::SceneManager()
{
    dv::AutomationPrintf("SceneManager::SceneManager()\n");
    m_music.SetVolume(100);
    m_music.SetPan(0);
    m_music.SetLoop(true);
    if (dv::SoundManager::sm_pInstance != nullptr)
        dv::SoundManager::sm_pInstance->SetBackgroundMusic(&m_music);
    // Registered first, so a game's rows of ids 1 to 3 registered later replace these.
    RegisterScenes(kFrameworkScenes, sizeof kFrameworkScenes / sizeof kFrameworkScenes[0]);
}

SceneManager::~SceneManager()
{
    dv::SoundManager* sounds = dv::SoundManager::sm_pInstance;
    if (sounds != nullptr && sounds->GetBackgroundMusic() == &m_music)
        sounds->SetBackgroundMusic(nullptr);
    DestroyScene();
    // Emptied after the scene is gone, dropping queued steps that would call into this manager.
    m_sequencer.Empty();
    if (sm_pInstance == this)
        sm_pInstance = nullptr;
}

void SceneManager::OnEventOccurred(dv::Scene* /*scene*/, const dv::EventData* /*data*/)
{
    DoneScene(ExitReason::eFinished);
}

void SceneManager::Update(uint32_t ms)
{
    // The sequencer runs first, so a scene it destroys this frame is not updated, and one it
    // creates is.
    m_sequencer.Update(ms);
    if (m_pScene != nullptr)
        m_pScene->Update(ms);
}

SceneData SceneManager::GetSceneDataFromTable(uint32_t id)
{
    const auto found = m_table.find(id);
    if (found != m_table.end())
        return *found->second;
    dv::AutomationPrintf("SceneManager: no scene row for id %u\n", id);
    return SceneData{};
}

void SceneManager::RegisterScene(const SceneData* row)
{
    if (row != nullptr)
        m_table[row->id] = row;
}

void SceneManager::RegisterScenes(const SceneData* rows, uint32_t count)
{
    if (rows == nullptr)
        return;
    for (uint32_t i = 0; i < count; ++i)
        RegisterScene(&rows[i]);
}

bool SceneManager::CreateCurrScene()
{
    return CreateScene(GetSceneId());
}

bool SceneManager::CreateScene(uint32_t id)
{
    // The developer test scenes (4 to 8) are not in this library.
    if (id != kSettingsSceneId)
        return false;
    m_pScene = new DebugSettingsScene();
    EnterScene();
    return true;
}

void SceneManager::PauseScene()
{
    if (m_pScene != nullptr)
        m_pScene->Pause();
}

void SceneManager::ResumeScene()
{
    if (m_pScene != nullptr)
        m_pScene->Resume();
}

void SceneManager::DoneScene(ExitReason::eExitReason reason)
{
    // The queued leave of the first change holds the scene it deletes; a second script would
    // call into it afterwards.
    if (m_changePending) {
        dv::AutomationPrintf("SceneManager::DoneScene(%u) ignored: a scene change is under way\n", reason);
        return;
    }
    // The row is a copy, so the table's row is untouched. Leaving scene 5 for Settings (3), whose
    // entries are all 0, gives that copy defaultNext 5, so any reason but 7 leads back to 5.
    m_nextSceneData = GetNextScene(reason);
    // A scene entered this way returns to this one for a reason it has no entry for.
    m_nextSceneData.defaultNext = GetSceneId();
    LeaveScene(reason);
}

SceneData SceneManager::GetNextScene(ExitReason::eExitReason reason)
{
    // The order is: reason 7 goes to Main, then next[reason], then defaultNext, and last the
    // scene's own id. The exit code is kept only on the way to scene 1. For example, Main with
    // defaultNext 0 leaving by reason 5 stays on 1 and records 5.
    if (reason == ExitReason::eImmediate) {
        m_exitCode = reason;
        return GetSceneDataFromTable(kMainSceneId);
    }
    uint32_t id = reason < ExitReason::kNextCount ? m_currentSceneData.next[reason] : 0;
    if (id == 0)
        id = m_currentSceneData.defaultNext;
    if (id == 0)
        id = m_currentSceneData.id;
    if (id == kMainSceneId)
        m_exitCode = reason;
    return GetSceneDataFromTable(id);
}

void SceneManager::LeaveScene(ExitReason::eExitReason reason)
{
    if (m_pScene != nullptr)
        m_pScene->LockInput();
    // Reason 7 queues nothing: there is no fade and no destruction, the change flag stays clear,
    // and the locked scene stays current.
    if (reason == ExitReason::eImmediate) {
        if (m_pScene != nullptr)
            m_pScene->Leave();
        return;
    }

    m_changePending = true;
    m_leftSceneId = GetSceneId();
    QueueFadeOutEffect(reason);
    SeqScript script(m_sequencer);
    if (m_pScene != nullptr)
        script.Call<&dv::Scene::Leave>(m_pScene);
    script.Call<&SceneManager::DestroyScene>(this).WaitUntil<&SceneManager::CreateNextScene>(this);
    QueueFadeInEffect();
}

void SceneManager::QueueFadeOutEffect(ExitReason::eExitReason /*reason*/)
{
    SeqScript(m_sequencer).Fade(false, kFadeMs);
}

void SceneManager::QueueFadeInEffect() { SeqScript(m_sequencer).Fade(true, kFadeMs); }

void SceneManager::DestroyScene()
{
    if (m_pScene != nullptr) {
        dv::Window* view = FirstView(m_pScene);
        // The view is closed only when it is still open and a window manager exists, before its
        // scene is deleted.
        if (view != nullptr && view->GetWindowState() != dv::Window::eClosed && dv::WindowManager::Get() != nullptr)
            dv::WindowManager::Get()->CloseWindow(view);
        delete m_pScene;
        m_pScene = nullptr;
    }
    // Runs even without a scene, as in the destructor; clearing the flag here lets a new DoneScene
    // through.
    m_currentSceneData = m_nextSceneData;
    m_changePending = false;
}

bool SceneManager::CreateNextScene()
{
    if (CreateCurrScene())
        return true;
    const uint32_t failed = GetSceneId();
    dv::AutomationPrintf("SceneManager: no scene is built for id %u; back to scene %u\n", failed, m_leftSceneId);
    // Falls back only on a registered, nonzero id other than the one that failed, so the same id
    // is never tried twice.
    if (m_leftSceneId != 0 && m_leftSceneId != failed && IsRegistered(m_leftSceneId)) {
        m_currentSceneData = GetSceneDataFromTable(m_leftSceneId);
        if (CreateCurrScene())
            return true;
    }
    // m_pScene stays null, and the current row stays the last one tried.
    dv::AutomationPrintf("SceneManager: no scene to fall back on; going on without one\n");
    return true;
}

void SceneManager::EnterScene()
{
    if (m_pScene == nullptr)
        return;
    dv::Window* view = FirstView(m_pScene);
    if (view != nullptr && dv::WindowManager::Get() != nullptr)
        dv::WindowManager::Get()->OpenWindow(view, false);
    m_pScene->Enter();
    // Queued rather than called: during a change the fade in is already queued, so Play runs after
    // it.
    SeqScript(m_sequencer).Call<&SceneManager::PlayScene>(this);
}

void SceneManager::PlayScene()
{
    if (m_pScene != nullptr)
        m_pScene->Play();
}

}  // namespace dvfw
