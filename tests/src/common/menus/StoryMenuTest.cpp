/*
 * Tests the story menu: the progress clips after a finished wing, the timed prompt, activating a
 * wing, the gallery or back, whether the gallery exists, and the hint, right, B and menu presses.
 * SetUp gives the backdrop seven spots and seven solvable buttons. It sets voice clips to 300 ms
 * and sound effects to 100 ms, so waits can be counted in frames. Save data is written before each
 * StoryMenu is built, because construction reads it. For example, the gallery button exists only
 * if the mystery is solved or the unlock setting is on, and showing the menu clears wingFinished.
 */
#include "src/common/menus/StoryMenu.h"

#include "engine/input/Controller.h"
#include "framework/ui/Button.h"
#include "src/common/GameSaveGame.h"
#include "src/common/menus/MenuSave.h"
#include "tablet/DebugHox.h"
#include "tests/support/game/MenuStage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using dvtest::Spot;
using game::StoryMenu;
using Lines = std::vector<std::string>;
using Tovarin::Kessa::CDebugHox;

const Spot kBack{"Back", 30, 220};
const Spot kBlue{"Blue", 60, 60};
const Spot kGallery{"Gallery", 160, 120};
const Spot kGreen{"Green", 260, 60};
const Spot kMagenta{"Magenta", 60, 180};
const Spot kOrange{"Orange", 160, 40};
const Spot kYellow{"Yellow", 260, 180};
constexpr uint32_t kClipMs = 300;
constexpr uint32_t kClickMs = 100;

class StoryMenuTest : public dvtest::MenuStage {
protected:
    void SetUp() override
    {
        MenuStage::SetUp();
        Backdrop("M6_Background", {"Idle"},
                 {kBack, kBlue, kGallery, kGreen, kMagenta, kOrange, kYellow});
        SolvableButtons({"BackButton", "M6_BlueButton", "M6_GalleryButton", "M6_GreenButton",
                         "M6_MagentaButton", "M6_OrangeButton", "M6_YellowButton"});
        AddClips({"QZNA0011", "QZYE0021_b", "QZBL0012_b", "QZGR0011_b", "QZPR0014_b", "QZOR0011_b",
               "QZNA0085", "QZNA0095", "QZNA0096", "QZNA0097", "QZNA0098", "QZNA0099", "QZNA0100",
               "QZNA0101", "QZNA0102", "QZNA0103"},
              kClipMs);
        AddClips({"L_Vorn_MenuSelectSfx_6", "L_Vorn_BackSfx_6", "h_Vorn_HomeSfx_6",
               "L_Vorn_DefaultClickSfx_6", "h_Vorn_HintButtonSfx_6"},
              kClickMs);
    }

    // Only wings 0 to 4 are written, so a flag such as storyWing[5] keeps whatever a test set. As
    // the ids array below shows, wings 0 to 4 are Blue, Green, Magenta, Orange and Yellow, so {0,
    // 2} marks Blue and Magenta.
    static void CompleteWings(const std::set<uint32_t>& wings)
    {
        for (uint32_t wing = 0; wing < 5; ++wing)
            SaveData().storyWing[wing].completed = wings.count(wing) != 0 ? 1 : 0;
    }
};

TEST_F(StoryMenuTest, RightAfterAWingItSaysTheProgressAndTheNextWingOnceAndClearsTheFlag)
{
    struct Case {
        std::set<uint32_t> completed;
        Lines heard;
    };
    const Case cases[] = {
        {{0}, {"8 QZNA0095", "8 QZNA0101"}},        // Blue done: Green is next
        {{0, 1, 3}, {"8 QZNA0097", "8 QZNA0102"}},  // the lowest open wing is Magenta
        {{0, 1, 2, 3, 4}, {"8 QZNA0011"}},          // all done: the welcome
        {{}, {"8 QZNA0100"}},                       // no progress clip without a completed wing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.heard));
        CompleteWings(c.completed);
        // Every case sets the flag again, since the menu built in the case before cleared it.
        SaveData().wingFinished = 1;
        {
            StoryMenu menu(nullptr, nullptr);
            Shown shown(menu);
            // The flag is already 0 once the menu is shown, before any frame steps.
            EXPECT_EQ(SaveData().wingFinished, 0);
            // Three clip lengths of frames hold two 300 ms clips played one after the other.
            Step(int(3 * kClipMs / kFrameMs));
            EXPECT_EQ(TakeHeard(), c.heard);
            if (c.heard.size() == 2) {
                // Both waited for: the second starts when the first has ended.
                const auto& log = m_played;
                // The last two logged clips are the progress clip and the next-wing clip. Their
                // gap is at least 300 / kFrameMs frames.
                EXPECT_GE(log[log.size() - 1].frame - log[log.size() - 2].frame,
                          int(kClipMs / kFrameMs));
            }
            // A wing's button shows Solved exactly when its wing is in the completed set, and
            // Active otherwise.
            for (uint32_t wing = 0; wing < 5; ++wing) {
                const StoryMenu::ButtonId ids[] = {StoryMenu::eBlue, StoryMenu::eGreen,
                                                   StoryMenu::eMagenta, StoryMenu::eOrange,
                                                   StoryMenu::eYellow};
                EXPECT_TRUE(Shows(menu.GetButton(ids[wing]),
                                  c.completed.count(wing) != 0 ? "Solved" : "Active"))
                    << "wing " << wing;
            }
        }
        // The next visit only welcomes.
        StoryMenu again(nullptr, nullptr);
        // The flag is now 0, so this menu plays only the welcome.
        Shown shown(again);
        Step(2);
        EXPECT_EQ(TakeHeard(), Lines{"8 QZNA0011"});
    }
}

TEST_F(StoryMenuTest, AWingOutsideTheColouredWingsIsIgnoredWithOneDebugLine)
{
    // CompleteWings leaves index 5 alone, so this value holds for the calls below.
    SaveData().storyWing[5].completed = 1;  // the mystery's record has no button here
    CDebugHox::StartCapture();
    EXPECT_FALSE(game::MenuSave::IsWingCompleted(5));
    EXPECT_FALSE(game::MenuSave::IsWingCompleted(200));
    // Each of the two out-of-range queries adds exactly one captured debug line.
    EXPECT_EQ(CDebugHox::StopCapture().size(), 2u);
}

TEST_F(StoryMenuTest, ThePromptComesTenSecondsAfterOpeningThenThirtyAfterEachPromptEnded)
{
    StoryMenu menu(nullptr, nullptr);
    Shown shown(menu);
    std::vector<uint32_t> promptsAt;  // ms since opening
    uint32_t elapsed = 0;
    // Clips logged before this menu opened are skipped.
    const size_t first = m_played.size();
    while (elapsed < 80000) {
        StepMs(100);
        elapsed += 100;
        // The first entry after first is the welcome, so a new prompt has started when the count
        // past first is more than the prompts recorded plus one. For example, after the welcome
        // and one prompt the count is 2, which is not more than 1 + 1, until a second prompt makes
        // it 3.
        if (m_played.size() > first && m_played.back().clip == "QZNA0085" &&
            (promptsAt.empty() || m_played.size() - first > promptsAt.size() + 1))
            promptsAt.push_back(elapsed);
    }
    // The welcome does not delay the prompt; each wait starts when the prompt before it ends.
    ASSERT_EQ(promptsAt.size(), 3u);
    // Items start one update after another, so each step may lose a frame of 100 ms.
    EXPECT_GE(promptsAt[0], 10000u);
    // At most three 100 ms frames late.
    EXPECT_LE(promptsAt[0], 10300u);
    for (size_t i = 1; i < promptsAt.size(); ++i) {
        // Each wait counts from when the previous 300 ms prompt ended, so the gap is 30300 to
        // 30800 ms.
        EXPECT_GE(promptsAt[i] - promptsAt[i - 1], 30000 + kClipMs);
        EXPECT_LE(promptsAt[i] - promptsAt[i - 1], 30000 + kClipMs + 500);
    }
    EXPECT_TRUE(DoneCalls().empty());
}

TEST_F(StoryMenuTest, ActivationClicksSaysTheWingAndEndsWithReasonTwoAndItsId)
{
    struct Case {
        const char* what;
        Spot touch;
        StoryMenu::ButtonId id;
        const char* look;
        Lines heard;
    };
    const Case cases[] = {
        {"completed Blue",
         kBlue,
         StoryMenu::eBlue,
         "TriggerSolved",
         {"10 L_Vorn_MenuSelectSfx_6", "8 QZBL0012_b"}},
        {"open Yellow",
         kYellow,
         StoryMenu::eYellow,
         "Trigger",
         {"10 L_Vorn_MenuSelectSfx_6", "8 QZYE0021_b"}},
        {"the gallery", kGallery, StoryMenu::eGallery, "Trigger", {"10 L_Vorn_MenuSelectSfx_6"}},
        {"back", kBack, StoryMenu::eBack, "Trigger", {"8 L_Vorn_BackSfx_6"}},
    };
    // Blue counts as completed, so its button triggers as TriggerSolved; mysterySolved makes the
    // gallery button exist.
    CompleteWings({0});
    SaveData().mysterySolved = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_scenes->m_done.clear();
        StoryMenu menu(nullptr, nullptr);
        Shown shown(menu);
        // The welcome clip plus two frames, so the tap lands after it and TakeHeard drops it.
        Step(int(kClipMs / kFrameMs) + 2);  // after the welcome
        TakeHeard();
        Tap(c.touch);
        // All three are in place right after the tap: the new look, the input lock and the emptied
        // prompt queue. No prompt can start before the scene ends.
        EXPECT_TRUE(Shows(menu.GetButton(c.id), c.look));
        EXPECT_TRUE(menu.IsInputLocked());
        EXPECT_TRUE(menu.GetPromptSequencer().IsEmpty());
        ASSERT_TRUE(StepUntil([&] { return !DoneCalls().empty(); }, 60));
        // A wing button plays its own clip after the select click. The gallery plays only the
        // select click, and back plays only the back sound.
        EXPECT_EQ(TakeHeard(), c.heard);
        // Every activation, back included, ends with eFinished. The chosen button's id can be read
        // through GetSelectedId.
        EXPECT_EQ(DoneCalls()[0].reason, uint32_t(dvfw::ExitReason::eFinished));
        EXPECT_EQ(menu.GetSelectedId(), int32_t(c.id));
    }
}

TEST_F(StoryMenuTest, TheGalleryNeedsTheMysteryOrTheSettingAndBHomeAndHintOnlyDoTheirOwnThing)
{
    // The menu is built without being shown: the button count alone shows whether the gallery was
    // added.
    for (const bool solved : {false, true}) {
        SaveData().mysterySolved = solved ? 1 : 0;
        StoryMenu menu(nullptr, nullptr);
        EXPECT_EQ(menu.GetButton(StoryMenu::eGallery) != nullptr, solved);
        EXPECT_EQ(menu.GetButtonCount(), solved ? 7u : 6u);
    }
    SaveData().mysterySolved = 0;
    // With the mystery unsolved, the setting alone makes the gallery button exist and be enabled.
    Setting("Unlock All Unlockables", true);
    {
        StoryMenu menu(nullptr, nullptr);
        ASSERT_NE(menu.GetButton(StoryMenu::eGallery), nullptr);
        EXPECT_TRUE(menu.GetButton(StoryMenu::eGallery)->IsEnabled());
    }

    struct Case {
        uint32_t bits;
        Lines heard;
        bool leaves;
    };
    // Hint and right only play a sound. B and menu end the scene with eFinished and pause the
    // menu. None of them selects a button.
    const Case cases[] = {{dv::kButtonHint, {"8 h_Vorn_HintButtonSfx_6"}, false},
                          {dv::kButtonRight, {"8 L_Vorn_DefaultClickSfx_6"}, false},
                          {dv::kButtonB, {"8 L_Vorn_BackSfx_6"}, true},
                          {dv::kButtonMenu, {"8 h_Vorn_HomeSfx_6"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heard[0]);
        m_scenes->m_done.clear();
        StoryMenu menu(nullptr, nullptr);
        Shown shown(menu);
        Step(int(kClipMs / kFrameMs) + 2);
        TakeHeard();
        Press(c.bits);
        EXPECT_EQ(TakeHeard(), c.heard);
        EXPECT_EQ(DoneCalls().size(), c.leaves ? 1u : 0u);
        EXPECT_EQ(menu.IsPaused(), c.leaves);
        EXPECT_EQ(menu.GetSelectedId(), -1);
        if (c.leaves) {
            EXPECT_EQ(DoneCalls()[0].reason, uint32_t(dvfw::ExitReason::eFinished));
        }
    }
}

}  // namespace
