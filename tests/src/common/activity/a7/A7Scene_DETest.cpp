#include "src/common/activity/a7/A7Scene_DE.h"

#include "engine/core/Hash.h"
#include "engine/core/Settings.h"
#include "engine/graphics/PixelFormat.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/input/Controller.h"
#include "formats/Files.h"
#include "formats/TexFileWriter.h"
#include "framework/ui/Button.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameSavePopUp.h"
#include "src/common/GameScene.h"
#include "src/common/GameSceneManager.h"
#include "tablet/AtomicFile.h"
#include "tablet/BaseUtils.h"
#include "tablet/ButtonHox.h"
#include "tablet/DebugHox.h"
#include "tablet/GalleryIO.h"
#include "tablet/System.h"
#include "tests/src/common/activity/a7/A7PaintingStage.h"
#include "tests/support/ButtonArt.h"
#include "tests/support/DebugLines.h"
#include "tests/support/TempDir.h"
#include "tests/support/UntouchedFiles.h"
#include "tests/support/game/ActivityArt.h"
#include "tests/support/game/GameStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace dvtest::palette;
using Lines = std::vector<std::string>;
using dvtest::Mentions;
using game::A7Scene_DE;
using Tovarin::Kessa::CButtonHox;
using Tovarin::Kessa::CDebugHox;

// The fixture's base animation, in screen pixels: the HUD at the top right, the six slots and the
// eight colours on the left, the back button at the bottom right. Every button and blank slot is
// ButtonArt's 32 x 16, hit 16 either side of its point and 8 above and below.
const dvtest::Spot kHud[] = {{"NewPic", 240, 20}, {"ColorPalette", 280, 20}, {"Marker", 240, 50},
                             {"Eraser", 280, 50}, {"Save", 240, 80},         {"Load", 280, 80}};
const dvtest::Spot kSlots[] = {{"SaveSlot1", 40, 40},  {"SaveSlot2", 110, 40},  {"SaveSlot3", 180, 40},
                               {"SaveSlot4", 40, 130}, {"SaveSlot5", 110, 130}, {"SaveSlot6", 180, 130}};
const dvtest::Spot kColors[] = {{"Red", 20, 200},   {"Orange", 56, 200}, {"Yellow", 92, 200},
                                {"Green", 128, 200}, {"Blue", 164, 200},  {"Purple", 200, 200},
                                {"Pink", 236, 200},  {"Brown", 272, 200}};
const dvtest::Spot kOthers[] = {{"Back", 300, 226}, {"HUD", 260, 50}, {"PopUpHUD", 110, 90}, {"PaletteHUD", 150, 200}};
// The exit pop-up's buttons, where the overwrite question and the save prompt place them.
const dvtest::Spot kYes{"YesButton", 120, 170};
const dvtest::Spot kNo{"NoButton", 200, 170};

const dvtest::Spot& Hud(int index) { return kHud[index]; }

// The stroke of the tests: along y 100, clear of every button.
constexpr int kStrokeY = 100;

const char* const kClips[] = {
    "QZNA0151", "QZNA0137", "QZNA0146", "QZNA0148_b", "QZNA0148_c", "QZNA0148_d", "QZNA0148_e",
    "QZNA0174_c", "QZNA5625", "QZNA0177", "QZNA5630", "QZNA5020", "QZNA5010", "QZNA0153", "QZNA0154",
    "QZNA0155", "QZNA0156", "QZNA1000", "QZNA1006", "EraseExplosion", "L_Vorn_MenuSelectSfx_6",
    "h_Vorn_DeadClickSfx_6", "h_Vorn_HintButtonSfx_6", "L_Vorn_BackSfx_6", "QZNA0179",
};

// The picture file of a slot, or empty when it is not there.
std::string Bytes(const std::string& path)
{
    return std::filesystem::exists(path) ? dvtest::ReadFile(path) : std::string();
}

// A PNG's size from its header.
std::pair<uint32_t, uint32_t> PngSize(const std::string& path)
{
    const std::string png = Bytes(path);
    if (png.size() < 24)
        return {0, 0};
    const auto word = [&png](size_t at) {
        return uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
               uint32_t(uint8_t(png[at + 2])) << 8 | uint32_t(uint8_t(png[at + 3]));
    };
    return {word(16), word(20)};
}

// The dry-erase marker on the game stage over its fixture art: the brushes purple (magenta here)
// and red, the game's brush settings, every clip 300 ms. A player with a save file unless the
// test makes a guest.
class A7Scene_DETest : public a7test::PaintingStage {
protected:
    void SetUp() override
    {
        GameStage::SetUp();
        dv::Settings* settings = dv::Settings::s_pSettings;
        settings->RegisterU32("Free Draw Min Thickness", 1, 1, 30, 1, "A7.Brushes", nullptr);
        settings->RegisterU32("Free Draw Max Thickness", 14, 1, 30, 1, "A7.Brushes", nullptr);
        WriteArt();
        for (const char* clip : kClips)
            AddClip(clip, 300);
        CGalleryIO::Reset();
        m_realActivities = true;
    }

    void TearDown() override
    {
        BaseUtils::SetPlatformType(BaseUtils::kDefaultPlatformType);
        GameStage::TearDown();
        Kro::CSystem::Reset();
        CGalleryIO::Reset();
    }

    void WriteArt() const
    {
        dvfmt::AnimWriter base;
        base.Layer("Body").Sequence("Idle", 1).Tile("Body", 0, 0, kBlack).Point("Origin", {160, 120});
        for (const auto* spots : {&kHud, &kSlots})
            for (const dvtest::Spot& spot : *spots)
                base.Point(spot.name, {int16_t(spot.x), int16_t(spot.y)});
        for (const dvtest::Spot& spot : kColors)
            base.Point(spot.name, {int16_t(spot.x), int16_t(spot.y)});
        for (const dvtest::Spot& spot : kOthers)
            base.Point(spot.name, {int16_t(spot.x), int16_t(spot.y)});
        AddAnim("A7_DE_Background", base);

        dvfmt::AnimWriter popUp;
        popUp.Layer("Body");
        for (const char* look : {"Idle", "Save", "Confirmation"})
            popUp.Sequence(look, 1)
                .Tile("Body", 150, 120, kBlue)
                .Point(kYes.name, {int16_t(kYes.x), int16_t(kYes.y)})
                .Point(kNo.name, {int16_t(kNo.x), int16_t(kNo.y)});
        AddAnim("ExitPopUp", popUp);

        for (const char* button : {"A7_NewPicButton", "A7_ColorPaletteButton", "A7_DE_MarkerButton", "A7_EraserButton",
                                   "A7_SaveButton", "A7_LoadButton", "A7_ColorButtonRed", "A7_ColorButtonOrange",
                                   "A7_ColorButtonYellow", "A7_ColorButtonGreen", "A7_ColorButtonBlue",
                                   "A7_ColorButtonPurple", "A7_ColorButtonPink", "A7_ColorButtonBrown", "BackButton",
                                   "YesButton", "NoButton"})
            AddAnim(button, dvtest::ButtonArt());
        AddAnim("A7_SaveSlot", dvtest::ButtonArt({"Overlay_DryEraseMarker", "Overlay_Prismburst", "Overlay_Glow",
                                                  "Overlay_StamperMarker"}));
        for (const char* sprite : {"A7_HUDBackground", "A7_PopUp", "A7_PaletteBackground"})
            AddAnim(sprite, dvtest::SpriteArt({"Idle"}));
        AddAnim("A7_PR_EraseAnim", dvtest::SpriteArt({"Idle", "Anim"}, 3));

        const std::string textures = m_sound.Tablet().TitlePath() + "/Textures";
        dvfmt::TexFileWriter(dv::PixelFormat::eRGB565, 8, 8).Fill(kMagenta).Write(textures, "A7_CB_MarkerPurple.tex");
        dvfmt::TexFileWriter(dv::PixelFormat::eRGB565, 8, 8).Fill(kRed).Write(textures, "A7_CB_MarkerRed.tex");
    }

    // Boots over a save file (a guest has none) and builds the dry-erase marker.
    void Open(bool guest = false)
    {
        if (guest)
            Kro::CSystem::SetCurrentPlayer(-1);
        else
            dvtest::SaveFileWriter().Write(m_sound.Tablet());
        Boot();
        Start(game::GameScene::A7_DE);
    }
    // Opens it and lets the introduction pass: the script waits a second before it.
    void Enter(bool guest = false)
    {
        Open(guest);
        Step(40);
    }

    // The same player enters the tool again, in a new run of the scene manager.
    void EnterAgain()
    {
        Reboot();
        Start(game::GameScene::A7_DE);
        Step(40);
    }

    A7Scene_DE& Scene() const { return *dynamic_cast<A7Scene_DE*>(Manager().GetScene()); }
    std::string HudState(int index) const { return Scene().GetHudButton(index)->GetState(); }

    void StrokeAcross() { Stroke({{100, kStrokeY}, {125, kStrokeY}, {150, kStrokeY}}); }

    // Saves into a slot from the save pop-up; the slot is empty or shows its thumbnail.
    void SaveInto(int slot)
    {
        Touch(Hud(A7Scene_DE::kSave));
        ASSERT_TRUE(Scene().IsLoadSavePopupOpen());
        Touch(kSlots[slot]);
    }

    int Count(const std::string& heard) const
    {
        const Lines lines = Heard();
        return int(std::count(lines.begin(), lines.end(), heard));
    }
};

TEST_F(A7Scene_DETest, ANewBoardIsWhiteWithTheMarkerSelectedAndEnteringAwardsBadgeTenThenIntroduces)
{
    Open();
    EXPECT_EQ(Drawn().At(125, kStrokeY), kWhite);
    for (int i = 0; i < A7Scene_DE::kSave; ++i)
        EXPECT_EQ(HudState(i), i == A7Scene_DE::kMarker ? "Select" : "Active") << i;
    EXPECT_EQ(SaveByte(402), 1) << "badge 10";
    EXPECT_EQ(Record().framework.activityLevel[game::ActivityIndex(game::GameScene::A7_DE)], 1);

    // The introduction comes a second after entering, as a copy: the script goes on at once.
    const int entered = m_frame;
    const int heard = StepUntilHeard("QZNA0151", 60);
    EXPECT_NEAR((heard - entered) * int(kFrameMs), 1000, 2 * int(kFrameMs));
    EXPECT_EQ(Count("1 QZNA0151"), 1);
    EXPECT_TRUE(Scene().GetSequencer().IsEmpty());
}

TEST_F(A7Scene_DETest, ADragPaintsTheMarkerARestingTouchNothingAndTheEraserWhite)
{
    Enter();
    TouchDown(60, 170);
    Step(5);
    EXPECT_TRUE(Scene().IsStrokeDown());
    EXPECT_EQ(CButtonHox::GetLastTouchMode(), Tovarin::Kessa::kTouchModeDrawing);
    EXPECT_EQ(Scene().GetDrawingLoop().GetVolume(), 100u);
    EXPECT_EQ(Drawn().Count(kMagenta), 0) << "a resting touch paints nothing";
    TouchUp();
    Step();
    EXPECT_EQ(CButtonHox::GetLastTouchMode(), Tovarin::Kessa::kTouchModeNormal);
    EXPECT_EQ(Scene().GetDrawingLoop().GetVolume(), 0u);

    // At full pressure the band is 14 pixels wide.
    StrokeAcross();
    const dvtest::Frame painted = Drawn();
    EXPECT_TRUE(painted.IsFilled(100, kStrokeY - 6, 151, kStrokeY + 7, kMagenta));
    EXPECT_EQ(painted.At(125, kStrokeY - 9), kWhite);
    EXPECT_EQ(painted.At(125, kStrokeY + 9), kWhite);

    Touch(Hud(A7Scene_DE::kEraser));
    EXPECT_TRUE(Scene().IsErasing());
    EXPECT_EQ(HudState(A7Scene_DE::kEraser), "Select");
    TouchDown(110, kStrokeY);
    Step();
    EXPECT_EQ(Scene().GetErasingLoop().GetVolume(), 100u);
    TouchMove(140, kStrokeY);
    Step();
    TouchUp();
    Step();
    const dvtest::Frame erased = Drawn();
    EXPECT_TRUE(erased.IsFilled(110, kStrokeY - 6, 141, kStrokeY + 7, kWhite));
    EXPECT_EQ(erased.At(101, kStrokeY), kMagenta);

    // A scene that goes under a stroke leaves the panel in its normal mode.
    TouchDown(60, 170);
    Step();
    ASSERT_EQ(CButtonHox::GetLastTouchMode(), Tovarin::Kessa::kTouchModeDrawing);
    Shutdown();
    EXPECT_EQ(CButtonHox::GetLastTouchMode(), Tovarin::Kessa::kTouchModeNormal);
}

TEST_F(A7Scene_DETest, TheFirstNewPictureIsShownWithInputLockedAndTheSecondClearsAtOnce)
{
    Enter();
    StrokeAcross();
    ForgetHeard();
    Tap(Hud(A7Scene_DE::kNewPicture));
    EXPECT_TRUE(Scene().IsInputLocked());

    const int burst = StepUntilHeard("EraseExplosion", 100);
    ASSERT_GT(burst, 0);
    EXPECT_EQ(Heard(), (Lines{"10 L_Vorn_MenuSelectSfx_6", "1 QZNA0148_d", "10 EraseExplosion"}));
    Step();
    EXPECT_EQ(Scene().GetEraseAnimation()->GetLastSequenceHash(), dv::HashString("Anim"));
    EXPECT_EQ(Drawn().At(125, kStrokeY), kMagenta) << "the board clears only after the burst";
    m_drawFrames = true;
    ASSERT_TRUE(StepUntil([&] { return Capture().At(125, kStrokeY) == kWhite; }, 100));
    const int cleared = m_frame;
    EXPECT_NEAR((cleared - burst) * int(kFrameMs), 800, 3 * int(kFrameMs)) << cleared - burst;
    EXPECT_TRUE(Scene().IsInputLocked());
    ASSERT_TRUE(StepUntil([&] { return !Scene().IsInputLocked(); }, 100));
    EXPECT_NEAR((m_frame - cleared) * int(kFrameMs), 1500, 3 * int(kFrameMs)) << m_frame - cleared;
    m_drawFrames = false;
    Step(5);
    EXPECT_EQ(HudState(A7Scene_DE::kMarker), "Select");

    StrokeAcross();
    EXPECT_EQ(Drawn().At(125, kStrokeY), kMagenta);
    Tap(Hud(A7Scene_DE::kNewPicture));
    EXPECT_FALSE(Scene().IsInputLocked());
    EXPECT_EQ(Drawn().At(125, kStrokeY), kWhite);
}

TEST_F(A7Scene_DETest, SavingWritesThePictureThumbnailAndGalleryCopyAndAskedOnceOverwritesKeepingTheTwin)
{
    Enter();
    StrokeAcross();
    ForgetHeard();
    Touch(Hud(A7Scene_DE::kSave));
    EXPECT_EQ(Count("1 QZNA0174_c"), 1);
    EXPECT_EQ(Count("1 QZNA5625"), 1);
    EXPECT_EQ(Scene().GetBlankSlots().size(), 6u) << "every empty slot is offered";
    Touch(kSlots[2]);

    const std::string picture = PlayerFile("FreeDraw3.bin");
    EXPECT_EQ(Bytes(picture).size(), 320u * 240 * 4);
    EXPECT_EQ(Bytes(PlayerFile("FreeDrawThumb3.bin")).size(), 80u * 60 * 2);
    EXPECT_EQ(SaveByte(1600), 1) << "slot 2 belongs to the dry-erase marker";
    ASSERT_EQ(CGalleryIO::ExportedFiles().size(), 1u);
    EXPECT_EQ(PngSize(CGalleryIO::ExportedFiles()[0]), std::make_pair(320u, 240u));
    EXPECT_EQ(SaveByte(BadgeOffset(13)), 1) << "badge 13";
    EXPECT_FALSE(Scene().IsLoadSavePopupOpen());
    EXPECT_EQ(Scene().GetCurrentTool(), A7Scene_DE::kMarker);

    // A changed picture saved onto the same slot: the question, then yes saves with no second click.
    const std::string first = Bytes(picture);
    Touch(Hud(A7Scene_DE::kEraser));
    Stroke({{125, kStrokeY}, {150, kStrokeY}});
    ForgetHeard();
    SaveInto(2);
    EXPECT_EQ(Count("1 QZNA5630"), 1);
    ASSERT_NE(Scene().GetOverwritePopup(), nullptr);
    EXPECT_EQ(Bytes(picture), first) << "nothing written before the answer";
    ForgetHeard();
    Touch(kYes, 20);
    EXPECT_EQ(Count("10 L_Vorn_MenuSelectSfx_6"), 1);
    EXPECT_EQ(Scene().GetOverwritePopup(), nullptr);
    EXPECT_EQ(HudState(A7Scene_DE::kMarker), "Select");
    EXPECT_EQ(Bytes(picture + ".bak"), first);
    EXPECT_NE(Bytes(picture), first);
    EXPECT_EQ(CGalleryIO::ExportedFiles().size(), 2u);

    // No keeps the picture on disk as it was.
    const std::string second = Bytes(picture);
    SaveInto(2);
    Touch(kNo, 20);
    EXPECT_EQ(Scene().GetOverwritePopup(), nullptr);
    EXPECT_EQ(Bytes(picture), second);

    // The picture loads in a new visit, with the click and badge 13.
    EnterAgain();
    TakeBadgeBack(13);
    EXPECT_EQ(Drawn().At(125, kStrokeY), kWhite);
    Touch(Hud(A7Scene_DE::kLoad));
    EXPECT_TRUE(Scene().SlotHasPicture(2));
    EXPECT_TRUE(Scene().GetBlankSlots().empty()) << "the empty slots are left out of the load pop-up";
    ForgetHeard();
    Touch(kSlots[2]);
    EXPECT_EQ(Count("10 L_Vorn_MenuSelectSfx_6"), 1);
    EXPECT_EQ(SaveByte(BadgeOffset(13)), 1) << "badge 13";
    const dvtest::Frame loaded = Drawn();
    EXPECT_EQ(loaded.At(125, kStrokeY), kWhite) << "erased before the second save";
    EXPECT_EQ(loaded.At(102, kStrokeY), kMagenta);
}

TEST_F(A7Scene_DETest, EveryThirdSaveOfAVisitIsPraisedByThePlatformsClip)
{
    Enter();
    const struct {
        int32_t platform;
        const char* praise;
    } kVisits[] = {{1, "1 QZNA5020"}, {2, "1 QZNA5010"}};
    int slot = 0;
    for (const auto& visit : kVisits) {
        BaseUtils::SetPlatformType(visit.platform);
        for (int save = 1; save <= 3; ++save, ++slot) {
            ForgetHeard();
            SaveInto(slot);
            Step(20);
            EXPECT_EQ(Count(visit.praise), save == 3 ? 1 : 0) << "save " << slot + 1;
        }
    }
    EXPECT_EQ(CGalleryIO::ExportedFiles().size(), 6u);
}

// The tools share the six slots: loading shows another tool's picture as that tool's blank and
// answers it with the dead click; saving shows its thumbnail and takes the slot over once asked.
TEST_F(A7Scene_DETest, AnotherToolsSlotIsItsOverlayToLoadAndItsThumbnailToOverwrite)
{
    Enter();
    StrokeAcross();
    SaveInto(1);
    Save().freeDrawSlotTool[1] = 2;  // Prismburst's, thumbnail on disk
    Save().freeDrawSlotTool[4] = 3;  // Lumacove's, no files
    const auto overlays = [this] {
        std::vector<std::pair<int, uint32_t>> shown;
        for (const game::blankSlot& blank : Scene().GetBlankSlots())
            shown.emplace_back(int(blank.slot), blank.animation->GetLastSequenceHash());
        return shown;
    };
    Touch(Hud(A7Scene_DE::kNewPicture), 200);

    Touch(Hud(A7Scene_DE::kLoad));
    EXPECT_EQ(overlays(), (std::vector<std::pair<int, uint32_t>>{{1, dv::HashString("Overlay_Prismburst")},
                                                                 {4, dv::HashString("Overlay_Glow")}}))
        << "the empty slots are left out";
    ForgetHeard();
    Touch(kSlots[1]);
    EXPECT_EQ(Heard(), (Lines{"10 h_Vorn_DeadClickSfx_6"}));
    EXPECT_EQ(Drawn().At(125, kStrokeY), kWhite) << "nothing loaded";

    Touch(Hud(A7Scene_DE::kSave));
    EXPECT_TRUE(Scene().SlotHasPicture(1));
    EXPECT_FALSE(Scene().SlotHasPicture(4));
    ForgetHeard();
    Touch(kSlots[1]);
    EXPECT_EQ(Count("1 QZNA5630"), 1);
    Touch(kYes, 20);
    EXPECT_EQ(Save().freeDrawSlotTool[1], 1u) << "the slot is the dry-erase marker's now";
}

// Out of a failed write the slot stays as it was: the tool's id is set only over a picture on disk.
// Nor is it celebrated: the slot answers with the dead click, and badge 13 waits for a save that
// happens.
TEST_F(A7Scene_DETest, APictureThatCannotBeWrittenLeavesItsSlotEmptyAndIsNamed)
{
    Enter();
    StrokeAcross();
    Touch(Hud(A7Scene_DE::kSave));
    ForgetHeard();
    CDebugHox::StartCapture();
    AtomicFileFailNextOpen();
    Touch(kSlots[2]);
    const Lines lines = CDebugHox::StopCapture();
    EXPECT_EQ(Save().freeDrawSlotTool[2], 0u);
    EXPECT_FALSE(std::filesystem::exists(PlayerFile("FreeDrawThumb3.bin")));
    EXPECT_TRUE(CGalleryIO::ExportedFiles().empty());
    EXPECT_EQ(Mentions(lines, "FreeDraw3.bin"), 1) << "named once";
    EXPECT_EQ(Heard(), (Lines{"10 h_Vorn_DeadClickSfx_6"}));
    EXPECT_EQ(SaveByte(405), 0) << "no badge 13";

    SaveInto(2);
    EXPECT_EQ(Save().freeDrawSlotTool[2], 1u);
    EXPECT_EQ(SaveByte(BadgeOffset(13)), 1) << "badge 13";
}

// A good picture whose thumbnail is missing or damaged is offered all the same, its thumbnail
// made again from it: saving onto it asks first, and it loads. The thumbnail is named once.
TEST_F(A7Scene_DETest, APictureWhoseThumbnailIsMissingOrDamagedIsOfferedWithItsThumbnailMadeAgain)
{
    Enter();
    StrokeAcross();
    SaveInto(0);
    const std::string picturePath = PlayerFile("FreeDraw1.bin");
    const std::string thumbnailPath = PlayerFile("FreeDrawThumb1.bin");
    const std::string picture = Bytes(picturePath);
    const std::string thumbnail = Bytes(thumbnailPath);
    ASSERT_EQ(thumbnail.size(), 80u * 60 * 2);
    const struct {
        long size;  // -1: removed
        const char* named;  // in the one line that names the thumbnail
    } kDamages[] = {{-1, "FreeDrawThumb1.bin is missing"},
                    {100, "damaged thumbnail (100 bytes"},
                    {9601, "damaged thumbnail (9601 bytes"}};
    const auto namedOnce = [](const Lines& lines, const char* named) {
        EXPECT_EQ(Mentions(lines, "FreeDrawThumb1.bin"), 1);
        EXPECT_EQ(Mentions(lines, named), 1);
    };
    const auto damage = [&thumbnailPath](long size) {
        if (size < 0)
            std::filesystem::remove(thumbnailPath);
        else
            std::filesystem::resize_file(thumbnailPath, uintmax_t(size));
    };
    for (const auto& kind : kDamages) {
        SCOPED_TRACE(kind.size);
        damage(kind.size);
        EnterAgain();
        CDebugHox::StartCapture();
        Touch(Hud(A7Scene_DE::kSave));
        Lines lines = CDebugHox::StopCapture();
        namedOnce(lines, kind.named);
        EXPECT_TRUE(Scene().SlotHasPicture(0));
        EXPECT_EQ(Scene().GetBlankSlots().size(), 5u) << "slot 1 shows its thumbnail";
        EXPECT_EQ(Bytes(thumbnailPath), thumbnail) << "made again as the save wrote it";
        Touch(kSlots[0]);
        EXPECT_NE(Scene().GetOverwritePopup(), nullptr) << "asked before saving over it";
        Touch(kNo, 20);
        EXPECT_EQ(Bytes(picturePath), picture);

        damage(kind.size);
        CDebugHox::StartCapture();
        Touch(Hud(A7Scene_DE::kLoad));
        lines = CDebugHox::StopCapture();
        namedOnce(lines, kind.named);
        EXPECT_TRUE(Scene().SlotHasPicture(0));
        EXPECT_TRUE(Scene().GetBlankSlots().empty());
        Touch(kSlots[0]);
        EXPECT_EQ(Drawn().At(125, kStrokeY), kMagenta) << "loaded";
    }
}

// A thumbnail made again for a slot no one opened is the only file written: the picture and its
// twin keep their bytes and times, both copies good or the main file garbled, as the load or the
// save pop-up opens and as another slot loads.
TEST_F(A7Scene_DETest, RemakingAThumbnailWritesNeitherThePictureNorItsTwin)
{
    Enter();
    StrokeAcross();
    SaveInto(0);
    SaveInto(1);
    const std::string picture = PlayerFile("FreeDraw2.bin");
    const std::string thumbnail = PlayerFile("FreeDrawThumb2.bin");
    const std::string good = Bytes(picture), made = Bytes(thumbnail);
    ASSERT_TRUE(Bytes(picture + ".bak") == good);
    std::string garbled = good;
    garbled[100] = char(garbled[100] ^ 0xFF);
    const struct {
        const char* what;
        const std::string& main;
        int popUp;
        dvtest::Spot then;  // a slot to load, or beside the slots
    } kCases[] = {
        {"both copies good, the load pop-up", good, A7Scene_DE::kLoad, kSlots[0]},
        {"the main file garbled, the load pop-up", garbled, A7Scene_DE::kLoad, kSlots[0]},
        {"both copies good, the save pop-up", good, A7Scene_DE::kSave, {"Beside", 150, 200}},
        {"the main file garbled, the save pop-up", garbled, A7Scene_DE::kSave, {"Beside", 150, 200}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        dvfmt::WriteFile(picture, c.main);
        std::filesystem::remove(thumbnail);
        const dvtest::UntouchedFiles untouched({picture, picture + ".bak"});
        Touch(Hud(c.popUp));
        EXPECT_TRUE(Scene().SlotHasPicture(1));
        EXPECT_TRUE(Bytes(thumbnail) == made) << "made again from the good copy";
        EXPECT_TRUE(untouched.Verify());
        Touch(c.then);
        EXPECT_FALSE(Scene().IsLoadSavePopupOpen());
        EXPECT_TRUE(untouched.Verify());
    }
}

// A picture that is missing or cannot be read is named once and not offered; its slot answers
// with the dead click, a choice that earns badge 13. One that turns unreadable while the pop-up is open is named once as it
// fails to load, the page kept, and answered with the dead click alone: no badge 13.
TEST_F(A7Scene_DETest, AnUnreadablePictureIsNamedNotOfferedAndFailingToLoadKeepsThePage)
{
    const struct {
        const char* what;
        bool removed;       // else cut short
        const char* named;  // in the one line that names the picture
    } kDamages[] = {{"missing", true, "is missing"},
                    {"damaged", false, "nor its twin holds a picture"}};
    const auto damage = [this](const std::string& name, bool removed) {
        for (const std::string& path : {PlayerFile(name), PlayerFile(name + ".bak")}) {
            if (!std::filesystem::exists(path))
                continue;
            if (removed)
                std::filesystem::remove(path);
            else
                std::filesystem::resize_file(path, 1000);
        }
    };
    for (const auto& kind : kDamages) {
        SCOPED_TRACE(kind.what);
        Enter();
        StrokeAcross();
        SaveInto(0);
        SaveInto(1);
        damage("FreeDraw1.bin", kind.removed);
        EnterAgain();
        TakeBadgeBack(13);
        Stroke({{100, 150}, {150, 150}});
        CDebugHox::StartCapture();
        Touch(Hud(A7Scene_DE::kLoad));
        Lines lines = CDebugHox::StopCapture();
        EXPECT_EQ(Mentions(lines, "FreeDraw1.bin"), 1);
        EXPECT_EQ(Mentions(lines, kind.named), 1);
        EXPECT_FALSE(Scene().SlotHasPicture(0));
        EXPECT_TRUE(Scene().SlotHasPicture(1));
        ForgetHeard();
        Touch(kSlots[0]);
        EXPECT_EQ(Heard(), (Lines{"10 h_Vorn_DeadClickSfx_6"}));
        EXPECT_EQ(Drawn().At(125, 150), kMagenta) << "the page as it was";
        EXPECT_EQ(SaveByte(BadgeOffset(13)), 1) << "a blank, chosen, earns badge 13";
        TakeBadgeBack(13);

        Touch(Hud(A7Scene_DE::kLoad));
        ASSERT_TRUE(Scene().SlotHasPicture(1));
        damage("FreeDraw2.bin", kind.removed);
        ForgetHeard();
        CDebugHox::StartCapture();
        Touch(kSlots[1]);
        lines = CDebugHox::StopCapture();
        EXPECT_EQ(Mentions(lines, "FreeDraw2.bin"), 1);
        EXPECT_EQ(Mentions(lines, kind.named), 1);
        EXPECT_EQ(Heard(), (Lines{"10 h_Vorn_DeadClickSfx_6"}));
        EXPECT_EQ(SaveByte(BadgeOffset(13)), 0) << "no badge 13";
        const dvtest::Frame kept = Drawn();
        EXPECT_EQ(kept.At(125, 150), kMagenta);
        EXPECT_EQ(kept.At(125, kStrokeY), kWhite);
    }
}

// A picture on disk whose slot word is empty (both copies of the save were lost, and a new
// player began) is offered with its thumbnail and asked about before a save goes over it; a slot
// without a picture is saved into at once.
TEST_F(A7Scene_DETest, APictureThatNoSlotWordNamesIsAskedAboutBeforeASaveGoesOverIt)
{
    Enter();
    StrokeAcross();
    SaveInto(3);
    const std::string picture = Bytes(PlayerFile("FreeDraw4.bin"));
    ASSERT_EQ(picture.size(), 320u * 240 * 4);

    Enter();  // a new save over the same folder
    ASSERT_EQ(Save().freeDrawSlotTool[3], 0u);
    Stroke({{100, 150}, {150, 150}});
    Touch(Hud(A7Scene_DE::kSave));
    EXPECT_TRUE(Scene().SlotHasPicture(3));
    EXPECT_FALSE(Scene().SlotHasPicture(2));
    EXPECT_EQ(Scene().GetBlankSlots().size(), 5u) << "slot 4 shows its thumbnail";
    ForgetHeard();
    Touch(kSlots[3]);
    EXPECT_EQ(Count("1 QZNA5630"), 1);
    ASSERT_NE(Scene().GetOverwritePopup(), nullptr);
    Touch(kNo, 20);
    EXPECT_EQ(Bytes(PlayerFile("FreeDraw4.bin")), picture);
    EXPECT_EQ(Save().freeDrawSlotTool[3], 0u);

    SaveInto(3);
    Touch(kYes, 20);
    EXPECT_NE(Bytes(PlayerFile("FreeDraw4.bin")), picture);
    EXPECT_EQ(Save().freeDrawSlotTool[3], 1u);
}

// A colour chosen just before Save: the save pop-up that opens during the colour's click saves.
TEST_F(A7Scene_DETest, AColourChosenRightBeforeASaveLeavesTheSavePopUpInSaveMode)
{
    Enter();
    StrokeAcross();
    Touch(Hud(A7Scene_DE::kColorPalette));
    Tap(kColors[0]);
    Tap(Hud(A7Scene_DE::kSave));
    Step(30);
    ASSERT_TRUE(Scene().IsLoadSavePopupOpen());
    EXPECT_EQ(Scene().GetCurrentTool(), A7Scene_DE::kSave);
    EXPECT_EQ(Scene().GetColorIndex(), 0);
    Touch(kSlots[2]);
    EXPECT_EQ(Bytes(PlayerFile("FreeDraw3.bin")).size(), 320u * 240 * 4);
    EXPECT_EQ(Save().freeDrawSlotTool[2], 1u);
}

// A slot word outside 0 to 4 (which no tool writes) is an empty slot, named once, as the save
// file is read.
TEST_F(A7Scene_DETest, ASlotWordNoToolWritesCountsAsAnEmptySlot)
{
    dvtest::SaveFileWriter().FreeDrawTool(3, 9).Write(m_sound.Tablet());
    CDebugHox::StartCapture();
    Boot();
    Start(game::GameScene::A7_DE);
    Step(40);
    Touch(Hud(A7Scene_DE::kSave));
    const Lines lines = CDebugHox::StopCapture();
    const auto& blanks = Scene().GetBlankSlots();
    const auto slot3 = std::find_if(blanks.begin(), blanks.end(), [](const game::blankSlot& b) { return b.slot == 3; });
    ASSERT_NE(slot3, blanks.end());
    EXPECT_EQ(slot3->animation->GetLastSequenceHash(), dv::HashString("Active"));
    EXPECT_EQ(Mentions(lines, "free-draw slot 3 holds the unknown tool 9"), 1);
}

// Never while a finger rests, nor twice over after a hint given with the pen down.
TEST_F(A7Scene_DETest, TheReminderComesTenSecondsAfterTheLastReleaseThenThirtyAfterEachPlaying)
{
    Enter();
    // With the eraser on, the hint names the new picture, not the reminder's clip.
    Touch(Hud(A7Scene_DE::kEraser), 20);
    for (const bool hint : {false, true}) {
        SCOPED_TRACE(hint ? "a hint with the pen down" : "the pen resting");
        TouchDown(60, 170);
        ForgetHeard();
        if (hint) {
            Step();
            Press(dv::kButtonHint);
            ASSERT_TRUE(StepUntil([&] { return !Scene().IsInputLocked(); }, 100));
        } else {
            Step(450);
            EXPECT_EQ(Count("1 QZNA0151"), 0) << "never while a finger rests";
        }
        TouchUp();
        Step();
        const int released = m_frame;
        const int first = StepUntilHeard("QZNA0151", 400);
        EXPECT_NEAR((first - released) * int(kFrameMs), 10000, 3 * int(kFrameMs));
        const int second = StepUntilHeard("QZNA0151", 1000);
        EXPECT_NEAR((second - first) * int(kFrameMs), 300 + 30000, 4 * int(kFrameMs));
        EXPECT_EQ(Count("1 QZNA0151"), 2);
    }
}

TEST_F(A7Scene_DETest, TheColourPopUpChoosesTheMarkersColourAndATouchBesideItOnlyClosesIt)
{
    Enter();
    Touch(Hud(A7Scene_DE::kColorPalette));
    ASSERT_EQ(Scene().GetColorButtons().size(), 8u);
    EXPECT_STREQ(Scene().GetColorButtons()[5]->GetState(), "Select") << "purple";
    ForgetHeard();
    Touch(kColors[0], 40);
    EXPECT_TRUE(Scene().GetColorButtons().empty());
    EXPECT_EQ(Heard(), (Lines{"10 L_Vorn_MenuSelectSfx_6", "1 QZNA1000"}));
    EXPECT_EQ(Scene().GetColorIndex(), 0);
    EXPECT_EQ(HudState(A7Scene_DE::kMarker), "Select");
    StrokeAcross();
    EXPECT_EQ(Drawn().At(125, kStrokeY), kRed);

    Touch(Hud(A7Scene_DE::kColorPalette));
    Tap(60, 150);
    EXPECT_TRUE(Scene().GetColorButtons().empty());
    EXPECT_FALSE(Scene().IsStrokeDown()) << "the touch that closes the pop-up draws nothing";

    // The current marker answers with the dead click; after a pop-up it is chosen again.
    ForgetHeard();
    Touch(Hud(A7Scene_DE::kMarker));
    EXPECT_EQ(Heard(), (Lines{"10 h_Vorn_DeadClickSfx_6"}));
    Touch(Hud(A7Scene_DE::kColorPalette));
    ForgetHeard();
    Touch(Hud(A7Scene_DE::kMarker));
    EXPECT_EQ(Heard(), (Lines{"10 L_Vorn_MenuSelectSfx_6", "1 QZNA0146"})) << "the marker's first press";
    EXPECT_TRUE(Scene().GetColorButtons().empty());
}

TEST_F(A7Scene_DETest, AAndThePadClickDeadAndTheFirstAsksForTheStylus)
{
    Enter();
    ForgetHeard();
    Press(dv::kButtonA);
    Step(20);
    Press(dv::kButtonA);
    Step(20);
    Press(dv::kButtonUp);
    Step(20);
    EXPECT_EQ(Heard(), (Lines{"10 h_Vorn_DeadClickSfx_6", "1 QZNA0137", "10 h_Vorn_DeadClickSfx_6",
                              "10 h_Vorn_DeadClickSfx_6"}));
}

TEST_F(A7Scene_DETest, AHintWithTheEraserOnPointsAtTheNewPictureAndLocksInputUntilSpoken)
{
    Enter();
    Touch(Hud(A7Scene_DE::kEraser), 20);
    TakeRecords();
    ForgetHeard();
    Press(dv::kButtonHint);
    EXPECT_TRUE(Scene().IsInputLocked());
    const std::vector<std::string> records = TakeRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].rfind("CHintRequest(18,", 0), 0u) << records[0];
    StepUntilHeard("QZNA0154", 60);
    EXPECT_EQ(HudState(A7Scene_DE::kNewPicture), "Select");
    ASSERT_TRUE(StepUntil([&] { return !Scene().IsInputLocked(); }, 60));
    EXPECT_EQ(HudState(A7Scene_DE::kNewPicture), "Active");
    EXPECT_EQ(Heard(), (Lines{"10 h_Vorn_HintButtonSfx_6", "10 QZNA0154"}));
}

// A guest keeps no pictures: Save and Load show disabled and take no touch, and B leaves.
TEST_F(A7Scene_DETest, AGuestsSaveAndLoadAreDeadAndBLeavesAtOnce)
{
    Enter(true);
    EXPECT_EQ(HudState(A7Scene_DE::kSave), "Inactive");
    EXPECT_EQ(HudState(A7Scene_DE::kLoad), "Inactive");
    for (int button : {A7Scene_DE::kSave, A7Scene_DE::kLoad}) {
        ForgetHeard();
        Touch(Hud(button));
        EXPECT_EQ(Heard(), (Lines{"10 h_Vorn_DeadClickSfx_6"}));
        EXPECT_FALSE(Scene().IsLoadSavePopupOpen());
        EXPECT_EQ(SaveByte(405), 0) << "no badge 13";
    }
    Press(dv::kButtonB);
    EXPECT_FALSE(Manager().IsSavePopUpOpen());
    ASSERT_EQ(DoneCalls().size(), 1u);
    EXPECT_EQ(DoneCalls()[0].reason, 0u);
    RunChange();
    EXPECT_EQ(SceneId(), uint32_t(game::GameScene::FreeDraw)) << "reason 0";
}

TEST_F(A7Scene_DETest, BOffersToSaveAndYesOpensTheSavePopUp)
{
    Enter();
    Press(dv::kButtonB);
    ASSERT_TRUE(Manager().IsSavePopUpOpen());
    ForgetHeard();
    Tap(kYes);
    ASSERT_TRUE(StepUntil([&] { return !Manager().IsSavePopUpOpen(); }, 100));
    Step(5);
    EXPECT_TRUE(Scene().IsLoadSavePopupOpen());
    EXPECT_EQ(Scene().GetCurrentTool(), A7Scene_DE::kSave);
    EXPECT_EQ(HudState(A7Scene_DE::kSave), "Select");
    EXPECT_EQ(Count("1 QZNA5625"), 1);
}

}  // namespace
