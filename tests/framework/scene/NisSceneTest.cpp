#include "framework/scene/NisScene.h"

#include "engine/core/Hash.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "tablet/ButtonHox.h"
#include "tests/support/SceneStage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using dv::HashString;
using dv::Real;
using dvfw::NisScene;
using dvfmt::AnimWriter;
using dvtest::RecordingSceneManager;
using namespace Tovarin::Kessa;

constexpr uint32_t kStepMs = 100;

// A cut-scene over "Story": a one-frame "Black" and a three-frame "Page1", played at 10 frames a
// second in frames of 100 ms, so that the default script ends 300 ms + 2000 ms after it starts.
class NisSceneTest : public dvtest::SceneStage {
protected:
    void SetUp() override
    {
        SceneStage::SetUp();
        AddAnim("Story", AnimWriter()
                             .Layer("Body")
                             .Sequence("Black", 1)
                             .Tile("Body", 0, 0, dvtest::kBlack)
                             .Sequence("Page1", 3)
                             .Tile("Body", 0, 0, dvtest::kRed));
        AddAnim("Frame", AnimWriter().Layer("Body").Sequence("Idle", 2).Tile("Body", 0, 0, dvtest::kBlue));
        m_sound.WriteWavTone("Chime.wav", 600, 300, 12000);
        m_sound.WriteOggTone("Chime.ogg", 600, 300, 12000);
        Restart();
    }

    // A new cut-scene, entered and shown, with the frame count and the recorded ends cleared.
    void Restart()
    {
        m_shown.reset();
        m_nis = std::make_unique<NisScene>("Story", nullptr);
        m_nis->GetMainAnimation()->SetFramesPerSecond(Real(10));
        m_shown = std::make_unique<Shown>(*m_nis->GetView(0));
        m_nis->Enter();
        m_pScene = m_nis.get();
        m_frame = 0;
        static_cast<RecordingSceneManager*>(dvfw::SceneManager::sm_pInstance)->m_done.clear();
    }

    void TearDown() override
    {
        m_pScene = nullptr;
        m_shown.reset();
        m_nis.reset();
        SceneStage::TearDown();
    }

    // Frames of 100 ms until the scene asked to end, at most count of them.
    void RunUntilDone(int count)
    {
        for (int i = 0; i < count && Done().empty(); ++i)
            StepMs(kStepMs);
    }

    static const std::vector<RecordingSceneManager::Done>& Done()
    {
        return static_cast<RecordingSceneManager*>(dvfw::SceneManager::sm_pInstance)->m_done;
    }

    std::unique_ptr<NisScene> m_nis;
    std::unique_ptr<Shown>    m_shown;
};

TEST_F(NisSceneTest, IsBuiltBlackAndEntersWithItsSpriteOnly)
{
    const dv::TileAnimation* main = m_nis->GetMainAnimation();
    EXPECT_EQ(main->GetLastSequenceHash(), HashString("Black"));
    EXPECT_EQ(main->GetPosition().z, Real(2));
    EXPECT_TRUE(m_nis->GetEngine().HasAnimation(main));
    EXPECT_EQ(m_nis->GetOverlayAnimation(), nullptr);
    EXPECT_TRUE(m_nis->IsSkippable());
    EXPECT_FALSE(m_nis->IsComplete());
    EXPECT_TRUE(m_nis->IsA(NisScene::typeInfo));
    EXPECT_TRUE(m_nis->IsA(dv::Scene::typeInfo));
    EXPECT_EQ(m_nis->GetView(7), m_nis->GetView(0));
    EXPECT_EQ(m_nis->GetView(0)->GetSize().x, Real(320));
}

TEST_F(NisSceneTest, TheOverlayIsBuiltHeldOnIdleInFrontButLeftOutOfTheEngine)
{
    NisScene withOverlay("Story", "Frame");
    const dv::TileAnimation* overlay = withOverlay.GetOverlayAnimation();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetLastSequenceHash(), HashString("Idle"));
    EXPECT_EQ(overlay->GetPlaybackSpeed(), Real());  // held
    EXPECT_EQ(overlay->GetPosition().z, dv::kRealOne);
    withOverlay.Enter();
    EXPECT_FALSE(withOverlay.GetEngine().HasAnimation(overlay));
    EXPECT_TRUE(withOverlay.GetEngine().HasAnimation(withOverlay.GetMainAnimation()));
}

TEST_F(NisSceneTest, AScriptedSoundIsWaitedForUnlessACopyPlays)
{
    struct Case {
        bool streamed;
        bool copy;
    };
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << (c.streamed ? "streamed" : "memory") << (c.copy ? " copy" : ""));
        Restart();
        if (c.streamed)
            m_nis->SeqStreamingSound("Chime", c.copy, kVoice);
        else
            m_nis->SeqMemorySound("Chime", c.copy, kVoice);
        m_nis->SeqComplete();
        RunUntilDone(10);
        ASSERT_EQ(Done().size(), 1u);
        // A copy ends its item at once and plays on past the end; a waited sound ends first.
        EXPECT_EQ(dv::SoundManager::sm_pInstance->IsPlaying(kVoice), c.copy);
        if (c.copy) {
            EXPECT_EQ(Done()[0].frame, 2);
        } else {
            EXPECT_GE(Done()[0].frame, 4);
        }
        m_nis->GetSequencer().Empty();
        dv::SoundManager::sm_pInstance->StopAll();
    }
}

TEST_F(NisSceneTest, TheDefaultScriptPlaysPage1ToItsEndWaitsTwoSecondsAndEndsOnce)
{
    m_nis->Play();
    StepMs(kStepMs);
    EXPECT_EQ(m_nis->GetMainAnimation()->GetLastSequenceHash(), HashString("Page1"));
    RunUntilDone(60);
    ASSERT_EQ(Done().size(), 1u);
    EXPECT_EQ(Done()[0].reason, uint32_t(dvfw::ExitReason::eFinished));
    // Three frames shown, the step that ends them, then 2000 ms of waiting, each item ending
    // one update before the next starts.
    const int endedAt = Done()[0].frame;
    EXPECT_GE(endedAt, 1 + 3 + 20);
    EXPECT_LE(endedAt, 1 + 3 + 20 + 3);
    EXPECT_TRUE(m_nis->IsComplete());
    EXPECT_TRUE(m_nis->GetSequencer().IsEmpty());

    // Neither input nor a second completion ends it again.
    HoldButtons(kButtonA);
    Step(3);
    m_nis->Complete();
    EXPECT_EQ(Done().size(), 1u);
}

TEST_F(NisSceneTest, APressOfAnySkipButtonEndsItOnceAndTheScriptsOwnEndAddsNothing)
{
    struct Case {
        uint32_t bits;
        bool     skips;
    };
    const Case cases[] = {{kButtonA, true},     {kButtonB, true},      {kButtonLeftShoulder, true},
                          {kButtonRightShoulder, true}, {kButtonHint, false}, {kButtonPause, false},
                          {kButtonUp, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "buttons 0x" << std::hex << c.bits);
        Restart();
        m_nis->Play();
        StepMs(kStepMs);
        HoldButtons(c.bits);
        StepMs(kStepMs);
        EXPECT_EQ(Done().size(), c.skips ? 1u : 0u);
        EXPECT_EQ(m_nis->IsComplete(), c.skips);
        Step(2);  // held, not pressed again
        HoldButtons(0);
        StepMs(kStepMs);
        HoldButtons(c.bits);  // a second press
        StepMs(kStepMs);
        HoldButtons(0);
        RunUntilDone(40);
        Step(30);
        ASSERT_EQ(Done().size(), 1u);  // by the skip, or by the script when nothing skips
        if (c.skips) {
            EXPECT_EQ(Done()[0].frame, 2);
        }
        EXPECT_EQ(Done()[0].reason, uint32_t(dvfw::ExitReason::eFinished));
    }
}

TEST_F(NisSceneTest, OnlyTheFrameATouchGoesDownInSkips)
{
    m_nis->SetSkippable(false);
    TouchDown(100, 100);
    StepMs(kStepMs);
    m_nis->SetSkippable(true);
    Step(3);  // the same touch, still down
    EXPECT_TRUE(Done().empty());
    TouchUp();
    StepMs(kStepMs);
    TouchDown(100, 100);
    StepMs(kStepMs);
    EXPECT_EQ(Done().size(), 1u);
}

TEST_F(NisSceneTest, WhileNotSkippableItConsumesEveryInputAndNothingHappens)
{
    m_nis->SetSkippable(false);
    HoldButtons(kButtonA | kButtonB | kButtonLeftShoulder);
    TouchDown(10, 10);
    StepMs(kStepMs);
    EXPECT_TRUE(m_nis->GetView(0)->HandleInput());
    EXPECT_TRUE(Done().empty());
    EXPECT_FALSE(m_nis->IsComplete());

    // Its scene flags do not stop a skip once skippable again.
    m_nis->SetSkippable(true);
    m_nis->LockInput();
    m_nis->Pause();
    HoldButtons(0);
    StepMs(kStepMs);
    HoldButtons(kButtonA);
    StepMs(kStepMs);
    EXPECT_EQ(Done().size(), 1u);
}

}  // namespace
