/*
 * Tests the activity picker menu on a MenuStage fixture that lays out a background whose named
 * spots place the six buttons, registers the buttons and gives each clip a fixed length. `At`
 * finds the button lying under the spot for an id, and `ActiveIds` turns the button states into a
 * list of unlocked ids. The tests prepare the save data and the "Unlock All Games" setting before
 * each picker is built, then drive it with taps, pad presses and frame steps. They check the
 * sounds heard, the done calls and the selected id.
 */
#include "src/common/menus/ActivityPicker.h"

#include "engine/input/Controller.h"
#include "framework/ui/Button.h"
#include "src/common/GameSaveGame.h"
#include "tests/support/game/MenuStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dvtest::MenuStage;
using dvtest::Spot;
using Lines = std::vector<std::string>;
using game::ActivityPicker;

// By id - 1.
const Spot kSpots[] = {{"A2", 60, 60},  {"A3", 160, 60},  {"A4", 260, 60},
                       {"A5", 60, 140}, {"A8", 160, 140}, {"BackButton", 280, 210}};
constexpr uint32_t kClipMs = 300;
constexpr uint32_t kClickMs = 200;
// Frames that cover 500 ms of opening, with the integer division rounding down, plus two frames of
// margin.
constexpr int kOpeningFrames = 500 / int(MenuStage::kFrameMs) + 2;

class ActivityPickerTest : public MenuStage {
protected:
    void SetUp() override
    {
        MenuStage::SetUp();
        Background("M2_Background", {std::begin(kSpots), std::end(kSpots)});
        Buttons({"M2_A2Button", "M2_A3Button", "M2_A4Button", "M2_A5Button", "M2_A8Button", "BackButton"});
        AddClips({"QZNA0055", "QZNA0060", "QZNA0007b"}, kClipMs);
        AddClips({"L_Vorn_MenuSelectSfx_6", "L_Vorn_BackSfx_6"}, kClickMs);
    }

    // Only ids 1 to 6 index `kSpots`; id 0 would read before the array.
    static dvfw::Button* At(ActivityPicker& menu, uint32_t id)
    {
        const Spot& spot = kSpots[id - 1];
        return menu.FindButton({dv::Real(spot.x), dv::Real(spot.y)});
    }

    // The ids whose buttons are enabled and show "Active".
    static std::vector<uint32_t> ActiveIds(ActivityPicker& menu)
    {
        std::vector<uint32_t> ids;
        for (uint32_t id = 1; id <= 6; ++id) {
            const dvfw::Button* button = At(menu, id);
            EXPECT_NE(button, nullptr) << "id " << id;
            if (button == nullptr)
                continue;
            if (button->IsEnabled() && std::string(button->GetState()) == "Active") {
                ids.push_back(id);
            } else {
                EXPECT_STREQ(button->GetState(), "Inactive") << "id " << id;
            }
        }
        return ids;
    }
};

TEST_F(ActivityPickerTest, VisitsOrTheSettingUnlockTheActivities)
{
    struct Case {
        bool                  unlockAll;
        std::vector<uint32_t> visited;
        std::vector<uint32_t> active;
    };
    // Back (id 6) is active in every case. Each other id is active only when its visits or the
    // setting unlock it.
    const Case cases[] = {
        {false, {}, {6}},
        {false, {14}, {2, 6}},
        {false, {13, 16, 24, 17}, {1, 4, 5, 6}},  // the gallery room's visits open the fifth
        {true, {}, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unlock all " << c.unlockAll << ", " << c.visited.size() << " visited");
        // The save is reset on each pass, so the visits of one case never carry into the next.
        Save().ResetData();
        Setting("Unlock All Games", c.unlockAll);
        for (uint32_t scene : c.visited)
            Save().SetData_SceneCount(int(scene), 1);
        // The picker is built after the save and setting are written. Its button states are read
        // at once, with no frame stepped.
        ActivityPicker menu(nullptr, nullptr);
        EXPECT_EQ(ActiveIds(menu), c.active);
    }
}

TEST_F(ActivityPickerTest, ALockedActivityAnswersWithSilenceAndCancelsTheOpening)
{
    Save().SetData_SceneCount(game::GameScene::A3, 1);
    ActivityPicker menu(nullptr, nullptr);
    Shown shown(menu);
    Step();
    // Taps id 1, which is locked because only A3 was visited.
    Tap(kSpots[0].x, kSpots[0].y);
    // Steps well past the opening. Nothing at all is heard, not even the opening clip that the
    // next test hears, so the locked tap also cancels the opening.
    Step(kOpeningFrames + 30);
    EXPECT_TRUE(m_played.empty());
    EXPECT_TRUE(DoneCalls().empty());
    EXPECT_EQ(menu.GetSelectedId(), -1);
    EXPECT_FALSE(menu.IsInputLocked());
}

TEST_F(ActivityPickerTest, AnActivationEndsTheSceneOnceWhileBStillClicks)
{
    Save().SetData_SceneCount(game::GameScene::A3, 1);
    ActivityPicker menu(nullptr, nullptr);
    Shown shown(menu);
    // The opening clip must start within the opening frames. `TakeHeard` then consumes it, so
    // later checks see only what follows.
    ASSERT_TRUE(StepUntil([&] { return !m_played.empty(); }, kOpeningFrames + 5));
    EXPECT_EQ(TakeHeard(), (Lines{"1 QZNA0055"}));

    // Taps id 2, the one activity unlocked by the A3 visit. The two B presses come while the
    // activation is still running.
    Tap(kSpots[1].x, kSpots[1].y);
    Press(dv::kButtonB);
    Press(dv::kButtonB);
    ASSERT_TRUE(StepUntil([&] { return !DoneCalls().empty(); }, 50));
    // Thirty more frames pass after the first done call, so that any second done call would show
    // up in the size check below.
    Step(30);
    // Each B press still plays its back click, but only the activation ends the scene. Its
    // narration is heard after the clicks.
    EXPECT_EQ(Heard(), (Lines{"10 L_Vorn_MenuSelectSfx_6",
                              "8 L_Vorn_BackSfx_6",
                              "8 L_Vorn_BackSfx_6",
                              "1 QZNA0060"}));
    ASSERT_EQ(DoneCalls().size(), 1u);
    EXPECT_EQ(DoneCalls()[0].reason, uint32_t(dvfw::ExitReason::eFinished));
    EXPECT_EQ(menu.GetSelectedId(), int32_t(ActivityPicker::eCatcher));
    EXPECT_STREQ(At(menu, ActivityPicker::eCatcher)->GetState(), "Trigger");
}

TEST_F(ActivityPickerTest, BackClicksAsBackAndLeavesWithItsId)
{
    {
        ActivityPicker menu(nullptr, nullptr);
        Shown shown(menu);
        Step(kOpeningFrames);
        ForgetHeard();
        // Taps spot 5, the back button (id 6), once the opening has passed and its sounds have
        // been dropped.
        Tap(kSpots[5].x, kSpots[5].y);
        ASSERT_TRUE(StepUntil([&] { return !DoneCalls().empty(); }, 20));
        EXPECT_EQ(Heard(), (Lines{"8 L_Vorn_BackSfx_6"}));
        EXPECT_EQ(menu.GetSelectedId(), int32_t(ActivityPicker::eBack));
        EXPECT_EQ(DoneCalls()[0].reason, uint32_t(dvfw::ExitReason::eFinished));
    }

    // Without an activation, B leaves with nothing selected; Hint only clicks.
    ActivityPicker menu(nullptr, nullptr);
    Shown shown(menu);
    // Clears the done call left by the first picker, so the checks below count only this picker's
    // calls.
    m_scenes->m_done.clear();
    ForgetHeard();
    // Presses act without a frame step, so each done-call check sees the result of its own press
    // at once.
    Press(dv::kButtonHint);
    EXPECT_TRUE(DoneCalls().empty());
    Press(dv::kButtonB);
    EXPECT_EQ(DoneCalls().size(), 1u);
    EXPECT_EQ(menu.GetSelectedId(), -1);
    EXPECT_EQ(Heard(), (Lines{"7 h_Vorn_HintButtonSfx_6", "8 L_Vorn_BackSfx_6"}));
}

}  // namespace
