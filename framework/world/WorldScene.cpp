/*
 * Reads a level file through LevelLoader, which hands each element to FunFileLoaderCallback, into
 * owned arenas numbered in file order, a global arena, paths and a string table. InitCurrentArenas
 * and then TransitionArenas keep a current and a next arena loaded in the agent engine and derive
 * the camera bounds from them. Draw stacks the background, physics debug drawing, world
 * animations, an alpha-tested foreground and the HUD. The static wall, ladder and pass-through
 * owners are shared by every scene and are recreated by the constructor or LoadLevel after a
 * release deletes them. The game lock gates only the stop watch.
 */
#include "framework/world/WorldScene.h"

#include "engine/agent/AgentEngine.h"
#include "engine/agent/Character.h"
#include "engine/core/AutomationPrintf.h"
#include "engine/core/PathRegistry.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsEngine.h"
#include "framework/platform/TabletSystem.h"
#include "framework/world/Arena.h"
#include "framework/world/WallAgent.h"
#include "framework/world/WorldSceneView.h"

#include <GLES/gl.h>

namespace dvfw {

namespace {

constexpr uint16_t kTileSize = 32;
constexpr uint32_t kScreen = 0;
constexpr dv::Real kBarrierSize = dv::Real(6);
constexpr dv::Real kBarrierDepth = dv::Real(256);
constexpr dv::Real kFarPlane = dv::Real(-1000);
constexpr GLfixed kForegroundAlphaReference = 655;  // about 0.01: clear texels of the foreground let the world through
const char* const kForegroundSuffix = "_FG";

// Player 0's controller, or null when no input system exists, so every caller checks it.
dv::Controller* PlayerController()
{
    return dv::Input::s_pInput != nullptr ? dv::Input::s_pInput->GetController(0) : nullptr;
}

}  // namespace

const dv::Real WorldScene::s_tFixedDamping = dv::kRealOne;
const dv::Real WorldScene::s_tFixedCameraEpsilon = dv::Real::FromRaw(6553);  // 0.1
const dv::Real WorldScene::s_tFixedZingSpeed = dv::Real(8);
const dv::Real WorldScene::s_PreArenaChangeDistance = dv::Real(128);

WorldScene::WorldScene(uint32_t argument)
    : m_contextPool{0, this, nullptr, nullptr, nullptr, nullptr},
      m_background(kTileSize, kScreen),
      m_foreground(kTileSize, kScreen),
      m_argument(argument)
{
    // The owners must exist before the barriers are initialised, because each hull takes
    // WallAgent::s_wallInstance as its owner.
    MakeSharedOwners();
    for (ArenaBarrier& barrier : m_barriers) {
        // Each hull wraps its own barrier's particle: 6 by 6, depth 256.
        barrier.hull.Initialize(&barrier.particle, kBarrierSize, kBarrierSize, dv::Real(), dv::kRealOne, nullptr,
                                WallAgent::s_wallInstance, kBarrierDepth);
    }
}

WorldScene::~WorldScene()
{
    // The camera is the concrete scene's view's, which is gone by now.
    m_pTrackingCamera = nullptr;
    // ReleaseLevel rather than UnloadLevel, so destruction never skips the release on the update
    // or step check.
    ReleaseLevel();
    DeleteSharedOwners();
}

// Shared hull owners

void WorldScene::MakeSharedOwners()
{
    // Idempotent: an owner made by another scene is reused, not replaced.
    if (WallAgent::s_wallInstance == nullptr)
        WallAgent::s_wallInstance = new WallAgent();
    if (LadderAgent::s_ladderInstance == nullptr)
        LadderAgent::s_ladderInstance = new LadderAgent();
    if (PassThroughAgent::s_Instance == nullptr)
        PassThroughAgent::s_Instance = new PassThroughAgent();
}

// Deletes the owners whoever made them and nulls them, so the next MakeSharedOwners makes fresh
// ones.
void WorldScene::DeleteSharedOwners()
{
    delete WallAgent::s_wallInstance;
    WallAgent::s_wallInstance = nullptr;
    delete LadderAgent::s_ladderInstance;
    LadderAgent::s_ladderInstance = nullptr;
    delete PassThroughAgent::s_Instance;
    PassThroughAgent::s_Instance = nullptr;
}

// Needed after every delete or remake of the wall owner, since the hulls keep the old pointer;
// right after DeleteSharedOwners this stores null.
void WorldScene::NameBarrierOwner()
{
    for (ArenaBarrier& barrier : m_barriers)
        barrier.hull.m_pOwnerType = WallAgent::s_wallInstance;
}

// Frame

void WorldScene::Update(uint32_t ms)
{
    // While another holder has the lock, play time stops counting.
    if (HasPermissionToUpdate(LockHolder::eWorldScene))
        m_stopWatch.Update(ms);
}

void WorldScene::Enter()
{
    Load();
    if (dv::Controller* controller = PlayerController())
        controller->Clear();
}

// The background at the back, then the physics' debug drawing and the world's animations in the
// view's camera, the foreground over them (its clear texels alpha-tested away) and last the HUD,
// in the projection that was in effect before.
void WorldScene::Draw(WorldSceneView& view)
{
    // Both matrices are pushed so that the HUD below draws in the caller's projection and
    // modelview.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    dv::ApplyOrthographicProjection(&view, dv::Real(), kFarPlane);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    view.m_camera.Apply();

    DrawBackgrounds(view);
    const dv::PhysicsContext* physics = m_contextPool.pPhysicsContext;
    if (physics != nullptr && physics->pPhysicsEngine != nullptr)
        physics->pPhysicsEngine->Draw();
    const dv::AnimationContext* world = m_contextPool.pAnimationContext;
    if (world != nullptr && world->pAnimationEngine != nullptr) {
        // The world engine's cull rectangle follows the camera on every frame.
        world->pAnimationEngine->m_cullRect = view.m_camera.m_viewRect;
        world->pAnimationEngine->Draw();
    }
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    if (m_foregroundPresent) {
        glEnable(GL_ALPHA_TEST);
        // Only texels whose alpha is above the reference are drawn, so the foreground's clear
        // areas leave the world visible.
        glAlphaFuncx(GL_GREATER, kForegroundAlphaReference);
        m_foreground.Draw();
        glDisable(GL_ALPHA_TEST);
    }

    // Pops in the reverse order of the pushes and leaves modelview as the current mode.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);

    const dv::AnimationContext* hud = m_contextPool.pHudAnimationContext;
    if (hud != nullptr && hud->pAnimationEngine != nullptr)
        hud->pAnimationEngine->Draw();
}

void WorldScene::DrawBackgrounds(WorldSceneView& /*view*/)
{
    // Opaque and without depth testing, and drawn first, so everything later lands over it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    m_background.Draw();
}

bool WorldScene::HandleInput(WorldSceneView& /*view*/)
{
    const dv::Controller* controller = PlayerController();
    // Nothing happens without a controller, the cheat switch and the held left shoulder; Right is
    // tested first, so pressing both only completes the level.
    if (controller == nullptr || !TabletSystem::AreCheatsEnabled() ||
        controller->GetHeldButtons(dv::kButtonLeftShoulder) == 0)
        return false;
    if (controller->GetTriggeredButtons(dv::kButtonRight) != 0) {
        LevelComplete();
        return true;
    }
    if (controller->GetTriggeredButtons(dv::kButtonLeft) != 0) {
        GotoNextArena();
        return true;
    }
    return false;
}

// Level

dv::AgentEngine* WorldScene::GetAgentEngine() const
{
    const dv::AgentContext* context = m_contextPool.pAgentContext;
    return context != nullptr ? context->pAgentEngine : nullptr;
}

void WorldScene::LoadLevel(const std::string& path)
{
    if (m_levelLoaded)
        return;
    // A previous release deleted the shared owners, so they are remade and the barriers repointed
    // before the level's agents are built.
    MakeSharedOwners();
    NameBarrierOwner();
    dv::AgentEngine* engine = GetAgentEngine();
    // Factories are registered before the loader reads any element that may need them.
    RegisterFactories();
    dv::LevelLoader loader(this, &dv::LevelLoaderCallback<WorldScene, &WorldScene::FunFileLoaderCallback>);
    loader.Load(path);
    // Only the global arena joins the engine here; the numbered arenas wait for InitCurrentArenas.
    if (m_pGlobalArena != nullptr) {
        m_pGlobalArena->Load();
        if (engine != nullptr)
            engine->AddAgent(m_pGlobalArena);
    }
    if (engine != nullptr)
        engine->Update(0);
    PreLoadAssets();
    // The flag is set last, so a second call during loading still goes through.
    m_levelLoaded = true;
}

void WorldScene::FunFileLoaderCallback(dv::LevelLoader* /*loader*/, unsigned long typeId, std::istringstream& stream)
{
    switch (typeId) {
    case Arena::kArenaElementId: {
        // The key is the count before insertion, so the first arena read is 0 and the second 1;
        // keys stay contiguous because nothing else inserts.
        const int number = static_cast<int>(m_arenas.size());
        Arena* arena = new Arena(*this, stream);
        arena->SetArenaIndex(number);
        m_arenas[number] = arena;
        return;
    }
    case Arena::kGlobalElementId: {
        Arena* global = new Arena(*this, stream);
        // The global arena is initialised here, while numbered arenas get an index instead.
        global->Init();
        // A second global element replaces the first, which nothing holds yet.
        delete m_pGlobalArena;
        m_pGlobalArena = global;
        return;
    }
    case kPathElementId:
        ReadPaths(stream);
        return;
    case kStringTableElementId:
        m_stringTable.Initialize(stream);
        return;
    default: {
        // An element the base does not know: one word is its only field.
        std::string word;
        stream >> word;
        return;
    }
    }
}

void WorldScene::ReadPaths(std::istringstream& stream)
{
    // The name is read whole into a string, whatever its length.
    std::string name;
    uint32_t number = 0;
    uint32_t count = 0;
    // On a malformed header the paths of an earlier element stay as they are.
    if (!(stream >> name >> number >> count))
        return;
    // The count is not trusted: paths are added only while the text holds them.
    std::vector<dv::Path> paths;
    for (uint32_t i = 0; i < count && stream; ++i) {
        paths.emplace_back();
        paths.back().Initialise(stream);
    }
    // A later Path element replaces the paths of an earlier one.
    m_paths = std::move(paths);
}

void WorldScene::UnloadLevel()
{
    if (!m_levelLoaded)
        return;
    const dv::AgentEngine* agents = GetAgentEngine();
    const dv::PhysicsContext* physics = m_contextPool.pPhysicsContext;
    // Either an agent update or a physics step in progress blocks the unload.
    const bool stepping = physics != nullptr && physics->pPhysicsEngine != nullptr && physics->pPhysicsEngine->IsStepping();
    if ((agents != nullptr && agents->IsUpdating()) || stepping) {
        dv::AutomationPrintf("World scene: the level is not unloaded from inside an update or a physics step");
        return;
    }
    ReleaseLevel();
}

void WorldScene::ReleaseLevel()
{
    m_paths.clear();
    // Lines of a level read before would answer for indices the next level does not have.
    m_stringTable.Clear();
    // Until the next LoadLevel, the barriers have a null owner.
    DeleteSharedOwners();
    NameBarrierOwner();
    // The camera would otherwise go on reading a sprite that is about to be deleted.
    if (m_pTrackedCharacter != nullptr && m_pTrackingCamera != nullptr)
        m_pTrackingCamera->Stop();
    m_pTrackedCharacter = nullptr;
    m_pTrackingCamera = nullptr;

    // Touched only when it may hold an arena: once the level is gone the engine may be too.
    dv::AgentEngine* engine = m_arenas.empty() && m_pGlobalArena == nullptr ? nullptr : GetAgentEngine();
    if (engine != nullptr) {
        for (const auto& entry : m_arenas)
            engine->RemoveAgent(entry.second);
        engine->RemoveAgent(m_pGlobalArena);
    }
    // Arenas are deleted only after the engine has let go of them.
    for (const auto& entry : m_arenas)
        delete entry.second;
    m_arenas.clear();
    delete m_pGlobalArena;
    m_pGlobalArena = nullptr;
    // These pointers are not owned; m_currentArenaIndex is kept, so the next level starts at that
    // index, or at 0 when it has fewer arenas.
    m_pCurrentArena = nullptr;
    m_pNextArena = nullptr;
    m_pCameraArena = nullptr;
    m_nextArenaRequested = false;
    m_transitionForced = false;
    m_levelLoaded = false;
}

// Arenas

Arena* WorldScene::GetArena(uint32_t number) const
{
    const auto found = m_arenas.find(static_cast<int>(number));
    return found != m_arenas.end() ? found->second : nullptr;
}

int WorldScene::FindArenaIndex(const Arena* arena) const
{
    // Map order is ascending keys 0, 1, 2, so the position equals the arena's number.
    int position = 0;
    for (const auto& entry : m_arenas) {
        if (entry.second == arena)
            return position;
        ++position;
    }
    return -1;
}

void WorldScene::Enlist(Arena* arena)
{
    // The arena is loaded even when there is no agent engine to add it to.
    arena->Load();
    if (dv::AgentEngine* engine = GetAgentEngine())
        engine->AddAgent(arena);
}

void WorldScene::SetBoundsFrom(const Arena& arena)
{
    m_cameraXMin = dv::Real(arena.GetLeft());
    m_cameraYMin = dv::Real(arena.GetTop());
    m_cameraXMax = dv::Real(arena.GetRight());
    m_cameraYMax = dv::Real(arena.GetBottom());
}

void WorldScene::InitCurrentArenas()
{
    if (m_arenas.empty()) {
        dv::AutomationPrintf("World scene: the level has no arena");
        return;
    }
    if (m_currentArenaIndex >= GetNumArenas())
        m_currentArenaIndex = 0;
    m_pCurrentArena = GetArena(m_currentArenaIndex);
    if (m_currentArenaIndex + 1 < GetNumArenas())
        m_pNextArena = GetArena(m_currentArenaIndex + 1);
    Enlist(m_pCurrentArena);

    SetBoundsFrom(*m_pCurrentArena);
    // Only x min is clamped, to 0; y bounds come straight from the arena.
    if (m_cameraXMin < dv::Real())
        m_cameraXMin = dv::Real();
    if (m_pNextArena != nullptr) {
        Enlist(m_pNextArena);
        // X max widens to the next arena's right so the camera can scroll into it; for example,
        // current 0–480 and next 480–960 give 960.
        m_cameraXMax = dv::Real(m_pNextArena->GetRight());
    }
    m_pCameraArena = m_pCurrentArena;
}

void WorldScene::TransitionArenas(WorldSceneView& view)
{
    if (m_pCurrentArena == nullptr)
        return;
    const dv::Vector3 p = view.m_camera.GetAbsolutePosition();
    // Bounds are reset on each call, so x max falls back to the current arena's right until it is
    // done or the move is forced.
    SetBoundsFrom(*m_pCurrentArena);
    if (m_pNextArena == nullptr) {
        m_pCameraArena = m_pCurrentArena;
        m_transitionForced = false;
        return;
    }
    if (m_pCurrentArena->IsDone() || m_transitionForced)
        m_cameraXMax = dv::Real(m_pNextArena->GetRight());

    // Integer halving: a width of 481 gives 240.
    const dv::Real halfScreen = dv::Real(view.m_camera.m_screenWidth.ToInt() / 2);
    // For example, with right 480 and half 240, camera x 700 gives a left edge of 460 and no move;
    // x 720 gives 480, which is not below 480, so the move happens.
    const bool leftEdgeIn = p.x - halfScreen < dv::Real(m_pCurrentArena->GetRight());
    if (leftEdgeIn && !m_nextArenaRequested && !m_transitionForced)
        return;

    // The old arena is removed and unloaded only after its successor is current and the one after
    // it is enlisted.
    Arena* former = m_pCurrentArena;
    ++m_currentArenaIndex;
    m_pCurrentArena = m_pNextArena;
    m_pCameraArena = m_pNextArena;
    SetBoundsFrom(*m_pCurrentArena);
    if (m_currentArenaIndex + 1 < GetNumArenas()) {
        m_pNextArena = GetArena(m_currentArenaIndex + 1);
        Enlist(m_pNextArena);
    } else {
        m_pNextArena = nullptr;
    }
    if (dv::AgentEngine* engine = GetAgentEngine())
        engine->RemoveAgent(former);
    former->Unload();
    m_nextArenaRequested = false;
    // The hook still sees m_transitionForced, which is cleared only after it.
    ArenaTransitionOccurred();
    m_transitionForced = false;
}

void WorldScene::GotoNextArena()
{
    // The request takes effect on the next TransitionArenas call.
    if (m_pNextArena != nullptr)
        m_nextArenaRequested = true;
    else
        LevelComplete();
}

void WorldScene::TrackCharacter(dv::Camera* camera, dv::Character* character)
{
    // The character is recorded even without a camera; the camera is kept only when both are
    // given, which is what lets ReleaseLevel stop it.
    m_pTrackedCharacter = character;
    if (character == nullptr || camera == nullptr)
        return;
    m_pTrackingCamera = camera;
    camera->TrackToPosition(&character->GetPositionReference());
}

// Backgrounds

void WorldScene::LoadBackgrounds(const std::string& name)
{
    m_background.Initialize(name);
    // Cleared first, so any failed lookup below leaves the foreground off.
    m_foregroundPresent = false;
    const std::string foreground = name + kForegroundSuffix;
    const dv::PathRegistry* paths = dv::PathRegistry::sm_pInstance;
    std::string found;
    // FindFile is only an existence check here; both the tile and texture files must be present.
    if (paths == nullptr || !dv::PathRegistry::IsSafeAssetName(foreground) ||
        !paths->FindFile(paths->m_levelsPaths, foreground + ".til", found) ||
        !paths->FindFile(paths->m_levelsPaths, foreground + "-tiled.tex", found))
        return;
    m_foreground.Initialize(foreground);
    m_foregroundPresent = true;
}

void WorldScene::UpdateBackgrounds(WorldSceneView& view)
{
    const dv::Camera& camera = view.m_camera;
    const dv::Vector3 p = camera.GetAbsolutePosition();
    // The camera position is the screen's centre, so camera (400, 300) on a 480 by 320 screen
    // gives top-left (160, 140).
    const dv::Vector2 topLeft(p.x - dv::Half(camera.m_screenWidth), p.y - dv::Half(camera.m_screenHeight));
    m_background.SetScrollPosition(topLeft);
    m_background.Update();
    if (!m_foregroundPresent)
        return;
    m_foreground.SetScrollPosition(topLeft);
    m_foreground.Update();
}

// Game lock

void WorldScene::AcquireGameLock(LockHolder::eLockHolder holder)
{
    // The first holder wins; a second acquire is ignored, with no nesting count.
    if (m_gameLockHolder == LockHolder::eNobody)
        m_gameLockHolder = holder;
}

void WorldScene::ReleaseGameLock(LockHolder::eLockHolder holder)
{
    // Only the current holder can release; a release by anyone else does nothing.
    if (m_gameLockHolder == holder)
        m_gameLockHolder = LockHolder::eNobody;
}

bool WorldScene::HasPermissionToUpdate(LockHolder::eLockHolder holder) const
{
    return m_gameLockHolder == LockHolder::eNobody || m_gameLockHolder == holder;
}

}  // namespace dvfw
