#include "engine/graphics/Fader.h"

#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/WindowManager.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/ManualHostClock.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using dv::Fader;
using dv::Real;
using dv::kRealOne;
using dvtest::Rgba;
using namespace dvtest::palette;

class FaderTiming : public ::testing::Test {
protected:
    // Every fade in this fixture begins at host time 1000, so LevelAt measures its argument from
    // there.
    void SetUp() override { m_clock.Step(1000); }

    // Moves the host clock to `ms` after the fade began and updates the fader there.
    Real LevelAt(uint32_t ms)
    {
        m_clock.StepTo(1000 + ms);
        // The level moves with the host clock alone; Update gets 0 in every call here, so the
        // elapsed time comes from the clock.
        m_fader.Update(0);
        return m_fader.GetLevel();
    }

    dvtest::ManualHostClock m_clock;
    Fader m_fader;
};

TEST_F(FaderTiming, FadeOutReachesFullOneMillisecondAfterItsDuration)
{
    m_fader.FadeOut(500);
    EXPECT_FALSE(m_fader.IsFadeComplete());
    // 500 ms gives a step of 131 raw units per ms (65536 / 500 rounded down), so 250 ms reads
    // 32750.
    EXPECT_EQ(LevelAt(250).raw, 131 * 250);
    // At 500 ms the level is 131 * 500 = 65500, still 36 short of full, so the fade has not
    // completed.
    EXPECT_LT(LevelAt(500).raw, kRealOne.raw);
    EXPECT_FALSE(m_fader.IsFadeComplete());
    // At 501 ms, 131 * 501 = 65631 passes full and is held at 65536.
    EXPECT_EQ(LevelAt(501).raw, kRealOne.raw);
    EXPECT_TRUE(m_fader.IsFadeComplete());
}

TEST_F(FaderTiming, FadeInFromFullReachesZeroAt497MillisecondsAndStaysThere)
{
    m_fader.SetLevel(kRealOne);
    m_fader.FadeIn(500);
    // The fade-in step here is 132 per ms: after 496 ms, 65472 has been taken off, leaving 64.
    EXPECT_EQ(LevelAt(496).raw, kRealOne.raw - 132 * 496);
    // One more ms would take off 65604, below zero, so the level is held at 0 and the fade
    // completes.
    EXPECT_EQ(LevelAt(497).raw, 0);
    EXPECT_TRUE(m_fader.IsFadeComplete());
    EXPECT_EQ(LevelAt(2000).raw, 0);
}

TEST_F(FaderTiming, ZeroDurationSetsTheTargetAtOnce)
{
    // A zero duration sets the target inside the call itself, with no Update.
    m_fader.FadeOut(0);
    EXPECT_EQ(m_fader.GetLevel().raw, kRealOne.raw);
    EXPECT_TRUE(m_fader.IsFadeComplete());
    m_fader.FadeIn(0);
    EXPECT_EQ(m_fader.GetLevel().raw, 0);
    EXPECT_TRUE(m_fader.IsFadeComplete());
}

TEST(FaderLimits, FadesOf32768MillisecondsOrMoreRunAs32767)
{
    // 32767 and each larger duration give the same step of 2 per ms, since 65536 / 32767 rounded
    // down is 2.
    for (uint16_t duration : {uint16_t(32767), uint16_t(32768), uint16_t(40000), uint16_t(65535)}) {
        dvtest::ManualHostClock clock;  // a fresh host at time 0 for each duration
        clock.Step(1000);
        Fader fader;
        fader.FadeOut(duration);
        clock.StepTo(1000 + 16384);
        fader.Update(0);
        EXPECT_EQ(fader.GetLevel().raw, 32768) << duration;  // half way on a rate of 2 / 65536 per ms
        // 2 * 32768 = 65536 reaches full exactly.
        clock.StepTo(1000 + 32768);
        fader.Update(0);
        EXPECT_EQ(fader.GetLevel().raw, kRealOne.raw) << duration;
        EXPECT_TRUE(fader.IsFadeComplete()) << duration;
    }
}

TEST_F(FaderTiming, AnUpdateLongAfterTheFadeStillEndsIt)
{
    m_fader.FadeOut(500);
    // 40000 ms is far past the 500 ms duration; the level is held at full, not beyond it.
    EXPECT_EQ(LevelAt(40000).raw, kRealOne.raw);
    EXPECT_TRUE(m_fader.IsFadeComplete());

    m_fader.FadeIn(500);
    // The fade-in starts where the last LevelAt left the clock, at 40000, so 110000 is 70000 ms
    // into it.
    EXPECT_EQ(LevelAt(40000 + 70000).raw, 0);
    EXPECT_TRUE(m_fader.IsFadeComplete());
}

// Drawing over a white frame, read back.
class FaderDrawing : public dvtest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        dv::WindowManager::Create();
        dv::WindowManager* windows = dv::WindowManager::Get();
        // Every channel of the clear colour is set to one, so the frame under the fader is white
        // before it draws.
        for (Real& channel : windows->m_clearColor)
            channel = kRealOne;
        m_fader = std::make_unique<Fader>();
        windows->OpenWindow(m_fader.get(), true);
    }
    void TearDown() override
    {
        // Tear-down undoes SetUp in reverse: the window is closed before the fader is freed and
        // before the window manager is destroyed.
        dv::WindowManager::Get()->CloseWindow(m_fader.get());
        m_fader.reset();
        dv::WindowManager::Destroy();
        ScreenFixture::TearDown();
    }

    void DrawFrame()
    {
        dv::WindowManager::Get()->Clear();
        dv::WindowManager::Get()->Draw();
    }

    static bool IsGrey(Rgba c, int level)
    {
        // One step either way allows for rounding in the blend: half of 255 falls between 127 and
        // 128.
        return std::abs(c.r - level) <= 1 && std::abs(c.g - level) <= 1 && std::abs(c.b - level) <= 1;
    }

    std::unique_ptr<Fader> m_fader;
};

TEST_F(FaderDrawing, AHalfLevelBlackFaderOverWhiteReadsMidGrey)
{
    // With no colour set the fader is expected to be black, so half level over white should read
    // about 128 on every channel.
    m_fader->SetLevel(Real(0.5));
    DrawFrame();
    const Rgba c = PixelAt(160, 120);
    EXPECT_TRUE(IsGrey(c, 128)) << c;
    // The corners are checked too, so the quad is seen to reach the edges of the 320 x 240 frame.
    EXPECT_TRUE(IsGrey(PixelAt(0, 0), 128)) << PixelAt(0, 0);
    EXPECT_TRUE(IsGrey(PixelAt(319, 239), 128)) << PixelAt(319, 239);
}

TEST_F(FaderDrawing, ALevelZeroFaderDrawsNothing)
{
    DrawFrame();
    // At level zero all 320 * 240 pixels keep the white clear colour.
    EXPECT_EQ(Capture().Count(kWhite), 320 * 240);
}

TEST_F(FaderDrawing, TheQuadFollowsASidewaysScreenAndCoversItWhole)
{
    // With the screen turned, the red quad must still fill every pixel of the 320 x 240 frame.
    dv::ScreenManager::Get()->m_orientation = dv::Screen::eTurnedMinus90;
    m_fader->SetColor(dv::Vector3(kRealOne, Real(0), Real(0)));
    m_fader->SetLevel(kRealOne);
    m_fader->Update(0);
    DrawFrame();
    EXPECT_TRUE(Capture().IsFilled(0, 0, 320, 240, kRed));
}

}  // namespace
