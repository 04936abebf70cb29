/*
 * Tests the play-again menu on a MenuStage: each test builds a PlayAgain, shows it, steps frames,
 * then checks the clips heard, the scene's done calls and the selected button. SetUp gives the
 * stage a background with one hit spot per button and the two buttons. It also sets clip lengths
 * so that a playing sound spans frames: 500 ms for the voice clips and 200 ms for the sound
 * effects. The first test runs all its cases on one fixture, so each case clears what was heard
 * and the done calls before it builds its menu.
 */
#include "src/common/menus/PlayAgain.h"

#include "engine/input/Controller.h"
#include "framework/ui/Button.h"
#include "tests/support/game/MenuStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dvtest::MenuStage;
using dvtest::Spot;
using Lines = std::vector<std::string>;
using game::PlayAgain;

// Tapping at a spot's coordinates hits the button of the same name.
const Spot kYes{"YesButton", 100, 120};
const Spot kNo{"NoButton", 220, 120};
// The second test's expected spacing between reminders is built from this length.
constexpr uint32_t kClipMs = 500;
// The first test expects the done call at least this many milliseconds of frames after the click
// starts.
constexpr uint32_t kClickMs = 200;

class PlayAgainTest : public MenuStage {
protected:
    void SetUp() override
    {
        MenuStage::SetUp();
        Background("M5_Background", {kYes, kNo});
        Buttons({"YesButton", "NoButton"});
        AddClips({"QZNA0250", "QZNA0264"}, kClipMs);
        AddClips({"h_Vorn_PromptSfx_6", "L_Vorn_MenuSelectSfx_6", "L_Vorn_DefaultClickSfx_6"}, kClickMs);
    }
};

TEST_F(PlayAgainTest, YesEndsWithThePlayAgainReasonAndNoWithTheBackOneAfterTheClick)
{
    struct Case {
        const char* what;
        uint32_t    buttons;  // else a touch
        Spot        touch;
        int32_t     selected;
        uint32_t    reason;
    };
    // A case with buttons of 0 answers by tapping its spot instead of pressing.
    const Case cases[] = {
        {"A", dv::kButtonA, {}, PlayAgain::eYes, dvfw::ExitReason::ePlayAgain},
        {"B", dv::kButtonB, {}, PlayAgain::eNo, dvfw::ExitReason::eBack},
        {"touch yes", 0, kYes, PlayAgain::eYes, dvfw::ExitReason::ePlayAgain},
        {"touch no", 0, kNo, PlayAgain::eNo, dvfw::ExitReason::eBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one fixture, so what earlier cases heard and ended must go first.
        ForgetHeard();
        m_scenes->m_done.clear();
        PlayAgain menu(nullptr, nullptr);
        Shown shown(menu);
        // During the question: it stops, the click plays to its end, then the scene ends.
        ASSERT_TRUE(StepUntil([&] { return Playing(1) == "QZNA0250"; }, 20));
        if (c.buttons != 0)
            Press(c.buttons);
        else
            Tap(c.touch);
        EXPECT_TRUE(Playing(1).empty());
        ASSERT_TRUE(StepUntil([&] { return !DoneCalls().empty(); }, 20));
        // The scene ends only once the click has played out. For example, with 200 ms clicks the
        // gap is at least 200 / kFrameMs frames after the last played clip.
        EXPECT_GE(DoneCalls()[0].frame - m_played.back().frame, int(kClickMs / kFrameMs));
        EXPECT_EQ(DoneCalls()[0].reason, c.reason);
        EXPECT_EQ(menu.GetSelectedId(), c.selected);
        EXPECT_STREQ(menu.GetSelected()->GetState(), "Trigger");
        // No reminder follows, and input stays locked.
        Press(dv::kButtonA);
        // Twelve seconds pass the ten-second reminder wait, so a reminder would show up in Heard()
        // if the answer had not cancelled it.
        for (int i = 0; i < 12; ++i)
            StepMs(1000);
        // There is one select click and no reminder clip, so the later A press was ignored.
        EXPECT_EQ(Heard(), (Lines{"8 h_Vorn_PromptSfx_6", "1 QZNA0250", "10 L_Vorn_MenuSelectSfx_6"}));
        EXPECT_EQ(DoneCalls().size(), 1u);
    }
}

TEST_F(PlayAgainTest, WithoutAnAnswerTheReminderComesAfterTenSecondsThenThirtyAfterEachEnd)
{
    PlayAgain menu(nullptr, nullptr);
    Shown shown(menu);
    // 100 ms frames: the reminder's wait counts from the opening, while the opening sounds play.
    std::vector<int> reminders;
    // 800 steps of 100 ms cover 80 s, enough for the reminders near 10 s, 40.5 s and 71 s but not
    // for a fourth.
    for (int i = 0; i < 800; ++i) {
        StepMs(100);
        // m_played.back() stays the same across steps, so a reminder's frame is recorded once and
        // not once per step.
        if (!m_played.empty() && m_played.back().clip == "QZNA0264" &&
            (reminders.empty() || reminders.back() != m_played.back().frame))
            reminders.push_back(m_played.back().frame);
    }
    ASSERT_EQ(reminders.size(), 3u);
    EXPECT_EQ(reminders[0], 101);  // 10000 ms of frames from the first update, then the clip
    // 30000 ms of waiting plus the 500 ms clip gives 305 frames of 100 ms.
    const int between = (30000 + int(kClipMs)) / 100;
    EXPECT_NEAR(reminders[1] - reminders[0], between, 2);
    EXPECT_NEAR(reminders[2] - reminders[1], between, 2);
}

TEST_F(PlayAgainTest, OtherPressesOnlyClickAndHomeDoesNothing)
{
    PlayAgain menu(nullptr, nullptr);
    Shown shown(menu);
    // Forty frames let the opening sounds finish; ForgetHeard then drops them so only the presses
    // below are counted.
    Step(40);
    ForgetHeard();
    // Hint, left shoulder, up and menu all fall outside the yes/no answers, and each is expected
    // to give only the default click.
    for (uint32_t bits : {uint32_t(dv::kButtonHint), uint32_t(dv::kButtonLeftShoulder), uint32_t(dv::kButtonUp),
                          uint32_t(dv::kButtonMenu)}) {
        Press(bits);
        Step(8);
    }
    Tap(160, 220);  // on no button
    Step(8);
    // The four presses give four clicks and the tap adds nothing.
    EXPECT_EQ(Heard(), (Lines{"7 L_Vorn_DefaultClickSfx_6",
                              "7 L_Vorn_DefaultClickSfx_6",
                              "7 L_Vorn_DefaultClickSfx_6",
                              "7 L_Vorn_DefaultClickSfx_6"}));
    // The value -1 means no button was chosen.
    EXPECT_EQ(menu.GetSelectedId(), -1);
    EXPECT_TRUE(DoneCalls().empty());
}

}  // namespace
