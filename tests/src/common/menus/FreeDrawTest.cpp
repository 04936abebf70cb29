/*
 * Checks the free-draw menu's five buttons against the save's tool flags and the unlock setting,
 * its welcome narration and prompt, and how it ends. The fixture draws a background whose named
 * points place the buttons and adds tone clips of fixed lengths. At and Tap both map a button id
 * to its spot through kSpots[id - 1]. Each test builds the menu with null arguments, shows it and
 * steps frames. It then reads the logged clips, the button states and the scene manager's done
 * calls.
 */
#include "src/common/menus/FreeDraw.h"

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
using game::FreeDraw;

// By id - 1.
const Spot kSpots[] = {
    {"markers", 60, 60}, {"prismburst", 160, 60}, {"glow", 260, 60}, {"stamperMarker", 60, 140}, {"backButton", 280, 210}};
// Narration clips last 300 ms and click clips 200 ms, so the number of frames a clip plays depends
// on kFrameMs.
constexpr uint32_t kClipMs = 300;
constexpr uint32_t kClickMs = 200;

class FreeDrawTest : public MenuStage {
protected:
    void SetUp() override
    {
        MenuStage::SetUp();
        Background("M8_Background", {std::begin(kSpots), std::end(kSpots)});
        Buttons({"M8_Markers", "M8_Prismburst", "M8_Lumacove", "M8_StampMarker", "BackButton"});
        AddClips({"QZNA0144", "QZNA0146", "QZNA0149"}, kClipMs);
        AddClips({"L_Vorn_MenuSelectSfx_6", "L_Vorn_BackSfx_6"}, kClickMs);
    }

    // Hit-tests the menu at the id's spot and returns null when no button answers there, which the
    // tests read as a locked tool; id must be 1 to 5, since 0 would index before the table.
    static dvfw::Button* At(FreeDraw& menu, uint32_t id)
    {
        const Spot& spot = kSpots[id - 1];
        return menu.FindButton({dv::Real(spot.x), dv::Real(spot.y)});
    }
    void Tap(uint32_t id) { MenuStage::Tap(kSpots[id - 1]); }
};

TEST_F(FreeDrawTest, LockedToolsShowInactiveAndAreNeverFound)
{
    // The three flags are copied over the save's toolUnlocked; found lists, in ascending id order,
    // the ids whose spot finds a button.
    struct Case {
        const char*           what;
        uint8_t               flags[3];
        bool                  unlockAll;
        std::vector<uint32_t> found;  // ids a touch finds
    };
    // For example, flags {1, 0, 0} unlock only id 2, so ids 1, 2 and 5 are found; the setting
    // alone finds all five with every flag zero, including id 4, which no flag here unlocks.
    const Case cases[] = {
        {"no gift tool", {0, 0, 0}, false, {1, 5}},
        {"Prismburst only", {1, 0, 0}, false, {1, 2, 5}},
        {"Lumacove only", {0, 1, 0}, false, {1, 3, 5}},
        {"the setting", {0, 0, 0}, true, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Overwrites the first three tool flags for this case, since all cases share one fixture
        // and one save.
        std::copy(std::begin(c.flags), std::end(c.flags), SaveData().toolUnlocked);
        // Set in every case, so the last case's true does not leak and the earlier ones really run
        // with it off.
        Setting("Unlock All Unlockables", c.unlockAll);
        // Built after the flags and setting, so it reads this case's state as it lays out its
        // buttons.
        FreeDraw menu(nullptr, nullptr);
        std::vector<uint32_t> found;
        for (uint32_t id = 1; id <= 5; ++id) {
            if (At(menu, id) != nullptr) {
                found.push_back(id);
                EXPECT_TRUE(At(menu, id)->IsEnabled());
                EXPECT_STREQ(At(menu, id)->GetState(), "Active");
            } else {
                // A tool with no button must still draw its sprite in "Inactive" at the same spot.
                EXPECT_TRUE(SpriteShows(menu, kSpots[id - 1], "Inactive")) << "id " << id;
            }
        }
        EXPECT_EQ(found, c.found);
    }
}

TEST_F(FreeDrawTest, MarkersPromptThroughTheWelcomeAndATouchOnALockedToolSaysSoAndSelectsNothing)
{
    FreeDraw menu(nullptr, nullptr);
    Shown shown(menu);
    // Two frames are enough for the welcome to start on category 1 with Markers prompting.
    Step(2);
    EXPECT_EQ(Playing(1), "QZNA0144");
    EXPECT_STREQ(At(menu, FreeDraw::eMarkers)->GetState(), "Prompt");

    // The welcome stops and the prompt stays: the queued clearing went with it.
    Tap(FreeDraw::ePrismburst);
    Step(30);
    // The welcome and then the locked-tool clip, both on category 1; the locked tap selects
    // nothing.
    EXPECT_EQ(TakeHeard(), (Lines{"1 QZNA0144", "1 QZNA0149"}));
    EXPECT_STREQ(At(menu, FreeDraw::eMarkers)->GetState(), "Prompt");
    EXPECT_EQ(menu.GetSelectedId(), -1);
    // The stamp marker is locked with every flag zero, so it gives the same locked-tool clip and
    // no scene end.
    Tap(FreeDraw::eStampMarker);
    Step(2);
    EXPECT_EQ(Heard(), (Lines{"1 QZNA0149"}));
    EXPECT_TRUE(DoneCalls().empty());
}

TEST_F(FreeDrawTest, ATouchOnMarkersClicksNarratesAndEndsOnceAfterWhichTouchesAndBackDoNothing)
{
    FreeDraw menu(nullptr, nullptr);
    Shown shown(menu);
    // Waits up to 30 frames for the welcome to have played and finished, so the next tap is not
    // cut into the welcome.
    ASSERT_TRUE(StepUntil([&] { return Playing(1).empty() && !m_played.empty(); }, 30));
    Step();
    EXPECT_STREQ(At(menu, FreeDraw::eMarkers)->GetState(), "Active");
    TakeHeard();  // the welcome

    Tap(FreeDraw::eMarkers);
    // The tap on Markers must end the scene within 30 frames.
    ASSERT_TRUE(StepUntil([&] { return !DoneCalls().empty(); }, 30));
    // Both arrive after the end; the expectations require that neither adds a done call or changes
    // the selection.
    Tap(FreeDraw::eLumacove);
    Press(dv::kButtonB);
    Step(10);
    // The select click on category 10, the Markers narration on 1 and a back click on 8, with a
    // single done call.
    EXPECT_EQ(Heard(), (Lines{"10 L_Vorn_MenuSelectSfx_6", "1 QZNA0146", "8 L_Vorn_BackSfx_6"}));
    ASSERT_EQ(DoneCalls().size(), 1u);
    EXPECT_EQ(DoneCalls()[0].reason, uint32_t(dvfw::ExitReason::eFinished));
    EXPECT_EQ(menu.GetSelectedId(), int32_t(FreeDraw::eMarkers));
    EXPECT_STREQ(At(menu, FreeDraw::eMarkers)->GetState(), "Trigger");
}

// B before any button was activated ends the scene as finished, pauses the menu and leaves the
// selection at -1.
TEST_F(FreeDrawTest, BeforeAnActivationBPausesAndLeaves)
{
    FreeDraw menu(nullptr, nullptr);
    Shown shown(menu);
    Step();
    Press(dv::kButtonB);
    ASSERT_EQ(DoneCalls().size(), 1u);
    EXPECT_EQ(DoneCalls()[0].reason, uint32_t(dvfw::ExitReason::eFinished));
    EXPECT_TRUE(menu.IsPaused());
    EXPECT_EQ(menu.GetSelectedId(), -1);
}

}  // namespace
