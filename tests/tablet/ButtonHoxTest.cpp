/*
 * Button and touch-mode state lives at class level: a press or release through the class changes
 * one button word that any new CButtonHox object reads back. The tests check four things: the word
 * keeps only its low twelve bits, its change time comes from the manual kernel clock, that time
 * moves only when the word changes, and the touch mode outlasts the object that set it.
 */
#include "tablet/ButtonHox.h"

#include <gtest/gtest.h>

#include "tablet/KernelHox.h"

using namespace Tovarin::Kessa;

namespace {

class ButtonHoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CKernelHox::SetManualClock(true);
        // The clock is frozen at 100 ms, so a change after AdvanceManualTime(40) is stamped 140.
        CKernelHox::SetManualTime(100);
        CButtonHox::SetButtons(0);
    }
    void TearDown() override
    {
        CButtonHox::SetButtons(0);
        // The mode outlives every object, so it is put back to normal here or the next test would
        // start in drawing mode.
        CButtonHox().SetTouchMode(kTouchModeNormal);
        CKernelHox::SetManualClock(false);
    }
};

}  // namespace

TEST_F(ButtonHoxTest, EveryObjectReadsTheOneButtonWord)
{
    CButtonHox::PressButtons(kButtonA | kButtonLeft);
    CButtonHox::PressButtons(kButtonHint);
    // Press and release set and clear single bits, so A and Hint remain after Left goes.
    CButtonHox::ReleaseButtons(kButtonLeft);
    EXPECT_EQ(CButtonHox().GetButtonState2().buttonsDown, uint32_t(kButtonA | kButtonHint));
    EXPECT_EQ(CButtonHox::GetButtons(), uint32_t(kButtonA | kButtonHint));
}

TEST_F(ButtonHoxTest, BitsBeyondTheTwelveButtonsAreDropped)
{
    CButtonHox::SetButtons(0xFFFFFFFFu);
    // All 32 bits are sent but only the twelve button bits, 0xFFF, are kept.
    EXPECT_EQ(CButtonHox().GetButtonState2().buttonsDown, 0xFFFu);
}

TEST_F(ButtonHoxTest, ChangeTimeMovesOnlyWhenTheWordChanges)
{
    CButtonHox::PressButtons(kButtonB);
    CKernelHox::AdvanceManualTime(40);
    // B is already down, so the word is unchanged and the change time stays 100 although the clock
    // reads 140.
    CButtonHox::PressButtons(kButtonB);
    EXPECT_EQ(CButtonHox().GetButtonState2().changeTimeMs, 100u);
    CButtonHox::ReleaseButtons(kButtonB);
    EXPECT_EQ(CButtonHox().GetButtonState2().changeTimeMs, 140u);
}

TEST_F(ButtonHoxTest, TouchModeOutlivesTheObjectThatSetIt)
{
    CButtonHox().SetTouchMode(kTouchModeDrawing);
    EXPECT_EQ(CButtonHox::GetLastTouchMode(), kTouchModeDrawing);
    EXPECT_EQ(CButtonHox().GetTouchMode(), kTouchModeDrawing);
    CButtonHox().SetTouchMode(kTouchModeNormal);
    EXPECT_EQ(CButtonHox::GetLastTouchMode(), kTouchModeNormal);
}
