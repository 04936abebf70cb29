/*
 * Tests the level agents: volumes and the path trigger and widget built on them, volume triggers
 * loaded from a level, timer agents, decorations and sound agents. Most checks feed level keys to
 * HandleAction and look at what changes in the collision pools, physics particles, state machine
 * or sound. The volume tests share a TestWorldScene with two pools, "a" and "b", added by hand,
 * and they build every agent on its context pool. The sound tests write a tone file, load it into
 * a sound group, create the sound manager and load a level whose string table names the clip.
 */
#include "engine/core/Hash.h"
#include "engine/physics/CollisionDetector.h"
#include "engine/physics/CollisionPool.h"
#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/SoundManager.h"
#include "formats/LevelTextWriter.h"
#include "framework/world/Arena.h"
#include "framework/world/DecorationBase.h"
#include "framework/world/LevelAgentFactories.h"
#include "framework/world/PathTrigger.h"
#include "framework/world/SoundAgent.h"
#include "framework/world/TimerAgent.h"
#include "framework/world/Volume.h"
#include "framework/world/VolumeTrigger.h"
#include "framework/world/Widget.h"
#include "tablet/DebugHox.h"
#include "tests/support/PhysicsWorld.h"
#include "tests/support/SoundStack.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorldScene.h"

#include <gtest/gtest.h>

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

// Pins each sound agent level key to its numeric value, so any change to these constants fails to
// compile.
static_assert(dvfw::SoundAgent::kKeyName == 259178572 && dvfw::SoundAgent::kKeyVolume == 193509270 &&
                  dvfw::SoundAgent::kKeyPriority == 193502832 && dvfw::SoundAgent::kKeyPan == 193502276 &&
                  dvfw::SoundAgent::kKeyLoop == 2090479455 && dvfw::SoundAgent::kKeyPlay == 2090619483 &&
                  dvfw::SoundAgent::kKeyStop == 2090736459 && dvfw::SoundAgent::kKeyPause == 270592579 &&
                  dvfw::SoundAgent::kKeyResume == 422565654,
              "the sound agent's level keys");
static_assert(dvfw::PathTrigger::kKeyPathId == 339571775 && dvfw::TimerAgent::kKeyTime == 2090760340, "level keys");

// A scene's physics with two pools, "a" and "b", for volumes built by hand.
class VolumeTest : public ::testing::Test {
protected:
    dvtest::TestWorldScene m_world;
    // These members are initialised after m_world, so the pools are added to the scene's own pool
    // set before any test body runs.
    dv::CollisionPool*     m_a = m_world.m_pools.AddDefinition("a", 0, false);
    dv::CollisionPool*     m_b = m_world.m_pools.AddDefinition("b", 0, false);
    dv::ContextPool&       m_pool = *m_world.GetContextPool();
};

TEST_F(VolumeTest, APoolAttributeMovesTheHullOfAVolumeInThePhysicsWorld)
{
    Volume volume(m_pool, HashString("a"));
    volume.Init();
    // Init puts an enabled volume into the physics world, with its hull going to pool "a".
    EXPECT_TRUE(volume.IsInPhysics());
    EXPECT_EQ(m_a->GetHullCount(), 1u);

    EXPECT_TRUE(volume.HandleAction(Volume::kKeyPool, HashString("b")));
    EXPECT_EQ(m_a->GetHullCount(), 0u);
    EXPECT_EQ(m_b->GetHullCount(), 1u);
    // The hull moves between pools rather than being added again, so the engine still holds one
    // particle.
    EXPECT_EQ(m_world.m_physicsEngine.GetParticles().size(), 1u);

    // Out of the physics world the id only is kept.
    volume.Enable(false);
    EXPECT_TRUE(volume.HandleAction(Volume::kKeyPool, HashString("a")));
    EXPECT_EQ(m_a->GetHullCount(), 0u);
    EXPECT_EQ(m_b->GetHullCount(), 0u);
    // While disabled, the new pool id is only recorded: neither pool holds the hull and the engine
    // has no particle.
    EXPECT_TRUE(m_world.m_physicsEngine.GetParticles().empty());
}

TEST_F(VolumeTest, APathTriggerKeepsItsPathIdAndPassesTheVolumeKeysOn)
{
    dvfw::PathTrigger trigger(m_pool);
    // A new trigger has path id UINT32_MAX and, with only an id set, it has no path.
    EXPECT_EQ(trigger.GetPathId(), UINT32_MAX);
    EXPECT_TRUE(trigger.HandleAction(dvfw::PathTrigger::kKeyPathId, 4));
    // The width key belongs to Volume and is handled by the base, so the trigger still returns
    // true.
    EXPECT_TRUE(trigger.HandleAction(Volume::kKeyWidth, 12));
    EXPECT_EQ(trigger.GetPathId(), 4u);
    EXPECT_EQ(trigger.GetWidth(), Real(12));
    EXPECT_EQ(trigger.GetPath(), nullptr);
}

TEST_F(VolumeTest, PlacingKeepsTheVelocityAndMarksOnlyARealMove)
{
    Volume volume(m_pool, 0);
    volume.GetParticle().m_fixed = true;
    // The fixed key with value 0 clears the particle's fixed flag.
    EXPECT_TRUE(volume.HandleAction(Volume::kKeyFixed, 0));
    EXPECT_FALSE(volume.GetParticle().m_fixed);

    volume.SetPosition(Vector3());
    // Placing the volume at the position it already has does not mark the particle as moved.
    EXPECT_FALSE(volume.GetParticle().m_moved);
    volume.GetParticle().m_previousPosition = Vector3(Real(-1), Real(), Real());
    // Previous position (-1, 0) against current (0, 0) gives velocity (1, 0, 0), and after moving
    // to (4, 5) the velocity is still (1, 0, 0), so placing does not change it.
    volume.SetPosition(Vector3(Real(4), Real(5), Real()));
    EXPECT_TRUE(volume.GetParticle().m_moved);
    EXPECT_EQ(dvtest::VelocityOf(volume.GetParticle()), Vector3(Real(1), Real(), Real()));
    EXPECT_EQ(volume.GetPosition(), Vector3(Real(4), Real(5), Real()));
}

TEST_F(VolumeTest, AVolumeAddedByHandLeavesThePhysicsWorldWhenDeleted)
{
    {
        Volume volume(m_pool, HashString("a"));
        // Disabled before Init, so Init leaves the volume out of the physics world until it is
        // added by hand.
        volume.Enable(false);
        volume.Init();
        volume.AddToPhysicsEngineManually();
        EXPECT_EQ(m_a->GetHullCount(), 1u);
        // Deinit does not take out a volume that was added by hand; only its destruction at the
        // end of this block does.
        volume.Deinit();
        EXPECT_TRUE(volume.IsInPhysics());
    }
    EXPECT_EQ(m_a->GetHullCount(), 0u);
    EXPECT_TRUE(m_world.m_physicsEngine.GetParticles().empty());

    // With pool id 0 there is no pool to add to, so the manual add leaves the volume out of
    // physics.
    Volume unpooled(m_pool, 0);
    unpooled.AddToPhysicsEngineManually();
    EXPECT_FALSE(unpooled.IsInPhysics());
}

TEST_F(VolumeTest, AWidgetTellsItsListenersOfEachContactWithItsValue)
{
    struct Listener : dv::EventListener<dvfw::Widget> {
        // Records who sent each event and what the WidgetEvent carried.
        void OnEventOccurred(dvfw::Widget* source, const dv::EventData* data) override
        {
            const auto* event = reinterpret_cast<const dvfw::WidgetEvent*>(data);
            heard.push_back({source, event->event.type, event->pWidget, event->value});
        }
        struct Heard {
            dvfw::Widget* source;
            uint32_t      type;
            dvfw::Widget* widget;
            uint32_t      value;
        };
        std::vector<Heard> heard;
    } listener;

    dvfw::Widget widget(m_pool);
    // A widget is a Volume, so the volume width and height keys size its hull.
    EXPECT_TRUE(widget.IsA(Volume::typeInfo));
    widget.AddListener(&listener);
    widget.SetValue(42);
    widget.HandleAction(Volume::kKeyWidth, 10);
    widget.HandleAction(Volume::kKeyHeight, 10);
    auto other = dvtest::MakeRectangle(Real(2), Real(2), Real(4), Real(4));
    // Tests the widget's 10 x 10 hull against a 4 x 4 rectangle at (2, 2) directly, passing pools
    // a and b as the two hulls' pools and asking for a notify interaction.
    dv::CollisionDetector::test(widget.GetHull(), *other->hull, *m_a, *m_b, dv::InteractionType::eNotify);
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].source, &widget);
    EXPECT_EQ(listener.heard[0].type, dvfw::Widget::kEventContact);
    EXPECT_EQ(listener.heard[0].widget, &widget);
    // One contact gives one event, which names the widget both as its source and as its widget and
    // carries the value set earlier.
    EXPECT_EQ(listener.heard[0].value, 42u);
}

TEST(LevelAgents, AVolumeTriggerTakesNoAttributesAndKnowsItsSceneAndArena)
{
    dvtest::TempDir dir;
    dvtest::TestWorldScene world;
    const uint32_t kTrigger = dvfw::VolumeTriggerFactory::kElementTypeId;
    // The trigger is written into arena 0 at position (3, 4), with an id, a width and a pool.
    world.LoadLevel(LevelText()
                        .Element(Arena::kArenaElementId,
                                 {ArenaFields()
                                      .Agent(kTrigger, 3, 4, {{dv::kAttributeId, 9}, {Volume::kKeyWidth, 30}, {Volume::kKeyPool, 1}})
                                      .Text()})
                        .Write(dir / "Level.txt"));
    Arena& arena = *world.GetArena(0);
    // Loading the arena creates its agents from the level text.
    arena.Load();
    ASSERT_EQ(arena.GetNumAgents(), 1u);
    auto& trigger = *static_cast<dvfw::VolumeTrigger*>(arena.GetAgentById(0));
    ASSERT_TRUE(trigger.IsA(dvfw::VolumeTrigger::typeInfo));
    // None of the written attributes took effect: the name is 0, the width one and the pool 0,
    // while the position comes from the placement.
    EXPECT_EQ(trigger.GetName(), 0u);
    EXPECT_EQ(trigger.GetWidth(), dv::kRealOne);
    EXPECT_EQ(trigger.GetPoolId(), 0u);
    EXPECT_EQ(trigger.GetPosition(), Vector3(Real(3), Real(4), Real()));
    EXPECT_EQ(trigger.GetWorldScene(), &world);
    EXPECT_EQ(trigger.GetArena(), &arena);
}

// What the timer agents' callback was handed, in order.
std::vector<std::pair<void*, uint32_t>> sFired;

// Fits the callback signature, narrowing the id to 32 bits as it records the call.
struct Fired {
    static void Note(void* data, unsigned long id) { sFired.push_back({data, uint32_t(id)}); }
};

TEST(LevelAgents, ATimerAgentCountsOnlyWhileEnabledAndHandsItselfToItsCallback)
{
    dvtest::TestWorldScene world;
    int unused = 0;
    // The last argument is handed in as callback data, yet the checks below show that the callback
    // receives the timer itself.
    dvfw::TimerAgent timer(*world.GetContextPool(), Real(2), true, &Fired::Note, &unused);
    // The time key sets the time to 5; before Init, even 6000 in one update fires nothing.
    EXPECT_TRUE(timer.HandleAction(dvfw::TimerAgent::kKeyTime, 5));
    timer.Update(6000);
    EXPECT_TRUE(sFired.empty());

    timer.Init();
    timer.Update(4000);
    EXPECT_TRUE(sFired.empty());
    // After Init, 4000 and then 1000 reach the set time and fire once.
    timer.Update(1000);
    ASSERT_EQ(sFired.size(), 1u);
    EXPECT_EQ(sFired[0].first, &timer);
    timer.Update(2000);
    // A further 2000 fires a second time, and once the timer is disabled another 2000 fires
    // nothing.
    EXPECT_EQ(sFired.size(), 2u);
    timer.Enable(false);
    timer.Update(2000);
    EXPECT_EQ(sFired.size(), 2u);
}
TEST(LevelAgents, ADecorationEntersItsFirstStateAndAPlayingStateReentersOnANewAnimation)
{
    struct Counting : dvfw::DecorationPlayingState {
        using DecorationPlayingState::DecorationPlayingState;
        void OnEnter() override { ++entered; }
        int entered = 0;
    };
    struct Scenery : dvfw::DecorationBase {
        explicit Scenery(dv::ContextPool& pool) : DecorationBase(pool, nullptr), idle(*this, 1), sway(*this, 2)
        {
            m_stateMachine.AddState(&idle);
            m_stateMachine.AddState(&sway);
        }
        // Hands the base the state table; until then Initialize has no first state to enter.
        void UseStates() { m_ppStates = states; }
        Counting        idle;
        Counting        sway;
        dv::StateBase*  states[2] = {&idle, &sway};
    };

    dvtest::TestWorldScene world;
    Scenery scenery(*world.GetContextPool());
    scenery.Initialize();
    // Initialize without a state table leaves the machine with no current state.
    EXPECT_EQ(scenery.GetStateMachine().GetCurrentState(), nullptr);
    scenery.UseStates();
    scenery.Initialize();
    // With the table in place, Initialize enters its first entry, idle, whose animation is the 1
    // it was built with.
    EXPECT_EQ(scenery.GetStateMachine().GetCurrentState(), &scenery.idle);
    EXPECT_EQ(scenery.idle.GetAnimation(), 1u);
    scenery.idle.SetAnimation(7);
    // Setting a new animation re-enters the playing state: one entry comes from Initialize and one
    // from SetAnimation.
    EXPECT_EQ(scenery.idle.entered, 2);
    EXPECT_EQ(scenery.idle.GetAnimation(), 7u);
    EXPECT_EQ(scenery.GetPosition(), Vector3());
}

// A level whose string table names the clip "Drip", which a sound group holds, and a sound
// manager with category 4.
class SoundAgentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tone is written before the group loads "Drip", and the first test asserts that the
        // load gave a sound.
        m_stack.WriteWavTone("Memory/Drip.wav", 1000, 300, 8000);
        m_drip = m_group.Load("Drip");
        const uint32_t ids[] = {dvfw::SoundAgent::kCategory};
        const uint32_t voices[] = {2};
        // One category, the sound agent's own, with 2 voices.
        dv::SoundManager::Create(1, ids, voices);
        LevelText level;
        // The level's string table holds "Drip", the entry that name index 0 refers to in the
        // tests.
        level.Element(dvfw::WorldScene::kStringTableElementId, {"strings 0 1"}).Raw("Drip\n");
        level.Element(Arena::kArenaElementId, {ArenaFields().Text()});
        m_world.LoadLevel(level.Write(m_dir / "Level.txt"));
    }
    void TearDown() override { dv::SoundManager::Destroy(); }

    dvtest::SoundStack     m_stack;
    dv::SoundGroup         m_group{1, "Audio/"};
    dv::MemorySound*       m_drip = nullptr;
    dvtest::TempDir        m_dir;
    dvtest::TestWorldScene m_world;
};

TEST_F(SoundAgentTest, TheNameIndexFindsTheGroupSoundWhichTheOtherKeysSetAndPlayOnlyWhileEnabled)
{
    ASSERT_NE(m_drip, nullptr);
    dvfw::SoundAgent agent(*m_world.GetContextPool());
    EXPECT_FALSE(agent.IsA(dvfw::TimerAgent::typeInfo));
    // Name index 0 looks up "Drip" in the table and takes the group's sound of that name.
    EXPECT_TRUE(agent.HandleAction(dvfw::SoundAgent::kKeyName, 0));
    EXPECT_EQ(agent.GetSoundName(), "Drip");
    EXPECT_EQ(agent.GetSound(), m_drip);

    // Not initialised yet, so not playing: settings still apply, playback does not.
    agent.Enable(false);
    EXPECT_TRUE(agent.HandleAction(dvfw::SoundAgent::kKeyVolume, 50));
    EXPECT_TRUE(agent.HandleAction(dvfw::SoundAgent::kKeyLoop, 1));
    EXPECT_TRUE(agent.HandleAction(dvfw::SoundAgent::kKeyPlay, 1));
    EXPECT_EQ(m_drip->GetVolume(), 50u);
    EXPECT_TRUE(m_drip->GetLoop());
    // Volume and loop reach the sound even though the agent is disabled and uninitialised, but
    // play does not.
    EXPECT_FALSE(m_drip->IsPlaying());

    agent.Enable(true);
    agent.Init();
    agent.HandleAction(dvfw::SoundAgent::kKeyPlay, 1);
    // Once enabled and initialised, the agent starts the sound on the play key.
    EXPECT_TRUE(m_drip->IsPlaying());
    agent.HandleAction(dvfw::SoundAgent::kKeyPause, 1);
    EXPECT_TRUE(m_drip->IsPaused());
    agent.HandleAction(dvfw::SoundAgent::kKeyResume, 1);
    EXPECT_FALSE(m_drip->IsPaused());
    agent.Enable(false);
    EXPECT_FALSE(m_drip->IsPlaying());
}

TEST_F(SoundAgentTest, ANameIndexOutsideTheTableGivesNoSoundAndTheSoundKeysAreIgnored)
{
    dvfw::SoundAgent agent(*m_world.GetContextPool());
    agent.Init();
    CDebugHox::StartCapture();
    EXPECT_TRUE(agent.HandleAction(dvfw::SoundAgent::kKeyName, 1));
    // Index 1 is past the one-entry table, so the agent logs this line and keeps no sound.
    EXPECT_EQ(CDebugHox::StopCapture(), Lines{"Sound agent: no string 1 in the level's table\n"});
    EXPECT_EQ(agent.GetSound(), nullptr);
    EXPECT_TRUE(agent.HandleAction(dvfw::SoundAgent::kKeyVolume, 50));
    EXPECT_TRUE(agent.HandleAction(dvfw::SoundAgent::kKeyPlay, 1));
    // With no sound, the volume and play keys still return true, but the clip keeps volume 100 and
    // stays silent.
    EXPECT_EQ(m_drip->GetVolume(), 100u);
    EXPECT_FALSE(m_drip->IsPlaying());
    // A key of no sound agent goes on to the agent's own.
    EXPECT_TRUE(agent.HandleAction(dv::kAttributeId, 3));
    // The attribute id key sets the agent's name.
    EXPECT_EQ(agent.GetName(), 3u);
    // The volume width key is not handled here, so it returns false.
    EXPECT_FALSE(agent.HandleAction(Volume::kKeyWidth, 3));
}

}  // namespace
