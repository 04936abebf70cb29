#include "src/common/activity/a7/A7Scene_CB.h"

#include "engine/core/Settings.h"
#include "engine/graphics/PixelFormat.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/input/Controller.h"
#include "formats/Files.h"
#include "formats/PictureFileWriter.h"
#include "formats/TexFileWriter.h"
#include "framework/ui/Button.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameScene.h"
#include "src/common/GameSceneManager.h"
#include "tablet/AtomicFile.h"
#include "tablet/DebugHox.h"
#include "tablet/GalleryIO.h"
#include "tests/src/common/activity/a7/A7PaintingStage.h"
#include "tests/support/ButtonArt.h"
#include "tests/support/DebugLines.h"
#include "tests/support/TempDir.h"
#include "tests/support/game/ActivityArt.h"
#include "tests/support/game/GameStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace dvtest::palette;
using Lines = std::vector<std::string>;
using dvtest::Mentions;
using game::A7Scene_CB;
using Tovarin::Kessa::CDebugHox;

// The fixture's base animation, in screen pixels. The picture fills the screen: its left half is
// piece 1 (mask code 0xF801), its right half piece 2 (0x07FF). The HUD runs along the top, the
// pop-ups' choices lie on the left and at the bottom; every button is ButtonArt's 32 x 16.
const dvtest::Spot kHud[] = {{"Pages", 20, 12},  {"Tools", 60, 12}, {"ColorPalette", 100, 12}, {"Stickers", 140, 12},
                             {"Undo", 180, 12},  {"NewPic", 220, 12}, {"Save", 260, 12},       {"Load", 300, 12}};
const dvtest::Spot kSlots[] = {{"SaveSlot1", 40, 60},  {"SaveSlot2", 110, 60},  {"SaveSlot3", 180, 60},
                               {"SaveSlot4", 40, 150}, {"SaveSlot5", 110, 150}, {"SaveSlot6", 180, 150}};
const dvtest::Spot kColors[] = {{"Red", 20, 220},   {"Orange", 60, 220}, {"Yellow", 100, 220}, {"Green", 140, 220},
                                {"Blue", 180, 220}, {"Purple", 220, 220}, {"Pink", 260, 220},  {"Brown", 300, 220}};
const dvtest::Spot kPages[] = {{"PageBtn1", 40, 190},  {"PageBtn2", 90, 190}, {"PageBtn3", 140, 190},
                               {"PageBtn4", 190, 190}, {"PageBtn5", 240, 190}};
const dvtest::Spot kTools[] = {{"Crayon", 40, 200}, {"Marker", 120, 200}, {"Prismburst", 200, 200},
                               {"GlitterPen", 280, 200}};
const dvtest::Spot kOthers[] = {{"HUD", 316, 236}, {"PopUpHUD", 316, 236}, {"PaletteHUD", 316, 236},
                                {"LeftArrow", 20, 160}, {"RightArrow", 300, 160}};
const dvtest::Spot kYes{"YesButton", 120, 170};
const dvtest::Spot kNo{"NoButton", 200, 170};
// Sticker choice j of a page stands at (20 + 40 (j % 5), 60 + 30 (j / 5)).
dvtest::Spot StickerSpot(int j) { return {"", uint16_t(20 + 40 * (j % 5)), uint16_t(60 + 30 * (j / 5))}; }

const dvtest::Spot& Hud(int index) { return kHud[index]; }

constexpr uint16_t kLeftX = 80;
constexpr uint16_t kRightX = 240;
constexpr uint16_t kPictureY = 110;
constexpr int32_t kCrayonPurple = 21;

const char* const kClips[] = {
    "QZGR0049", "QZBL0048", "QZOR0050", "QZNA0160", "QZNA0182", "QZNA0183", "QZNA0185", "QZNA0186", "QZNA0162",
    "QZNA0166", "QZNA0174", "QZNA0145", "QZNA0172", "QZNA0174_b", "QZNA0174_c", "QZNA5625", "QZNA0177", "QZNA5630",
    "QZNA0148_d", "QZNA0156", "QZNA0164", "QZNA0165", "QZNA1056", "QZNA5515", "QZNA5495", "QZNA1006", "QZNA1000",
    "QZGR0050", "QZYE0059", "QZPR0050", "QZOR0051", "QZBL0049", "StamperBall", "QZNA0137",
    "L_Vorn_MenuSelectSfx_6", "h_Vorn_DeadClickSfx_6", "h_Vorn_HintButtonSfx_6",
};

// A choice button's art: one state per name, each ButtonArt's 32 x 16 with its hot spot.
dvfmt::AnimWriter ChoiceArt(const std::vector<std::string>& states)
{
    dvfmt::AnimWriter art;
    art.Layer("Body");
    for (const std::string& state : states)
        art.Sequence(state, 1)
            .Tiles("Body", 0, 0, 4, 2, kWhite)
            .Point("Origin", {16, 8})
            .Rect("Hotspot0", {0, 0, 32, 16})
            .Bounds({0, 0, 32, 16});
    return art;
}

// A 5-6-5 pixel of a picture or thumbnail file, whose rows run from the screen's top.
uint16_t FilePixel(const std::string& file, int width, int x, int y)
{
    const size_t at = (size_t(x) + size_t(y) * size_t(width)) * 2;
    return at + 1 < file.size() ? uint16_t(uint8_t(file[at]) | uint8_t(file[at + 1]) << 8) : 0;
}

int32_t Int(const game::SaveRecord& record, uint32_t offset)
{
    int32_t v = 0;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(&record) + offset, 4);
    return v;
}

// The colouring book on the game stage over its two-piece fixture: every picture row shows the
// same two pieces, whose frame 21 (crayon purple) is magenta; the crayon brush is green, the
// sticker a yellow square that plays three frames; every clip 300 ms.
class A7Scene_CBTest : public a7test::PaintingStage {
protected:
    void SetUp() override
    {
        GameStage::SetUp();
        dv::Settings* settings = dv::Settings::s_pSettings;
        settings->RegisterU32("Coloring Book Pen Thickness", 7, 1, 20, 1, "A7.Brushes", nullptr);
        settings->RegisterBool("Unlock All Unlockables", false, "Global", nullptr);
        WriteArt();
        WriteMasks(320, 240);
        for (const char* clip : kClips)
            AddClip(clip, 300);
        CGalleryIO::Reset();
        m_realActivities = true;
    }

    void TearDown() override
    {
        GameStage::TearDown();
        CGalleryIO::Reset();
    }

    std::string Textures() const { return m_sound.Tablet().TitlePath() + "/Textures"; }

    void WriteArt() const
    {
        dvfmt::AnimWriter base;
        base.Layer("Body").Sequence("Idle", 1).Tile("Body", 0, 0, kBlack).Point("Origin", {160, 120});
        const auto points = [&base](const auto& spots) {
            for (const dvtest::Spot& spot : spots)
                base.Point(spot.name, {int16_t(spot.x), int16_t(spot.y)});
        };
        points(kHud);
        points(kSlots);
        points(kColors);
        points(kPages);
        points(kTools);
        points(kOthers);
        for (int j = 0; j < A7Scene_CB::kStickersPerPage; ++j)
            base.Point("Sticker" + std::to_string(j + 1), {int16_t(StickerSpot(j).x), int16_t(StickerSpot(j).y)});
        AddAnim("A7_CB_Background", base);

        dvfmt::AnimWriter popUp;
        popUp.Layer("Body");
        for (const char* look : {"Idle", "Save", "Confirmation"})
            popUp.Sequence(look, 1)
                .Tile("Body", 150, 120, kBlue)
                .Point(kYes.name, {int16_t(kYes.x), int16_t(kYes.y)})
                .Point(kNo.name, {int16_t(kNo.x), int16_t(kNo.y)});
        AddAnim("ExitPopUp", popUp);

        for (int i = 0; i < game::A7_CB_NUM_BUTTONS; ++i)
            AddAnim(game::A7LevelDataTable::GetCBHudButtonInfo(i)->animName, dvtest::ButtonArt());
        for (int i = 0; i < game::A7_NUM_COLORS; ++i)
            AddAnim(game::A7LevelDataTable::GetCBColorButtonInfo(i)->animName, dvtest::ButtonArt());
        for (int i = 0; i < game::A7_NUM_TOOLS; ++i)
            AddAnim(game::A7LevelDataTable::GetCBToolButtonInfo(i)->animName, dvtest::ButtonArt());
        for (const char* button : {"LeftArrowButton", "RightArrowButton", "BackButton", "YesButton", "NoButton",
                                   "A7_SaveSlot"})
            AddAnim(button, dvtest::ButtonArt());
        for (const char* sprite : {"A7_HUDBackground", "A7_PopUp", "A7_PaletteBackground"})
            AddAnim(sprite, dvtest::SpriteArt({"Idle"}));
        for (const char* pip : {"GreenPip", "BluePip", "OrangePip", "YellowPip", "PurplePip"})
            AddAnim(pip, dvtest::SpriteArt({"zero", "popOn", "idle", "popOff"}, 3));

        std::vector<std::string> pages;
        for (int i = 0; i < game::A7_CB_NUM_PICTURES; ++i) {
            const game::pictureInfo_CB* row = game::A7LevelDataTable::GetCBPictureInfo(i);
            pages.insert(pages.end(), {row->openState, row->lockedState, row->pressedState});
        }
        AddAnim("A7_CB_PageChoiceButton", ChoiceArt(pages));
        std::vector<std::string> stickers;
        for (int i = 0; i < game::A7_CB_NUM_STAMPERS; ++i) {
            const game::stamperData* row = game::A7LevelDataTable::GetStamperData(i);
            stickers.insert(stickers.end(), {row->openState, row->lockedState, row->pressedState});
        }
        AddAnim("A7_CB_StickerChoiceButton", ChoiceArt(stickers));

        dvfmt::AnimWriter stamp;
        stamp.Layer("Body");
        stamp.Sequence("Active", 3).Tile("Body", 0, 0, kYellow).Point("Origin", {4, 4});
        stamp.Sequence("Idle", 1).Tile("Body", 0, 0, kYellow).Point("Origin", {4, 4});
        AddAnim("A7_Ball", stamp);

        // Frame 21 of both pieces is magenta; the other frames show nothing.
        dvfmt::AnimWriter picture;
        picture.Cell(40, 40).Layer("Body");
        picture.Sequence("Piece1", 26).Frame(kCrayonPurple).Tiles("Body", 0, 0, 4, 6, kMagenta);
        picture.Sequence("Piece2", 26).Frame(kCrayonPurple).Tiles("Body", 160, 0, 4, 6, kMagenta);
        picture.ShareIdenticalBlocks();
        for (int i = 0; i < game::A7_CB_NUM_PICTURES; ++i)
            AddAnim(game::A7LevelDataTable::GetCBPictureInfo(i)->image, picture);

        dvfmt::TexFileWriter(dv::PixelFormat::eRGB565, 8, 8).Fill(kGreen).Write(Textures(), "CrayonPurple.tex");
        dvfmt::TexFileWriter(dv::PixelFormat::eRGB565, 8, 8).Fill(kGreen).Write(Textures(), "GlitterGold.tex");

        // The tools map: each tool's code in a band under its button (rows run bottom-up).
        dvfmt::TexFileWriter map(dv::PixelFormat::eRGBA5551, 320, 240);
        const dvfmt::Rgba codes[] = {kRed, kCyan, dvfmt::Rgba{255, 255, 0, 255}, dvfmt::Rgba{0, 0, 255, 255}};
        for (uint32_t y = 190; y <= 210; ++y)
            for (uint32_t x = 0; x < 320; ++x)
                map.Texel(x, 239 - y, codes[x / 80]);
        map.Write(Textures(), "A7_CB_ToolsMap.tex");
    }

    // Every picture's mask: piece 1 on the left half, piece 2 on the right, width x height.
    void WriteMasks(uint32_t width, uint32_t height) const
    {
        dvfmt::TexFileWriter mask(dv::PixelFormat::eRGBA5551, width, height);
        mask.Fill(kRed);
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = width / 2; x < width; ++x)
                mask.Texel(x, y, kCyan);
        const std::string first = mask.Write(Textures(), "Mask.tex");
        for (int i = 0; i < game::A7_CB_NUM_PICTURES; ++i)
            std::filesystem::copy_file(first,
                                       Textures() + "/" + game::A7LevelDataTable::GetCBPictureInfo(i)->mask + ".tex",
                                       std::filesystem::copy_options::overwrite_existing);
    }

    // Boots over a save file and builds the colouring book.
    void Open()
    {
        dvtest::SaveFileWriter().Write(m_sound.Tablet());
        Boot();
        Start(game::GameScene::A7_CB);
    }
    // Opens it and drops the introduction.
    void Enter()
    {
        Open();
        Step();
        Scene().GetSequencer().Empty();
        Scene().ClearPips();
        ForgetHeard();
    }

    A7Scene_CB& Scene() const { return *dynamic_cast<A7Scene_CB*>(Manager().GetScene()); }
    std::string HudState(int index) const { return Scene().GetHudButton(index)->GetState(); }
    std::vector<int32_t> Frames() const
    {
        std::vector<int32_t> frames;
        for (const A7Scene_CB::pieceInfo& piece : Scene().GetPieces())
            frames.push_back(piece.frame);
        return frames;
    }

    // Chooses the first sticker of the first page.
    void ChooseSticker()
    {
        Touch(Hud(A7Scene_CB::kStickers));
        ASSERT_EQ(Scene().GetStickerChoices().size(), 20u);
        Touch(StickerSpot(0));
        ASSERT_EQ(Scene().GetCurrentTool(), A7Scene_CB::kStickers);
        ASSERT_TRUE(Scene().GetStickerChoices().empty());
    }

    int Count(const std::string& heard) const
    {
        const Lines lines = Heard();
        return int(std::count(lines.begin(), lines.end(), heard));
    }

    // Saves into a slot and lets the celebration pass.
    void SaveInto(int slot)
    {
        Touch(Hud(A7Scene_CB::kSave));
        ASSERT_TRUE(Scene().IsLoadSavePopupOpen());
        Touch(kSlots[slot], 2);
        ASSERT_TRUE(StepUntil([&] { return !Scene().IsInputLocked(); }, 300));
    }
};

TEST_F(A7Scene_CBTest, ATapColoursThePieceUnderItAStrokeTheOneCountedMostAndUndoSwapsTheFrameBack)
{
    Enter();
    EXPECT_EQ(SaveByte(398), 1) << "badge 6 at entry";
    EXPECT_EQ(Scene().GetTool(), A7Scene_CB::kCrayon);
    EXPECT_EQ(Scene().GetColorIndex(), A7Scene_CB::kFirstColor);

    Tap(kRightX, kPictureY);
    EXPECT_EQ(Frames()[0], 0);
    EXPECT_EQ(Frames()[1], kCrayonPurple);
    dvtest::Frame drawn = Drawn();
    EXPECT_EQ(drawn.At(kRightX, kPictureY), kMagenta);
    EXPECT_EQ(drawn.At(kLeftX, kPictureY), kWhite);

    Touch(Hud(A7Scene_CB::kUndo));
    EXPECT_EQ(Drawn().At(kRightX, kPictureY), kWhite);
    EXPECT_EQ(HudState(A7Scene_CB::kTools), "Select");
    Touch(Hud(A7Scene_CB::kUndo));
    EXPECT_EQ(Drawn().At(kRightX, kPictureY), kMagenta) << "a second undo colours again";

    // The stroke shows in the brush while the pen moves and is wiped at pen-up.
    Touch(Hud(A7Scene_CB::kNewPic));
    EXPECT_EQ(Frames(), std::vector<int32_t>(Frames().size(), 0));
    TouchDown(100, kPictureY);
    Step();
    TouchMove(130, kPictureY);
    EXPECT_EQ(Drawn().At(115, kPictureY), kGreen);
    TouchMove(200, kPictureY);
    Step();
    TouchUp();
    Step();
    // Left: down and one move; right: one move and the release. A tie goes to the first.
    EXPECT_EQ(Frames()[0], kCrayonPurple);
    EXPECT_EQ(Frames()[1], 0);
    drawn = Drawn();
    EXPECT_EQ(drawn.At(115, kPictureY), kMagenta);
    EXPECT_EQ(drawn.At(220, kPictureY), kWhite);

    Touch(Hud(A7Scene_CB::kNewPic));
    Stroke({{100, kPictureY}, {200, kPictureY}, {220, kPictureY}});
    EXPECT_EQ(Frames()[0], 0) << "the right half had three counts to one";
    EXPECT_EQ(Frames()[1], kCrayonPurple);
}

TEST_F(A7Scene_CBTest, TheEleventhStickerPushesOutTheFirstAndUndoBringsItBackWhileRedoPushesItOutAgain)
{
    Enter();
    ChooseSticker();
    EXPECT_EQ(Scene().GetSelectedSticker(), 0);
    ForgetHeard();
    std::vector<dv::Vector2> at;
    for (int i = 0; i < 11; ++i) {
        const uint16_t x = uint16_t(30 + 25 * i);
        Tap(x, 150);
        at.emplace_back(dv::Real(x), dv::Real(150));
    }
    EXPECT_EQ(SaveByte(399), 1) << "badge 7 per stamp";
    EXPECT_EQ(Count("10 StamperBall"), 11);
    const auto positions = [this] {
        std::vector<dv::Vector2> p;
        for (const A7Scene_CB::stamperInfo& stamp : Scene().GetStamps())
            p.push_back(stamp.position);
        return p;
    };
    EXPECT_EQ(positions(), std::vector<dv::Vector2>(at.begin() + 1, at.end()));
    EXPECT_EQ(Frames(), std::vector<int32_t>(Frames().size(), 0)) << "stamping colours nothing";
    Step(5);
    dvtest::Frame drawn = Drawn();
    EXPECT_EQ(drawn.At(280, 150), kYellow) << "a settled stamp is drawn into the canvas";
    EXPECT_EQ(drawn.At(30, 150), kWhite);

    Touch(Hud(A7Scene_CB::kUndo));
    std::vector<dv::Vector2> undone(at.begin(), at.end() - 1);
    EXPECT_EQ(positions(), undone);
    drawn = Drawn();
    EXPECT_EQ(drawn.At(30, 150), kYellow);
    EXPECT_EQ(drawn.At(280, 150), kWhite);

    Touch(Hud(A7Scene_CB::kUndo));
    EXPECT_EQ(positions(), std::vector<dv::Vector2>(at.begin() + 1, at.end()));
    EXPECT_EQ(Scene().GetCurrentTool(), A7Scene_CB::kTools);
}

TEST_F(A7Scene_CBTest, TheToolsMapChoosesTheToolAndTheGlitterPenAwardsBadgeEightAtPenDown)
{
    Enter();
    Touch(Hud(A7Scene_CB::kTools));
    ASSERT_EQ(Scene().GetToolButtons().size(), 4u);
    EXPECT_STREQ(Scene().GetToolButtons()[0]->GetState(), "Select");
    ForgetHeard();
    Touch(kTools[A7Scene_CB::kGlitter]);
    EXPECT_EQ(Scene().GetTool(), A7Scene_CB::kGlitter);
    EXPECT_TRUE(Scene().GetToolButtons().empty()) << "closed once its click has played";
    EXPECT_EQ(Heard(), (Lines{"10 L_Vorn_MenuSelectSfx_6", "1 QZNA5515"}));
    EXPECT_EQ(SaveByte(400), 0);
    Tap(kLeftX, kPictureY);
    EXPECT_EQ(SaveByte(400), 1) << "badge 8";
    EXPECT_EQ(Frames()[0], game::A7LevelDataTable::GetFrameOffset(A7Scene_CB::kGlitter, 0));

    // A touch in the pop-up that names no tool only closes it.
    Touch(Hud(A7Scene_CB::kTools));
    Touch({"", 160, 120});
    EXPECT_TRUE(Scene().GetToolButtons().empty());
    EXPECT_EQ(Scene().GetTool(), A7Scene_CB::kGlitter);
    EXPECT_EQ(Frames()[1], 0) << "the touch that closed it painted nothing";
}

TEST_F(A7Scene_CBTest, SavingSlotOneWritesItsRecordAndFilesAndLoadingRebuildsThePictureFromTheRecordAlone)
{
    Enter();
    Tap(kRightX, kPictureY);
    ChooseSticker();
    Tap(100, 150);
    Step(5);
    const int32_t picture = Scene().GetPictureIndex();

    Touch(Hud(A7Scene_CB::kSave));
    ASSERT_TRUE(Scene().IsLoadSavePopupOpen());
    EXPECT_EQ(Scene().GetBlankSlots().size(), 6u) << "saving offers every slot";
    Touch(kSlots[0], 2);
    EXPECT_TRUE(Scene().IsInputLocked()) << "the pip celebrates";
    const game::SaveRecord& record = Record();
    EXPECT_EQ(SaveByte(440), 1);
    EXPECT_EQ(Int(record, 444), picture);
    EXPECT_EQ(Int(record, 448), int32_t(Scene().GetPieces().size()));
    EXPECT_EQ(Int(record, 452), 0);
    EXPECT_EQ(Int(record, 456), kCrayonPurple);
    EXPECT_EQ(Int(record, 508), 1);
    EXPECT_EQ(Int(record, 512), 0);
    EXPECT_EQ(Int(record, 552), 100 << 16);
    EXPECT_EQ(Int(record, 556), 150 << 16);
    EXPECT_EQ(SaveByte(BadgeOffset(13)), 1) << "badge 13";
    EXPECT_EQ(std::filesystem::file_size(PlayerFile("ColoringBook1.bin")), 307200u);
    EXPECT_EQ(std::filesystem::file_size(PlayerFile("ColoringBookThumb1.bin")), 9600u);
    EXPECT_EQ(CGalleryIO::ExportedFiles().size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return !Scene().IsInputLocked(); }, 200));
    for (int pip = 0; pip < A7Scene_CB::kPipCount; ++pip)
        EXPECT_EQ(Scene().GetPip(pip), nullptr);

    // A new scene: the picture file is not read, the record rebuilds pieces and stamps at once.
    std::filesystem::remove(PlayerFile("ColoringBook1.bin"));
    Touch(Hud(A7Scene_CB::kNewPic));
    Touch(Hud(A7Scene_CB::kLoad));
    ASSERT_TRUE(Scene().IsLoadSavePopupOpen());
    EXPECT_TRUE(Scene().GetBlankSlots().empty()) << "the load pop-up lists used slots only";
    EXPECT_TRUE(Scene().SlotHasPicture(0));
    for (int slot = 1; slot < 6; ++slot)
        EXPECT_FALSE(Scene().SlotHasPicture(slot)) << slot;
    Tap(kSlots[0]);
    EXPECT_EQ(Scene().GetPictureIndex(), picture);
    EXPECT_EQ(Frames()[1], kCrayonPurple);
    ASSERT_EQ(Scene().GetStamps().size(), 1u);
    const dvtest::Frame drawn = Drawn();
    EXPECT_EQ(drawn.At(kRightX, kPictureY), kMagenta);
    EXPECT_EQ(drawn.At(100, 150), kYellow);

    // Saving onto the used slot asks first.
    Step(30);
    Touch(Hud(A7Scene_CB::kSave));
    Touch(kSlots[0]);
    EXPECT_NE(Scene().GetOverwritePopup(), nullptr);
    Touch(kNo);
    EXPECT_EQ(Scene().GetOverwritePopup(), nullptr);
    EXPECT_EQ(CGalleryIO::ExportedFiles().size(), 1u);
}

TEST_F(A7Scene_CBTest, AFirstVisitIsIntroducedByThePipsUntilATouchAndTheReminderFollowsTheRelease)
{
    Open();
    ASSERT_NE(Scene().GetPip(0), nullptr);
    EXPECT_EQ(Scene().GetPip(0)->GetPosition(), dv::Vector3(dv::Real(160), dv::Real(120), dv::Real(20)));
    ASSERT_GT(StepUntilHeard("QZNA0160", 400), 0);
    Lines narration = Heard();
    narration.erase(std::remove_if(narration.begin(), narration.end(),
                                   [](const std::string& line) { return line[0] != '1' || line[1] != ' '; }),
                    narration.end());
    EXPECT_EQ(narration, (Lines{"1 QZGR0049", "1 QZBL0048", "1 QZOR0050", "1 QZNA0160"}));
    Step(15);
    for (int pip = 0; pip < A7Scene_CB::kPipCount; ++pip)
        EXPECT_EQ(Scene().GetPip(pip), nullptr);

    // Another first visit, cut at its first line.
    Reboot();
    Start(game::GameScene::A7_CB);
    ASSERT_GT(StepUntilHeard("QZGR0049", 60), 0);
    ForgetHeard();
    TouchDown(kLeftX, kPictureY);
    Step();
    EXPECT_EQ(Scene().GetPip(0), nullptr);
    Step(5);
    TouchUp();
    Step();
    const int released = m_frame;
    const int reminded = StepUntilHeard("QZNA0182", 400);
    EXPECT_NEAR((reminded - released) * int(kFrameMs), 10000, 3 * int(kFrameMs));
    EXPECT_EQ(Count("1 QZBL0048"), 0);
    // One reminder chain, though the cut introduction started one while the pen was down.
    EXPECT_GT(StepUntilHeard("QZNA0182", 1000) - reminded, 900);

    // Sixty seconds after the first pen-down the book speaks once, on a first visit only.
    ASSERT_GT(StepUntilHeard("QZNA0162", 1000), 0);
    Tap(kRightX, kPictureY);
    ForgetHeard();
    Step(1900);
    EXPECT_EQ(Count("1 QZNA0162"), 0);
}

TEST_F(A7Scene_CBTest, AHintLocksInputToItsLastItemAndALockedPictureClicksDeadEachTimeButSpeaksOnce)
{
    Enter();
    ForgetHeard();
    Press(dv::kButtonHint);
    EXPECT_TRUE(Scene().IsInputLocked());
    ASSERT_TRUE(StepUntil([&] { return Scene().GetSequencer().IsEmpty(); }, 300));
    EXPECT_FALSE(Scene().IsInputLocked());
    const Lines hint = Heard();
    ASSERT_EQ(hint.size(), 2u);
    EXPECT_EQ(hint[0], "10 h_Vorn_HintButtonSfx_6");

    // Pictures 15 to 24 are locked without extras: the fourth page.
    Touch(Hud(A7Scene_CB::kPages));
    ASSERT_EQ(Scene().GetPictureChoices().size(), 5u);
    EXPECT_FALSE(Scene().GetArrowButtons()[0]->IsVisible());
    for (int page = 0; page < 3; ++page)
        Touch(kOthers[4]);
    EXPECT_EQ(Scene().GetPage(), 3);
    ASSERT_TRUE(Scene().GetPictureChoices()[0].locked);
    ForgetHeard();
    Touch(kPages[0]);
    Touch(kPages[1]);
    EXPECT_EQ(Heard(), (Lines{"10 h_Vorn_DeadClickSfx_6", "1 QZNA0166", "10 h_Vorn_DeadClickSfx_6"}));
    EXPECT_EQ(Scene().GetPictureChoices().size(), 5u) << "a locked picture keeps the page open";
}

TEST_F(A7Scene_CBTest, SaveValuesOutOfRangeAndTouchesOffTheMaskFindNothingAndReadNothingOutside)
{
    dvtest::SaveFileWriter().Write(m_sound.Tablet());
    Boot();
    game::GameSaveData& save = Save();
    // Past the unlock range: a modulo by 15 + n must not wrap to 0.
    save.extraPictures = 0xFFFFFFF1u;
    save.extraStickers = 0xFFFFFFF1u;
    save.coloringBook[1].used = 1;
    save.coloringBook[1].picture = 99;
    save.coloringBook[2].used = 1;
    save.coloringBook[2].picture = 0;
    save.coloringBook[2].stampCount = 50;
    for (int i = 0; i < 10; ++i) {
        save.coloringBook[2].stamperId[i] = i == 0 ? 99 : i == 1 ? -3 : 0;
        save.coloringBook[2].stampPos[i] = dv::Vector2(dv::Real(20 + 20 * i), dv::Real(150));
    }
    save.coloringBook[2].pieceFrame[0] = 77;
    save.coloringBook[2].pieceFrame[1] = kCrayonPurple;
    WriteMasks(64, 32);
    Start(game::GameScene::A7_CB);
    Step();
    Scene().GetSequencer().Empty();
    EXPECT_LT(Scene().GetPictureIndex(), game::A7_CB_NUM_PICTURES);

    // The small mask covers the top-left corner only.
    for (const dvtest::Spot& off : {dvtest::Spot{"", 100, 20}, dvtest::Spot{"", 20, 100}, dvtest::Spot{"", 300, 230}})
        Tap(off);
    EXPECT_EQ(Frames(), std::vector<int32_t>(Frames().size(), 0));
    Tap(10, 30);
    EXPECT_EQ(Frames()[0], kCrayonPurple) << "inside the mask";

    // What the book refuses or leaves out of a record is named.
    CDebugHox::StartCapture();
    Touch(Hud(A7Scene_CB::kLoad));
    EXPECT_FALSE(Scene().SlotHasPicture(1)) << "picture 99 is no picture";
    ASSERT_TRUE(Scene().SlotHasPicture(2) || Scene().GetBlankSlots().size() == 1u);
    ASSERT_EQ(Scene().GetBlankSlots().size(), 1u) << "slot 3, without a thumbnail";
    EXPECT_EQ(Scene().GetBlankSlots()[0].slot, 2);
    Touch(kSlots[2]);
    const Lines lines = CDebugHox::StopCapture();
    ASSERT_EQ(Scene().GetStamps().size(), 8u) << "ten stamps read, two stickers unknown";
    EXPECT_EQ(Scene().GetStamps()[0].position.x, dv::Real(60));
    EXPECT_EQ(Frames()[0], 0) << "frame 77 is no frame of a piece";
    EXPECT_EQ(Frames()[1], kCrayonPurple);
    for (const char* named :
         {"slot 1 holds the unknown picture 99", "slot 2 gives piece 0 the frame 77",
          "slot 2 holds the unknown sticker 99", "slot 2 holds the unknown sticker -3",
          "ColoringBookThumb3.bin is missing"})
        EXPECT_EQ(Mentions(lines, named), 1) << named;

    Touch(Hud(A7Scene_CB::kPages));
    for (const A7Scene_CB::pictureInfo& choice : Scene().GetPictureChoices())
        EXPECT_FALSE(choice.locked) << "at most ten extras";
}

// A touch while the overwrite answer plays out ends there: Save touched during No's click opens
// no save pop-up, which the answer's queued close would leave saving nothing.
TEST_F(A7Scene_CBTest, ATouchWhileTheOverwriteAnswerPlaysOutEndsThere)
{
    Enter();
    Tap(kRightX, kPictureY);
    SaveInto(0);
    Touch(Hud(A7Scene_CB::kSave));
    Touch(kSlots[0]);
    ASSERT_NE(Scene().GetOverwritePopup(), nullptr);
    Tap(kNo);
    Tap(Hud(A7Scene_CB::kSave));
    EXPECT_FALSE(Scene().IsLoadSavePopupOpen());
    Step(30);
    EXPECT_EQ(Scene().GetOverwritePopup(), nullptr);
    EXPECT_EQ(Scene().GetCurrentTool(), A7Scene_CB::kTools);

    Touch(Hud(A7Scene_CB::kSave));
    Touch(kSlots[1], 2);
    EXPECT_EQ(SaveByte(440 + 192), 1) << "the next save is kept";
    EXPECT_TRUE(Scene().IsInputLocked()) << "and celebrated";
}

// A picture that cannot be written is named and is not celebrated: the slot answers with the
// dead click, and badge 13 waits for a save that happens. The record is the colouring, saved all
// the same: a later visit rebuilds the picture from it, and the slot shows the colouring's own
// thumbnail, never one that an earlier, unreadable picture left there. A thumbnail that cannot be
// written is named; the save itself happened and is celebrated.
TEST_F(A7Scene_CBTest, AFailedPictureWriteKeepsTheColouringInItsRecordAndIsNotCelebrated)
{
    struct Case {
        const char* what;
        int slot;
        void (*fail)(const std::string& picture);
        bool leftover;  // a thumbnail of another picture in the slot before the save
    };
    const Case kCases[] = {
        {"the folder takes no new file", 0, [](const std::string&) { AtomicFileFailNextOpen(); }, false},
        {"a folder at the picture's path, a thumbnail left over", 2,
         [](const std::string& picture) { std::filesystem::create_directory(picture); }, true},
    };
    constexpr uint16_t kMagenta565 = 0xF81F, kWhite565 = 0xFFFF;
    Enter();
    Tap(kRightX, kPictureY);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::string name = "ColoringBook" + std::to_string(c.slot + 1);
        const std::string thumbnail = PlayerFile("ColoringBookThumb" + std::to_string(c.slot + 1) + ".bin");
        if (c.leftover)
            dvfmt::WriteFile(thumbnail, std::string(80 * 60 * 2, '\x7f'));
        Touch(Hud(A7Scene_CB::kSave));
        ForgetHeard();
        CDebugHox::StartCapture();
        c.fail(PlayerFile(name + ".bin"));
        Touch(kSlots[c.slot], 2);
        const Lines lines = CDebugHox::StopCapture();
        EXPECT_EQ(Mentions(lines, name + ".bin"), 1) << "named once";
        EXPECT_EQ(SaveByte(440 + 192 * uint32_t(c.slot)), 1) << "the record is saved";
        EXPECT_EQ(Int(Record(), 456 + 192 * uint32_t(c.slot)), kCrayonPurple);
        EXPECT_EQ(Heard(), (Lines{"10 h_Vorn_DeadClickSfx_6"}));
        EXPECT_EQ(SaveByte(BadgeOffset(13)), 0) << "no badge 13";
        EXPECT_FALSE(Scene().IsInputLocked());
        for (int pip = 0; pip < A7Scene_CB::kPipCount; ++pip)
            EXPECT_EQ(Scene().GetPip(pip), nullptr);
        // Thumbnail pixels (20, 27) and (60, 27) are the picture's (80, 108) and (240, 108).
        const std::string shown = dvtest::ReadFile(thumbnail);
        EXPECT_EQ(FilePixel(shown, 80, kLeftX / 4, 27), kWhite565) << "the colouring's own thumbnail";
        EXPECT_EQ(FilePixel(shown, 80, kRightX / 4, 27), kMagenta565);
        EXPECT_TRUE(CGalleryIO::ExportedFiles().empty());
    }

    // A folder where the thumbnail goes.
    std::filesystem::create_directory(PlayerFile("ColoringBookThumb2.bin"));
    CDebugHox::StartCapture();
    Touch(Hud(A7Scene_CB::kSave));
    Touch(kSlots[1], 2);
    const Lines lines = CDebugHox::StopCapture();
    EXPECT_EQ(Mentions(lines, "ColoringBookThumb2.bin"), 1) << "named once";
    EXPECT_EQ(SaveByte(440 + 192), 1);
    EXPECT_TRUE(Scene().IsInputLocked()) << "celebrated";
    EXPECT_EQ(SaveByte(BadgeOffset(13)), 1) << "badge 13";
    EXPECT_EQ(CGalleryIO::ExportedFiles().size(), 1u);

    // A later run loads each colouring from its record.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Reboot();
        Start(game::GameScene::A7_CB);
        Step();
        Scene().GetSequencer().Empty();
        Scene().ClearPips();
        ASSERT_EQ(Frames()[1], 0);
        Touch(Hud(A7Scene_CB::kLoad));
        const auto& blanks = Scene().GetBlankSlots();
        EXPECT_TRUE(std::none_of(blanks.begin(), blanks.end(),
                                 [&c](const game::blankSlot& blank) { return blank.slot == c.slot; }))
            << "the colouring shows its thumbnail";
        Touch(kSlots[c.slot]);
        EXPECT_EQ(Frames()[1], kCrayonPurple);
        EXPECT_EQ(Drawn().At(kRightX, kPictureY), kMagenta);
    }
}

// Yes to the overwrite question, then a write that fails, is a failed save that changes nothing
// of the slot: the yes's click is followed by the dead click, there is no celebration, no badge
// 13 and no gallery copy, and the earlier colouring's record, picture, twin and thumbnail stay as
// they were, so that the slot offers the earlier colouring and loads it. Over each way a write
// fails. A no earns badge 13.
TEST_F(A7Scene_CBTest, AFailedOverwriteClicksDeadIsNotCelebratedAndChangesNothingOfTheSlot)
{
    const std::string picture = PlayerFile("ColoringBook2.bin");
    const std::string thumbnail = PlayerFile("ColoringBookThumb2.bin");
    Enter();
    // The earlier colouring, the left piece, saved into slot 2; the new one colours the right too.
    Tap(kLeftX, kPictureY);
    SaveInto(1);
    const game::ColoringBookInfo earlier = Save().coloringBook[1];
    const std::string old = dvtest::ReadFile(picture), twin = dvtest::ReadFile(picture + ".bak");
    const std::string shown = dvtest::ReadFile(thumbnail);
    TakeBadgeBack(13);
    CGalleryIO::Reset();
    Tap(kRightX, kPictureY);
    for (const WriteFailure& failure : kWriteFailures) {
        SCOPED_TRACE(failure.name);
        dvfmt::WriteFile(picture, old);
        dvfmt::WriteFile(picture + ".bak", twin);
        Touch(Hud(A7Scene_CB::kSave));
        Touch(kSlots[1]);
        ASSERT_NE(Scene().GetOverwritePopup(), nullptr);
        failure.arm(picture);
        const std::string main = dvtest::ReadFile(picture);
        ForgetHeard();
        Touch(kYes, 20);
        EXPECT_EQ(Heard(), (Lines{"10 L_Vorn_MenuSelectSfx_6", "10 h_Vorn_DeadClickSfx_6"}));
        EXPECT_FALSE(Scene().IsInputLocked()) << "not celebrated";
        for (int pip = 0; pip < A7Scene_CB::kPipCount; ++pip)
            EXPECT_EQ(Scene().GetPip(pip), nullptr);
        EXPECT_EQ(SaveByte(BadgeOffset(13)), 0) << "no badge 13";
        EXPECT_TRUE(CGalleryIO::ExportedFiles().empty());
        EXPECT_EQ(std::memcmp(&Save().coloringBook[1], &earlier, sizeof earlier), 0) << "the record kept";
        EXPECT_TRUE(dvtest::ReadFile(picture) == main) << "the picture kept";
        EXPECT_TRUE(dvtest::ReadFile(picture + ".bak") == twin) << "its twin kept";
        EXPECT_TRUE(dvtest::ReadFile(thumbnail) == shown) << "its thumbnail kept";
        std::filesystem::remove_all(picture);
    }

    // The slot offers the earlier colouring with its thumbnail, and loads it.
    dvfmt::WriteFile(picture, old);
    Touch(Hud(A7Scene_CB::kLoad));
    EXPECT_TRUE(Scene().GetBlankSlots().empty()) << "slot 2 shows its thumbnail";
    Touch(kSlots[1]);
    EXPECT_EQ(Frames()[0], kCrayonPurple);
    EXPECT_EQ(Frames()[1], 0) << "the earlier colouring";

    // A no answers the question: it saves nothing and earns badge 13, as asking does not.
    Step(30);
    TakeBadgeBack(13);
    Tap(kRightX, kPictureY);
    Touch(Hud(A7Scene_CB::kSave));
    Touch(kSlots[1]);
    EXPECT_EQ(SaveByte(BadgeOffset(13)), 0) << "asking earns nothing";
    Touch(kNo, 20);
    EXPECT_EQ(SaveByte(BadgeOffset(13)), 1) << "a no earns badge 13";
    EXPECT_TRUE(dvtest::ReadFile(picture) == old);
    EXPECT_EQ(std::memcmp(&Save().coloringBook[1], &earlier, sizeof earlier), 0);
}

// A used slot whose thumbnail is missing or damaged shows its blank, not a texture never loaded
// or half read, is named once, loads from its record and is asked about before a save goes over
// it.
TEST_F(A7Scene_CBTest, AUsedSlotWithoutItsThumbnailShowsItsBlankAndIsAskedAboutBeforeASave)
{
    const struct {
        long size;          // -1: removed
        const char* named;  // in the one line that names the thumbnail
    } kDamages[] = {{-1, "ColoringBookThumb1.bin is missing"},
                    {100, "damaged thumbnail (100 bytes"}};
    for (const auto& kind : kDamages) {
        SCOPED_TRACE(kind.size);
        // A new player: the last pass's picture goes with its save.
        for (const char* file : {"ColoringBook1.bin", "ColoringBook1.bin.bak"})
            std::filesystem::remove(PlayerFile(file));
        Enter();
        Tap(kLeftX, kPictureY);
        SaveInto(0);
        if (kind.size < 0)
            std::filesystem::remove(PlayerFile("ColoringBookThumb1.bin"));
        else
            std::filesystem::resize_file(PlayerFile("ColoringBookThumb1.bin"),
                                         uintmax_t(kind.size));
        CDebugHox::StartCapture();
        Touch(Hud(A7Scene_CB::kLoad));
        const Lines lines = CDebugHox::StopCapture();
        EXPECT_EQ(Mentions(lines, "ColoringBookThumb1.bin"), 1);
        EXPECT_EQ(Mentions(lines, kind.named), 1);
        EXPECT_TRUE(Scene().SlotHasPicture(0));
        ASSERT_EQ(Scene().GetBlankSlots().size(), 1u);
        EXPECT_EQ(Scene().GetBlankSlots()[0].slot, 0);
        // The slot's corner, beside its blank, shows the page: the coloured left half.
        EXPECT_EQ(Drawn().At(kSlots[0].x - 28, kSlots[0].y - 24), kMagenta);

        Touch(Hud(A7Scene_CB::kNewPic));
        Touch(Hud(A7Scene_CB::kLoad));
        Touch(kSlots[0]);
        EXPECT_EQ(Frames()[0], kCrayonPurple) << "loaded from its record";
        Touch(Hud(A7Scene_CB::kSave));
        Touch(kSlots[0]);
        EXPECT_NE(Scene().GetOverwritePopup(), nullptr);
    }
}

// A picture on disk that no record names (both copies of the save were lost, and a new player
// began) is asked about before a save goes over it; the load pop-up, which rebuilds pictures
// from their records, leaves it out.
TEST_F(A7Scene_CBTest, APictureThatNoRecordNamesIsAskedAboutBeforeASaveGoesOverIt)
{
    Enter();
    Tap(kLeftX, kPictureY);
    SaveInto(4);
    const std::string picture = dvtest::ReadFile(PlayerFile("ColoringBook5.bin"));
    ASSERT_EQ(picture.size(), 320u * 240 * 4);

    Enter();  // a new save over the same folder
    ASSERT_EQ(SaveByte(440 + 192 * 4), 0);
    Touch(Hud(A7Scene_CB::kLoad));
    EXPECT_FALSE(Scene().SlotHasPicture(4));
    EXPECT_TRUE(Scene().GetBlankSlots().empty());
    Touch({"", 316, 236});  // beside the slots: the pop-up closes

    Tap(kRightX, kPictureY);
    Touch(Hud(A7Scene_CB::kSave));
    EXPECT_TRUE(Scene().SlotHasPicture(4));
    EXPECT_FALSE(Scene().SlotHasPicture(3));
    EXPECT_EQ(Scene().GetBlankSlots().size(), 5u) << "slot 5 shows its thumbnail";
    Touch(kSlots[4]);
    ASSERT_NE(Scene().GetOverwritePopup(), nullptr);
    Touch(kNo);
    EXPECT_EQ(dvtest::ReadFile(PlayerFile("ColoringBook5.bin")), picture);
    EXPECT_EQ(SaveByte(440 + 192 * 4), 0);
}

// Choosing the current colour again leaves no palette button triggered: the palette, not the
// picture under it, takes the next touch while the click plays.
TEST_F(A7Scene_CBTest, TheCurrentColourChosenAgainLeavesThePaletteTakingTheNextTouch)
{
    Enter();
    Touch(Hud(A7Scene_CB::kColorPalette));
    ASSERT_EQ(Scene().GetPaletteButtons().size(), 8u);
    Tap(kColors[A7Scene_CB::kFirstColor]);
    EXPECT_STREQ(Scene().GetPaletteButtons()[A7Scene_CB::kFirstColor]->GetState(), "Active");
    Tap(kColors[0]);
    EXPECT_EQ(Scene().GetColorIndex(), 0);
    Step(60);
    EXPECT_EQ(Frames(), std::vector<int32_t>(Frames().size(), 0)) << "the touch coloured nothing";
}

// A sticker saved while its "Active" still plays is in the saved picture and thumbnail, as in
// the record.
TEST_F(A7Scene_CBTest, AStickerSavedWhileItStillPlaysIsInTheSavedPicture)
{
    dvfmt::AnimWriter stamp;
    stamp.Layer("Body");
    stamp.Sequence("Active", 60).Tile("Body", 0, 0, kYellow).Point("Origin", {4, 4});
    stamp.Sequence("Idle", 1).Tile("Body", 0, 0, kYellow).Point("Origin", {4, 4});
    AddAnim("A7_Ball", stamp);
    Enter();
    ChooseSticker();
    Tap(100, 150);
    Tap(Hud(A7Scene_CB::kSave));
    Tap(kSlots[0]);
    ASSERT_EQ(SaveByte(440), 1);
    constexpr uint16_t kYellow565 = 0xFFE0, kWhite565 = 0xFFFF;
    const std::string picture = dvtest::ReadFile(PlayerFile("ColoringBook1.bin"));
    EXPECT_EQ(FilePixel(picture, 320, 100, 150), kYellow565);
    EXPECT_EQ(FilePixel(picture, 320, 200, 150), kWhite565);
    // Thumbnail pixel (25, 37) is the picture's (100, 148).
    const std::string thumbnail = dvtest::ReadFile(PlayerFile("ColoringBookThumb1.bin"));
    EXPECT_EQ(FilePixel(thumbnail, 80, 25, 37), kYellow565);
}

// A stroke drawn on the right piece from (180, y) to (200, y) and held when a hint, the save
// prompt (B's or Home's) or the pause button comes. The hint's lock follows the stroke: the
// touch, moved on under it, draws again from where it is at the unlock, never from (200, y), and
// the release colours the piece counted most. Let go under the hint, and under the prompt or the
// pause button at once, the stroke ends cut: it colours nothing and its line is wiped, the loop
// goes quiet, the panel leaves its drawing mode and the touch draws nothing after; let go under
// the prompt, it arms the reminder as a release does. A later touch colours by its own count.
TEST_F(A7Scene_CBTest, AHintTheSavePromptAndThePauseButtonEndOrFollowAHeldStroke)
{
    Enter();
    for (const HeldStroke& c : kHeldStrokes) {
        SCOPED_TRACE(c.name);
        Touch(Hud(A7Scene_CB::kNewPic));
        TouchDown(180, c.y);
        Step();
        TouchMove(200, c.y);
        Step();
        ExpectStroke(Scene(), true);
        ASSERT_EQ(Drawn().At(190, c.y), kGreen);
        Interrupt(c);
        if (!c.letGo) {
            TouchMove(260, c.y);
            Step();
        }
        ExpectStroke(Scene(), !c.Ends());
        EXPECT_EQ(Drawn().At(190, c.y) == kGreen, !c.Ends()) << "a cut stroke's line is wiped";

        ASSERT_TRUE(EndInterruption(c, Scene()));
        const int over = m_frame;
        ForgetHeard();
        if (!c.letGo) {
            TouchMove(280, c.y);
            Step();
            const dvtest::Frame moved = Drawn();
            EXPECT_NE(moved.At(230, c.y), kGreen) << "nothing from the old point";
            EXPECT_EQ(moved.At(270, c.y) == kGreen, !c.Ends())
                << "the held touch draws only if not ended";
            ExpectStroke(Scene(), !c.Ends());
            TouchUp();
            Step();
        }
        ExpectStroke(Scene(), false);
        EXPECT_EQ(Frames()[0], 0);
        EXPECT_EQ(Frames()[1], c.Ends() ? 0 : kCrayonPurple) << "a cut stroke colours nothing";
        if (c.letGo && c.Prompts()) {
            const int reminded = StepUntilHeard("QZNA0182", 400);
            EXPECT_NEAR((reminded - over) * int(kFrameMs), 10000, 3 * int(kFrameMs));
        }
        if (c.Prompts()) {
            Touch({"Beside", 150, 200});
            ASSERT_FALSE(Scene().IsLoadSavePopupOpen());
        }
        Touch(Hud(A7Scene_CB::kNewPic));
        Tap(kLeftX, c.y);
        EXPECT_EQ(Frames()[0], kCrayonPurple);
        EXPECT_EQ(Frames()[1], 0);
    }
}

}  // namespace
