/*
 * Drives the game scene manager through its real menus by touching named points and checking which
 * scene id follows. SetUp writes a full-screen background anim for each menu holding the points of
 * its Spot table, the same button art under every button name and a short tone under every clip
 * name, then turns real menus on and boots. Each test starts or restarts a scene, reaches its menu
 * through Current and lets Choose touch a spot and run frames until another scene plays. Restart
 * destroys the scene the last case reached, so the cases of one table share a single booted stage.
 */
#include "src/common/GameSceneManager.h"

#include "framework/ui/Button.h"
#include "src/common/menus/ActivityPicker.h"
#include "src/common/menus/ArtStudio.h"
#include "src/common/menus/BadgeMenu.h"
#include "src/common/menus/FreeDraw.h"
#include "src/common/menus/MainMenu.h"
#include "src/common/menus/MicroModMenu.h"
#include "src/common/menus/PlayAgain.h"
#include "src/common/menus/StoryMenu.h"
#include "tests/support/ButtonArt.h"
#include "tests/support/game/GameStage.h"
#include "formats/AnimWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace game::GameScene;

// A named point in a menu background, in the 0..320 by 0..240 space the backgrounds are bounded
// to; the tests touch at exactly these coordinates.
struct Spot {
    const char* name;
    uint16_t    x;
    uint16_t    y;
};
// The tests pick spots by index, so reordering a table changes what they touch: here index 1 is
// Activity.
const Spot kMainSpots[] = {{"Story", 60, 60}, {"Activity", 160, 60}, {"ArtStudio", 260, 60}, {"Badges", 160, 180}};
// Index 5, BackButton, is the picker's way back to the main menu.
const Spot kPickerSpots[] = {{"A2", 60, 60},  {"A3", 160, 60},  {"A4", 260, 60},
                             {"A5", 60, 140}, {"A8", 160, 140}, {"BackButton", 280, 210}};
const Spot kPlayAgainSpots[] = {{"YesButton", 100, 120}, {"NoButton", 220, 120}};
const Spot kFreeDrawSpots[] = {{"markers", 60, 60},       {"prismburst", 160, 60}, {"glow", 260, 60},
                               {"stamperMarker", 60, 140}, {"backButton", 280, 210}};
const Spot kBadgeSpots[] = {{"BackButton", 30, 220}, {"LeftArrow", 110, 220}, {"RightArrow", 210, 220}};
const Spot kModSpots[] = {{"BackButton", 30, 220}};
const Spot kStorySpots[] = {{"Back", 30, 220},    {"Blue", 60, 60},     {"Green", 160, 60},  {"Magenta", 260, 60},
                            {"Orange", 60, 140}, {"Yellow", 160, 140}, {"Gallery", 260, 140}};
const Spot kArtSpots[] = {{"freeDraw", 60, 60}, {"melody", 160, 60}, {"colorBook", 260, 60}, {"Back", 30, 220}};

// The game's menus in the game scene manager's flow: what each one's choice leads to. The
// factory must build the menus themselves; while it builds placeholders the tests skip.
class MenuFlowTest : public dvtest::GameStage {
protected:
    // All art and clips are written before m_realMenus is set and Boot runs.
    void SetUp() override
    {
        GameStage::SetUp();
        Background("M1_Background", std::begin(kMainSpots), std::end(kMainSpots));
        Background("M2_Background", std::begin(kPickerSpots), std::end(kPickerSpots));
        Background("M5_Background", std::begin(kPlayAgainSpots), std::end(kPlayAgainSpots));
        Background("M8_Background", std::begin(kFreeDrawSpots), std::end(kFreeDrawSpots));
        Background("M3_Background", std::begin(kBadgeSpots), std::end(kBadgeSpots));
        Background("M4_Background", std::begin(kModSpots), std::end(kModSpots));
        Background("M6_Background", std::begin(kStorySpots), std::end(kStorySpots));
        Background("M7_Background", std::begin(kArtSpots), std::end(kArtSpots));
        // Every button name gets identical generic art; only the background points decide where a
        // touch lands.
        for (const char* button : {"M1_StoryButton", "M1_ActivityButton", "M1_ArtStudioButton", "M1_BadgeButton",
                                   "M2_A2Button", "M2_A3Button", "M2_A4Button", "M2_A5Button", "M2_A8Button",
                                   "BackButton", "YesButton", "NoButton", "M8_Markers", "M8_Prismburst",
                                   "M8_Lumacove", "M8_StampMarker", "LeftArrowButton", "RightArrowButton",
                                   "M6_BlueButton", "M6_GreenButton", "M6_MagentaButton", "M6_OrangeButton",
                                   "M6_YellowButton", "M7_FreeDraw", "M7_MelodyMaker", "M7_ColoringBook"}) {
            AddAnim(button, dvtest::ButtonArt());
        }
        // Each clip name is written as "<name>.ogg" with the same tone.
        for (const char* clip : {"QZNA0002", "QZNA0047", "QZNA0004", "QZNA5005", "QZNA0005", "QZNA0055",
                                 "L_Vorn_MenuSelectSfx_6", "L_Vorn_BackSfx_6", "QZNA0250", "QZNA0144"}) {
            m_sound.WriteOggTone(std::string(clip) + ".ogg", 440, 100, 8000);
        }
        m_realMenus = true;
        Boot();
    }

    // Builds a one-layer anim whose single-frame Idle sequence covers the screen and carries one
    // point per spot; the uint16_t coordinates fit int16_t since all are at most 280.
    void Background(const char* name, const Spot* first, const Spot* last) const
    {
        dvfmt::AnimWriter art;
        art.Layer("Body").Sequence("Idle", 1).Bounds({0, 0, 320, 240});
        for (const Spot* spot = first; spot != last; ++spot)
            art.Point(spot->name, {int16_t(spot->x), int16_t(spot->y)});
        AddAnim(name, art);
    }

    // Starts the scene afresh, the one the last case led to destroyed first.
    void Restart(uint32_t id)
    {
        // Destroying first keeps the previous case's scene from lingering into the next Start.
        Manager().DestroyScene();
        Start(id);
    }

    template <class MenuType>
    MenuType* Current() const
    {
        // Null when the manager shows no menu or one of another type, which the tests' ASSERT_NE
        // turns into a failure.
        return dynamic_cast<MenuType*>(Manager().GetMenu());
    }

    // Touches the spot and runs frames until the scene that follows plays; its id.
    uint32_t Choose(const Spot& spot)
    {
        // The id before the touch; the loop below waits for it to change.
        const uint32_t from = SceneId();
        TouchDown(spot.x, spot.y);
        // One frame between press and release, so the menu sees the touch held down.
        Step();
        TouchUp();
        // At most 60 more frames; if no scene change shows by then the old id comes back and the
        // caller's EXPECT_EQ fails with it.
        for (int i = 0; i < 60 && SceneId() == from; ++i)
            Step();
        RunChange();
        return SceneId();
    }
};


TEST_F(MenuFlowTest, ANewPlayersTourThenActivityOpensThePickerWhoseBackReturnsToTheMainMenu)
{
    // A fresh run's main menu starts with input locked for the tour and is polled for up to 300
    // frames until it unlocks.
    Start(MainMenu);
    game::MainMenu* menu = Current<game::MainMenu>();
    ASSERT_NE(nullptr, menu);
    EXPECT_TRUE(menu->IsInputLocked());
    for (int i = 0; i < 300 && menu->IsInputLocked(); ++i)
        Step();
    ASSERT_FALSE(menu->IsInputLocked());

    EXPECT_EQ(Choose(kMainSpots[1]), uint32_t(ActivityPicker));
    ASSERT_NE(Current<game::ActivityPicker>(), nullptr);
    EXPECT_EQ(Choose(kPickerSpots[5]), uint32_t(MainMenu));
    // Fetched again rather than reusing the pointer taken before the picker was opened.
    menu = Current<game::MainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->IsInputLocked());  // no tour the second time in a run
}

TEST_F(MenuFlowTest, PlayAgainForTheTuneGameStartsItAgainOrReturnsToThePicker)
{
    // References into kPlayAgainSpots: Yes leads back into A2, No to the picker.
    const struct {
        const Spot& answer;
        uint32_t    next;
    } cases[] = {{kPlayAgainSpots[0], A2}, {kPlayAgainSpots[1], ActivityPicker}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.name);
        // PlayAgainA2 is the id under test, yet the menu built for it is the PlayAgain type.
        Restart(PlayAgainA2);
        ASSERT_NE(nullptr, Current<game::PlayAgain>());
        EXPECT_EQ(SceneId(), uint32_t(PlayAgainA2));
        EXPECT_EQ(Choose(c.answer), c.next);
    }
}

TEST_F(MenuFlowTest, TheMarkersOpenTheDryEraseToolAndBackTheArtStudio)
{
    const struct {
        const Spot& choice;
        uint32_t    next;
    } cases[] = {{kFreeDrawSpots[0], A7_DE}, {kFreeDrawSpots[4], ArtStudio}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice.name);
        Restart(FreeDraw);
        ASSERT_NE(nullptr, Current<game::FreeDraw>());
        // A few frames run before the touch.
        Step(10);
        EXPECT_EQ(Choose(c.choice), c.next);
    }
}

TEST_F(MenuFlowTest, TheBadgeBookAndTheMiniModuleMenuGoBackToTheMainMenu)
{
    Restart(BadgeMenu);
    ASSERT_NE(nullptr, Current<game::BadgeMenu>());
    // The badge book's back button sits at index 0 of its table.
    EXPECT_EQ(Choose(kBadgeSpots[0]), uint32_t(MainMenu));
    Restart(MicroModMenu);
    ASSERT_NE(Current<game::MicroModMenu>(), nullptr);
    // The mod menu's table has its back button as its only spot.
    EXPECT_EQ(Choose(kModSpots[0]), uint32_t(MainMenu));
}

TEST_F(MenuFlowTest, TheStoryMenuOpensTheBlueWingsIntroAndBackTheMainMenu)
{
    const struct {
        const Spot& choice;
        uint32_t    next;
    } cases[] = {{kStorySpots[1], BlueWingIntro}, {kStorySpots[0], MainMenu}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice.name);
        Restart(StoryMenu);
        ASSERT_NE(nullptr, Current<game::StoryMenu>());
        // Blue leads to BlueWingIntro, Back to MainMenu.
        EXPECT_EQ(Choose(c.choice), c.next);
    }
}

TEST_F(MenuFlowTest, TheArtStudioOpensTheFreeDrawMenuOrTheMelodyMaker)
{
    const struct {
        const Spot& choice;
        uint32_t    next;
    } cases[] = {{kArtSpots[0], FreeDraw}, {kArtSpots[1], A7_MM}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice.name);
        Restart(ArtStudio);
        ASSERT_NE(nullptr, Current<game::ArtStudio>());
        // freeDraw leads to the FreeDraw menu and melody to A7_MM.
        EXPECT_EQ(Choose(c.choice), c.next);
    }
}

}  // namespace
