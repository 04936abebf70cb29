/*
 * Drives GameHost's frame clock through CKernelHox's manual clock, so time moves only when a test
 * advances it. Create records the kernel time as the start, and each Update reads the kernel once
 * to set the current and previous times relative to that start, the frame delta and the frame
 * count. FrameTime reads the current frame's time from the host in s_pGameHost. The random helpers
 * wrap the C library generator: SetRandomSeed seeds it, and GetRandomU32 reduces its next value
 * modulo a bound.
 */
#include "engine/core/GameHost.h"

#include "tablet/KernelHox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>

namespace {

using dv::GameHost;
using Tovarin::Kessa::CKernelHox;

class GameHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The manual clock must be on before Create, which reads the start time, here 5000.
        CKernelHox::SetManualClock(true);
        CKernelHox::SetManualTime(5000);
        GameHost::Create();
        m_host = GameHost::s_pGameHost;
    }
    void TearDown() override
    {
        GameHost::Destroy();
        CKernelHox::SetManualClock(false);
    }

    GameHost* m_host = nullptr;
};

TEST_F(GameHostTest, StartsAtZeroWithSixtyFramesAndMultiplierOne)
{
    EXPECT_EQ(m_host->m_startTime, 5000u);
    EXPECT_EQ(m_host->m_frameCount, 0u);
    EXPECT_EQ(m_host->m_currentTime, 0u);
    EXPECT_EQ(m_host->m_previousTime, 0u);
    EXPECT_EQ(m_host->m_deltaTime, 0u);
    EXPECT_EQ(m_host->m_targetFrameRate, 60);
    EXPECT_EQ(m_host->m_frameMultiplier, 1);
    // Times count from the start, so at creation the current time is 0 although the kernel reads
    // 5000.
    EXPECT_EQ(m_host->GetCurrentMilliseconds(), 0u);
}

TEST_F(GameHostTest, UpdateTakesCurrentPreviousAndDeltaTimes)
{
    struct Step {
        uint32_t advance, previous, current;
    };
    // Each Update returns the change since the previous frame; a step of 0 still counts as a
    // frame.
    const Step steps[] = {{16, 0, 16}, {17, 16, 33}, {0, 33, 33}, {1000, 33, 1033}};
    uint32_t frame = 0;
    for (const Step& step : steps) {
        CKernelHox::AdvanceManualTime(step.advance);
        EXPECT_EQ(m_host->Update(), step.advance);
        EXPECT_EQ(m_host->m_frameCount, ++frame);
        EXPECT_EQ(m_host->m_previousTime, step.previous);
        EXPECT_EQ(m_host->m_currentTime, step.current);
        EXPECT_EQ(GameHost::FrameTime(), step.current);
        EXPECT_EQ(m_host->m_deltaTime, step.advance);
    }
    // The clock is read once per frame: later kernel time shows only at the next Update.
    CKernelHox::AdvanceManualTime(5);
    EXPECT_EQ(m_host->m_currentTime, 1033u);
    EXPECT_EQ(m_host->GetCurrentMilliseconds(), 1038u);
}

TEST_F(GameHostTest, DeltaStaysRightAcrossTheClockWrap)
{
    GameHost::Destroy();
    // The clock starts 16 ms before the kernel wraps. After 0x0C the kernel reads 0xFFFFFFFC, and
    // after 0x20 more it reads 0x1C. Unsigned subtraction from the start still gives 0x2C and a
    // delta of 0x20.
    CKernelHox::SetManualTime(0xFFFFFFF0u);
    GameHost::Create();
    m_host = GameHost::s_pGameHost;
    CKernelHox::AdvanceManualTime(0x0C);
    m_host->Update();
    CKernelHox::AdvanceManualTime(0x20);  // the kernel clock wraps here
    EXPECT_EQ(m_host->Update(), 0x20u);
    EXPECT_EQ(m_host->m_currentTime, 0x2Cu);
}

TEST_F(GameHostTest, FrameDeltaIsCutTo32767MillisecondsWhileTheFrameTimeRunsOn)
{
    // Deltas become 16.16 values: a longer one (a tablet resumed after a pause) would wrap negative.
    struct Step {
        uint32_t advance, delta, current;
    };
    // A step of 32768 ms is cut to a delta of 32767, while the frame time advances the full 32768,
    // from 32767 to 65535; short frames afterwards pass unchanged.
    const Step steps[] = {{32767, 32767, 32767}, {32768, 32767, 65535}, {40000, 32767, 105535}, {16, 16, 105551}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.advance);
        CKernelHox::AdvanceManualTime(step.advance);
        EXPECT_EQ(m_host->Update(), step.delta);
        EXPECT_EQ(m_host->m_deltaTime, step.delta);
        EXPECT_EQ(m_host->m_currentTime, step.current);
    }
}

TEST_F(GameHostTest, SleepWaitsThroughTheKernel)
{
    m_host->Sleep(40);  // the manual clock moves instead of blocking
    EXPECT_EQ(m_host->GetCurrentMilliseconds(), 40u);
}

TEST_F(GameHostTest, CreateKeepsTheHostThatExists)
{
    CKernelHox::AdvanceManualTime(10);
    GameHost::Create();
    EXPECT_EQ(GameHost::s_pGameHost, m_host);
    EXPECT_EQ(m_host->m_startTime, 5000u);
    GameHost::Destroy();
    EXPECT_EQ(GameHost::s_pGameHost, nullptr);
    // A second Destroy with no host left must do nothing.
    GameHost::Destroy();
}

TEST(GameHostRandom, StaysBelowTheBound)
{
    GameHost::SetRandomSeed(7);
    EXPECT_EQ(GameHost::GetRandomU32(0), 0u);  // no division by zero
    std::set<unsigned long> seen;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(GameHost::GetRandomU32(1), 0u);
        const unsigned long r = GameHost::GetRandomU32(3);
        EXPECT_LT(r, 3u);
        seen.insert(r);
    }
    // Over 200 draws below 3, each of 0, 1 and 2 appears.
    EXPECT_EQ(seen.size(), 3u);
}

TEST(GameHostFrameTime, IsZeroWithoutAHost)
{
    // Relies on no host being left by earlier tests; the fixture's TearDown destroys each one it
    // creates.
    ASSERT_EQ(GameHost::s_pGameHost, nullptr);
    EXPECT_EQ(GameHost::FrameTime(), 0u);
}

TEST(GameHostRandom, IsTheLibraryRandReducedModuloTheBound)
{
    GameHost::SetRandomSeed(1234);
    const int first = std::rand();
    GameHost::SetRandomSeed(1234);
    EXPECT_EQ(GameHost::GetRandomU32(1000), static_cast<unsigned long>(first) % 1000);
}

TEST(GameHostRandom, GeneratedSeedIsTheTimeOfDay)
{
    const unsigned long before = static_cast<uint32_t>(std::time(nullptr));
    const unsigned long seed = GameHost::GenerateRandomSeed();
    EXPECT_GE(seed, before);
    EXPECT_LE(seed, before + 2);
    // GenerateRandomSeed also seeds the generator: the value drawn after it equals the first draw
    // after reseeding with the returned seed.
    const int next = std::rand();
    GameHost::SetRandomSeed(seed);
    EXPECT_EQ(std::rand(), next);
}

}  // namespace
