#pragma once

#include "engine/agent/Scene.h"
#include "engine/core/Event.h"
#include "engine/sound/StreamingSound.h"
#include "framework/scene/SceneData.h"
#include "framework/scene/Sequencer.h"

#include <cstdint>
#include <map>

namespace dvfw {

// Owner of the current scene and of the scene table. A scene that is finished calls DoneScene
// with an exit reason; the manager looks up the next row and scripts the change in its
// sequencer, one step per frame: fade out, the old scene's Leave, its destruction, the next
// scene's creation and Enter, fade in, then its Play. A game derives its own manager, adding
// its tables, its scene factory (CreateScene) and its flow rules (GetNextScene).
class SceneManager : public dv::EventListener<dv::Scene> {
public:
    static constexpr uint32_t kMainSceneId = 1;
    static constexpr uint32_t kPanicSceneId = 2;
    static constexpr uint32_t kSettingsSceneId = 3;
    static constexpr uint16_t kFadeMs = 500;

    // Needs the sound manager: the music stream becomes its background music.
    SceneManager();
    virtual ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Events: any event from a scene the manager listens to ends the current scene (reason 2).
    void OnEventOccurred(dv::Scene* scene, const dv::EventData* data) override;

    // Frame: the sequencer, then the current scene.
    virtual void Update(uint32_t ms);

    // Current scene and rows (copies)
    virtual dv::Scene* GetScene() { return m_pScene; }
    virtual SceneData GetSceneData() { return m_currentSceneData; }
    virtual uint32_t GetSceneId() const { return m_currentSceneData.id; }
    virtual void SetSceneData(SceneData data) { m_currentSceneData = data; }
    // A row never registered comes back empty (id 0, no entries), with a debug line.
    virtual SceneData GetSceneDataFromTable(uint32_t id);

    // Table: the rows are the caller's and must outlive the manager; a later row of the same id
    // replaces the earlier one.
    void RegisterScene(const SceneData* row);
    void RegisterScenes(const SceneData* rows, uint32_t count);
    bool IsRegistered(uint32_t id) const { return m_table.count(id) != 0; }

    // Scene change
    virtual bool CreateCurrScene();
    // The scene factory: true when it built the scene, made it current and entered it.
    virtual bool CreateScene(uint32_t id);
    virtual void PauseScene();
    virtual void ResumeScene();
    // Ends the current scene. Ignored, with a debug line, while an earlier change has not yet
    // destroyed the scene it leaves.
    virtual void DoneScene(ExitReason::eExitReason reason);
    virtual void EnterScene();
    virtual void PlayScene();
    virtual void LeaveScene(ExitReason::eExitReason reason);
    virtual void QueueFadeOutEffect(ExitReason::eExitReason reason);
    virtual void QueueFadeInEffect();
    virtual void DestroyScene();
    virtual SceneData GetNextScene(ExitReason::eExitReason reason);

    // Queries
    bool IsSceneChangePending() const { return m_changePending; }
    // 1 until a change to scene 1, or by reason 7, records its reason.
    uint32_t GetExitCode() const { return m_exitCode; }
    Sequencer& GetSequencer() { return m_sequencer; }
    dv::StreamingSound& GetMusic() { return m_music; }

    static SceneManager* sm_pInstance;
    // The instance's current scene id; 0 without an instance.
    static uint32_t CurrentSceneId()
    {
        return sm_pInstance != nullptr ? sm_pInstance->GetSceneId() : 0;
    }

protected:
    SceneData                            m_currentSceneData{};
    SceneData                            m_nextSceneData{};
    dv::StreamingSound                   m_music;
    Sequencer                            m_sequencer;
    dv::Scene*                           m_pScene = nullptr;  // owned
    std::map<uint32_t, const SceneData*> m_table;
    uint32_t                             m_exitCode = 1;

private:
    // The creation step of a change. A row that no factory builds falls back on the scene the
    // change left; when that cannot be built either, the change goes on without a scene rather
    // than waiting for one forever.
    bool CreateNextScene();

    bool     m_changePending = false;  // from LeaveScene's script until the old scene is destroyed
    uint32_t m_leftSceneId = 0;
};

}  // namespace dvfw
