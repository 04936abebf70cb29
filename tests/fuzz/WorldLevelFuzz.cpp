// Level text of a world scene: the whole input is the level file, read by a world scene with the
// framework's five level-agent factories and a geometry element of its own, then played through:
// the arenas made current in turn (each loaded, updated around a physics step, its action lists
// executed and its spawn points asked for, then unloaded by the next move), the level unloaded and
// read again, and the scene destroyed with the level still loaded.
// Input: the file.

#include "engine/core/Hash.h"
#include "engine/physics/CollisionPool.h"
#include "formats/LevelTextWriter.h"
#include "framework/world/Arena.h"
#include "framework/world/Geometry.h"
#include "framework/world/LevelAgentFactories.h"
#include "framework/world/SoundAgent.h"
#include "framework/world/SpawnPoint.h"
#include "framework/world/Volume.h"
#include "tests/fuzz/FuzzHarness.h"
#include "tests/support/TestWorldScene.h"

namespace dvfuzz {

namespace {

using dv::HashString;
using dvfmt::ArenaFields;
using dvfmt::GeometryFields;
using dvfmt::LevelText;
using dvfw::Arena;
using dvfw::Volume;

constexpr uint32_t kGeometryElementId = HashString("Geometry");
constexpr uint32_t kMaxMoves = 64;

// The test world with pools that meet, and static geometry read from its own element.
class FuzzWorld : public dvtest::TestWorldScene {
public:
    FuzzWorld()
    {
        dv::CollisionPool* solid = m_pools.AddDefinition("solid", 0, false);
        dv::CollisionPool* platforms = m_pools.AddDefinition("passthroughPlatform", 0, true);
        m_pools.SetInteraction(HashString("solid"), HashString("solid"), dv::InteractionType::eResolveAndNotify);
        m_pools.SetInteraction(HashString("solid"), HashString("passthroughPlatform"), dv::InteractionType::eResolve);
        m_pSolid = solid;
        (void)platforms;
    }

    void FunFileLoaderCallback(dv::LevelLoader* loader, unsigned long typeId, std::istringstream& stream) override
    {
        if (typeId == kGeometryElementId)
            m_geometry.Init(&m_physicsEngine, m_pSolid, stream, nullptr);
        else
            dvtest::TestWorldScene::FunFileLoaderCallback(loader, typeId, stream);
    }

    // Everything an arena offers its level's actions.
    static void Exercise(Arena* arena)
    {
        if (arena == nullptr)
            return;
        for (uint32_t i = 0; i < arena->GetNumActionLists(); ++i)
            arena->Execute(*arena->GetActionList(i));
        for (uint32_t id = 0; id < 8; ++id)
            arena->GetSpawnPos(id);
        arena->CheckDone();
    }

    void PlayThrough()
    {
        InitCurrentArenas();
        for (uint32_t move = 0; move <= GetNumArenas() && move < kMaxMoves; ++move) {
            Exercise(GetCurrentArena());
            Exercise(GetNextArena());
            Exercise(GetGlobalArena());
            Step(33);
            GotoNextArena();
            TransitionArenas(m_view);
        }
    }

    dvfw::Geometry     m_geometry{16, 16};
    dv::CollisionPool* m_pSolid = nullptr;
};

}  // namespace

std::vector<Seed> MakeSeeds()
{
    const int32_t solid = static_cast<int32_t>(HashString("solid"));
    const ArenaFields first = ArenaFields()
                                  .Bounds(-20, 320, 0, 240)
                                  .Agent(dvfw::VolumeFactory::kElementTypeId, 40, 200,
                                         {{Volume::kKeyWidth, 32}, {Volume::kKeyHeight, 16}, {Volume::kKeyPool, solid}})
                                  .Agent(dvfw::VolumeFactory::kElementTypeId, 50, 190,
                                         {{Volume::kKeyWidth, 8}, {Volume::kKeyHeight, 8}, {Volume::kKeyPool, solid}})
                                  .Agent(dvfw::SpawnPointFactory::kElementTypeId, 5, 6, {{dvfw::SpawnPoint::kKeySpawnId, 7}})
                                  .Agent(dvfw::SoundAgentFactory::kElementTypeId, 0, 0,
                                         {{dvfw::SoundAgent::kKeyName, 0}, {dvfw::SoundAgent::kKeyPlay, 1}})
                                  .Agent(dvfw::WidgetFactory::kElementTypeId, 0, 0)
                                  .Actions({{0, Volume::kKeyWidth, 64}, {9, Volume::kKeyHeight, 2}})
                                  .Actions({{1, Volume::kKeyPool, 0}});
    const ArenaFields second = ArenaFields()
                                   .Bounds(320, 640, 0, 240)
                                   .Agent(dvfw::VolumeTriggerFactory::kElementTypeId, 400, 100, {{Volume::kKeyWidth, 5}})
                                   .Agent(12345, 1, 2, {{1, 2}});
    return {
        {"level", LevelText()
                      .Element(dvfw::WorldScene::kStringTableElementId, {"strings 0 1"})
                      .Raw("Drip\n")
                      .Element(Arena::kArenaElementId, {first.Text()})
                      .Element(Arena::kArenaElementId, {second.Text()})
                      .Element(Arena::kGlobalElementId, {ArenaFields().Agent(dvfw::VolumeFactory::kElementTypeId, 0, 0).Text()})
                      .Element(dvfw::WorldScene::kPathElementId, {"paths 0 1 2 0 0 0 0 0 0 10 0 0 0 0 10 1 5 3"})
                      .Element(kGeometryElementId, {GeometryFields(0).Shape({{0, 230}, {640, 230}, {640, 240}, {0, 240}}).Shape({{0, 0}, {4, 9}, {9, 2}}).Text()})
                      .Element(kGeometryElementId, {GeometryFields(1, 2).Shape({{0, 0}, {5, 5}, {9, 0}}).Text()})
                      .Element(777, {"word"})
                      .Text()},
        {"over-counted", LevelText()
                             .Element(Arena::kArenaElementId, {ArenaFields(first).Totals(1, 1).Text()})
                             .Element(Arena::kArenaElementId, {second.Text()})
                             .Text()},
    };
}

}  // namespace dvfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace dvfuzz;
    const QuietDebugOutput quiet;
    const std::string path = WriteTitleFile("Levels/World.txt", Input(data, size).Rest());
    FuzzWorld world;
    for (int round = 0; round < 2; ++round) {
        world.LoadLevel(path);
        world.PlayThrough();
        world.UnloadLevel();
        // Nothing of the level is left in the engines but the geometry's hulls.
        Check(world.m_agents.GetNumAgents() == 0 && world.m_physicsEngine.GetParticles().empty());
        Check(world.m_pSolid->GetHullCount() <= world.m_geometry.GetHullCount());
        world.m_geometry.Unload();
    }
    // Left loaded for the destructor to release.
    world.LoadLevel(path);
    world.InitCurrentArenas();
    return 0;
}
