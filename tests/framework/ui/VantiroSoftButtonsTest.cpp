/*
 * Tests the Home and Hint soft buttons over the fixture's button art on a SceneStage. Each helper
 * runs one input frame, either a touch going down or a lift, and returns whether HandleInput
 * consumed it. The tests check that only the frame in which a touch goes down inside a visible
 * button's hit box is consumed and noted. Locking swallows every input. The owner's Trigger and
 * Highlight calls set each button's look, and a release returns both buttons to Active.
 */
#include "framework/ui/VantiroSoftButtons.h"

#include "framework/ui/Button.h"
#include "tests/support/ButtonArt.h"
#include "tests/support/SceneStage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::VantiroSoftButtons;

// The soft buttons over the fixture button art (32 x 16 around its origin): Home hit from
// (-16, -8) to (16, 8), Hint from (304, -8) to (336, 8).
class VantiroSoftButtonsTest : public dvtest::SceneStage {
protected:
    void SetUp() override
    {
        SceneStage::SetUp();
        AddAnim("Home", dvtest::ButtonArt());
        // Unlike Home's art, Hint's art gets a one-frame "Highlight" sequence and a red tile block
        // on "Body".
        AddAnim(
            "Hint",
            dvtest::ButtonArt().Sequence("Highlight", 1).Tiles("Body", 0, 0, 4, 2, dvfmt::kRed));
        // The buttons are built after both animations are added, because they look their art up by
        // these names.
        m_pButtons = std::make_unique<VantiroSoftButtons>("Home", "Hint");
    }

    void TearDown() override
    {
        // The buttons are released before the stage they draw on.
        m_pButtons.reset();
        SceneStage::TearDown();
    }

    // One frame of input with the touch going down at (x, y), or lifted; whether the buttons
    // consumed it.
    bool Touch(uint16_t x, uint16_t y)
    {
        // The frame is stepped before HandleInput, so the button sees the new touch state.
        TouchDown(x, y);
        Step();
        return m_pButtons->HandleInput();
    }
    bool Lift()
    {
        TouchUp();
        Step();
        return m_pButtons->HandleInput();
    }

    std::string HomeState() const { return m_pButtons->GetHomeButton().GetState(); }
    std::string HintState() const { return m_pButtons->GetHintButton().GetState(); }

    std::unique_ptr<VantiroSoftButtons> m_pButtons;
};

TEST_F(VantiroSoftButtonsTest, ATouchDownOnAButtonIsConsumedAndNotedAndOneElsewhereGoesOn)
{
    EXPECT_EQ(HomeState(), "Active");
    EXPECT_EQ(HintState(), "Active");
    struct Case {
        const char* name;
        uint16_t x, y;
        bool consumed, home, hint;
    };
    const Case kCases[] = {
        {"Home", 5, 5, true, true, false},
        {"Home's right edge", 16, 8, true, true, false},
        {"Hint", 315, 5, true, false, true},
        {"elsewhere", 160, 120, false, false, false},
        {"just past Home", 17, 5, false, false, false},
    };
    for (const Case& c : kCases) {
        // Each case starts from Untrigger, so its touched flags are read from a fresh start.
        m_pButtons->Untrigger();
        EXPECT_EQ(Touch(c.x, c.y), c.consumed) << c.name;
        EXPECT_EQ(m_pButtons->IsHomeTouched(), c.home) << c.name;
        EXPECT_EQ(m_pButtons->IsHintTouched(), c.hint) << c.name;
        // The same finger held down for another frame is not consumed again. Only the frame in
        // which it goes down counts, and the lift is not consumed either.
        Step();
        EXPECT_FALSE(m_pButtons->HandleInput()) << c.name << ": held down";
        EXPECT_FALSE(Lift()) << c.name;
    }

    // A hidden Home takes no touch and notes nothing. SetButtonsVisible(true) makes it hittable
    // again.
    m_pButtons->SetHomeButtonVisible(false);
    EXPECT_FALSE(Touch(5, 5));
    EXPECT_FALSE(m_pButtons->IsHomeTouched());
    Lift();
    m_pButtons->SetButtonsVisible(true);
    EXPECT_TRUE(Touch(5, 5));
}

TEST_F(VantiroSoftButtonsTest, LockedButtonsSwallowEveryInput)
{
    m_pButtons->SetLocked(true);
    EXPECT_TRUE(m_pButtons->GetLocked());
    // Locked buttons consume input even with no touch at all, and a locked touch on Home is not
    // noted.
    EXPECT_TRUE(m_pButtons->HandleInput());
    EXPECT_TRUE(Touch(160, 120));
    EXPECT_TRUE(Touch(5, 5) && Lift());
    EXPECT_FALSE(m_pButtons->IsHomeTouched());

    m_pButtons->SetLocked(false);
    EXPECT_FALSE(m_pButtons->HandleInput());
}

TEST_F(VantiroSoftButtonsTest, TheOwnerDrivesTheLooksAndAReleaseAnywhereReturnsBothToActive)
{
    EXPECT_TRUE(Touch(5, 5));
    // Triggering after a touch sets the look to "Trigger" and clears the touched flag.
    m_pButtons->TriggerHomeButton();
    EXPECT_EQ(HomeState(), "Trigger");
    EXPECT_FALSE(m_pButtons->IsHomeTouched());
    Lift();

    EXPECT_TRUE(Touch(315, 5));
    m_pButtons->TriggerHintButton();
    EXPECT_EQ(HintState(), "Trigger");
    EXPECT_FALSE(m_pButtons->IsHintTouched());
    // A lift anywhere returns both buttons to "Active".
    Lift();
    EXPECT_EQ(HomeState(), "Active");
    EXPECT_EQ(HintState(), "Active");

    m_pButtons->HighlightHintButton();
    EXPECT_EQ(HintState(), "Highlight");
    m_pButtons->UnHighlightHintButton();
    EXPECT_EQ(HintState(), "Active");

    // A trigger with no touch survives a touch elsewhere, which is not consumed. Only the lift
    // restores "Active", and the lift is not consumed either.
    m_pButtons->TriggerHomeButton();
    EXPECT_FALSE(Touch(160, 120));
    EXPECT_EQ(HomeState(), "Trigger");
    EXPECT_FALSE(Lift());
    EXPECT_EQ(HomeState(), "Active");
}

TEST_F(VantiroSoftButtonsTest, MissingArtShowsNothingAndTakesNoTouch)
{
    // With neither animation found, HandleInput consumes nothing, and Update and Draw still run.
    VantiroSoftButtons missing("NoSuchHome", "NoSuchHint");
    TouchDown(5, 5);
    Step();
    EXPECT_FALSE(missing.HandleInput());
    missing.Update(kFrameMs);
    missing.Draw();
}

}  // namespace
