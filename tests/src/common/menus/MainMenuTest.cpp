/*
 * Checks the main menu's tours, its announcements and its replies to input. A new player's tour
 * locks input, while a later run's tour can be cut by B or a touch. Saved unlock and badge flags
 * prompt Art Studio, then Badges, once and are cleared, and presses off any button only click. The
 * fixture places four buttons at the background's named points, and At hit-tests the menu there.
 * The tests vary the menu's three boolean constructor arguments and the save's scene count.
 */
#include "src/common/menus/MainMenu.h"

#include "engine/input/Controller.h"
#include "framework/ui/Button.h"
#include "src/common/GameSaveGame.h"
#include "tests/support/game/MenuStage.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using dvtest::MenuStage;
using dvtest::Spot;
using Lines = std::vector<std::string>;

// Each spot's name and coordinates become a point of M1_Background in SetUp, so At finds the
// button laid out there.
const Spot kStory{"Story", 60, 60};
const Spot kActivity{"Activity", 160, 60};
const Spot kArtStudio{"ArtStudio", 260, 60};
const Spot kBadges{"Badges", 160, 180};
constexpr uint32_t kClipMs = 300;
constexpr uint32_t kClickMs = 200;

class MainMenuTest : public MenuStage {
protected:
    void SetUp() override
    {
        MenuStage::SetUp();
        Background("M1_Background", {kStory, kActivity, kArtStudio, kBadges});
        Buttons({"M1_StoryButton", "M1_ActivityButton", "M1_ArtStudioButton", "M1_BadgeButton"});
        AddClips({"QZNA0002", "QZNA0047", "QZNA0004", "QZNA5005", "QZNA0005", "QZNA0006", "QZNA0046", "QZNA0052"},
              kClipMs);
        AddClips({"L_Vorn_MenuSelectSfx_6", "L_Vorn_BackSfx_6", "L_Vorn_DefaultClickSfx_6", "h_Vorn_BadgeSfx_6"},
              kClickMs);
    }

    static dvfw::Button* At(game::MainMenu& menu, const Spot& spot)
    {
        return menu.FindButton({dv::Real(spot.x), dv::Real(spot.y)});
    }
};

TEST_F(MainMenuTest, ANewPlayersTourIgnoresEveryPressThenActivityClicksNarratesAndEndsWithItsId)
{
    game::MainMenu menu(true, false, false, nullptr, nullptr);
    Shown shown(menu);
    // The tour's order, with the clip each stop plays on category 1.
    const std::pair<Spot, const char*> tour[] = {
        {kStory, "QZNA0002"}, {kActivity, "QZNA0047"}, {kArtStudio, "QZNA0004"}, {kBadges, "QZNA5005"}};

    // Through the tour, touches on Activity and presses of A, B and Hint, while each toured
    // button shows "Prompt" exactly while its clip plays.
    int step = 0;
    // The lambda runs once before each frame, up to StepUntil's default frame limit, and ends the
    // wait once the menu unlocks input.
    ASSERT_TRUE(StepUntil([&] {
        if (!menu.IsInputLocked())
            return true;
        const std::string clip = Playing(1);
        for (const auto& [spot, tourClip] : tour) {
            if (clip.empty())
                break;  // the prompt items run a frame before and after the clip
            // A toured button must show "Prompt" exactly while its own clip is the one playing.
            EXPECT_EQ(Shows(At(menu, spot), "Prompt"), clip == tourClip) << "frame " << m_frame << " " << spot.name;
        }
        // A four-frame cycle of touch down on Activity, touch up, A, B and Hint held together, and
        // release, all of which the locked tour must ignore.
        switch (step++ % 4) {
        case 0: TouchDown(kActivity.x, kActivity.y); break;
        case 1: TouchUp(); break;
        case 2: HoldButtons(dv::kButtonA | dv::kButtonB | dv::kButtonHint); break;
        default: HoldButtons(0); break;
        }
        return false;
    }));
    // Clears any touch or buttons the cycle left held, so the later tap starts from nothing
    // pressed.
    TouchUp();
    HoldButtons(0);
    Step();
    EXPECT_EQ(Heard(), (Lines{"1 QZNA0002", "1 QZNA0047", "1 QZNA0004", "1 QZNA5005"}));
    // Four stops of 200 ms plus a 300 ms clip make 2000 ms, divided by kFrameMs to give the fewest
    // frames the tour can take.
    EXPECT_GE(m_frame, int(4 * (200 + kClipMs) / kFrameMs));
    EXPECT_EQ(menu.GetSelectedId(), -1);
    EXPECT_TRUE(DoneCalls().empty());
    for (const auto& stop : tour)
        EXPECT_TRUE(Shows(At(menu, stop.first), "Active")) << stop.first.name;

    // Empties the log, so Heard lists only what the tap causes.
    ForgetHeard();
    Tap(kActivity);
    ASSERT_TRUE(StepUntil([&] { return !DoneCalls().empty(); }, 100));
    // kClickMs / kFrameMs uses integer division, so the narration must start at least that many
    // whole frames after the click.
    ASSERT_EQ(Heard(), (Lines{"10 L_Vorn_MenuSelectSfx_6", "1 QZNA0005"}));
    // The click is waited for; the narration plays on as the scene ends.
    EXPECT_GE(m_played[1].frame - m_played[0].frame, int(kClickMs / kFrameMs));
    EXPECT_EQ(DoneCalls().size(), 1u);
    EXPECT_EQ(DoneCalls()[0].reason, uint32_t(dvfw::ExitReason::eFinished));
    // The scene ends no earlier than the frame the narration started in, and the narration is
    // still playing.
    EXPECT_GE(DoneCalls()[0].frame, m_played[1].frame);
    EXPECT_EQ(Playing(1), "QZNA0005");
    EXPECT_EQ(menu.GetSelectedId(), int32_t(game::MainMenu::eActivity));
    EXPECT_TRUE(Shows(At(menu, kActivity), "Trigger"));

    // Locked until the scene is replaced.
    Tap(kStory);
    Press(dv::kButtonB);
    Step(20);
    // Still only the click and the narration: neither the tap on Story nor B plays anything.
    EXPECT_EQ(m_played.size(), 2u);
    EXPECT_EQ(DoneCalls().size(), 1u);
}

TEST_F(MainMenuTest, ALaterRunsTourIsOpenToInputAndBOrATouchCutsIt)
{
    struct Case {
        const char* what;
        bool        touchStory;  // else B
        Lines       heard;       // after the first tour clip
        int32_t     selected;
        size_t      done;
    };
    // B plays the back click and then QZNA0046, selecting nothing and not ending; a touch on Story
    // clicks, narrates Story, selects it and ends once.
    const Case cases[] = {
        {"B", false, {"8 L_Vorn_BackSfx_6", "1 QZNA0046"}, -1, 0},
        {"touch", true, {"10 L_Vorn_MenuSelectSfx_6", "1 QZNA0006"}, game::MainMenu::eStory, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log and the done calls carry over between cases, so both are emptied first.
        ForgetHeard();
        m_scenes->m_done.clear();
        // A main-menu scene count of 1 makes this a later run.
        Save().SetData_SceneCount(game::GameScene::MainMenu, 1);
        game::MainMenu menu(true, false, false, nullptr, nullptr);
        Shown shown(menu);
        // Up to 50 frames for the first tour clip to be logged.
        ASSERT_TRUE(StepUntil([&] { return !m_played.empty(); }, 50));
        TakeHeard();  // the first tour clip
        EXPECT_FALSE(menu.IsInputLocked());
        if (c.touchStory)
            Tap(kStory);
        else
            Press(dv::kButtonB);
        Step(60);
        EXPECT_EQ(Heard(), c.heard);
        EXPECT_EQ(menu.GetSelectedId(), c.selected);
        EXPECT_EQ(DoneCalls().size(), c.done);
    }
}

TEST_F(MainMenuTest, SavedFlagsPromptArtStudioThenBadgesOnceAndAreCleared)
{
    // Any nonzero value counts as a new unlock or badge.
    SaveData().newUnlock = 1;
    SaveData().newBadge = 1;
    {
        game::MainMenu menu(false, true, false, nullptr, nullptr);
        Shown shown(menu);
        // The unlock clip plays on category 1 within 20 frames, with Art Studio prompting.
        ASSERT_TRUE(StepUntil([&] { return Playing(1) == "QZNA0052"; }, 20));
        EXPECT_TRUE(Shows(At(menu, kArtStudio), "Prompt"));
        // Then the badge sound on category 10, with Badges prompting and Art Studio back to
        // "Active".
        ASSERT_TRUE(StepUntil([&] { return Playing(10) == "h_Vorn_BadgeSfx_6"; }, 50));
        EXPECT_TRUE(Shows(At(menu, kBadges), "Prompt"));
        EXPECT_TRUE(Shows(At(menu, kArtStudio), "Active"));
        Step(20);
        EXPECT_TRUE(Shows(At(menu, kBadges), "Active"));
    }
    EXPECT_EQ(Heard(), (Lines{"1 QZNA0052", "10 h_Vorn_BadgeSfx_6"}));
    EXPECT_EQ(SaveData().newUnlock, 0);
    EXPECT_EQ(SaveData().newBadge, 0);

    // With both flags cleared, a second menu plays nothing in 30 frames, so the log still holds
    // two clips.
    game::MainMenu again(false, false, false, nullptr, nullptr);
    Shown shown(again);
    Step(30);
    EXPECT_EQ(m_played.size(), 2u);
}

TEST_F(MainMenuTest, PressesWithoutAButtonOnlyClick)
{
    game::MainMenu menu(false, false, false, nullptr, nullptr);
    Shown shown(menu);
    // An off-button tap, Right and A each give the default click on category 8; Hint gives its own
    // click and then QZNA0046 on 1.
    Tap(300, 220);  // on no button
    Press(dv::kButtonRight);
    Press(dv::kButtonA);
    Press(dv::kButtonHint);
    Step(30);
    EXPECT_EQ(Heard(), (Lines{"8 L_Vorn_DefaultClickSfx_6",
                              "8 L_Vorn_DefaultClickSfx_6",
                              "8 L_Vorn_DefaultClickSfx_6",
                              "8 h_Vorn_HintButtonSfx_6",
                              "1 QZNA0046"}));
    EXPECT_EQ(menu.GetSelectedId(), -1);
    EXPECT_TRUE(DoneCalls().empty());
}

}  // namespace
