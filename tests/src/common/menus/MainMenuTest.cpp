#include "src/common/menus/MainMenu.h"

#include "engine/input/Controller.h"
#include "framework/ui/Button.h"
#include "src/common/GameSaveGame.h"
#include "tests/src/common/menus/MenuStage.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using dvtest::MenuStage;
using dvtest::Sounds;
using dvtest::Spot;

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
        Clips({"QZNA0002", "QZNA0047", "QZNA0004", "QZNA5005", "QZNA0005", "QZNA0006", "QZNA0046", "QZNA0052"},
              kClipMs);
        Clips({"L_Vorn_MenuSelectSfx_6", "L_Vorn_BackSfx_6", "L_Vorn_DefaultClickSfx_6", "h_Vorn_BadgeSfx_6"},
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
    const std::pair<Spot, const char*> tour[] = {
        {kStory, "QZNA0002"}, {kActivity, "QZNA0047"}, {kArtStudio, "QZNA0004"}, {kBadges, "QZNA5005"}};

    // Through the tour, touches on Activity and presses of A, B and Hint, while each toured
    // button shows "Prompt" exactly while its clip plays.
    int step = 0;
    ASSERT_TRUE(RunUntil([&] {
        if (!menu.IsInputLocked())
            return true;
        const std::string clip = Playing(1);
        for (const auto& [spot, tourClip] : tour) {
            if (clip.empty())
                break;  // the prompt items run a frame before and after the clip
            EXPECT_EQ(Shows(At(menu, spot), "Prompt"), clip == tourClip) << "frame " << m_frame << " " << spot.name;
        }
        switch (step++ % 4) {
        case 0: Press(kActivity.x, kActivity.y); break;
        case 1: Release(); break;
        case 2: HoldButtons(dv::kButtonA | dv::kButtonB | dv::kButtonHint); break;
        default: HoldButtons(0); break;
        }
        return false;
    }));
    Release();
    HoldButtons(0);
    Frame();
    EXPECT_EQ(Heard(), (Sounds{{"QZNA0002", 1}, {"QZNA0047", 1}, {"QZNA0004", 1}, {"QZNA5005", 1}}));
    EXPECT_GE(m_frame, int(4 * (200 + kClipMs) / kFrameMs));
    EXPECT_EQ(menu.GetSelectedId(), -1);
    EXPECT_TRUE(DoneCalls().empty());
    for (const auto& stop : tour)
        EXPECT_TRUE(Shows(At(menu, stop.first), "Active")) << stop.first.name;

    const size_t before = m_played.size();
    Tap(kActivity);
    ASSERT_TRUE(RunUntil([&] { return !DoneCalls().empty(); }, 100));
    ASSERT_EQ(Heard(before), (Sounds{{"L_Vorn_MenuSelectSfx_6", 10}, {"QZNA0005", 1}}));
    // The click is waited for; the narration plays on as the scene ends.
    EXPECT_GE(m_played[before + 1].frame - m_played[before].frame, int(kClickMs / kFrameMs));
    EXPECT_EQ(DoneCalls().size(), 1u);
    EXPECT_EQ(DoneCalls()[0].reason, uint32_t(dvfw::ExitReason::eFinished));
    EXPECT_GE(DoneCalls()[0].frame, m_played[before + 1].frame);
    EXPECT_EQ(Playing(1), "QZNA0005");
    EXPECT_EQ(menu.GetSelectedId(), int32_t(game::MainMenu::eActivity));
    EXPECT_TRUE(Shows(At(menu, kActivity), "Trigger"));

    // Locked until the scene is replaced.
    Tap(kStory);
    TapButtons(dv::kButtonB);
    Frames(20);
    EXPECT_EQ(m_played.size(), before + 2);
    EXPECT_EQ(DoneCalls().size(), 1u);
}

TEST_F(MainMenuTest, ALaterRunsTourIsOpenToInputAndBOrATouchCutsIt)
{
    struct Case {
        const char* what;
        bool        touchStory;  // else B
        Sounds      heard;       // after the first tour clip
        int32_t     selected;
        size_t      done;
    };
    const Case cases[] = {
        {"B", false, {{"L_Vorn_BackSfx_6", 8}, {"QZNA0046", 1}}, -1, 0},
        {"touch", true, {{"L_Vorn_MenuSelectSfx_6", 10}, {"QZNA0006", 1}}, game::MainMenu::eStory, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_played.clear();
        m_scenes->m_done.clear();
        Save().SetData_SceneCount(game::GameScene::MainMenu, 1);
        game::MainMenu menu(true, false, false, nullptr, nullptr);
        Shown shown(menu);
        ASSERT_TRUE(RunUntil([&] { return !m_played.empty(); }, 50));
        EXPECT_FALSE(menu.IsInputLocked());
        if (c.touchStory)
            Tap(kStory);
        else
            TapButtons(dv::kButtonB);
        Frames(60);
        EXPECT_EQ(Heard(1), c.heard);
        EXPECT_EQ(menu.GetSelectedId(), c.selected);
        EXPECT_EQ(DoneCalls().size(), c.done);
    }
}

TEST_F(MainMenuTest, SavedFlagsPromptArtStudioThenBadgesOnceAndAreCleared)
{
    SaveData().newUnlock = 1;
    SaveData().newBadge = 1;
    {
        game::MainMenu menu(false, true, false, nullptr, nullptr);
        Shown shown(menu);
        ASSERT_TRUE(RunUntil([&] { return Playing(1) == "QZNA0052"; }, 20));
        EXPECT_TRUE(Shows(At(menu, kArtStudio), "Prompt"));
        ASSERT_TRUE(RunUntil([&] { return Playing(10) == "h_Vorn_BadgeSfx_6"; }, 50));
        EXPECT_TRUE(Shows(At(menu, kBadges), "Prompt"));
        EXPECT_TRUE(Shows(At(menu, kArtStudio), "Active"));
        Frames(20);
        EXPECT_TRUE(Shows(At(menu, kBadges), "Active"));
    }
    EXPECT_EQ(Heard(), (Sounds{{"QZNA0052", 1}, {"h_Vorn_BadgeSfx_6", 10}}));
    EXPECT_EQ(SaveData().newUnlock, 0);
    EXPECT_EQ(SaveData().newBadge, 0);

    game::MainMenu again(false, false, false, nullptr, nullptr);
    Shown shown(again);
    Frames(30);
    EXPECT_EQ(m_played.size(), 2u);
}

TEST_F(MainMenuTest, PressesWithoutAButtonOnlyClick)
{
    game::MainMenu menu(false, false, false, nullptr, nullptr);
    Shown shown(menu);
    Tap(300, 220);  // on no button
    TapButtons(dv::kButtonRight);
    TapButtons(dv::kButtonA);
    TapButtons(dv::kButtonHint);
    Frames(30);
    EXPECT_EQ(Heard(), (Sounds{{"L_Vorn_DefaultClickSfx_6", 8},
                              {"L_Vorn_DefaultClickSfx_6", 8},
                              {"L_Vorn_DefaultClickSfx_6", 8},
                              {"h_Vorn_HintButtonSfx_6", 8},
                              {"QZNA0046", 1}}));
    EXPECT_EQ(menu.GetSelectedId(), -1);
    EXPECT_TRUE(DoneCalls().empty());
}

}  // namespace
