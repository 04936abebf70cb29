#pragma once

#include "engine/agent/AgentFactoryManager.h"
#include "engine/agent/ContextPool.h"
#include "engine/agent/Scene.h"
#include "engine/core/Event.h"
#include "engine/core/Hash.h"
#include "engine/core/LevelLoader.h"
#include "engine/core/Path.h"
#include "engine/core/StopWatch.h"
#include "engine/graphics/ScrollableQuad.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"
#include "framework/world/StringTable.h"

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace dv {
class Camera;
class Character;
}  // namespace dv

namespace dvfw {

class Arena;
class WorldSceneView;

namespace LockHolder {
// Who holds a world scene's game lock; the scene's own update asks as eWorldScene.
enum eLockHolder : uint32_t {
    eNobody = 0,
    eWorldScene = 2,
};
}  // namespace LockHolder

// The base of side-scrolling level worlds. It reads a level file of elements (arenas, a global
// arena, paths, a string table), numbers the arenas 0, 1, 2 ... in file order, keeps the current
// arena and the next one loaded and moves the camera's limits from arena to arena as the camera
// scrolls right, draws a streamed tiled background (and a foreground, when the level has "_FG"
// tiles) around the world's animations, measures play time and offers the developer's shortcuts
// to skip arenas.
//
// A concrete scene supplies the views, Load (the level's start), LevelComplete, the engines in the
// context pool (world and HUD animations, physics with its pools, agents) and the factories
// (RegisterFactories), and calls InitCurrentArenas, TransitionArenas, UpdateBackgrounds,
// LoadBackgrounds and TrackCharacter when it sees fit. Its engines must outlive the level: it
// unloads the level (UnloadLevel) before they go, at the latest in its own destructor. The base
// updates nothing but its stop watch, and applies the camera bounds to no camera.
class WorldScene : public dv::Scene, public dv::EventSource<WorldScene> {
public:
    static constexpr dv::TypeInfo typeInfo = dv::MakeTypeInfo("WorldScene", dv::Scene::typeInfo);
    // Level elements the base reads.
    static constexpr uint32_t kPathElementId = dv::HashString("Path");
    static constexpr uint32_t kStringTableElementId = dv::HashString("StringTable");
    // Tuning values for concrete scenes; the base reads none of them.
    static const dv::Real s_tFixedDamping;
    static const dv::Real s_tFixedCameraEpsilon;
    static const dv::Real s_tFixedZingSpeed;
    static const dv::Real s_PreArenaChangeDistance;

    // argument: kept for the concrete scene. Makes the shared hull owners when there are none.
    explicit WorldScene(uint32_t argument);
    // Releases a level still loaded, as UnloadLevel does, and the shared hull owners.
    ~WorldScene() override;

    // Types
    const dv::TypeInfo* GetTypeInfo() const override { return &typeInfo; }

    // Frame: the stop watch steps while the lock lets the scene update.
    void Update(uint32_t ms) override;
    // The world between the view's camera's projection and the HUD (see WorldScene.cpp).
    virtual void Draw(WorldSceneView& view);
    // The developer's shortcuts, with the cheat switch on and the left shoulder held: Right
    // completes the level, else Left goes to the next arena. True when one ran.
    virtual bool HandleInput(WorldSceneView& view);
    virtual void UpdateViewLogic(uint32_t /*ms*/) {}

    // Life: Enter calls Load, then clears player 0's controller.
    void Enter() override;
    void Leave() override {}
    virtual void Load() = 0;
    virtual void FinishLoad() {}
    virtual void Unload() {}
    virtual void PreLoadAssets() {}
    virtual void LevelComplete() = 0;
    virtual void SetSceneLockDown(bool locked) { m_sceneLockedDown = locked; }
    virtual bool IsSceneLockedDown() const { return m_sceneLockedDown; }

    // Contexts: the pool agents of the level are built on.
    dv::ContextPool* GetContextPool() override { return &m_contextPool; }

    // Level
    // Reads the level file once (ignored while a level is loaded): the arenas are read, the global
    // arena loaded and added to the agent engine. No arena is current until InitCurrentArenas.
    virtual void LoadLevel(const std::string& path);
    // Removes the level's arenas from the agent engine and deletes them with the global arena,
    // the paths, the string table's lines and the shared hull owners; the arena fields are cleared and a camera tracking a
    // character of the level stops. Refused, with a debug line, during the agent engine's
    // update or a physics step (the agents would be deleted under them).
    virtual void UnloadLevel();
    virtual void RegisterFactories() {}
    bool IsLevelLoaded() const { return m_levelLoaded; }
    // One level element; the base reads arenas, the global arena, paths and string tables and
    // skips one word of any other element.
    virtual void FunFileLoaderCallback(dv::LevelLoader* loader, unsigned long typeId, std::istringstream& stream);

    // Arenas
    // Makes the arena at the current index current (index 0 when past the last) and the one after
    // it next, loads both, and sets the camera bounds (x min at least 0; x max the next arena's
    // right). A level without arenas is reported and changes nothing.
    virtual void InitCurrentArenas();
    // Bounds from the current arena, x max the next one's right once the current is done or a
    // move is forced; and, once the view's left edge reaches the current arena's right (or a move
    // was asked for), moves on: the next arena becomes current, the one after it is loaded and
    // the old one unloaded.
    virtual void TransitionArenas(WorldSceneView& view);
    // Asks TransitionArenas to move on; without a next arena, completes the level.
    virtual void GotoNextArena();
    virtual void ArenaTransitionOccurred() {}
    // The arena's number, or -1.
    int FindArenaIndex(const Arena* arena) const;
    uint32_t GetNumArenas() const { return static_cast<uint32_t>(m_arenas.size()); }
    // Null past the arenas.
    Arena* GetArena(uint32_t number) const;
    Arena* GetGlobalArena() const { return m_pGlobalArena; }
    Arena* GetCurrentArena() const { return m_pCurrentArena; }
    Arena* GetNextArena() const { return m_pNextArena; }
    Arena* GetCameraArena() const { return m_pCameraArena; }
    uint32_t GetCurrentArenaIndex() const { return m_currentArenaIndex; }
    void SetCurrentArenaIndex(uint32_t index) { m_currentArenaIndex = index; }
    dv::Real GetCameraXMin() const { return m_cameraXMin; }
    dv::Real GetCameraYMin() const { return m_cameraYMin; }
    dv::Real GetCameraXMax() const { return m_cameraXMax; }
    dv::Real GetCameraYMax() const { return m_cameraYMax; }
    // Hooks for barriers at arena edges; nothing here.
    virtual void SetupArenaBarrier() {}
    virtual void RemoveArenaBarrier() {}
    virtual void MoveArenaBarrier() {}

    // Agents
    dv::AgentFactoryManager& GetFactoryManager() { return m_factoryManager; }
    // The camera follows the character's sprite position (null: nothing is followed any more).
    void TrackCharacter(dv::Camera* camera, dv::Character* character);
    dv::Character* GetTrackedCharacter() const { return m_pTrackedCharacter; }

    // Level data
    // The table's line at the index; an empty line past the table.
    virtual const std::string& GetStringById(uint32_t index) const { return m_stringTable.GetString(index); }
    const StringTable& GetStringTable() const { return m_stringTable; }
    const std::vector<dv::Path>& GetPaths() const { return m_paths; }

    // Backgrounds: name + ".til" and name + "-tiled.tex" in the Levels folders, and the
    // foreground name + "_FG" when both its files are there.
    virtual void LoadBackgrounds(const std::string& name);
    // Scrolls both with the camera: the world point at the screen's top-left.
    virtual void UpdateBackgrounds(WorldSceneView& view);
    virtual void DrawBackgrounds(WorldSceneView& view);
    bool HasForeground() const { return m_foregroundPresent; }

    // Game lock: one holder at a time.
    virtual void AcquireGameLock(LockHolder::eLockHolder holder);
    virtual void ReleaseGameLock(LockHolder::eLockHolder holder);
    virtual bool HasPermissionToUpdate(LockHolder::eLockHolder holder) const;
    LockHolder::eLockHolder GetGameLockHolder() const { return m_gameLockHolder; }

    const dv::StopWatch& GetStopWatch() const { return m_stopWatch; }
    uint32_t GetArgument() const { return m_argument; }

protected:
    // A barrier at an arena edge, owned by the shared wall owner; concrete scenes place them.
    struct ArenaBarrier {
        dv::Particle      particle;
        dv::RectangleHull hull;
    };
    static constexpr uint32_t kBarrierCount = 3;

    // The agent engine of the agent context, or null.
    dv::AgentEngine* GetAgentEngine() const;

    ArenaBarrier            m_barriers[kBarrierCount];
    dv::StopWatch           m_stopWatch;
    dv::ContextPool         m_contextPool;
    dv::ScrollableQuad      m_background;
    dv::ScrollableQuad      m_foreground;
    bool                    m_foregroundPresent = false;
    StringTable             m_stringTable;
    std::vector<dv::Path>   m_paths;
    std::map<int, Arena*>   m_arenas;  // owned
    Arena*                  m_pGlobalArena = nullptr;  // owned
    Arena*                  m_pCurrentArena = nullptr;
    Arena*                  m_pNextArena = nullptr;
    Arena*                  m_pCameraArena = nullptr;
    uint32_t                m_currentArenaIndex = 0;
    dv::Real                m_cameraXMin;
    dv::Real                m_cameraYMin;
    dv::Real                m_cameraXMax;
    dv::Real                m_cameraYMax;
    dv::AgentFactoryManager m_factoryManager;
    bool                    m_levelLoaded = false;
    LockHolder::eLockHolder m_gameLockHolder = LockHolder::eNobody;
    uint32_t                m_argument;
    bool                    m_sceneLockedDown = false;
    bool                    m_nextArenaRequested = false;
    bool                    m_transitionForced = false;  // set by concrete scenes
    dv::Character*          m_pTrackedCharacter = nullptr;
    dv::Camera*             m_pTrackingCamera = nullptr;

private:
    void ReadPaths(std::istringstream& stream);
    void SetBoundsFrom(const Arena& arena);
    void Enlist(Arena* arena);
    void ReleaseLevel();
    static void MakeSharedOwners();
    static void DeleteSharedOwners();
    void NameBarrierOwner();
};

}  // namespace dvfw
