/*
 * Tests WorldScene. It reads a level file into a string table, paths, a global arena and
 * side-by-side arenas, and unloading releases all of them. The current arena moves on as the
 * camera scrolls or on GotoNextArena, and moving past the last arena completes the level. Also
 * covered are the cheat shortcuts, the game lock, Enter, and drawing the background, sprites and
 * foreground. The fixture creates the path registry, one player's input and a fresh scene with a
 * "solid" collision pool, and tears them down in reverse order. Levels are written into a
 * temporary title folder before loading.
 */
#include "framework/world/WorldScene.h"

#include "engine/agent/Character.h"
#include "engine/core/Hash.h"
#include "engine/core/PathRegistry.h"
#include "engine/graphics/DebugOverlay.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/physics/CollisionPool.h"
#include "formats/AnimWriter.h"
#include "formats/LevelTextWriter.h"
#include "formats/TileFileWriter.h"
#include "framework/world/Arena.h"
#include "framework/world/LevelAgentFactories.h"
#include "framework/world/Volume.h"
#include "framework/world/WallAgent.h"
#include "tablet/ButtonHox.h"
#include "tablet/DebugHox.h"
#include "tablet/System.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TempTablet.h"
#include "tests/support/TestWorldScene.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using dv::HashString;
using dv::Real;
using dv::Vector3;
using dvfmt::ArenaFields;
using dvfmt::LevelText;
using dvfmt::TileFileWriter;
using dvfw::Arena;
using dvfw::LockHolder::eLockHolder;
using Tovarin::Kessa::CButtonHox;
using Tovarin::Kessa::CDebugHox;
using namespace dvtest::palette;

// Stops the build if the ids the scene reads change, since the levels written here use these
// constants.
static_assert(dvfw::WorldScene::kPathElementId == 2089458130 && dvfw::WorldScene::kStringTableElementId == 3449638820,
              "the level elements the world scene reads");

constexpr uint32_t kVolume = dvfw::VolumeFactory::kElementTypeId;

// Arenas side by side, 320 wide from x = left, 240 high.
ArenaFields Span(int32_t left) { return ArenaFields().Bounds(left, left + 320, 0, 240); }

// A world scene on the screen, with a title folder the path registry searches and one player's
// controller.
class WorldSceneTest : public dvtest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        dv::PathRegistry::Create();
        // Clears held buttons and the system state so no test starts with another's buttons or
        // cheat switch.
        CButtonHox::SetButtons(0);
        Kro::CSystem::Reset();
        dv::Input::Create(1);
        m_world = std::make_unique<dvtest::TestWorldScene>();
        // The volume in the first test names this pool by hash and puts its hull here.
        m_pool = m_world->m_pools.AddDefinition("solid", 0, false);
    }

    void TearDown() override
    {
        // Reverse of SetUp: the scene goes before the input, system state and path registry made
        // ahead of it.
        m_world.reset();
        dv::Input::Destroy();
        Kro::CSystem::Reset();
        CButtonHox::SetButtons(0);
        dv::PathRegistry::Destroy();
        ScreenFixture::TearDown();
    }

    std::string Write(const LevelText& level, const std::string& name = "Level.txt") const
    {
        // Writes under Levels/ and returns the path LoadLevel takes.
        return m_tablet.WriteTitleFile("Levels/" + name, level.Text());
    }

    // A level of arenas starting at these left edges.
    void LoadArenas(const std::vector<int32_t>& lefts)
    {
        LevelText level;
        for (int32_t left : lefts)
            level.Element(Arena::kArenaElementId, {Span(left).Text()});
        m_world->LoadLevel(Write(level));
    }

    dvfw::WorldSceneView& View() { return m_world->m_view; }
    // The camera's centre at x (and at the screen's half height).
    void CameraAt(int32_t x)
    {
        View().m_camera.SnapToPosition(Vector3(Real(x), Real(120), Real()));
        // Zero time passes, so the camera stays on the snapped point.
        View().m_camera.Update(0);
    }
    bool Loaded(uint32_t number) const { return m_world->GetArena(number)->IsLoaded(); }
    // Whether the arena is among the scene's agents, and so gets updated.
    bool Listed(uint32_t number) const { return m_world->m_agents.ContainsAgent(m_world->GetArena(number)); }

    // One frame of input, then the view's input handling.
    bool Frame()
    {
        // The controller must take this frame's buttons before the view reads them.
        dv::Input::s_pInput->Update(0);
        return View().HandleInput();
    }

    dvtest::TempTablet                      m_tablet;
    std::unique_ptr<dvtest::TestWorldScene> m_world;
    dv::CollisionPool*                      m_pool = nullptr;
};

TEST_F(WorldSceneTest, LoadLevelReadsEachElementOnceAndUnloadLevelReleasesTheWholeLevel)
{
    LevelText level;
    level.Element(dvfw::WorldScene::kStringTableElementId, {"strings 0 2"}).Raw("Drip\nSplash\n");
    level.Element(Arena::kArenaElementId, {Span(0).Text()});
    // An unknown element id, which the load must skip.
    level.Element(777, {"ignored"});
    level.Element(dvfw::WorldScene::kPathElementId, {"paths 0 2", "2 0 0 0 0 0 0 10 0 0 0 0 10 0", "0 0"});
    // A global arena holding one volume in the "solid" pool, so the pool's hull count shows
    // whether the global arena was loaded and released.
    level.Element(Arena::kGlobalElementId,
                  {ArenaFields().Agent(kVolume, 0, 0, {{dvfw::Volume::kKeyPool, int32_t(HashString("solid"))}}).Text()});
    level.Element(Arena::kArenaElementId, {Span(320).Text()});
    const std::string path = Write(level);

    for (int round = 0; round < 2; ++round) {
        m_world->LoadLevel(path);
        // Loading the same path twice must not duplicate anything: two arenas and one hull.
        m_world->LoadLevel(path);
        ASSERT_EQ(m_world->GetNumArenas(), 2u) << round;
        EXPECT_EQ(m_world->GetArena(1)->GetLeft(), 320);
        EXPECT_EQ(m_world->FindArenaIndex(m_world->GetArena(1)), 1);
        EXPECT_EQ(m_world->GetArena(1)->GetArenaIndex(), 1);
        // The global arena is not among the numbered arenas.
        EXPECT_EQ(m_world->FindArenaIndex(m_world->GetGlobalArena()), -1);
        EXPECT_EQ(m_world->GetStringById(1), "Splash");
        EXPECT_EQ(m_world->GetStringTable().GetNumStrings(), 2u);
        ASSERT_EQ(m_world->GetPaths().size(), 2u);
        EXPECT_EQ(m_world->GetPaths()[0].GetArcLength(), Real(10));
        dvfw::Arena* global = m_world->GetGlobalArena();
        ASSERT_NE(global, nullptr);
        EXPECT_TRUE(global->IsLoaded() && global->IsInitialised());
        EXPECT_TRUE(m_world->m_agents.ContainsAgent(global));
        EXPECT_EQ(m_pool->GetHullCount(), 1u);
        EXPECT_NE(dvfw::WallAgent::s_wallInstance, nullptr);
        m_world->InitCurrentArenas();
        EXPECT_TRUE(Listed(0) && Listed(1));

        m_world->UnloadLevel();
        EXPECT_FALSE(m_world->IsLevelLoaded());
        EXPECT_EQ(m_world->GetNumArenas(), 0u);
        EXPECT_EQ(m_world->GetGlobalArena(), nullptr);
        EXPECT_EQ(m_world->GetCurrentArena(), nullptr);
        EXPECT_EQ(m_world->GetNextArena(), nullptr);
        EXPECT_EQ(m_world->GetCameraArena(), nullptr);
        EXPECT_EQ(m_world->m_agents.GetNumAgents(), 0u);
        // Unloading takes the volume's hull out of the pool and clears the agent singletons.
        EXPECT_EQ(m_pool->GetHullCount(), 0u);
        EXPECT_TRUE(m_world->GetPaths().empty());
        EXPECT_EQ(dvfw::WallAgent::s_wallInstance, nullptr);
        EXPECT_EQ(dvfw::LadderAgent::s_ladderInstance, nullptr);
        EXPECT_EQ(dvfw::PassThroughAgent::s_Instance, nullptr);
    }
    // Loaded again and left for the scene's destruction to release.
    m_world->LoadLevel(path);
    m_world->InitCurrentArenas();
}

TEST_F(WorldSceneTest, UnloadLevelIsRefusedFromInsideTheAgentUpdate)
{
    struct Unloader : dv::Agent {
        Unloader(dv::ContextPool& pool, dvfw::WorldScene& world) : dv::Agent(pool), m_world(world) {}
        // Tries to unload from inside the scene's own agent update.
        void Update(uint32_t /*ms*/) override { m_world.UnloadLevel(); }
        dvfw::WorldScene& m_world;
    };
    LoadArenas({0});
    m_world->InitCurrentArenas();
    Unloader unloader(*m_world->GetContextPool(), *m_world);
    // The agent lives on the stack, so the test removes it itself at the end.
    m_world->m_agents.AddAgent(&unloader);
    CDebugHox::StartCapture();
    m_world->m_agents.Update(0);
    EXPECT_EQ(CDebugHox::StopCapture(),
              std::vector<std::string>{"World scene: the level is not unloaded from inside an update or a physics step\n"});
    EXPECT_TRUE(m_world->IsLevelLoaded());
    EXPECT_TRUE(Listed(0));
    m_world->m_agents.RemoveAgent(&unloader);
}

TEST_F(WorldSceneTest, ThreeArenasMoveOnAsTheCameraScrollsPastEachOne)
{
    LoadArenas({0, 320, 640});
    m_world->InitCurrentArenas();
    // After init only the current arena and the next one are loaded.
    EXPECT_TRUE(Loaded(0) && Loaded(1) && !Loaded(2));
    EXPECT_TRUE(Listed(0) && Listed(1));
    EXPECT_EQ(m_world->GetCurrentArena(), m_world->GetArena(0));
    EXPECT_EQ(m_world->GetCameraArena(), m_world->GetArena(0));
    // Before the first transition the camera may reach arena 1's right edge, 320 + 320.
    EXPECT_EQ(m_world->GetCameraXMax(), Real(640));

    // Until arena 0 is done (at its first update) the camera stops at its right edge.
    CameraAt(160);
    m_world->TransitionArenas(View());
    EXPECT_EQ(m_world->GetCameraXMax(), Real(320));
    // This is arena 0's first update, after which the camera is free again.
    m_world->m_agents.Update(0);
    m_world->TransitionArenas(View());
    EXPECT_EQ(m_world->GetCameraXMax(), Real(640));
    CameraAt(479);
    m_world->TransitionArenas(View());
    // At 479 the view's left edge is 319, still inside arena 0.
    EXPECT_EQ(m_world->GetCurrentArenaIndex(), 0u);

    // The view's left edge reaches arena 0's right.
    CameraAt(480);
    m_world->TransitionArenas(View());
    EXPECT_EQ(m_world->GetCurrentArenaIndex(), 1u);
    EXPECT_EQ(m_world->GetCurrentArena(), m_world->GetArena(1));
    EXPECT_EQ(m_world->GetCameraArena(), m_world->GetArena(1));
    EXPECT_EQ(m_world->GetNextArena(), m_world->GetArena(2));
    // Arena 0 is unloaded and dropped from the agents, and arena 2 takes the place of the next
    // arena.
    EXPECT_TRUE(!Loaded(0) && !Listed(0) && Loaded(2) && Listed(2));
    EXPECT_EQ(m_world->GetCameraXMin(), Real(320));

    CameraAt(800);
    // At 800 the view's left edge is 640, arena 2's left.
    m_world->TransitionArenas(View());
    EXPECT_EQ(m_world->GetCurrentArenaIndex(), 2u);
    EXPECT_EQ(m_world->GetNextArena(), nullptr);
    m_world->TransitionArenas(View());
    EXPECT_EQ(m_world->GetCurrentArena(), m_world->GetArena(2));
    // 640 + 320: arena 2's right edge.
    EXPECT_EQ(m_world->GetCameraXMax(), Real(960));
}

TEST_F(WorldSceneTest, GotoNextArenaOnlyAsksWhileThereIsANextArenaAndCompletesTheLevelAfterTheLast)
{
    LoadArenas({-50, 270});
    m_world->InitCurrentArenas();
    // Before a transition the minimum is 0; after it, the arena's left at -50 applies.
    EXPECT_EQ(m_world->GetCameraXMin(), Real());
    CameraAt(160);
    m_world->TransitionArenas(View());
    EXPECT_EQ(m_world->GetCameraXMin(), Real(-50));

    // Only a request: the index changes at the next transition, and no completion is counted while
    // a next arena exists.
    m_world->GotoNextArena();
    EXPECT_EQ(m_world->GetCurrentArenaIndex(), 0u);
    EXPECT_EQ(m_world->m_levelCompletes, 0);
    m_world->TransitionArenas(View());
    EXPECT_EQ(m_world->GetCurrentArenaIndex(), 1u);
    // 270 + 320.
    EXPECT_EQ(m_world->GetCameraXMax(), Real(590));

    m_world->GotoNextArena();
    // With no arena after this one, asking again completes the level.
    EXPECT_EQ(m_world->m_levelCompletes, 1);
}

TEST_F(WorldSceneTest, OneArenaHasNoNextAndALevelWithoutArenasIsReported)
{
    LoadArenas({0});
    m_world->InitCurrentArenas();
    EXPECT_EQ(m_world->GetNextArena(), nullptr);
    EXPECT_EQ(m_world->GetCameraXMax(), Real(320));
    m_world->GotoNextArena();
    EXPECT_EQ(m_world->m_levelCompletes, 1);

    m_world->UnloadLevel();
    // A level made only of an unknown element loads no arena. The transition after the report must
    // still cope with there being no current arena.
    m_world->LoadLevel(Write(LevelText().Element(777, {"x"}), "Empty.txt"));
    CDebugHox::StartCapture();
    m_world->InitCurrentArenas();
    EXPECT_EQ(CDebugHox::StopCapture(), std::vector<std::string>{"World scene: the level has no arena\n"});
    EXPECT_EQ(m_world->GetCurrentArena(), nullptr);
    m_world->TransitionArenas(View());
}

TEST_F(WorldSceneTest, TheShortcutsNeedTheCheatSwitchAndTheLeftShoulderAndRightWinsOverLeft)
{
    struct Case {
        const char* name;
        bool        cheats;
        uint32_t    held;     // from the frame before
        uint32_t    pressed;  // in the frame
        bool        consumed;
        int         completes;
        uint32_t    arena;  // current after the next transition
    };
    const uint32_t L = dv::kButtonLeftShoulder;
    // Left moves to the next arena, and right completes the level. When both are pressed, right
    // wins and the arena stays.
    const Case kCases[] = {
        {"cheats off", false, L, dv::kButtonLeft, false, 0, 0},
        {"shoulder not held", true, 0, dv::kButtonLeft, false, 0, 0},
        {"left", true, L, dv::kButtonLeft, true, 0, 1},
        {"right", true, L, dv::kButtonRight, true, 1, 0},
        {"both", true, L, dv::kButtonLeft | dv::kButtonRight, true, 1, 0},
        {"shoulder alone", true, L, 0, false, 0, 0},
    };
    for (const Case& c : kCases) {
        // A fresh scene per case, so the completions start from 0.
        m_world = std::make_unique<dvtest::TestWorldScene>();
        LoadArenas({0, 320});
        m_world->InitCurrentArenas();
        CameraAt(160);
        Kro::CSystem::SetCheatsEnabled(c.cheats);
        CButtonHox::SetButtons(c.held);
        Frame();
        // Two frames, so the shoulder counts as held rather than newly pressed.
        Frame();
        CButtonHox::PressButtons(c.pressed);
        EXPECT_EQ(Frame(), c.consumed) << c.name;
        EXPECT_EQ(m_world->m_levelCompletes, c.completes) << c.name;
        m_world->TransitionArenas(View());
        EXPECT_EQ(m_world->GetCurrentArenaIndex(), c.arena) << c.name;
        // Buttons released for a frame, so the next case starts clean.
        CButtonHox::SetButtons(0);
        Frame();
    }
}

TEST_F(WorldSceneTest, TheGameLockHasOneHolderAndStopsTheStopWatchForOthers)
{
    m_world->AcquireGameLock(dvfw::LockHolder::eWorldScene);
    // Another holder cannot take a lock already held.
    m_world->AcquireGameLock(eLockHolder(3));
    EXPECT_EQ(m_world->GetGameLockHolder(), dvfw::LockHolder::eWorldScene);
    m_world->Update(40);
    // With the world scene holding the lock, the stopwatch counts the update.
    EXPECT_EQ(m_world->GetStopWatch().GetElapsedMs(), 40u);

    // Releasing by a holder that does not hold the lock changes nothing.
    m_world->ReleaseGameLock(eLockHolder(3));
    EXPECT_EQ(m_world->GetGameLockHolder(), dvfw::LockHolder::eWorldScene);
    m_world->ReleaseGameLock(dvfw::LockHolder::eWorldScene);
    m_world->AcquireGameLock(eLockHolder(3));
    EXPECT_FALSE(m_world->HasPermissionToUpdate(dvfw::LockHolder::eWorldScene));
    m_world->Update(40);
    EXPECT_EQ(m_world->GetStopWatch().GetElapsedMs(), 40u);
    // The second update is not counted: the time stays at 40 ms and the frames at the first
    // update's one.
    EXPECT_EQ(m_world->GetStopWatch().GetFrameCount(), 1u);
}

TEST_F(WorldSceneTest, EnterStartsTheLevelAndClearsTheController)
{
    struct Starting : dvtest::TestWorldScene {
        // Load only counts its calls, so Enter's call can be checked.
        void Load() override { ++loads; }
        int loads = 0;
    };
    Starting world;
    CButtonHox::SetButtons(dv::kButtonA);
    dv::Input::s_pInput->Update(0);
    // Button A must read as triggered before Enter, so its clearing can be seen.
    ASSERT_NE(dv::Input::s_pInput->GetController(0)->GetTriggeredButtons(dv::kButtonA), 0u);
    world.Enter();
    EXPECT_EQ(world.loads, 1);
    EXPECT_EQ(dv::Input::s_pInput->GetController(0)->GetTriggeredButtons(dv::kButtonA), 0u);
}

// The drawing: the tiled background, the world's sprites over it and, when the level has "_FG"
// tiles, the foreground over them with its clear texels alpha-tested away.
class WorldSceneDrawTest : public WorldSceneTest {
protected:
    void SetUp() override
    {
        WorldSceneTest::SetUp();
        const std::string levels = m_tablet.TitlePath() + "/Levels";
        m_background.Write(levels, "Hills");
        // A foreground with every tile clear except a blue one at (1, 1).
        TileFileWriter foreground(12, 10);
        for (uint16_t row = 0; row < 10; ++row)
            for (uint16_t column = 0; column < 12; ++column)
                foreground.Tile(column, row, kClear);
        foreground.Tile(1, 1, kBlue).Write(levels, "Bushes_FG");
        m_background.Write(levels, "Bushes");
        dvfmt::AnimWriter().Layer("Body").Sequence("Still", 1).Tiles("Body", 0, 0, 8, 8, kGreen).Write(m_tablet, "Blob");
        // An 8 x 8 block of green tiles placed at (16, 16) in the world.
        m_sprite.reset(m_world->m_animData.GetAnimData("Blob")->CreateCellAnimation());
        m_sprite->SetPosition(Vector3(Real(16), Real(16), Real()));
        m_world->m_worldAnimations.AddAnimation(m_sprite.get());
        // With the centre at 160, the 320-wide view starts at x 0.
        CameraAt(160);
    }
    void TearDown() override
    {
        m_world->m_worldAnimations.RemoveAnimation(m_sprite.get());
        m_sprite.reset();
        WorldSceneTest::TearDown();
    }

    dvtest::Frame DrawFrame()
    {
        m_world->UpdateBackgrounds(View());
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        m_world->Draw(View());
        return Capture();
    }

    // One filled tile file, written both as "Hills" and as the background under "Bushes".
    TileFileWriter                     m_background = TileFileWriter(12, 10).FillAll();
    std::unique_ptr<dv::TileAnimation> m_sprite;
};

TEST_F(WorldSceneDrawTest, AForegroundDrawsOverTheSpritesWhereItsTexelsAreSolid)
{
    m_world->LoadBackgrounds("Hills");
    EXPECT_FALSE(m_world->HasForeground());
    dvtest::Frame plain = DrawFrame();
    EXPECT_EQ(plain.At(40, 40), kGreen);
    EXPECT_EQ(plain.At(200, 200), m_background.DrawnColour(6, 6));

    m_world->LoadBackgrounds("Bushes");
    EXPECT_TRUE(m_world->HasForeground());
    dvtest::Frame layered = DrawFrame();
    EXPECT_EQ(layered.At(40, 40), kBlue);                                // the foreground's solid tile
    EXPECT_EQ(layered.At(20, 20), kGreen);                               // the sprite through a clear tile
    EXPECT_EQ(layered.At(100, 40), m_background.DrawnColour(3, 1));      // the background through both
    EXPECT_EQ(layered.At(200, 200), m_background.DrawnColour(6, 6));
}

TEST_F(WorldSceneDrawTest, UnloadingTheLevelStopsACameraTrackingOneOfItsCharacters)
{
    LoadArenas({0});
    m_world->InitCurrentArenas();
    // The arena deletes this character when the level is unloaded.
    auto* hero = new dv::Character(*m_world->GetContextPool(), m_world->m_animData.GetAnimData("Blob"));
    hero->Init();
    hero->SetPosition(Vector3(Real(200), Real(100), Real()));
    m_world->GetCurrentArena()->AddExternalAgent(hero);
    m_world->TrackCharacter(&View().m_camera, hero);
    EXPECT_EQ(m_world->GetTrackedCharacter(), hero);
    for (int i = 0; i < 20; ++i)
        View().m_camera.Update(0);
    const Vector3 reached = View().m_camera.GetPosition();
    EXPECT_GT(reached.x, Real(160));

    // The arena deletes the character; the camera stays where it was and reads it no more.
    m_world->UnloadLevel();
    EXPECT_EQ(m_world->GetTrackedCharacter(), nullptr);
    View().m_camera.Update(0);
    // The tracked character is cleared, so the camera neither moves nor reads the deleted
    // character.
    EXPECT_EQ(View().m_camera.GetPosition(), reached);
}

TEST_F(WorldSceneDrawTest, DebugHandlesLabelEachEnabledCharacterWithItsAddressAndArenaIndex)
{
    LoadArenas({0, 320});
    m_world->InitCurrentArenas();
    Arena& arena = *m_world->GetArena(1);
    dv::TileAnimData* data = m_world->m_animData.GetAnimData("Blob");
    auto* shown = new dv::Character(*m_world->GetContextPool(), data);
    auto* hidden = new dv::Character(*m_world->GetContextPool(), data);
    // Both stand on the same point, and only the enabled one should be labelled.
    for (dv::Character* character : {shown, hidden}) {
        character->Init();
        character->SetPosition(Vector3(Real(50), Real(60), Real()));
        arena.AddExternalAgent(character);
    }
    hidden->Enable(false);

    dv::DebugOverlay::Create();
    arena.DrawDebugHandles();
    const std::vector<dv::DebugString> labels = dv::DebugOverlay::sm_pInstance->GetWorldStrings();
    dv::DebugOverlay::Destroy();
    ASSERT_EQ(labels.size(), 2u);
    char address[16];
    // The address as 32 bits in hex, the form the first label takes.
    std::snprintf(address, sizeof address, "0x%x", static_cast<uint32_t>(reinterpret_cast<uintptr_t>(shown)));
    EXPECT_EQ(labels[0].text, address);
    EXPECT_EQ(labels[0].position, Vector3(Real(50), Real(60), Real()));
    // The address label is drawn in green.
    EXPECT_EQ(labels[0].colour, Vector3(Real(), dv::kRealOne, Real()));
    EXPECT_EQ(labels[1].text, "1");
    // The arena index label sits 15 below the address label, at y 45 against 60.
    EXPECT_EQ(labels[1].position, Vector3(Real(50), Real(45), Real()));
}

}  // namespace
