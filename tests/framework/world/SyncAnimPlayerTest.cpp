/*
 * Tests a player that drives a shared TileAnimation through a list of sequence hashes by one
 * running clock. Each Update adds its milliseconds to the clock, and the player places the sprite
 * on the sequence and frame the clock falls on, leaving the sprite's flip and speed alone. Empty
 * sequences are passed over, and one update advances through at most five sequences. The fixture
 * writes one animation file at 12 frames a second before each test. It releases the sprite before
 * the data it was built on.
 */
#include "framework/world/SyncAnimPlayer.h"

#include "engine/core/Hash.h"
#include "engine/graphics/TileAnimation.h"
#include "tests/support/AnimDataFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using dv::HashString;
using dvfw::SyncAnimPlayer;

const uint32_t kA = HashString("A");
const uint32_t kB = HashString("B");
const uint32_t kEmpty = HashString("Empty");

// Hashes "S<n>", the name of one of the one-frame sequences the fixture writes.
uint32_t Short(int n) { return HashString(("S" + std::to_string(n)).c_str()); }

// At 12 frames a second: "A" and "B" of 4 frames (333 ms), "Empty" of none, "S1" to "S8" of one
// (83 ms).
class SyncAnimPlayerTest : public dvtest::AnimDataFixture {
protected:
    void SetUp() override
    {
        AnimDataFixture::SetUp();
        // Set before the sprite is built, so the durations follow from it: 4 frames at 12 a second
        // is 333 ms, and one frame is 83 ms.
        dv::TileAnimation::SetDefaultFramesPerSecond(dv::Real(12));
        dvfmt::AnimWriter anim;
        anim.Layer("Body").Sequence("A", 4).Tile("Body", 0, 0, dvtest::kRed).Sequence("B", 4).Tile("Body", 0, 0, dvtest::kGreen);
        anim.Sequence("Empty", 0);
        for (int n = 1; n <= 8; ++n)
            anim.Sequence(("S" + std::to_string(n)).c_str(), 1).Tile("Body", 0, 0, dvtest::kBlue);
        Add("Sync", anim);
        m_data = Load("Sync");
        m_sprite = std::make_unique<dv::TileAnimation>(m_data.get());
    }
    void TearDown() override
    {
        // The sprite was built over m_data, so it goes first.
        m_sprite.reset();
        m_data.reset();
        AnimDataFixture::TearDown();
    }

    std::unique_ptr<dv::TileAnimData>  m_data;
    std::unique_ptr<dv::TileAnimation> m_sprite;
};

TEST_F(SyncAnimPlayerTest, TheSpriteIsPlacedOnTheFrameTheClockFallsOnAndThePlayerStopsAfterTheLastSequence)
{
    SyncAnimPlayer player;
    m_sprite->SetHFlip(true);
    player.Play(m_sprite.get(), {kA, kB});
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.GetSequenceDuration(), 333u);

    player.Update(100);
    EXPECT_EQ(m_sprite->GetLastSequenceHash(), kA);
    // 100 ms into A at 83.3 ms a frame falls on frame 1.
    EXPECT_EQ(m_sprite->GetCurrentFrame(), 1);
    player.Update(420);  // 520 ms
    EXPECT_EQ(m_sprite->GetLastSequenceHash(), kB);
    // 520 ms is 187 ms into B, and 187 / 83.3 gives frame 2.
    EXPECT_EQ(m_sprite->GetCurrentFrame(), 2);
    EXPECT_TRUE(m_sprite->GetHFlip());
    EXPECT_EQ(m_sprite->GetPlaybackSpeed(), dv::Real(1));
    player.Update(145);  // 665 ms
    // 665 ms is still under the 666 ms of A and B together, so one more millisecond ends the list.
    EXPECT_TRUE(player.IsPlaying());
    player.Update(1);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.GetSequenceFrameCount(), 0u);

    // A null sprite leaves the player stopped.
    player.Play(nullptr, {kA});
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(SyncAnimPlayerTest, OneUpdateMovesOnAtMostFiveSequences)
{
    SyncAnimPlayer player;
    std::vector<uint32_t> sequences;
    for (int n = 1; n <= 8; ++n)
        sequences.push_back(Short(n));
    player.Play(m_sprite.get(), sequences);
    // 10000 ms would cover all eight 83 ms sequences, but five advances from S1 only reach S6.
    player.Update(10000);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(m_sprite->GetLastSequenceHash(), Short(6));
    // The time left runs past the last two.
    player.Update(0);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(SyncAnimPlayerTest, ASequenceWithoutFramesIsPassedOver)
{
    SyncAnimPlayer player;
    player.Play(m_sprite.get(), {kA, kEmpty, kB});
    player.Update(400);
    EXPECT_EQ(m_sprite->GetLastSequenceHash(), kB);
    // A takes 333 ms and Empty takes none, so 400 ms is 67 ms into B, under one 83 ms frame.
    EXPECT_EQ(m_sprite->GetCurrentFrame(), 0);

    // Five empty sequences use up one update's advances: it ends on the sixth, places nothing,
    // and the next update moves past it.
    player.Play(m_sprite.get(), {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kA});
    // B is put on the sprite by hand so the next check shows that the player's first update placed
    // nothing.
    m_sprite->Play(kB);
    player.Update(10);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(m_sprite->GetLastSequenceHash(), kB);
    player.Update(0);
    EXPECT_EQ(m_sprite->GetLastSequenceHash(), kA);
    EXPECT_EQ(m_sprite->GetCurrentFrame(), 0);
}

}  // namespace
