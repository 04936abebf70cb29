#include "src/common/menus/BadgeMenu.h"

#include "engine/core/Hash.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/input/Controller.h"
#include "framework/ui/Button.h"
#include "tablet/DebugHox.h"
#include "tests/support/game/MenuStage.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using dv::HashString;
using Lines = std::vector<std::string>;
using Tovarin::Kessa::CDebugHox;

using dvtest::Spot;

// Spots placed as points on the backdrop, where the menu puts the matching buttons and icons.
const Spot kBackAt{"BackButton", 30, 220};
const Spot kLeftAt{"LeftArrow", 80, 220};
const Spot kRightAt{"RightArrow", 240, 220};
const Spot kIconAt[5] = {{"BadgeIcon1", 40, 100},
                         {"BadgeIcon2", 100, 100},
                         {"BadgeIcon3", 160, 100},
                         {"BadgeIcon4", 220, 100},
                         {"BadgeIcon5", 280, 100}};
constexpr dvfmt::AnimWriter::PointEntry kShownTextAt{160, 170};
constexpr dvfmt::AnimWriter::PointEntry kHiddenTextAt{160, -60};
constexpr uint32_t kClipMs = 300;

// Derives badge clip names: index 0 gives "QZNA5170" for a held badge and "QZNA5040" for one not
// held. Index 25 gives "QZNA5295" and "QZNA5165", so neither range meets the other or the two
// opening clips.
std::string HeldClip(uint32_t index) { return "QZNA" + std::to_string(5170 + 5 * index); }
std::string NotHeldClip(uint32_t index) { return "QZNA" + std::to_string(5040 + 5 * index); }

// The badge book's art: icons of 32 x 32 whose frame n stands for badge n, the tally with a
// frame per count, and a pop-up that slides its text point on screen in "Show" and off in "Hide".
class BadgeMenuTest : public dvtest::MenuStage {
protected:
    void SetUp() override
    {
        MenuStage::SetUp();
        std::vector<Spot> points = {kBackAt, kLeftAt, kRightAt, {"BadgeText", 160, 30}};
        points.insert(points.end(), std::begin(kIconAt), std::end(kIconAt));
        // Four backdrop looks: a plain and a star variant for the first five pages, and the same
        // pair for the last page.
        Backdrop("M3_Background", {"Idle", "WithStar", "Idle_Last", "Idle_LastWithStar"}, points);
        Buttons({"BackButton", "LeftArrowButton", "RightArrowButton"});

        // Icon: 16 x 16 cells, tiled 2 x 2 into a 32 x 32 box. Each look has 26 frames, one per
        // badge.
        dvfmt::AnimWriter icon;
        icon.Cell(16, 16).Layer("Body");
        for (const char* look : {"Achieved", "Unachieved", "Achieved_HL", "Unachieved_HL"})
            icon.Sequence(look, 26)
                .Tiles("Body", 0, 0, 2, 2, dvtest::kGreen)
                .Point("Origin", {16, 16})
                .Bounds({0, 0, 32, 32});
        AddAnim("M3_IconChest", icon);
        // The tally has 27 frames, one for each count from 0 to 26.
        AddAnim("M3_BadgeTally", dvfmt::AnimWriter()
                                     .Layer("Body")
                                     .Sequence("Tally", 27)
                                     .Tiles("Body", 0, 0, 4, 1, dvtest::kYellow)
                                     .Point("Origin", {16, 4})
                                     .Bounds({0, 0, 32, 8}));
        // The pop-up's one-frame "Badge" look and its "Hide" look both park the text point off
        // screen. "Show" moves it on screen, with three frames for each slide.
        AddAnim("RewardPopUp", dvfmt::AnimWriter()
                                   .Layer("Body")
                                   .Sequence("Badge", 1)
                                   .Tile("Body", 0, -100, dvtest::kRed)
                                   .Point("BadgeText", kHiddenTextAt)
                                   .Sequence("Show", 3)
                                   .Tiles("Body", 120, 150, 10, 5, dvtest::kRed)
                                   .Point("BadgeText", kShownTextAt)
                                   .Sequence("Hide", 3)
                                   .Tile("Body", 0, -100, dvtest::kRed)
                                   .Point("BadgeText", kHiddenTextAt));
        dvfmt::AnimWriter text;
        text.Layer("Body");
        for (const char* look : {"Achieved", "Unachieved"})
            text.Sequence(look, 26)
                .Tiles("Body", 0, 0, 4, 1, dvtest::kWhite)
                .Point("Origin", {16, 4});
        AddAnim("RewardPopUpText", text);

        // The two possible opening clips, followed by a held and a not-held clip for each of the
        // 26 badges.
        AddClips({"QZNA5035", "QZNA5300"}, kClipMs);
        for (uint32_t i = 0; i < 26; ++i)
            AddClips({HeldClip(i), NotHeldClip(i)}, kClipMs);
        AddClips({"L_Vorn_BackSfx_6", "h_Vorn_HomeSfx_6", "L_Vorn_MenuSelectSfx_6",
               "L_Vorn_DefaultClickSfx_6", "h_Vorn_HintButtonSfx_6"},
              100);
    }

    // Checks both the last sequence started and the current frame. The ASSERT on null returns only
    // from this helper, and the test goes on.
    static void ExpectHeld(const dv::TileAnimation* sprite, const char* sequence, int frame)
    {
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->GetLastSequenceHash(), HashString(sequence)) << "expected " << sequence;
        EXPECT_EQ(sprite->GetCurrentFrame(), frame);
    }

    // Each page's icons: the held badges 0 and 7 "Achieved", the others "Unachieved", each on
    // its badge's frame; the last page shows badge 25 alone.
    static void ExpectPage(const game::BadgeMenu& menu, uint8_t page)
    {
        SCOPED_TRACE(testing::Message() << "page " << int(page));
        EXPECT_EQ(menu.GetPage(), page);
        for (uint8_t slot = 0; slot < game::BadgeMenu::kSlotCount; ++slot) {
            // Page 5 covers indexes 25 to 29, so only its first slot is visible. For example, page
            // 1, slot 2 is badge 7.
            const uint32_t index = page * 5u + slot;
            const dv::TileAnimation* icon = menu.GetIcon(slot);
            EXPECT_EQ(icon->GetVisible(), index <= 25) << "slot " << int(slot);
            if (index <= 25)
                ExpectHeld(icon, index == 0 || index == 7 ? "Achieved" : "Unachieved", int(index));
        }
        // Plain backgrounds only: these tests hold no badge 25, which would call for the star
        // looks.
        ExpectHeld(menu.GetBackground(), page < 5 ? "Idle" : "Idle_Last", 0);
    }
};

TEST_F(BadgeMenuTest, HeldBadgesShowAchievedOnTheirFramesOnEveryPageAndTheTallyCountsThem)
{
    HoldBadges({0, 7});
    game::BadgeMenu menu(nullptr, nullptr);
    dvtest::SceneStage::Shown shown(menu);
    Step();
    EXPECT_EQ(TakeHeard(), Lines{"1 QZNA5035"});
    // Frame 2 of the tally for the two held badges.
    ExpectHeld(menu.GetTally(), "Tally", 2);
    ExpectHeld(menu.GetPopUpText(), "Achieved", 0);
    // Six right taps visit pages 0 to 5 in turn, and the sixth wraps to page 0.
    for (uint8_t page = 0; page < 6; ++page) {
        ExpectPage(menu, page);
        Tap(kRightAt);
    }
    ExpectPage(menu, 0);  // the right arrow wraps from the last page
    EXPECT_EQ(TakeHeard(), Lines(6, "8 L_Vorn_MenuSelectSfx_6"));
    EXPECT_TRUE(DoneCalls().empty());
}

TEST_F(BadgeMenuTest, TouchingABadgeShowsThePopUpTextWhileItsClipPlaysThenHidesIt)
{
    HoldBadges({0, 7});
    game::BadgeMenu menu(nullptr, nullptr);
    dvtest::SceneStage::Shown shown(menu);
    Step();
    TakeHeard();

    struct Case {
        uint8_t slot;
        const char* text;
        std::string clip;
    };
    const Case cases[] = {{0, "Achieved", HeldClip(0)}, {1, "Unachieved", NotHeldClip(1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << int(c.slot));
        // A touch is held down here, so the highlight, the pop-up and the clip can each be checked
        // before release.
        TouchDown(kIconAt[c.slot].x, kIconAt[c.slot].y);
        Step();
        // The highlight look appears one frame after the touch goes down.
        ExpectHeld(menu.GetIcon(c.slot), c.slot == 0 ? "Achieved_HL" : "Unachieved_HL", c.slot);
        Step();  // the held text and the slide start, one item a frame
        Step();
        ExpectHeld(menu.GetPopUpText(), c.text, c.slot);
        EXPECT_EQ(menu.GetPopUp()->GetLastSequenceHash(), HashString("Show"));
        EXPECT_TRUE(IsPlaying(1, c.clip));
        TouchUp();
        Step();
        ExpectHeld(menu.GetIcon(c.slot), c.slot == 0 ? "Achieved" : "Unachieved", c.slot);
        // A step after the release, the text sits on the pop-up's shown point.
        Step();
        // The text follows the pop-up's point.
        EXPECT_EQ(menu.GetPopUpText()->GetPosition().x, dv::Real(kShownTextAt.x));
        EXPECT_EQ(menu.GetPopUpText()->GetPosition().y, dv::Real(kShownTextAt.y));
        // When the pop-up starts "Hide", the clip has already stopped, and it was heard exactly
        // once.
        ASSERT_TRUE(StepUntil(
            [&] { return menu.GetPopUp()->GetLastSequenceHash() == HashString("Hide"); }));
        EXPECT_FALSE(IsPlaying(1, c.clip));
        EXPECT_EQ(TakeHeard(), Lines{"1 " + c.clip});
    }

    // A second badge cuts the first one's clip.
    Tap(kIconAt[0]);
    Step();
    // Tapping the next badge one frame after the first stops the first badge's clip. Both starts
    // are still heard.
    Tap(kIconAt[2]);
    Step();
    EXPECT_EQ(TakeHeard(), (Lines{"1 " + HeldClip(0), "1 " + NotHeldClip(2)}));
    EXPECT_FALSE(IsPlaying(1, HeldClip(0)));

    // The background and the tally click; the pad, A and Hint click without choosing anything.
    Tap(300, 20);
    Press(dv::kButtonUp | dv::kButtonA);
    Press(dv::kButtonHint);
    EXPECT_EQ(TakeHeard(), (Lines{"7 L_Vorn_DefaultClickSfx_6", "7 L_Vorn_DefaultClickSfx_6",
                                  "7 h_Vorn_HintButtonSfx_6"}));
    // None of these inputs selects anything.
    EXPECT_EQ(menu.GetSelected(), nullptr);
}

TEST_F(BadgeMenuTest, TheLeftArrowOnTheFirstPageWrapsToTheLastWithItsOwnBackground)
{
    struct Case {
        std::set<uint32_t> held;
        const char* opening;
        const char* lastPage;
        const char* firstPage;
    };
    // Holding badge 25 changes the opening clip and turns both page backgrounds into their star
    // variants.
    const Case cases[] = {{{0, 7}, "QZNA5035", "Idle_Last", "Idle"},
                          {{0, 7, 25}, "QZNA5300", "Idle_LastWithStar", "WithStar"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastPage);
        // Counts from each call add up (see the last test), so the second case also keeps the
        // first case's badges. Only looks are checked here.
        HoldBadges(c.held);
        game::BadgeMenu menu(nullptr, nullptr);
        dvtest::SceneStage::Shown shown(menu);
        Step();
        EXPECT_EQ(TakeHeard(), Lines{std::string("1 ") + c.opening});
        ExpectHeld(menu.GetBackground(), c.firstPage, 0);
        Tap(kLeftAt);
        // Left from page 0 wraps to page 5, whose only visible icon is badge 25.
        EXPECT_EQ(menu.GetPage(), 5);
        ExpectHeld(menu.GetBackground(), c.lastPage, 0);
        ExpectHeld(menu.GetIcon(0), c.held.count(25) != 0 ? "Achieved" : "Unachieved", 25);
        for (uint8_t slot = 1; slot < 5; ++slot)
            EXPECT_FALSE(menu.GetIcon(slot)->GetVisible());
        EXPECT_STREQ(menu.GetLeftArrow()->GetState(), "Active");  // back from "Trigger" on release
        // Lets the page turn's sounds finish before they are dropped.
        Step(15);
        TakeHeard();
        // A hidden icon is found under the touch but says nothing.
        Tap(kIconAt[3]);
        Step(3);
        EXPECT_TRUE(TakeHeard().empty());
        Tap(kIconAt[0]);
        Step();
        EXPECT_EQ(TakeHeard(),
                  Lines{"1 " + (c.held.count(25) != 0 ? HeldClip(25) : NotHeldClip(25))});
        // Dropping the queued pop-up steps of the badge tap keeps them from running into the page
        // turn and into the next case.
        menu.GetSequencer().Empty();
        Tap(kRightAt);
        ExpectHeld(menu.GetBackground(), c.firstPage, 0);
        menu.GetSequencer().Empty();
        Step();
        TakeHeard();
    }
}

TEST_F(BadgeMenuTest, BHomeAndTheBackButtonEachLeaveWithReasonZeroAfterTheirOwnClick)
{
    // One way out each for B, Home and the back button's spot, each with its own click.
    const dvtest::WayOut ways[] = {{"B", dv::kButtonB, {}, "8 L_Vorn_BackSfx_6"},
                                   {"Home", dv::kButtonMenu, {}, "8 h_Vorn_HomeSfx_6"},
                                   {"back button", 0, kBackAt, "8 L_Vorn_BackSfx_6"}};
    for (const dvtest::WayOut& way : ways) {
        game::BadgeMenu menu(nullptr, nullptr);
        ExpectWayOut(menu, way, dvfw::ExitReason::eExit);
        // Input is not left locked after leaving.
        EXPECT_FALSE(menu.IsInputLocked());
    }
}

TEST_F(BadgeMenuTest, ABadgeIndexOrCountOutsideTheTableIsIgnoredWithOneDebugLine)
{
    // Handed over twice, the table counts every badge twice: more than the tally has frames for.
    std::set<uint32_t> all;
    for (uint32_t i = 0; i < 26; ++i)
        all.insert(i);
    HoldBadges(all);
    HoldBadges(all);
    CDebugHox::StartCapture();
    game::BadgeMenu menu(nullptr, nullptr);
    // Building the menu logs exactly one line, naming the count 52. The tally still shows frame
    // 26.
    const Lines construction = Ignored(CDebugHox::StopCapture());
    ASSERT_EQ(construction.size(), 1u);
    EXPECT_NE(construction[0].find("awarded count 52 ignored"), std::string::npos)
        << construction[0];
    ExpectHeld(menu.GetTally(), "Tally", 26);

    CDebugHox::StartCapture();
    // Badge 26 lies just past the last index, 25, and 200 lies far past it. Each call logs one
    // line, queues nothing and leaves the pop-up text on its first frame.
    menu.ShowBadge(26);
    menu.SayBadge(200);
    EXPECT_EQ(Ignored(CDebugHox::StopCapture()).size(), 2u);
    EXPECT_TRUE(menu.GetSequencer().IsEmpty());
    ExpectHeld(menu.GetPopUpText(), "Achieved", 0);
}

}  // namespace
