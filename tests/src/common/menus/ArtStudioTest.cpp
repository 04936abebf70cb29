/*
 * Tests the art studio menu, which offers three tool buttons and a back button on a backdrop with
 * an "Idle" look. The first-visit constructor flag plays an introduction that sets a tool's
 * "Prompt" look during certain clips. Later visits show all three prompts with a welcome clip and
 * then clear them. `Prompting` records which tools show "Prompt" at a given moment. The tests
 * check the timing of the clips, the save flag, cutting by touch or Hint, the pad's single choice
 * and the ways out.
 */
#include "src/common/menus/ArtStudio.h"

#include "engine/input/Controller.h"
#include "framework/ui/Button.h"
#include "src/common/GameSaveGame.h"
#include "tests/support/game/MenuStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dvtest::Spot;
using game::ArtStudio;
using Lines = std::vector<std::string>;

const Spot kFreeDraw{"freeDraw", 60, 100};
const Spot kMelody{"melody", 160, 100};
const Spot kColouring{"colorBook", 260, 100};
// Spot of the back button, tapped by the first way out in the last test.
const Spot kBack{"Back", 30, 220};
constexpr uint32_t kClipMs = 300;
constexpr uint32_t kClickMs = 100;

class ArtStudioTest : public dvtest::MenuStage {
protected:
    void SetUp() override
    {
        MenuStage::SetUp();
        Backdrop("M7_Background", {"Idle"}, {kFreeDraw, kMelody, kColouring, kBack});
        Buttons({"M7_FreeDraw", "M7_MelodyMaker", "M7_ColoringBook", "BackButton"});
        AddClips({"QZNA0143_b", "QZNA0143_c", "QZNA0143_d", "QZPR0048", "QZGR0047", "QZOR0048",
               "QZBL0046", "QZYE0057", "QZAL0002", "QZNA0143"},
              kClipMs);
        AddClips({"L_Vorn_MenuSelectSfx_6", "L_Vorn_BackSfx_6", "h_Vorn_HomeSfx_6",
               "L_Vorn_DefaultClickSfx_6", "h_Vorn_HintButtonSfx_6"},
              kClickMs);
    }

    // The tool buttons showing "Prompt" now.
    static std::string Prompting(ArtStudio& menu)
    {
        std::string shown;
        for (ArtStudio::ButtonId id :
             {ArtStudio::eFreeDraw, ArtStudio::eMelodyMaker, ArtStudio::eColouringBook}) {
            if (Shows(menu.GetButton(id), "Prompt"))
                shown += std::to_string(id);
        }
        return shown;
    }
};

TEST_F(ArtStudioTest, AFirstVisitIntroducesEachToolWhileItsClipPlaysAndMarksTheSave)
{
    // The flag is cleared first, so the check after showing proves that showing the menu sets it.
    SaveData().artStudioIntroHeard = 0;
    ArtStudio menu(true, nullptr, nullptr);
    Shown shown(menu);
    // The flag is already 1 right after showing, before any intro clip has played.
    EXPECT_EQ(SaveData().artStudioIntroHeard, 1) << "heard once queued";
    EXPECT_TRUE(menu.IsFirstVisit());

    // Which tool shows "Prompt" while each clip plays: Free draw, Colouring book, Melody maker.
    std::vector<std::pair<std::string, std::string>> seen;
    // Only a change of clip on channel 1 adds an entry, so each clip is recorded once, with the
    // prompts seen when it started. Stepping ends once six clips have played and the channel is
    // silent.
    ASSERT_TRUE(StepUntil(
        [&] {
            const std::string clip = Playing(1);
            if (!clip.empty() && (seen.empty() || seen.back().first != clip))
                seen.emplace_back(clip, Prompting(menu));
            return m_played.size() == 6 && clip.empty();
        },
        200));
    // The first two clips and the last one prompt nothing. The other three each prompt one tool:
    // "1", "3", "2".
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"QZPR0048", ""},  {"QZGR0047", ""},  {"QZOR0048", "1"},
        {"QZBL0046", "3"}, {"QZYE0057", "2"}, {"QZAL0002", ""}};
    EXPECT_EQ(seen, expected);
    // The first clip starts no sooner than 200 ms after the menu is shown.
    EXPECT_GE(m_played[0].frame, int(200 / kFrameMs));
    EXPECT_EQ(Prompting(menu), "");
    EXPECT_FALSE(menu.IsInputLocked());
    EXPECT_TRUE(DoneCalls().empty());

    // The next visit welcomes with the tools' prompt looks, then clears them.
    ForgetHeard();
    ArtStudio again(false, nullptr, nullptr);
    Shown shownAgain(again);
    // Frame at which the second visit was shown, used below to measure the welcome clip's delay.
    const int opened = m_frame;
    // A later visit shows all three prompts at once, before any frame is stepped.
    EXPECT_EQ(Prompting(again), "123");
    ASSERT_TRUE(StepUntil([&] { return !m_played.empty(); }, 20));
    EXPECT_EQ(Heard(), Lines{"1 QZNA0143"});
    EXPECT_GE(m_played[0].frame - opened, int(200 / kFrameMs));
    // The prompts clear within 30 frames of the welcome clip starting, and the clip has ended by
    // then.
    ASSERT_TRUE(StepUntil([&] { return Prompting(again).empty(); }, 30));
    EXPECT_EQ(Playing(1), "");
}

TEST_F(ArtStudioTest, ATouchDuringTheWelcomeCutsItClicksSaysTheToolAndEndsWithItsId)
{
    SaveData().artStudioIntroHeard = 1;
    ArtStudio menu(false, nullptr, nullptr);
    Shown shown(menu);
    ASSERT_TRUE(StepUntil([&] { return Playing(1) == "QZNA0143"; }, 20));
    TakeHeard();
    // The tap acts at once: it cuts the welcome clip, triggers the tool and locks input, all
    // before any step.
    Tap(kMelody);
    EXPECT_NE(Playing(1), "QZNA0143");
    EXPECT_TRUE(Shows(menu.GetButton(ArtStudio::eMelodyMaker), "Trigger"));
    EXPECT_TRUE(menu.IsInputLocked());
    ASSERT_TRUE(StepUntil([&] { return !DoneCalls().empty(); }, 60));
    // The click and the narration are both waited for before the scene ends.
    EXPECT_EQ(TakeHeard(), (Lines{"10 L_Vorn_MenuSelectSfx_6", "1 QZNA0143_c"}));
    // The scene ends no sooner than one full clip length after the tool's narration started. The
    // narration is therefore played out, not cut.
    EXPECT_GE(DoneCalls()[0].frame - m_played.back().frame, int(kClipMs / kFrameMs));
    EXPECT_EQ(DoneCalls()[0].reason, uint32_t(dvfw::ExitReason::eFinished));
    EXPECT_EQ(menu.GetSelectedId(), int32_t(ArtStudio::eMelodyMaker));
}

TEST_F(ArtStudioTest, HintCutsTheIntroductionThePadOnlyMakesTheFirstChoiceAndBackLeaves)
{
    SaveData().artStudioIntroHeard = 0;
    ArtStudio menu(true, nullptr, nullptr);
    Shown shown(menu);
    // Waits until the first intro clip is playing before Hint is pressed.
    ASSERT_TRUE(StepUntil([&] { return Playing(1) == "QZPR0048"; }, 20));
    Press(dv::kButtonHint);
    Step(40);
    // Over 40 frames only that first clip and the Hint click are heard, so Hint stopped the rest
    // of the introduction.
    EXPECT_EQ(TakeHeard(), (Lines{"1 QZPR0048", "8 h_Vorn_HintButtonSfx_6"}));

    // Right picks free draw, and a second Right keeps it. Each press still plays the default
    // click.
    Press(dv::kButtonRight);
    EXPECT_EQ(menu.GetSelectedId(), int32_t(ArtStudio::eFreeDraw));
    Press(dv::kButtonRight);
    EXPECT_EQ(menu.GetSelectedId(), int32_t(ArtStudio::eFreeDraw)) << "the pad never moves further";
    EXPECT_EQ(TakeHeard(), (Lines{"8 L_Vorn_DefaultClickSfx_6", "8 L_Vorn_DefaultClickSfx_6"}));

    // B with a selection leaves with it, as the scene manager then opens that tool's scene.
    Press(dv::kButtonB);
    EXPECT_EQ(TakeHeard(), Lines{"8 L_Vorn_BackSfx_6"});
    ASSERT_EQ(DoneCalls().size(), 1u);
    EXPECT_EQ(DoneCalls()[0].reason, uint32_t(dvfw::ExitReason::eFinished));
    // Leaving with a selection pauses the menu and keeps free draw as the selected id.
    EXPECT_TRUE(menu.IsPaused());
    EXPECT_EQ(menu.GetSelectedId(), int32_t(ArtStudio::eFreeDraw));
}

TEST_F(ArtStudioTest, TheBackButtonAndHomeLeaveWithReasonTwoAfterTheirClick)
{
    SaveData().artStudioIntroHeard = 1;
    // A way out with no pad buttons taps its spot; the other presses Menu. The frame budget covers
    // 200 ms plus one clip length, with three frames to spare.
    const dvtest::WayOut ways[] = {{"back button", 0, kBack, "8 L_Vorn_BackSfx_6"},
                                   {"Home", dv::kButtonMenu, {}, "8 h_Vorn_HomeSfx_6"}};
    for (const dvtest::WayOut& way : ways) {
        ArtStudio menu(false, nullptr, nullptr);
        ExpectWayOut(menu, way, dvfw::ExitReason::eFinished, int((200 + kClipMs) / kFrameMs) + 3);
        // Only the back button sets `eBack`. Home leaves with nothing selected (-1).
        EXPECT_EQ(menu.GetSelectedId(), way.buttons == 0 ? int32_t(ArtStudio::eBack) : -1);
    }
}

}  // namespace
