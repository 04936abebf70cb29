#include "engine/core/Hash.h"
#include "engine/core/Settings.h"
#include "engine/graphics/PixelFormat.h"
#include "engine/graphics/TileAnimation.h"
#include "formats/Files.h"
#include "formats/PictureFileWriter.h"
#include "formats/TexFileWriter.h"
#include "framework/ui/Button.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameScene.h"
#include "src/common/GameSceneManager.h"
#include "src/common/activity/a7/A7Scene_DE.h"
#include "src/common/activity/a7/A7Scene_LC.h"
#include "src/common/activity/a7/A7Scene_PR.h"
#include "src/common/activity/a7/A7Scene_SM.h"
#include "tablet/GalleryIO.h"
#include "tablet/System.h"
#include "tests/src/common/activity/a7/A7PaintingStage.h"
#include "tests/support/ButtonArt.h"
#include "tests/support/TempDir.h"
#include "tests/support/game/ActivityArt.h"
#include "tests/support/game/GameStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace dvtest::palette;
using Lines = std::vector<std::string>;
using game::A7Scene_LC;
using game::A7Scene_PR;
using game::A7Scene_SM;
namespace GameScene = game::GameScene;

// The fixture's base animations share their points, in screen pixels: the HUD at the top right
// (a tool uses the points its table names), the six slots and the three patterns on the left, the
// back button at the bottom right. Every button and blank slot is ButtonArt's 32 x 16.
const dvtest::Spot kNewPic{"NewPic", 240, 20};
const dvtest::Spot kPalette{"ColorPalette", 280, 20};
const dvtest::Spot kMarker{"Marker", 240, 50};
const dvtest::Spot kEraser{"Eraser", 280, 50};
const dvtest::Spot kSave{"Save", 240, 80};
const dvtest::Spot kLoad{"Load", 280, 80};
const dvtest::Spot kSlots[] = {{"SaveSlot1", 40, 40},  {"SaveSlot2", 110, 40},  {"SaveSlot3", 180, 40},
                               {"SaveSlot4", 40, 130}, {"SaveSlot5", 110, 130}, {"SaveSlot6", 180, 130}};
const dvtest::Spot kPatterns[] = {{"Stars", 40, 200}, {"Ladybug", 80, 200}, {"Bubbles", 120, 200}};
const dvtest::Spot kOthers[] = {{"Back", 300, 226}, {"HUD", 260, 50}, {"PopUpHUD", 110, 90}, {"PaletteHUD", 80, 200}};
// The overwrite question's buttons, where its exit pop-up places them.
const dvtest::Spot kYes{"YesButton", 120, 170};
const dvtest::Spot kNo{"NoButton", 200, 170};
// Left of the HUD: the screen shows the page alone there while no pop-up is open.
constexpr int kPageRight = 220;

// The stroke of the tests: along y 100, clear of every button.
constexpr int kStrokeY = 100;

// Pattern1 to Pattern6, each one colour.
const dvfmt::Rgba kPatternColours[] = {kRed, kGreen, kBlue, kYellow, kMagenta, kCyan};
// The glow picture.
const dvfmt::Rgba kGlow = kYellow;
// The stamps by pattern: 16 x 16, "Origin" 4 right and 4 down of their top-left corner.
const dvfmt::Rgba kStampColours[] = {kRed, kBlue, kMagenta};
constexpr int kStampSize = 16;
constexpr int kStampOrigin = 4;

const char* const kClips[] = {
    "QZNA0151",   "QZNA0146",   "QZNA0148_f", "QZNA0148_g", "QZNA5510", "QZNA0169", "QZNA0148_c",
    "QZNA0148_d", "QZNA0174_c", "QZNA5625",   "QZNA0177",   "QZNA5630", "QZNA0153", "QZNA0154",
    "QZNA1008",   "QZNA1009",   "QZNA1010",   "QZNA1011",   "EraseExplosion", "L_Vorn_MenuSelectSfx_6",
    "h_Vorn_DeadClickSfx_6", "h_Vorn_HintButtonSfx_6", "L_Vorn_BackSfx_6",
};

// The three tools (and the dry-erase marker, whose load pop-up shows their pictures) on the game
// stage over fixture art; every clip 300 ms; a player with a save file.
class A7FreeDrawToolsTest : public a7test::PaintingStage {
protected:
    void SetUp() override
    {
        GameStage::SetUp();
        dv::Settings* settings = dv::Settings::s_pSettings;
        settings->RegisterU32("Free Draw Min Thickness", 1, 1, 30, 1, "A7.Brushes", nullptr);
        settings->RegisterU32("Free Draw Max Thickness", 14, 1, 30, 1, "A7.Brushes", nullptr);
        settings->RegisterU32("Coloring Book Pen Thickness", 7, 1, 20, 1, "A7.Brushes", nullptr);
        WriteArt();
        for (const char* clip : kClips)
            AddClip(clip, 300);
        CGalleryIO::Reset();
        m_realActivities = true;
    }

    void TearDown() override
    {
        GameStage::TearDown();
        Kro::CSystem::Reset();
        CGalleryIO::Reset();
    }

    void WriteArt() const
    {
        dvfmt::AnimWriter base;
        base.Layer("Body").Sequence("Idle", 1).Tile("Body", 0, 0, kBlack).Point("Origin", {160, 120});
        for (const dvtest::Spot* spot : {&kNewPic, &kPalette, &kMarker, &kEraser, &kSave, &kLoad})
            base.Point(spot->name, {int16_t(spot->x), int16_t(spot->y)});
        for (const dvtest::Spot& spot : kSlots)
            base.Point(spot.name, {int16_t(spot.x), int16_t(spot.y)});
        for (const dvtest::Spot& spot : kOthers)
            base.Point(spot.name, {int16_t(spot.x), int16_t(spot.y)});
        for (const dvtest::Spot& spot : kPatterns)
            base.Point(spot.name, {int16_t(spot.x), int16_t(spot.y)});
        for (const char* name : {"A7_DE_Background", "A7_PR_Background", "A7_LC_Background", "A7_SM_Background"})
            AddAnim(name, base);

        for (const char* button :
             {"A7_NewPicButton", "A7_ColorPaletteButton", "A7_DE_MarkerButton",
              "A7_PR_MarkerButton", "A7_LC_MarkerButton", "A7_SM_MarkerButton", "A7_EraserButton",
              "A7_SaveButton", "A7_LoadButton", "A7_SM_StarsBtn", "A7_SM_LadyBugBtn",
              "A7_SM_BubblesBtn", "BackButton", "YesButton", "NoButton"})
            AddAnim(button, dvtest::ButtonArt());
        AddAnim("A7_SaveSlot", dvtest::ButtonArt({"Overlay_DryEraseMarker", "Overlay_Prismburst", "Overlay_Glow",
                                                  "Overlay_StamperMarker"}));
        for (const char* sprite : {"A7_HUDBackground", "A7_PopUp", "A7_PaletteBackground"})
            AddAnim(sprite, dvtest::SpriteArt({"Idle"}));
        dvfmt::AnimWriter exitPopUp;
        exitPopUp.Layer("Body");
        for (const char* look : {"Idle", "Save", "Confirmation"})
            exitPopUp.Sequence(look, 1).Tile("Body", 0, 0, kGreen).Point(kYes.name, {int16_t(kYes.x), int16_t(kYes.y)})
                .Point(kNo.name, {int16_t(kNo.x), int16_t(kNo.y)});
        AddAnim("ExitPopUp", exitPopUp);
        AddAnim("A7_PR_EraseAnim", dvtest::SpriteArt({"Idle", "Anim"}, 3));

        dvfmt::AnimWriter stamps;
        stamps.Layer("Body");
        const char* const sequences[] = {"Stars", "Ladybugs", "Bubbles"};
        for (int i = 0; i < 3; ++i)
            stamps.Sequence(sequences[i], 3)
                .Tiles("Body", 0, 0, 2, 2, kStampColours[i])
                .Point("Origin", {kStampOrigin, kStampOrigin})
                .Bounds({0, 0, kStampSize, kStampSize});
        AddAnim("A7_SM_StampPatterns", stamps);

        const std::string textures = m_sound.Tablet().TitlePath() + "/Textures";
        for (int i = 0; i < 6; ++i)
            dvfmt::TexFileWriter(dv::PixelFormat::eRGB565, 8, 8)
                .Fill(kPatternColours[i])
                .Write(textures, "Pattern" + std::to_string(i + 1) + ".tex");
        dvfmt::TexFileWriter(dv::PixelFormat::eRGB565, 8, 8).Fill(kGlow).Write(textures, "A7_LC_Glow.tex");
        dvfmt::TexFileWriter(dv::PixelFormat::eRGB565, 8, 8).Fill(kMagenta).Write(textures, "A7_CB_MarkerPurple.tex");
    }

    // Boots over a save file and builds the tool; its introduction passes.
    void Enter(GameScene::eGameScene tool)
    {
        dvtest::SaveFileWriter().Write(m_sound.Tablet());
        Boot();
        Start(tool);
        Step(40);
    }
    // The same player enters a tool, in a new run of the scene manager.
    void EnterAgain(GameScene::eGameScene tool)
    {
        Reboot();
        Start(tool);
        Step(40);
    }

    game::A7FreeDrawScene& Scene() const { return *dynamic_cast<game::A7FreeDrawScene*>(Manager().GetScene()); }
    template <class Tool>
    Tool& Scene() const
    {
        return *dynamic_cast<Tool*>(Manager().GetScene());
    }
    std::string HudState(int index) const { return Scene().GetHudButton(index)->GetState(); }

    void StrokeAcross() { Stroke({{100, kStrokeY}, {125, kStrokeY}, {150, kStrokeY}}); }

    void SaveInto(int slot)
    {
        Touch(kSave);
        ASSERT_TRUE(Scene().IsLoadSavePopupOpen());
        Touch(kSlots[slot]);
    }
};

// The new-picture show ends with a clear board and input back.
#define WAIT_FOR_NEW_PICTURE_SHOW() ASSERT_TRUE(StepUntil([&] { return !Scene().IsInputLocked(); }, 300))

TEST_F(A7FreeDrawToolsTest, APrismburstBoardIsBlackAndEveryStrokeOfAVisitIsItsPatternExactly)
{
    dvtest::SaveFileWriter().Write(m_sound.Tablet());
    Boot();
    for (const unsigned seed : {1u, 7u, 12u}) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        const int expected = std::rand() % 6;
        if (seed != 1u)
            Reboot();
        std::srand(seed);
        Start(GameScene::A7_PR);
        Step(40);
        const A7Scene_PR& tool = Scene<A7Scene_PR>();
        EXPECT_EQ(tool.GetPattern(), expected);
        const dvfmt::Rgba pattern = kPatternColours[expected];
        EXPECT_EQ(Drawn().At(125, kStrokeY), kBlack);
        EXPECT_EQ(HudState(A7Scene_PR::kMarker), "Select");
        EXPECT_EQ(SaveByte(BadgeOffset(11)), 1);

        // At full pressure the band is 14 pixels wide, the pattern's texels as they are.
        StrokeAcross();
        EXPECT_TRUE(Drawn().IsFilled(100, kStrokeY - 6, 151, kStrokeY + 7, pattern));

        Touch(kEraser);
        Stroke({{110, kStrokeY}, {140, kStrokeY}});
        const dvtest::Frame erased = Drawn();
        EXPECT_TRUE(erased.IsFilled(110, kStrokeY - 6, 141, kStrokeY + 7, kBlack));
        EXPECT_EQ(erased.At(101, kStrokeY), pattern);

        // The marker chosen again and a new picture keep the pattern.
        Touch(kMarker);
        Touch(kNewPic);
        WAIT_FOR_NEW_PICTURE_SHOW();
        EXPECT_TRUE(Drawn().IsFilled(100, kStrokeY - 6, 151, kStrokeY + 7, kBlack)) << "a new picture is black";
        StrokeAcross();
        EXPECT_TRUE(Drawn().IsFilled(100, kStrokeY - 6, 151, kStrokeY + 7, pattern));
        EXPECT_EQ(Scene<A7Scene_PR>().GetPattern(), expected);
    }

    // A loaded picture keeps its pixels; strokes on it still take the visit's pattern.
    const dvfmt::Rgba pattern = kPatternColours[Scene<A7Scene_PR>().GetPattern()];
    SaveInto(0);
    Touch(kNewPic);
    Touch(kLoad);
    Touch(kSlots[0]);
    EXPECT_TRUE(Drawn().IsFilled(100, kStrokeY - 6, 151, kStrokeY + 7, pattern));
    Stroke({{100, kStrokeY + 40}, {150, kStrokeY + 40}});
    EXPECT_TRUE(Drawn().IsFilled(100, kStrokeY + 34, 151, kStrokeY + 47, pattern));
}

// Each tool marks the slots it saves with its id; only that tool loads them; the dry-erase
// marker's load pop-up shows them as the tool's blanks, which answer with the dead click.
TEST_F(A7FreeDrawToolsTest, EachToolSavesItsIdAndTheOtherToolsShowItsPictureAsADeadOverlay)
{
    const struct {
        GameScene::eGameScene scene;
        uint32_t id;
        const char* overlay;
    } kTools[] = {{GameScene::A7_PR, 2, "Overlay_Prismburst"},
                  {GameScene::A7_LC, 3, "Overlay_Glow"},
                  {GameScene::A7_SM, 4, "Overlay_StamperMarker"}};
    Enter(GameScene::A7_PR);
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(kTools[slot].overlay);
        if (slot > 0)
            EnterAgain(kTools[slot].scene);
        StrokeAcross();
        SaveInto(slot);
        EXPECT_EQ(Save().freeDrawSlotTool[slot], kTools[slot].id);
        EXPECT_EQ(SaveByte(1592 + 4 * uint32_t(slot)), kTools[slot].id);
        EXPECT_EQ(Scene().GetCurrentTool(), 1);
    }

    // The stamp marker loads only its own picture.
    Touch(kLoad);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(Scene().SlotHasPicture(slot), slot == 2) << slot;

    EnterAgain(GameScene::A7_DE);
    Touch(kLoad);
    const auto& blanks = Scene().GetBlankSlots();
    ASSERT_EQ(blanks.size(), 3u);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(blanks[size_t(slot)].slot, slot);
        EXPECT_EQ(blanks[size_t(slot)].animation->GetLastSequenceHash(), dv::HashString(kTools[slot].overlay));
    }
    ForgetHeard();
    Touch(kSlots[0]);
    EXPECT_EQ(Heard(), (Lines{"10 h_Vorn_DeadClickSfx_6"}));
    EXPECT_EQ(Drawn().At(125, kStrokeY), kWhite) << "nothing loaded";
}

// The Prismburst tool waits for its Save and Load narration; the other tools play it as a copy
// and their scripts move on at once.
TEST_F(A7FreeDrawToolsTest, OnlyPrismburstWaitsForItsSaveAndLoadNarration)
{
    const struct {
        GameScene::eGameScene scene;
        bool waited;
    } kTools[] = {{GameScene::A7_DE, false},
                  {GameScene::A7_PR, true},
                  {GameScene::A7_LC, false},
                  {GameScene::A7_SM, false}};
    Enter(kTools[0].scene);
    for (const auto& tool : kTools) {
        SCOPED_TRACE(tool.scene);
        if (tool.scene != kTools[0].scene)
            EnterAgain(tool.scene);
        for (const auto& [button, clip] :
             {std::pair(kSave, "QZNA5625"), std::pair(kLoad, "QZNA0177")}) {
            SCOPED_TRACE(clip);
            Tap(button);
            ASSERT_GT(StepUntilHeard(clip, 60), 0);
            EXPECT_EQ(!Scene().GetSequencer().IsEmpty(), tool.waited);
            Step(20);
            EXPECT_TRUE(Scene().GetSequencer().IsEmpty());
            Touch({"Beside", 150, 200});
            ASSERT_FALSE(Scene().IsLoadSavePopupOpen());
        }
    }
}

// The Prismburst HUD comes before its pop-ups: the current tool's button is dead even with a
// pop-up open, and the marker chosen as the pop-up closes shows "Active" until the refresh.
TEST_F(A7FreeDrawToolsTest, PrismburstTestsItsHudBeforeItsPopUpsAndATouchCancelsOnlyTheFirstClick)
{
    Enter(GameScene::A7_PR);
    Touch(kSave);
    ASSERT_TRUE(Scene().IsLoadSavePopupOpen());
    ForgetHeard();
    Touch(kSave);
    EXPECT_EQ(Heard(), (Lines{"10 h_Vorn_DeadClickSfx_6"}));
    EXPECT_TRUE(Scene().IsLoadSavePopupOpen());

    Tap(kMarker);
    EXPECT_FALSE(Scene().IsLoadSavePopupOpen());
    EXPECT_EQ(Scene().GetCurrentTool(), A7Scene_PR::kMarker);
    EXPECT_EQ(HudState(A7Scene_PR::kMarker), "Active");
    Step(30);
    EXPECT_EQ(HudState(A7Scene_PR::kMarker), "Select");

    // The eraser's click and first narration wait; the next touch removes the click only.
    ForgetHeard();
    Tap(kEraser);
    Tap(kNewPic);
    Step(60);
    const Lines heard = Heard();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "1 QZNA0148_c"), heard.end());
}

TEST_F(A7FreeDrawToolsTest, ALumacoveBoardIsGreenItsStrokesTheGlowAndItsMarkerHasNoException)
{
    Enter(GameScene::A7_LC);
    EXPECT_EQ(Drawn().At(125, kStrokeY), kGreen);
    EXPECT_EQ(HudState(A7Scene_LC::kMarker), "Select");
    EXPECT_EQ(SaveByte(BadgeOffset(9)), 1);

    StrokeAcross();
    EXPECT_TRUE(Drawn().IsFilled(100, kStrokeY - 6, 151, kStrokeY + 7, kGlow));
    Touch(kEraser);
    Stroke({{110, kStrokeY}, {140, kStrokeY}});
    const dvtest::Frame erased = Drawn();
    EXPECT_TRUE(erased.IsFilled(110, kStrokeY - 6, 141, kStrokeY + 7, kGreen));
    EXPECT_EQ(erased.At(101, kStrokeY), kGlow);
    Touch(kNewPic);
    WAIT_FOR_NEW_PICTURE_SHOW();
    EXPECT_TRUE(Drawn().IsFilled(100, kStrokeY - 6, 151, kStrokeY + 7, kGreen)) << "a new picture is green";

    // The load/save pop-up takes the touch and makes the marker current: its button is dead.
    Touch(kLoad);
    ASSERT_TRUE(Scene().IsLoadSavePopupOpen());
    ForgetHeard();
    Touch(kMarker);
    EXPECT_FALSE(Scene().IsLoadSavePopupOpen());
    EXPECT_EQ(Heard(), (Lines{"10 h_Vorn_DeadClickSfx_6"}));
    EXPECT_EQ(HudState(A7Scene_LC::kMarker), "Select");
}

TEST_F(A7FreeDrawToolsTest, AStampMarkerTapPrintsOneStampOnItsOriginAndEnteringAwardsNoBadge)
{
    Enter(GameScene::A7_SM);
    for (int badge = 0; badge < int(game::GameBadge::Count); ++badge)
        EXPECT_EQ(SaveByte(BadgeOffset(badge)), 0) << badge;
    EXPECT_EQ(HudState(A7Scene_SM::kMarker), "Select");
    EXPECT_EQ(Scene<A7Scene_SM>().GetPattern(), 0);
    EXPECT_EQ(Drawn().At(100, kStrokeY), kWhite);

    Stroke({{100, kStrokeY}});
    const dvtest::Frame tapped = Drawn();
    const int x0 = 100 - kStampOrigin, y0 = kStrokeY - kStampOrigin;
    EXPECT_TRUE(tapped.IsFilled(x0, y0, x0 + kStampSize, y0 + kStampSize, kRed));
    EXPECT_EQ(tapped.Count(kRed), kStampSize * kStampSize);
}

// A stamp needs more than 8 pixels from the last stamp, measured in a straight line.
TEST_F(A7FreeDrawToolsTest, AStampMarkerMoveOfEightPixelsPrintsNoneAndOfNineOne)
{
    Enter(GameScene::A7_SM);
    const struct {
        int dx, dy;
        bool stamps;
    } kMoves[] = {{8, 0, false}, {9, 0, true}, {0, 8, false}, {0, 9, true}, {6, 6, true}, {5, 6, false}};
    for (const auto& move : kMoves) {
        SCOPED_TRACE(std::to_string(move.dx) + ", " + std::to_string(move.dy));
        Touch(kNewPic, 1);
        WAIT_FOR_NEW_PICTURE_SHOW();
        const uint16_t x = 100, y = kStrokeY;
        Stroke({{x, y}, {uint16_t(x + move.dx), uint16_t(y + move.dy)}});
        // The far corner of a second stamp lies outside the first.
        const int farX = x + move.dx - kStampOrigin + kStampSize - 1, farY = y + move.dy - kStampOrigin + kStampSize - 1;
        EXPECT_EQ(Drawn().At(farX, farY), move.stamps ? kRed : kWhite);
    }

    // The distance runs from the last stamp, not the last touch.
    Touch(kNewPic, 1);
    Stroke({{100, kStrokeY}, {106, kStrokeY}, {112, kStrokeY}, {118, kStrokeY}});
    const dvtest::Frame frame = Drawn();
    EXPECT_EQ(frame.At(112 - kStampOrigin + kStampSize - 1, kStrokeY), kRed) << "12 pixels from the first";
    EXPECT_EQ(frame.At(118 - kStampOrigin + kStampSize - 1, kStrokeY), kWhite) << "6 from the second";
}

TEST_F(A7FreeDrawToolsTest, AStampMarkerEraserRubsAWhiteBandSevenPixelsWideAtAnyPressure)
{
    Enter(GameScene::A7_SM);
    Stroke({{100, kStrokeY}});
    Stroke({{200, kStrokeY}});
    Touch(kEraser);
    Stroke({{80, kStrokeY + 4}, {130, kStrokeY + 4}}, 100);
    Stroke({{180, kStrokeY + 4}, {230, kStrokeY + 4}}, 5);
    const dvtest::Frame erased = Drawn();
    for (const int x : {100, 200}) {
        int white = 0;
        for (int y = kStrokeY - kStampOrigin; y < kStrokeY - kStampOrigin + kStampSize; ++y)
            white += erased.At(x, y) == kWhite ? 1 : 0;
        EXPECT_EQ(white, 7) << x;
    }
    EXPECT_EQ(erased.At(80, kStrokeY + 12), kWhite) << "a touch prints no stamp with the eraser";
}

TEST_F(A7FreeDrawToolsTest, TheStampMarkersPatternPopUpChoosesAtOnceAndATouchBesideItStampsThere)
{
    Enter(GameScene::A7_SM);
    Touch(kPalette);
    ASSERT_EQ(Scene().GetColorButtons().size(), 3u);
    for (const auto& button : Scene().GetColorButtons())
        EXPECT_STREQ(button->GetState(), "Active");
    ForgetHeard();
    Tap(kPatterns[1]);
    EXPECT_TRUE(Scene().GetColorButtons().empty()) << "closed at once";
    EXPECT_EQ(Scene<A7Scene_SM>().GetPattern(), 1);
    Step(40);
    const Lines heard = Heard();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], "10 L_Vorn_MenuSelectSfx_6");
    EXPECT_EQ(heard[1].substr(0, 8), "1 QZNA10") << heard[1];
    EXPECT_EQ(HudState(A7Scene_SM::kMarker), "Select");

    Touch(kPalette);
    Touch({"Board", 100, kStrokeY});
    EXPECT_TRUE(Scene().GetColorButtons().empty());
    EXPECT_EQ(Drawn().At(100, kStrokeY), kBlue) << "a ladybug where the pop-up was left";

    Touch(kPalette);
    ForgetHeard();
    Touch(kMarker);
    EXPECT_TRUE(Scene().GetColorButtons().empty());
    EXPECT_EQ(Heard(), (Lines{"10 h_Vorn_DeadClickSfx_6"}));
}

// A stroke drawn from (40, y) to (60, y) and held when a hint, the save prompt (B's or Home's) or
// the pause button comes, in every tool. The hint's lock follows the stroke: the touch, moved on
// under it, draws again from where it is at the unlock, never from (60, y), and let go under it
// the stroke ends there. The save prompt and the pause button end the stroke at once. An ended
// stroke leaves the loop quiet and the panel in its normal mode, its touch draws nothing after,
// and a later touch draws from where it lands; let go under the prompt, it arms the reminder as
// a release does.
TEST_F(A7FreeDrawToolsTest, AHintTheSavePromptAndThePauseButtonEndOrFollowAHeldStrokeInEveryTool)
{
    const GameScene::eGameScene kTools[] = {GameScene::A7_DE, GameScene::A7_PR, GameScene::A7_LC,
                                            GameScene::A7_SM};
    Enter(kTools[0]);
    for (const GameScene::eGameScene tool : kTools) {
        if (tool != kTools[0])
            EnterAgain(tool);
        for (const HeldStroke& c : kHeldStrokes) {
            SCOPED_TRACE(testing::Message() << "scene " << tool << ", " << c.name);
            const dvfmt::Rgba board = Drawn().At(100, c.y);
            TouchDown(40, c.y);
            Step();
            TouchMove(60, c.y);
            Step();
            ExpectStroke(Scene(), true);
            Interrupt(c);
            if (!c.letGo) {
                TouchMove(140, c.y);
                Step();
            }
            ExpectStroke(Scene(), !c.Ends());

            ASSERT_TRUE(EndInterruption(c, Scene()));
            const int over = m_frame;
            ForgetHeard();
            if (!c.letGo) {
                TouchMove(200, c.y);
                Step();
                const dvtest::Frame moved = Drawn();
                EXPECT_EQ(moved.At(100, c.y), board) << "nothing from the old point";
                EXPECT_EQ(moved.At(196, c.y) != board, !c.Ends())
                    << "the held touch draws only if not ended";
                ExpectStroke(Scene(), !c.Ends());
                TouchUp();
                Step();
            }
            ExpectStroke(Scene(), false);
            if (c.letGo && c.Prompts()) {
                const int reminded = StepUntilHeard("QZNA0151", 400);
                EXPECT_NEAR((reminded - over) * int(kFrameMs), 10000, 3 * int(kFrameMs));
            }
            if (c.Prompts()) {
                Touch({"Beside", 150, 200});
                ASSERT_FALSE(Scene().IsLoadSavePopupOpen());
            }
            Stroke({{150, c.y}, {200, c.y}});
            const dvtest::Frame later = Drawn();
            EXPECT_EQ(later.At(100, c.y), board);
            EXPECT_NE(later.At(196, c.y), board);
        }
    }
}

// Yes to the overwrite question, then a write that fails, is a failed save in every tool: the
// yes's click is followed by the dead click, there is no badge 13 and no gallery copy, and the
// old picture, its twin and thumbnail and the slot word stay as they were. Each tool meets a way
// a write fails. A no, and a yes that writes, earn badge 13.
TEST_F(A7FreeDrawToolsTest, AFailedOverwriteClicksDeadAndKeepsTheOldPicture)
{
    const GameScene::eGameScene kTools[] = {GameScene::A7_DE, GameScene::A7_PR, GameScene::A7_LC,
                                            GameScene::A7_SM};
    const std::string picture = PlayerFile("FreeDraw2.bin");
    const std::string thumbnail = PlayerFile("FreeDrawThumb2.bin");
    const std::string old = dvfmt::PictureFile().Box(0, 0, 40, 40, dvfmt::PictureFile::kRed).Saved();
    Enter(kTools[0]);
    for (size_t i = 0; i < std::size(kTools); ++i) {
        const WriteFailure& failure = kWriteFailures[i % std::size(kWriteFailures)];
        SCOPED_TRACE(testing::Message() << "scene " << kTools[i] << ", " << failure.name);
        if (i > 0)
            EnterAgain(kTools[i]);
        // An earlier picture of the tool's in slot 2; the pop-up makes its thumbnail.
        for (const std::string& path : {picture, picture + ".bak"})
            dvfmt::WriteFile(path, old);
        std::filesystem::remove(thumbnail);
        Save().freeDrawSlotTool[1] = uint32_t(Scene().GetToolId());
        StrokeAcross();
        SaveInto(1);
        ASSERT_NE(Scene().GetOverwritePopup(), nullptr);
        failure.arm(picture);
        const std::string main = dvtest::ReadFile(picture), shown = dvtest::ReadFile(thumbnail);
        ForgetHeard();
        Touch(kYes, 20);
        EXPECT_EQ(Heard(), (Lines{"10 L_Vorn_MenuSelectSfx_6", "10 h_Vorn_DeadClickSfx_6"}));
        EXPECT_EQ(SaveByte(BadgeOffset(13)), 0) << "no badge 13";
        EXPECT_TRUE(CGalleryIO::ExportedFiles().empty());
        EXPECT_EQ(Save().freeDrawSlotTool[1], uint32_t(Scene().GetToolId()));
        EXPECT_TRUE(dvtest::ReadFile(picture) == main) << "the picture kept";
        EXPECT_TRUE(dvtest::ReadFile(picture + ".bak") == old) << "its twin kept";
        EXPECT_TRUE(dvtest::ReadFile(thumbnail) == shown) << "its thumbnail kept";
        std::filesystem::remove_all(picture);
    }

    // The question answered earns badge 13, as asking does not: a no, which saves nothing, and a
    // yes that writes, which clicks once.
    for (const std::string& path : {picture, picture + ".bak"})
        dvfmt::WriteFile(path, old);
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        TakeBadgeBack(13);
        SaveInto(1);
        EXPECT_EQ(SaveByte(BadgeOffset(13)), 0) << "asking earns nothing";
        ForgetHeard();
        Touch(yes ? kYes : kNo, 20);
        EXPECT_EQ(Heard(), (Lines{"10 L_Vorn_MenuSelectSfx_6"}));
        EXPECT_EQ(SaveByte(BadgeOffset(13)), 1);
        EXPECT_EQ(dvtest::ReadFile(picture) == old, !yes);
    }
}

// With both copies of the save garbled a new player begins, and no slot word names the pictures
// still on disk. Every tool's load pop-up offers each one that reads, with its thumbnail (made
// again from the picture when it is gone), and loads it pixel for pixel, whichever tool drew it;
// a load leaves the slot word empty. A slot whose picture does not read is left out, its
// thumbnail whole or not, and so is one with no picture at all (slot 6).
TEST_F(A7FreeDrawToolsTest, PicturesThatNoSlotWordNamesLoadInEveryToolPixelForPixel)
{
    enum Loss { kNothingLost, kThumbnailGone, kNoPicture };
    const struct {
        GameScene::eGameScene drawnIn;
        GameScene::eGameScene openedIn;
        Loss loss;  // with the save
    } kCases[] = {{GameScene::A7_DE, GameScene::A7_PR, kNothingLost},
                  {GameScene::A7_PR, GameScene::A7_LC, kThumbnailGone},
                  {GameScene::A7_LC, GameScene::A7_SM, kNothingLost},
                  {GameScene::A7_SM, GameScene::A7_DE, kNothingLost},
                  {GameScene::A7_DE, GameScene::A7_PR, kNoPicture}};
    constexpr int kPictures = int(std::size(kCases));
    const auto reads = [&kCases](int slot) { return slot < kPictures && kCases[slot].loss != kNoPicture; };
    const auto picture = [this](int slot) { return PlayerFile("FreeDraw" + std::to_string(slot + 1) + ".bin"); };
    const auto thumbnail = [this](int slot) { return PlayerFile("FreeDrawThumb" + std::to_string(slot + 1) + ".bin"); };
    std::vector<dvtest::Frame> drawn;
    std::vector<std::string> thumbnails;
    Enter(kCases[0].drawnIn);
    for (int slot = 0; slot < kPictures; ++slot) {
        if (slot > 0)
            EnterAgain(kCases[slot].drawnIn);
        StrokeAcross();
        drawn.push_back(Drawn());
        SaveInto(slot);
        thumbnails.push_back(dvtest::ReadFile(thumbnail(slot)));
    }
    // The losses come after the last save, whose pop-up would mend what a slot word names.
    for (int slot = 0; slot < kPictures; ++slot) {
        if (kCases[slot].loss == kThumbnailGone)
            std::filesystem::remove(thumbnail(slot));
        if (kCases[slot].loss == kNoPicture)
            for (const std::string& path : {picture(slot), picture(slot) + ".bak"})
                dvfmt::WriteFile(path, "not a picture");
    }
    for (const std::string& path : {SavePath(), SavePath() + ".bak"})
        dvfmt::WriteFile(path, std::string(dvtest::SaveFileWriter::kSize, 'x'));
    Boot();
    ASSERT_EQ(Save().freeDrawSlotTool[0], 0u) << "a new player";

    for (int slot = 0; slot < kPictures; ++slot) {
        SCOPED_TRACE(testing::Message() << "slot " << slot + 1 << " drawn in " << kCases[slot].drawnIn
                                        << ", opened in " << kCases[slot].openedIn);
        EnterAgain(kCases[slot].openedIn);
        Touch(kLoad);
        for (int other = 0; other < game::A7PaintingScene::kSlotCount; ++other) {
            EXPECT_EQ(Scene().SlotHasPicture(other), reads(other)) << other;
            if (reads(other))
                EXPECT_TRUE(dvtest::ReadFile(thumbnail(other)) == thumbnails[size_t(other)])
                    << "slot " << other + 1 << "'s thumbnail, made from its picture";
        }
        EXPECT_TRUE(Scene().GetBlankSlots().empty()) << "thumbnails, and nothing else";
        if (!reads(slot))
            continue;
        Touch(kSlots[slot], 30);
        EXPECT_EQ(Drawn().Differing(drawn[size_t(slot)], 0, 0, kPageRight, dvtest::Frame::kHeight), 0);
        EXPECT_EQ(Save().freeDrawSlotTool[slot], 0u);
    }
}

}  // namespace
