#include "framework/scene/HoldAnimSequenceSeqItem.h"
#include "framework/scene/PlayAnimSequenceSeqItem.h"
#include "framework/scene/Sequencer.h"

#include "engine/core/GameHost.h"
#include "engine/core/Hash.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "tests/support/AnimDataFixture.h"
#include "tests/support/ManualHostClock.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using dv::HashString;
using dvfmt::AnimWriter;

constexpr uint32_t kWalk = HashString("Walk");
constexpr uint32_t kJump = HashString("Jump");

// A sprite with a three-frame "Walk" and a two-frame "Jump", neither looping, at 10 frames a
// second, driven frame by frame with a sequencer as a scene drives them.
class AnimSeqItemTest : public dvtest::AnimDataFixture {
protected:
    void SetUp() override
    {
        AnimDataFixture::SetUp();
        Add("Hero", AnimWriter()
                        .Layer("Body")
                        .Sequence("Walk", 3)
                        .Tile("Body", 0, 0, dvtest::kRed)
                        .Sequence("Jump", 2)
                        .Tile("Body", 0, 0, dvtest::kBlue));
        m_data = Load("Hero");
        ASSERT_TRUE(m_data->IsLoaded());
        m_sprite = std::make_unique<dv::TileAnimation>(m_data.get());
        m_sprite->SetFramesPerSecond(dv::Real(10));
    }

    void TearDown() override
    {
        m_sequencer.Empty();
        m_sprite.reset();
        m_data.reset();
        AnimDataFixture::TearDown();
    }

    // Frames of 100 ms until the sequencer is empty; how many it took.
    int RunToEnd()
    {
        int frames = 0;
        while (!m_sequencer.IsEmpty() && frames < 20) {
            m_clock.Step(100);
            m_sequencer.Update(100);
            m_sprite->Update(dv::GameHost::s_pGameHost->m_deltaTime);
            ++frames;
        }
        return frames;
    }

    dvtest::ManualHostClock           m_clock;
    std::unique_ptr<dv::TileAnimData> m_data;
    std::unique_ptr<dv::TileAnimation> m_sprite;
    dvfw::Sequencer                   m_sequencer;
};

TEST_F(AnimSeqItemTest, PlayingWaitsForTheSequenceToEndFromTheStartFrameGiven)
{
    m_sequencer.AppendItem(new dvfw::PlayAnimSequenceSeqItem(m_sprite.get(), kWalk, 1, false));
    m_sequencer.Update(0);
    EXPECT_EQ(m_sprite->GetCurrentSequenceIndex(), 0);
    EXPECT_EQ(m_sprite->GetCurrentFrame(), 1);
    // Frames 1 and 2 shown, then the step past the last frame ends it; the item sees that at
    // the next update.
    EXPECT_EQ(RunToEnd(), 3);
    EXPECT_TRUE(m_sprite->IsAnimEnded());
}

TEST_F(AnimSeqItemTest, PlayingWithoutWaitEndsInTheUpdateThatStartsIt)
{
    m_sequencer.AppendItem(new dvfw::PlayAnimSequenceSeqItem(m_sprite.get(), kJump, 0, true));
    m_sequencer.Update(0);
    EXPECT_TRUE(m_sequencer.IsEmpty());
    EXPECT_EQ(m_sprite->GetCurrentSequenceIndex(), 1);
    EXPECT_FALSE(m_sprite->IsAnimEnded());
}

TEST_F(AnimSeqItemTest, HoldingStopsOnTheFrameAndEndsAtOnce)
{
    m_sequencer.AppendItem(new dvfw::HoldAnimSequenceSeqItem(m_sprite.get(), kWalk, 2));
    m_sequencer.Update(0);
    EXPECT_TRUE(m_sequencer.IsEmpty());
    for (int i = 0; i < 5; ++i) {
        m_clock.Step(100);
        m_sprite->Update(100);
    }
    EXPECT_EQ(m_sprite->GetCurrentFrame(), 2);
    EXPECT_EQ(m_sprite->GetPlaybackSpeed(), dv::Real());
}

}  // namespace
