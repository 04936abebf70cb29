/*
 * Tests Arena by writing level text into a temporary folder and loading it into a TestWorldScene.
 * Arena::Load builds one agent per element through the factory for its type id, and logs one line
 * for each element it cannot build. The element's own attributes override those of its style. An
 * arena whose counts are broken is left empty. Execute applies actions to agents by index, and an
 * arena latches done once no active guard is left. The fixture creates the StyleManager singleton,
 * which TearDown destroys, and defines the "solid" collision pool that volumes can join.
 */
#include "framework/world/Arena.h"

#include "engine/core/Hash.h"
#include "engine/physics/CollisionPool.h"
#include "formats/LevelTextWriter.h"
#include "framework/world/LevelAgentFactories.h"
#include "framework/world/PlatformerCharacter.h"
#include "framework/world/SoundAgent.h"
#include "framework/world/SpawnPoint.h"
#include "framework/world/StyleManager.h"
#include "framework/world/Volume.h"
#include "tablet/DebugHox.h"
#include "tests/support/AnimDataFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorldScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using dv::HashString;
using dv::Real;
using dv::Vector3;
using dvfmt::ArenaFields;
using dvfmt::LevelText;
using dvfw::Arena;
using dvfw::Volume;
using Lines = std::vector<std::string>;
using Tovarin::Kessa::CDebugHox;

constexpr uint32_t kVolume = dvfw::VolumeFactory::kElementTypeId;
constexpr uint32_t kSpawn = dvfw::SpawnPointFactory::kElementTypeId;
constexpr uint32_t kSound = dvfw::SoundAgentFactory::kElementTypeId;
constexpr uint32_t kWidget = dvfw::WidgetFactory::kElementTypeId;
constexpr uint32_t kUnknown = 12345;
constexpr uint32_t kSpawnId = dvfw::SpawnPoint::kKeySpawnId;

// These assertions tie the id constants to fixed values. A change to any of them fails compilation
// here.
static_assert(Arena::kArenaElementId == 215447628 && Arena::kGlobalElementId == 3042847670, "level element ids");
static_assert(kSound == 236703822 && kSpawn == 3477998904 && kVolume == 3633349597 &&
                  dvfw::VolumeTriggerFactory::kElementTypeId == 2399288273 && kWidget == 3665066473,
              "the level agents' element ids");
static_assert(Volume::kKeyWidth == 279163045 && Volume::kKeyHeight == 30836958 && Volume::kKeyFixed == 259023669 &&
                  Volume::kKeyPool == 2090623199,
              "the volume's level keys");

// A world scene whose level is written into a temporary folder, with the pool "solid".
class ArenaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dvfw::StyleManager::Create();
        // Mixed's volume names this pool by the hash of "solid", so its hull lands here.
        m_solid = m_world.m_pools.AddDefinition("solid", 0, false);
    }
    void TearDown() override { dvfw::StyleManager::Destroy(); }

    // Loads a level of these arenas, in order.
    void LoadArenas(const std::vector<ArenaFields>& arenas)
    {
        // Each ArenaFields becomes one arena element, in the order given, and the level is written
        // to Level.txt before it is loaded.
        LevelText level;
        for (const ArenaFields& arena : arenas)
            level.Element(Arena::kArenaElementId, {arena.Text()});
        m_world.LoadLevel(level.Write(m_dir / "Level.txt"));
    }

    dvtest::TempDir         m_dir;
    dvtest::TestWorldScene  m_world;
    dv::CollisionPool*      m_solid = nullptr;
};

// A volume 32 x 16 in "solid", spawn points 3 and 7, a sound, a widget and an element of no known
// type.
ArenaFields Mixed()
{
    // The agents are built in this order: a 32 x 16 volume in "solid", spawn points 3 and 7, a
    // sound, a widget, and an element of an unknown type.
    return ArenaFields()
        .Agent(kVolume, 10, 20, {{Volume::kKeyWidth, 32}, {Volume::kKeyHeight, 16}, {Volume::kKeyPool, int32_t(HashString("solid"))}})
        .Agent(kSpawn, 5, 6, {{kSpawnId, 3}})
        .Agent(kSpawn, 40, 50, {{kSpawnId, 7}})
        .Agent(kSound, 1, 1, {{dvfw::SoundAgent::kKeyName, 0}})
        .Agent(kWidget, 0, 0)
        .Agent(kUnknown, 0, 0);
}

TEST_F(ArenaTest, LoadBuildsEachElementsAgentAndSkipsWhatBuildsNothingWithOneLineEach)
{
    LoadArenas({Mixed()});
    Arena& arena = *m_world.GetArena(0);
    CDebugHox::StartCapture();
    // Of the six elements, the widget's factory builds nothing and the unknown type has no
    // factory. Each of these gets one line, and the remaining four become agents, the volume
    // first.
    arena.Load();
    const Lines lines = CDebugHox::StopCapture();
    // The level has no string table, so the sound agent finds no name either.
    EXPECT_EQ(lines, (Lines{"Sound agent: no string 0 in the level's table\n", "Arena 0: element type 3665066473 built no agent\n",
                            "No agent factory for element type: 12345\n"}));

    ASSERT_EQ(arena.GetNumAgents(), 4u);
    ASSERT_TRUE(arena.GetAgentById(0)->IsA(Volume::typeInfo));
    Volume& volume = *static_cast<Volume*>(arena.GetAgentById(0));
    EXPECT_EQ(volume.GetParent(), &arena);
    EXPECT_EQ(volume.GetPosition(), Vector3(Real(10), Real(20), Real()));
    EXPECT_EQ(volume.GetWidth(), Real(32));
    // A height of 16 gives a hull half height of 8. The volume joins physics and adds one hull to
    // "solid".
    EXPECT_EQ(volume.GetHull().GetHalfHeight(), Real(8));
    EXPECT_TRUE(volume.IsInPhysics());
    EXPECT_EQ(m_solid->GetHullCount(), 1u);

    // Spawn id 7 gives its own position. Id 0, which no spawn point has, gives the first spawn
    // point's position, while id 9 gives the zero vector.
    EXPECT_EQ(arena.GetSpawnPos(7), Vector3(Real(40), Real(50), Real()));
    EXPECT_EQ(arena.GetSpawnPos(0), Vector3(Real(5), Real(6), Real()));
    EXPECT_EQ(arena.GetSpawnPos(9), Vector3());

    // A second Load leaves the count at 4. Unload removes the agents, their hull and their physics
    // particles, and a later Load rebuilds them.
    arena.Load();
    EXPECT_EQ(arena.GetNumAgents(), 4u);
    arena.Unload();
    EXPECT_EQ(arena.GetNumAgents(), 0u);
    EXPECT_EQ(m_solid->GetHullCount(), 0u);
    EXPECT_TRUE(m_world.m_physicsEngine.GetParticles().empty());
    arena.Load();
    EXPECT_EQ(arena.GetNumAgents(), 4u);
    EXPECT_EQ(m_solid->GetHullCount(), 1u);
}

TEST_F(ArenaTest, TheElementsAttributesWinOverItsStyle)
{
    const dv::KeyValuePair pairs[] = {{Volume::kKeyWidth, 8}, {Volume::kKeyHeight, 4}};
    // Style 5 holds two pairs: width 8 and height 4.
    const dv::AgentStyle styles[] = {{pairs, 2, 5}};
    dvfw::StyleManager::sm_pInstance->Load(styles, 1);
    // The volume uses style 5 but gives its own width of 32. The width comes from the element, and
    // the height of 4 comes from the style.
    LoadArenas({ArenaFields().Agent(kVolume, 0, 0, {{Volume::kKeyWidth, 32}}, 5)});
    Arena& arena = *m_world.GetArena(0);
    arena.Load();
    const Volume& volume = *static_cast<Volume*>(arena.GetAgentById(0));
    EXPECT_EQ(volume.GetWidth(), Real(32));
    EXPECT_EQ(volume.GetHeight(), Real(4));
}

// Level text is outside input: an arena that breaks its own counts is left empty. Attributes are
// read as each element counts them, so the level reads on in step; actions are read as the total
// counts them, so the extra action records of the text end the level.
TEST_F(ArenaTest, AnArenaWhoseCountsExceedItsTotalsIsLeftEmptyWithOneLine)
{
    struct Case {
        const char*  name;
        ArenaFields  arena;
        const char*  line;
        uint32_t     arenasRead;
    };
    const ArenaFields volume = ArenaFields().Agent(kVolume, 0, 0, {{Volume::kKeyWidth, 2}, {Volume::kKeyHeight, 2}});
    // Attributes over the total P: the second arena is still read and keeps its one element.
    // Actions over the total A: only one arena is read.
    const Case kCases[] = {
        {"attributes over P", ArenaFields(volume).Totals(1, 0), "Arena: 2 attributes for 1, 0 actions for 0; the arena stays empty\n", 2},
        {"actions over A", ArenaFields(volume).Actions({{0, 1, 1}, {0, 2, 2}}).Totals(2, 1),
         "Arena: 2 attributes for 2, 2 actions for 1; the arena stays empty\n", 1},
    };
    for (const Case& c : kCases) {
        dvtest::TestWorldScene world;
        LevelText level;
        // Each level puts the broken arena first and a valid one after it, so the tests can see
        // whether reading carries on.
        level.Element(Arena::kArenaElementId, {c.arena.Text()}).Element(Arena::kArenaElementId, {volume.Text()});
        CDebugHox::StartCapture();
        world.LoadLevel(level.Write(m_dir / "Level.txt"));
        EXPECT_EQ(CDebugHox::StopCapture(), Lines{c.line}) << c.name;
        ASSERT_EQ(world.GetNumArenas(), c.arenasRead) << c.name;
        // The broken arena keeps neither elements nor action lists.
        EXPECT_EQ(world.GetArena(0)->GetNumElements(), 0u) << c.name;
        EXPECT_EQ(world.GetArena(0)->GetNumActionLists(), 0u) << c.name;
        if (c.arenasRead == 2) {
            EXPECT_EQ(world.GetArena(1)->GetNumElements(), 1u) << c.name;
        }
    }

    // Text that ends inside the arena: empty too, and the level ends there.
    CDebugHox::StartCapture();
    LevelText level;
    // An arena text that ends after the start of its first element's attributes.
    level.Element(Arena::kArenaElementId, {"arena 0 0 320 0 240 1 5 0 0 3633349597 v 0 5 0 0 279163045"});
    m_world.LoadLevel(level.Write(m_dir / "Short.txt"));
    EXPECT_EQ(CDebugHox::StopCapture(), Lines{"Arena: its text ends early; the arena stays empty\n"});
    ASSERT_EQ(m_world.GetNumArenas(), 1u);
    EXPECT_EQ(m_world.GetArena(0)->GetNumElements(), 0u);
}

TEST_F(ArenaTest, ExecuteHandsEachActionToTheAgentAtItsIndexAndSkipsOneNamingNoAgent)
{
    // Two volumes with one action list. The actions target agent index 1, index 5, which does not
    // exist, and index 0.
    LoadArenas({ArenaFields()
                    .Agent(kVolume, 0, 0)
                    .Agent(kVolume, 0, 0)
                    .Actions({{1, Volume::kKeyWidth, 64}, {5, Volume::kKeyWidth, 1}, {0, Volume::kKeyHeight, 6}})});
    Arena& arena = *m_world.GetArena(0);
    ASSERT_EQ(arena.GetNumActionLists(), 1u);
    // There is only one list, so index 1 gives null.
    EXPECT_EQ(arena.GetActionList(1), nullptr);
    arena.Load();

    CDebugHox::StartCapture();
    // Actions are applied by agent index. Index 5 is skipped with one line, and the other two
    // actions still take effect.
    arena.Execute(*arena.GetActionList(0));
    EXPECT_EQ(CDebugHox::StopCapture(), Lines{"Arena 0: action on agent 5, which it does not have\n"});
    EXPECT_EQ(static_cast<Volume*>(arena.GetAgentById(1))->GetWidth(), Real(64));
    EXPECT_EQ(static_cast<Volume*>(arena.GetAgentById(0))->GetHeight(), Real(6));
}

// A platformer character in an arena, for the guard rules.
class ArenaGuardTest : public dvtest::AnimDataFixture {
protected:
    // The arena in this fixture has no elements, so the only agents it gets are the guards added
    // by the test.
    void SetUp() override
    {
        AnimDataFixture::SetUp();
        Add("Guard", dvfmt::AnimWriter().Layer("Body").Sequence("Stand", 1).Tile("Body", 0, 0, dvtest::kRed));
        m_data = Load("Guard");
        m_world = std::make_unique<dvtest::TestWorldScene>();
        m_world->LoadLevel(LevelText().Element(Arena::kArenaElementId, {ArenaFields().Text()}).Write(m_dir / "Level.txt"));
        m_arena = m_world->GetArena(0);
        m_arena->Load();
    }
    void TearDown() override
    {
        // The world goes before the animation data that its characters were built over.
        m_world.reset();
        m_data.reset();
        AnimDataFixture::TearDown();
    }

    dvfw::PlatformerCharacter& AddGuard()
    {
        // The character is flagged as a guard and initialized before the arena receives it. The
        // test keeps no owning pointer to it.
        auto* guard = new dvfw::PlatformerCharacter(*m_world->GetContextPool(), m_data.get());
        guard->SetArenaGuard(true);
        guard->Init();
        m_arena->AddExternalAgent(guard);
        return *guard;
    }

    dvtest::TempDir                         m_dir;
    std::unique_ptr<dv::TileAnimData>       m_data;
    std::unique_ptr<dvtest::TestWorldScene> m_world;
    Arena*                                  m_arena = nullptr;
};

TEST_F(ArenaGuardTest, AnArenaIsDoneOnceNoGuardIsLeftAndStaysDone)
{
    // An arena with no guard is done at its first Update.
    m_arena->Update(0);
    EXPECT_TRUE(m_arena->IsDone());

    // A guard added later does not undo the done state. CheckDone reports false, but IsDone stays
    // true.
    AddGuard();
    m_arena->Update(0);
    EXPECT_TRUE(m_arena->IsDone());
    EXPECT_FALSE(m_arena->CheckDone());
}

TEST_F(ArenaGuardTest, AGuardThatStopsGuardingLetsTheArenaBeDoneWhileADestroyedOneDoesNot)
{
    dvfw::PlatformerCharacter& guard = AddGuard();
    m_arena->Update(0);
    EXPECT_FALSE(m_arena->IsDone());
    // Switching the guard flag off is enough for the next Update to mark the arena done.
    guard.SetArenaGuard(false);
    m_arena->Update(0);
    EXPECT_TRUE(m_arena->IsDone());

    m_arena->Unload();
    m_arena->Load();
    // A new arena object would start over; this one stays done.
    EXPECT_TRUE(m_arena->IsDone());

    // A separate world and arena, so that this check starts from an arena that is not done.
    auto world = std::make_unique<dvtest::TestWorldScene>();
    world->LoadLevel(LevelText().Element(Arena::kArenaElementId, {ArenaFields().Text()}).Write(m_dir / "Other.txt"));
    Arena& other = *world->GetArena(0);
    other.Load();
    auto* destroyed = new dvfw::PlatformerCharacter(*world->GetContextPool(), m_data.get());
    destroyed->SetArenaGuard(true);
    destroyed->Init();
    other.AddExternalAgent(destroyed);
    // A guard destroyed before the Update still keeps that arena from being done, while the guard
    // itself reports not valid.
    destroyed->Destroy();
    other.Update(0);
    EXPECT_FALSE(other.IsDone());
    EXPECT_FALSE(destroyed->IsValid());
}

}  // namespace
