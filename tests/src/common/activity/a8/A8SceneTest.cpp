#include "src/common/activity/a8/A8Scene.h"

#include "engine/core/Hash.h"
#include "engine/core/Rectangle.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/input/Controller.h"
#include "formats/Files.h"
#include "framework/ui/Canvas.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameScene.h"
#include "src/common/GameSceneManager.h"
#include "src/common/activity/a7/A7LevelDataTable.h"
#include "src/common/activity/a8/A8LevelDataTable.h"
#include "tablet/BaseUtils.h"
#include "tablet/DebugHox.h"
#include "tests/support/ButtonArt.h"
#include "tests/support/DebugLines.h"
#include "tests/support/TempDir.h"
#include "tests/support/UntouchedFiles.h"
#include "tests/support/game/ActivityArt.h"
#include "tests/support/game/GameStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace dvtest::palette;
using Lines = std::vector<std::string>;
using dvtest::Mentions;
using game::A8Scene;
using Tovarin::Kessa::CDebugHox;

// The fixture room, in screen pixels. Buttons and choices are ButtonArt's 32 x 16.
const dvtest::Spot kFloorButton{"FlooringButton", 260, 30};
const dvtest::Spot kColorButton{"ColorButton", 260, 60};
const dvtest::Spot kFrameButton{"FrameButton", 260, 90};
const dvtest::Spot kLeft{"LeftButton", 40, 160};
const dvtest::Spot kRight{"RightButton", 160, 160};
const dvtest::Spot kBack{"BackButton", 300, 226};
const dvtest::Spot kOthers[] = {{"HudBG", 260, 60}, {"PopUpBG", 100, 200}, {"Frame", 100, 90}, {"Flooring", 0, 220}};
// The choices, a row of four and a row of three under the frame; the wall touched is beside them.
const dvtest::Spot kChoiceSpots[] = {{"", 30, 190}, {"", 70, 190},  {"", 110, 190}, {"", 150, 190},
                                     {"", 30, 212}, {"", 70, 212}, {"", 110, 212}};
const dvtest::Spot kWall{"Wall", 220, 150};
// The frame's art, 80 x 64 with "Origin" at its centre; the picture fills its "Hotspot0".
const dvfmt::AnimWriter::RectEntry kHotspot{8, 8, 72, 44};

const char* const kColors[] = {"Blue", "Purple", "Green", "Orange", "Pink", "Yellow", "Red"};
const char* const kClips[] = {"QZNA0080", "QZNA0081", "QZNA0082", "QZNA0083", "QZNA0092", "QZNA5020", "QZNA5025",
                              "QZNA5010", "QZNA5015", "L_Vorn_MenuSelectSfx_6", "h_Vorn_DeadClickSfx_6",
                              "L_Vorn_BackSfx_6"};

class A8SceneTest : public dvtest::GameStage {
protected:
    void SetUp() override
    {
        GameStage::SetUp();
        WriteArt();
        for (const char* clip : kClips)
            AddClip(clip, 300);
        m_realActivities = true;
    }

    void TearDown() override
    {
        BaseUtils::SetPlatformType(BaseUtils::kDefaultPlatformType);
        GameStage::TearDown();
    }

    void WriteArt() const
    {
        dvfmt::AnimWriter room;
        room.Layer("Body");
        for (const char* colour : kColors) {
            room.Sequence(colour, 1).Tile("Body", 0, 0, kBlack).Point("Origin", {160, 120});
            for (const dvtest::Spot* spot : {&kFloorButton, &kColorButton, &kFrameButton, &kLeft, &kRight, &kBack})
                room.Point(spot->name, {int16_t(spot->x), int16_t(spot->y)});
            for (const dvtest::Spot& spot : kOthers)
                room.Point(spot.name, {int16_t(spot.x), int16_t(spot.y)});
            for (int i = 0; i < game::A8_NUM_COLORS; ++i) {
                const dvfmt::AnimWriter::PointEntry at{int16_t(kChoiceSpots[i].x), int16_t(kChoiceSpots[i].y)};
                room.Point(game::A8LevelDataTable::GetColorButton(i)->pointName, at);
                if (i < game::A8_NUM_FLOORS) {
                    room.Point(game::A8LevelDataTable::GetFloorButton(i)->pointName, at);
                    room.Point(game::A8LevelDataTable::GetFrameButton(i)->pointName, at);
                }
            }
        }
        AddAnim("A8_Background", room);

        dvfmt::AnimWriter frames;
        frames.Layer("Body");
        for (int i = 0; i < game::A8_NUM_FRAMES; ++i)
            frames.Sequence(game::A8LevelDataTable::GetFrameButton(i)->sequence, 1)
                .Tiles("Body", 0, 0, 10, 8, kYellow)
                .Point("Origin", {40, 32})
                .Rect("Hotspot0", kHotspot);
        AddAnim("A8_Frames", frames);
        AddAnim("A8_Flooring", dvtest::SpriteArt({"Pine", "Stripes", "Dots", "Tile", "Carpet"}));
        for (const char* sprite : {"A7_HUDBackground", "A7_PopUp"})
            AddAnim(sprite, dvtest::SpriteArt({"Idle"}));
        for (const char* button : {"A8_FlooringButton", "A8_ColorButton", "A8_FrameButton", "A8_LeftArrow",
                                   "A8_RightArrow", "BackButton"})
            AddAnim(button, dvtest::ButtonArt());
        for (int i = 0; i < game::A8_NUM_COLORS; ++i) {
            AddAnim(game::A8LevelDataTable::GetColorButton(i)->animName, dvtest::ButtonArt());
            if (i < game::A8_NUM_FLOORS) {
                AddAnim(game::A8LevelDataTable::GetFloorButton(i)->animName, dvtest::ButtonArt());
                AddAnim(game::A8LevelDataTable::GetFrameButton(i)->animName, dvtest::ButtonArt());
            }
        }
    }

    // A picture as the painting scenes save it: a canvas page of one colour.
    static void WritePicture(const std::string& path, dvfmt::Rgba colour)
    {
        dvfw::Canvas canvas(dv::PixelFormat::eRGB565, dv::TextureFormat::eRGB);
        canvas.Initialize(512, 256);
        canvas.BeginPaint();
        canvas.Clear(dv::Vector3(dv::Real(colour.r) / dv::Real(255), dv::Real(colour.g) / dv::Real(255),
                                 dv::Real(colour.b) / dv::Real(255)),
                     dv::kRealOne);
        canvas.EndPaint();
        ASSERT_TRUE(canvas.Save(path)) << path;
    }

    // Colouring-book slots 2 and 5 and free-draw slot 1 (a Lumacove picture) hold pictures.
    static dvtest::SaveFileWriter ThreePictures()
    {
        return dvtest::SaveFileWriter().Put8(824, 1).Put8(1400, 1).FreeDrawTool(1, 3);
    }

    void Enter(const dvtest::SaveFileWriter& save)
    {
        save.Write(m_sound.Tablet());
        Boot();
        Start(game::GameScene::A8);
        Step(5);
    }
    void EnterAgain()
    {
        Reboot();
        Start(game::GameScene::A8);
        Step(5);
    }

    A8Scene& Scene() const { return *dynamic_cast<A8Scene*>(Manager().GetScene()); }

    // The frame's "Hotspot0" on the screen.
    dv::Rectangle PictureRect() const
    {
        return Scene().GetFrameAnimation()->GetRect(dv::HashString("Hotspot0"), -1, dv::AnimFile::kCurrentSequence);
    }
    // Whether the frame's rectangle shows the colour, its edge pixels aside.
    bool FrameShows(dvfmt::Rgba colour)
    {
        m_drawFrames = true;
        Step();
        m_drawFrames = false;
        const dv::Rectangle r = PictureRect();
        return Capture().IsFilled(r.x0.ToInt() + 1, r.y0.ToInt() + 1, r.x1.ToInt() - 1, r.y1.ToInt() - 1, colour);
    }

    int Count(const std::string& heard) const
    {
        const Lines lines = Heard();
        return int(std::count(lines.begin(), lines.end(), heard));
    }
    uint32_t SaveWord(uint32_t offset) const
    {
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&Record()) + offset;
        return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    }
};

// A save word out of range still shows a choice: the getters clamp.
TEST(A8LevelDataTableTest, TheRoomsTablesClampTheirIndex)
{
    using game::A8LevelDataTable;
    const struct {
        const game::roomChoice* row;
        const char* point;
        const char* anim;
        const char* sequence;
    } kRows[] = {
        {A8LevelDataTable::GetFloorButton(-1), "Floor1", "A8_FloorButton1", "Pine"},
        {A8LevelDataTable::GetFloorButton(4), "Floor5", "A8_FloorButton5", "Carpet"},
        {A8LevelDataTable::GetFrameButton(5), "Frame5", "A8_FrameButton5", "Pink"},
        {A8LevelDataTable::GetColorButton(6), "Color7", "A8_ColorButton7", "Red"},
        {A8LevelDataTable::GetColorButton(1 << 30), "Color7", "A8_ColorButton7", "Red"},
    };
    for (const auto& row : kRows) {
        EXPECT_STREQ(row.row->pointName, row.point);
        EXPECT_STREQ(row.row->animName, row.anim);
        EXPECT_STREQ(row.row->sequence, row.sequence);
    }
}

// The named pictures hang in slot order, the colouring book's first; a picture on disk that
// nothing names (free-draw slot 0's) hangs after them.
TEST_F(A8SceneTest, TheArrowsCycleThePicturesColouringBookFirstEachDrawnInTheFramesRectangle)
{
    ThreePictures().Write(m_sound.Tablet());
    Boot();
    WritePicture(game::A7LevelDataTable::GetColoringBookSaveName(2), kRed);
    WritePicture(game::A7LevelDataTable::GetColoringBookSaveName(5), kGreen);
    WritePicture(game::A7LevelDataTable::GetFreeDrawSaveName(1), kBlue);
    WritePicture(game::A7LevelDataTable::GetFreeDrawSaveName(0), kMagenta);
    Start(game::GameScene::A8);
    Step(5);
    EXPECT_EQ(Scene().GetPicturePaths(),
              (std::vector<std::string>{PlayerFile("ColoringBook3.bin"), PlayerFile("ColoringBook6.bin"),
                                        PlayerFile("FreeDraw2.bin"), PlayerFile("FreeDraw1.bin")}));
    const dv::Rectangle r = PictureRect();
    EXPECT_EQ((r.x1 - r.x0).ToInt(), kHotspot.x1 - kHotspot.x0);
    EXPECT_EQ((r.y1 - r.y0).ToInt(), kHotspot.y1 - kHotspot.y0);
    EXPECT_TRUE(FrameShows(kRed));
    m_drawFrames = true;
    Step();
    m_drawFrames = false;
    EXPECT_EQ(Capture().At(r.x0.ToInt() - 2, r.y0.ToInt() - 2), kYellow) << "the frame around the picture";

    for (const dvfmt::Rgba colour : {kGreen, kBlue, kMagenta, kRed}) {
        Touch(kRight);
        EXPECT_TRUE(FrameShows(colour)) << Scene().GetPictureIndex();
    }
    Touch(kLeft);
    EXPECT_EQ(Scene().GetPictureIndex(), 3) << "left on the first shows the last";
    EXPECT_TRUE(FrameShows(kMagenta));
}

// With both copies of the save garbled a new player begins, and nothing names the pictures still
// on disk: the room hangs every one that reads, in slot order, the colouring book's first, and
// leaves out one that does not read, named once. Showing them writes no file: a main file passed
// over for its twin keeps its bytes and time, and so does the twin.
TEST_F(A8SceneTest, AfterALostSaveEveryPictureThatReadsHangsAndShowingItWritesNothing)
{
    dvtest::SaveFileWriter().Write(m_sound.Tablet());
    for (const std::string& path : {SavePath(), SavePath() + ".bak"})
        dvfmt::WriteFile(path, std::string(dvtest::SaveFileWriter::kSize, 'x'));
    Boot();
    ASSERT_EQ(game::GameSaveGame::s_pSaveGame->Data().coloringBook[2].used, 0)
        << "a new player: no slot names a picture";
    const std::string red = PlayerFile("ColoringBook3.bin"), green = PlayerFile("ColoringBook6.bin");
    const std::string blue = PlayerFile("FreeDraw2.bin"), unreadable = PlayerFile("FreeDraw5.bin");
    WritePicture(red, kRed);
    WritePicture(green, kGreen);
    WritePicture(blue, kBlue);
    // Shown from its twin, which a read that repairs would copy over it.
    std::string garbled = dvtest::ReadFile(red);
    garbled[100] = char(garbled[100] ^ 0xFF);
    dvfmt::WriteFile(red, garbled);
    dvfmt::WriteFile(unreadable, "a few bytes");
    const dvtest::UntouchedFiles untouched(
        {red, red + ".bak", green, green + ".bak", blue, blue + ".bak", unreadable});

    CDebugHox::StartCapture();
    Start(game::GameScene::A8);
    Step(5);
    EXPECT_EQ(Mentions(CDebugHox::StopCapture(), "FreeDraw5.bin"), 1);
    EXPECT_EQ(Scene().GetPicturePaths(), (std::vector<std::string>{red, green, blue}));
    for (const dvfmt::Rgba colour : {kRed, kGreen, kBlue}) {
        EXPECT_TRUE(FrameShows(colour)) << Scene().GetPictureIndex();
        Touch(kRight);
    }
    EXPECT_TRUE(untouched.Verify());
}

// An unreadable picture leaves the frame empty, not the picture before it under the new index.
// A damaged one is named once; a missing one is not named.
TEST_F(A8SceneTest, AnUnreadablePictureShowsAnEmptyFrameAndIsNamed)
{
    ThreePictures().Write(m_sound.Tablet());
    Boot();
    WritePicture(game::A7LevelDataTable::GetColoringBookSaveName(2), kRed);
    std::ofstream(game::A7LevelDataTable::GetColoringBookSaveName(5), std::ios::binary) << "a few bytes";
    Start(game::GameScene::A8);
    Step(5);
    CDebugHox::StartCapture();
    Touch(kRight);
    const Lines lines = CDebugHox::StopCapture();
    EXPECT_FALSE(Scene().IsPictureShown());
    EXPECT_TRUE(FrameShows(kYellow)) << "the empty frame";
    EXPECT_EQ(Mentions(lines, "ColoringBook6.bin"), 1);
    CDebugHox::StartCapture();
    Touch(kRight);
    EXPECT_EQ(Mentions(CDebugHox::StopCapture(), "FreeDraw2.bin"), 0);
    EXPECT_FALSE(Scene().IsPictureShown()) << "free-draw slot 1 has no file";
    Touch(kRight);
    EXPECT_TRUE(FrameShows(kRed));
}

// A free-draw slot word that no tool writes holds no picture in the room either, and is named
// once, as the save file is read.
TEST_F(A8SceneTest, AFreeDrawSlotWordNoToolWritesIsLeftOutAndNamed)
{
    ThreePictures().FreeDrawTool(3, 9).Write(m_sound.Tablet());
    CDebugHox::StartCapture();
    Boot();
    Start(game::GameScene::A8);
    const Lines lines = CDebugHox::StopCapture();
    EXPECT_EQ(Scene().GetPicturePaths(), (std::vector<std::string>{PlayerFile("ColoringBook3.bin"),
                                                                   PlayerFile("ColoringBook6.bin"),
                                                                   PlayerFile("FreeDraw2.bin")}));
    EXPECT_EQ(Mentions(lines, "free-draw slot 3 holds the unknown tool 9"), 1);
}

// With one picture there is nothing to flip to; with none the wall only clicks dead.
TEST_F(A8SceneTest, ArrowsAppearOnlyForTwoPicturesOrMore)
{
    const struct {
        dvtest::SaveFileWriter save;
        size_t pictures;
    } kRooms[] = {{dvtest::SaveFileWriter(), 0}, {dvtest::SaveFileWriter().FreeDrawTool(4, 1), 1}, {ThreePictures(), 3}};
    bool booted = false;
    for (const auto& room : kRooms) {
        SCOPED_TRACE(room.pictures);
        room.save.Write(m_sound.Tablet());
        if (booted)
            Shutdown();
        Boot();
        booted = true;
        Start(game::GameScene::A8);
        Step(5);
        EXPECT_EQ(Scene().GetPicturePaths().size(), room.pictures);
        EXPECT_EQ(Scene().GetRightArrow() != nullptr, room.pictures > 1);
        EXPECT_EQ(Scene().GetLeftArrow() != nullptr, room.pictures > 1);
        Step(200);
        ForgetHeard();
        Touch(kWall);
        EXPECT_EQ(Heard(), (Lines{"10 h_Vorn_DeadClickSfx_6"}));
    }
}

TEST_F(A8SceneTest, WallColourSixIsStoredShownAndAwardsBadge24AndEachButtonIsNarratedOnce)
{
    Enter(ThreePictures());
    Step(200);
    ForgetHeard();
    Touch(kColorButton);
    ASSERT_EQ(Scene().GetChoices().size(), 7u);
    EXPECT_EQ(Scene().GetChoices()[0]->GetLastSequenceHash(), dv::HashString("Trigger")) << "the wall's colour";
    EXPECT_EQ(Scene().GetColorButton()->GetLastSequenceHash(), dv::HashString("Select"));
    EXPECT_EQ(Heard(), (Lines{"10 L_Vorn_MenuSelectSfx_6", "1 QZNA0082"}));

    Touch(kChoiceSpots[6]);
    EXPECT_TRUE(Scene().GetChoices().empty());
    EXPECT_EQ(Scene().GetChoiceMode(), A8Scene::kNoChoice);
    EXPECT_EQ(SaveWord(1768), 6u);
    EXPECT_EQ(Scene().GetBackground()->GetLastSequenceHash(), dv::HashString("Red"));
    EXPECT_EQ(SaveByte(392 + 24), 1) << "badge 24";
    EXPECT_FALSE(Scene().IsInputLocked());

    // The floor pop-up narrates its first opening only; a touch beside the choices closes it,
    // and on the frame button opens the frame's.
    ForgetHeard();
    Touch(kFloorButton);
    Touch(kWall);
    EXPECT_TRUE(Scene().GetChoices().empty());
    Touch(kFloorButton);
    EXPECT_EQ(Count("1 QZNA0083"), 1);
    Touch(kFrameButton);
    EXPECT_EQ(Scene().GetChoiceMode(), A8Scene::kFrameChoice);
    EXPECT_EQ(Scene().GetChoices().size(), 5u);
    Touch(kChoiceSpots[3]);
    EXPECT_EQ(SaveWord(1772), 3u);
    EXPECT_EQ(Scene().GetFrameAnimation()->GetLastSequenceHash(), dv::HashString("Black"));

    // The next visit hangs the room as chosen.
    EnterAgain();
    EXPECT_EQ(Scene().GetBackground()->GetLastSequenceHash(), dv::HashString("Red"));
    EXPECT_EQ(Scene().GetFrameAnimation()->GetLastSequenceHash(), dv::HashString("Black"));
}

TEST_F(A8SceneTest, EveryThirdVisitPlaysOneOfThePlatformsPairAndTheCounterLastsInTheSave)
{
    const struct {
        int32_t platform;
        const char* pair[2];
    } kPlatforms[] = {{1, {"1 QZNA5020", "1 QZNA5025"}}, {2, {"1 QZNA5010", "1 QZNA5015"}}};
    Enter(dvtest::SaveFileWriter());
    int visit = 1;
    for (const auto& platform : kPlatforms) {
        BaseUtils::SetPlatformType(platform.platform);
        for (int i = 0; i < 3; ++i, ++visit) {
            SCOPED_TRACE(visit);
            if (visit > 1) {
                ForgetHeard();
                EnterAgain();
            }
            EXPECT_EQ(SaveWord(1796), uint32_t(visit % 3));
            Step(150);
            const int heard = Count(platform.pair[0]) + Count(platform.pair[1]);
            EXPECT_EQ(heard, visit % 3 == 0 ? 1 : 0);
        }
    }
}

// The reminder comes 10 s after the lift, the frame button held at "Select" while it is said, and
// then 30 s after each. A choice locks the input until its click has ended and then arms the
// reminder; its touch, let go under the lock, arms none: one reminder, 10 s after the click.
TEST_F(A8SceneTest, TheReminderComesTenSecondsAfterTheLiftOrAChoiceThenEveryThirty)
{
    const int first = int(A8Scene::kReminderFirstMs / kFrameMs);
    const int repeat = int(A8Scene::kReminderRepeatMs / kFrameMs);
    Enter(ThreePictures());
    Step(200);
    Tap(kWall);
    int lifted = m_frame - 1;
    ForgetHeard();
    const int heard = StepUntilHeard("QZNA0092", first + 10);
    EXPECT_NEAR(heard - lifted, first, 3);
    EXPECT_EQ(Scene().GetFrameButton()->GetLastSequenceHash(), dv::HashString("Select"));
    Step(15);
    EXPECT_EQ(Scene().GetFrameButton()->GetLastSequenceHash(), dv::HashString("Active"));
    const int next = StepUntilHeard("QZNA0092", repeat + 30);
    EXPECT_GE(next - heard, repeat);
    EXPECT_LE(next - heard, repeat + 20);

    Touch(kColorButton);
    Tap(kChoiceSpots[2]);
    lifted = m_frame - 1;
    ForgetHeard();
    EXPECT_NEAR(StepUntilHeard("QZNA0092", first + 30) - lifted, first + 15, 5)
        << "the click, then 10 s";
    Step(first);
    EXPECT_EQ(Count("1 QZNA0092"), 1);
}

// The exit prompt, opened by the back button or by Home, held open past the reminder's time: the
// reminder, which would play at full volume over the prompt and hold the frame button under it,
// waits, and comes once the child stays, when the rest of its time has passed.
TEST_F(A8SceneTest, TheReminderWaitsUnderTheExitPromptAndComesOnceTheChildStays)
{
    const struct {
        const char* name;
        bool        backButton;
    } kCases[] = {{"back button", true}, {"Home", false}};
    const int first = int(A8Scene::kReminderFirstMs / kFrameMs);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        if (c.backButton) {
            Enter(ThreePictures());
            Tap(kBack);
        } else {
            EnterAgain();
            Manager().ExitPrompt();
        }
        ASSERT_TRUE(Scene().IsPaused());
        ForgetHeard();
        Step(first + 100);
        EXPECT_EQ(Count("1 QZNA0092"), 0);
        EXPECT_EQ(Scene().GetFrameButton()->GetLastSequenceHash(), dv::HashString("Active"));
        Press(dv::kButtonB);
        ASSERT_TRUE(StepUntil([&] { return !Scene().IsPaused(); }, 100));
        const int resumed = m_frame;
        const int heard = StepUntilHeard("QZNA0092", first);
        ASSERT_NE(heard, -1);
        EXPECT_NEAR(heard - resumed, first - 5, 3) << "less the frames before the prompt";
    }
}

// The room leaves (as Home leaves it, input locked or not) while its sequencers hold a choice, or
// a reminder that holds the frame button, and the scene manager updates it after Leave; a scene
// the title destroys was never left.
TEST_F(A8SceneTest, LeavingRightAfterAChoiceOrDuringAReminderRunsClean)
{
    Enter(ThreePictures());
    Touch(kColorButton);
    Tap(kChoiceSpots[2]);
    ASSERT_FALSE(Scene().GetSequencer().IsEmpty());
    Manager().ExitWithoutPrompt();
    RunChange();
    EXPECT_NE(SceneId(), uint32_t(game::GameScene::A8));

    EnterAgain();
    ForgetHeard();
    Step(int(A8Scene::kReminderFirstMs / kFrameMs) + 5);
    ASSERT_EQ(Count("1 QZNA0092"), 1);
    EXPECT_EQ(Scene().GetFrameButton()->GetLastSequenceHash(), dv::HashString("Select"));
    Manager().ExitWithoutPrompt();
    RunChange();
    Step(10);

    EnterAgain();
    Touch(kFrameButton, 1);
    Shutdown();
}

}  // namespace
