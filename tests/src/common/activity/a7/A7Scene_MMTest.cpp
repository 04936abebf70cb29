/*
 * Drives the melody-maker scene on a game stage whose fixture writes a background with the button
 * points, note and picture-button art, a shared region art for every picture, a tutorial hand
 * whose moves fire audio events, one wave per stem, and a banded mask per picture. Each test calls
 * Open to write a save with the tutorial flag, boot and start the scene, then taps spots, steps
 * frames and checks the scene's regions, notes, stem volumes, heard clips and save bytes. Touch
 * and Region turn the spot tables into taps, so a test only names a note, a button or a band.
 */
#include "src/common/activity/a7/A7Scene_MM.h"

#include "engine/core/Hash.h"
#include "engine/graphics/PixelFormat.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/input/Controller.h"
#include "formats/TexFileWriter.h"
#include "framework/ui/Button.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameScene.h"
#include "src/common/GameSceneManager.h"
#include "src/common/GameSoundManager.h"
#include "tests/support/ButtonArt.h"
#include "tests/support/game/ActivityArt.h"
#include "tests/support/game/GameStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace dvtest::palette;
using Lines = std::vector<std::string>;
using game::A7Scene_MM;

// The notes along the bottom, the pictures' buttons on the left; the picture's regions are
// bands 32 pixels wide from the left edge, region i from x = 32 i.
const dvtest::Spot kNotes[] = {{"RedNote", 20, 225},    {"OrangeNote", 60, 225}, {"YellowNote", 100, 225},
                               {"GreenNote", 140, 225}, {"BlueNote", 180, 225},  {"WhiteNote", 220, 225},
                               {"NewPic", 260, 225}};
// Picture-page buttons, one column at x = 40, 30 pixels apart; kPictures[1] is the second
// picture's button.
const dvtest::Spot kPictures[] = {{"BeachButton", 40, 30},  {"SpaceButton", 40, 60}, {"CastleButton", 40, 90},
                                  {"CityButton", 40, 120}, {"UnderwaterButton", 40, 150}};
// Both HUD sprites are placed at the same point.
const dvtest::Spot kOthers[] = {{"HUD", 316, 236}, {"PopUpHUD", 316, 236}, {"BackButton", 300, 200}};
// Regions are touched halfway down the 240-pixel mask, where every band has its full colour.
constexpr uint16_t kRegionY = 100;

// The tutorial's moves and the events their first frames call.
const struct {
    // Sequence name in the tutorial hand's art, one per move.
    const char* sequence;
    // Event hashed into an "audio" callback on the move's frame; nullptr adds no callback.
    const char* event;
} kMoves[] = {
    {"Active", "sound2"},          {"MoveToRed", nullptr},         {"ClickRedBtn", nullptr},
    {"ClickRedShape", "sound3"},   {"ClickBlueBtn", nullptr},      {"ClickBlueShape1", "sound4"},
    {"ClickBlueShape2", "erase"},  {"ClickWhiteBtn", "sound6"},    {"ClickWhiteShape1", nullptr},
    {"ClickWhiteShape2", "sound5"},
};

// Centre of band i at kRegionY: for example Region(3) is x = 32 * 3 + 16 = 112, y = 100.
dvtest::Spot Region(int i) { return {"", uint16_t(32 * i + 16), kRegionY}; }

// The melody maker on the game stage over a fixture where every picture has the beach's bands,
// every stem is a one-second wave and every clip 300 ms.
class A7Scene_MMTest : public dvtest::GameStage {
protected:
    // The stage is set up first, because the art, masks and clips are written into its tablet's
    // directories before any test boots.
    void SetUp() override
    {
        GameStage::SetUp();
        WriteArt();
        WriteMasks(320, 240);
        // Every clip the scene may play is given the same 300 ms length, so waits for its end are
        // predictable.
        for (const char* clip : {"QZNA0188", "QZNA0189", "QZNA0190", "QZNA0191", "QZNA0191_b", "QZNA0192",
                                 "QZNA0192_b", "QZNA0193", "QZNA0193_b", "QZNA0177", "QZNA0196", "QZNA1013",
                                 "QZNA1014", "QZNA1018", "QZNA1019", "L_Vorn_MenuSelectSfx_6",
                                 "h_Vorn_HintButtonSfx_6", "h_Vorn_DeadClickSfx_6", "QZNA0137"})
            AddClip(clip, 300);
        m_realActivities = true;
    }

    // Mask .tex files are written and deleted in this directory.
    std::string Textures() const { return m_sound.Tablet().TitlePath() + "/Textures"; }

    void WriteArt() const
    {
        dvfmt::AnimWriter base;
        // One idle frame with Origin at the screen centre (160, 120); the spot points below are
        // added to this sequence.
        base.Layer("Body").Sequence("Idle", 1).Tile("Body", 0, 0, kBlack).Point("Origin", {160, 120});
        // Adds each spot's name as a point at its x, y on the background's current sequence.
        const auto points = [&base](const auto& spots) {
            for (const dvtest::Spot& spot : spots)
                base.Point(spot.name, {int16_t(spot.x), int16_t(spot.y)});
        };
        points(kNotes);
        points(kPictures);
        points(kOthers);
        AddAnim("A7_MM_Background", base);

        // Note buttons carry "Animate" and "AnimateHL", the two sequences the tests compare by
        // hash.
        for (const char* note : {"A7_MM_NoteRed", "A7_MM_NoteOrange", "A7_MM_NoteYellow", "A7_MM_NoteGreen",
                                 "A7_MM_NoteBlue", "A7_MM_NoteWhite", "A7_MM_NewPic"})
            AddAnim(note, dvtest::ButtonArt({"Animate", "AnimateHL"}));
        for (const char* button : {"BackButton", "A7_MM_BeachBtn", "A7_MM_SpaceBtn", "A7_MM_CastleBtn",
                                   "A7_MM_CityBtn", "A7_MM_UnderwaterBtn"})
            AddAnim(button, dvtest::ButtonArt());
        for (const char* sprite : {"A7_HUDBackground", "A7_PopUp"})
            AddAnim(sprite, dvtest::SpriteArt({"Idle"}));
        AddAnim("Stylus", dvtest::SpriteArt({"Show"}));

        // One art with Piece1 to PieceN, 6 frames each, is written under every picture's image
        // name.
        dvfmt::AnimWriter regions;
        regions.Layer("Body");
        for (int i = 0; i < game::A7_MAX_PIECES; ++i)
            regions.Sequence("Piece" + std::to_string(i + 1), 6).Tile("Body", 0, 0, kGreen).Point("Origin", {0, 0});
        for (int i = 0; i < game::A7_MM_NUM_PICTURES; ++i)
            AddAnim(game::A7LevelDataTable::GetMMPictureInfo(i)->image, regions);

        dvfmt::AnimWriter hand;
        hand.Layer("Body");
        for (const auto& move : kMoves) {
            // Each move is 2 frames long with the stylus tip at (100, 100).
            hand.Sequence(move.sequence, 2).Tile("Body", 0, 0, kBlue).Point("StylusTip", {100, 100});
            if (move.event != nullptr)
                hand.Callback("audio", {dv::HashString(move.event), 0});
        }
        AddAnim("A7_MM_HowToPlay", hand);

        // Writes a wave for each stem that any picture's info lists.
        for (int i = 0; i < game::A7_MM_NUM_PICTURES; ++i)
            for (const char* stem : game::A7LevelDataTable::GetMMPictureInfo(i)->stems)
                m_sound.WriteWavTone(std::string(stem) + ".wav", 220, 1000, 4000);
    }

    // Every picture's mask: region i in the band from x = 32 i, width x height.
    void WriteMasks(uint32_t width, uint32_t height) const
    {
        // Two bytes per texel, low byte first, as eRGBA5551 stores a 16-bit code.
        std::string texels;
        for (uint32_t y = 0; y < height; ++y) {
            for (uint32_t x = 0; x < width; ++x) {
                // Band index x / 32 capped at 13; x = 112 gives band 3 and piece colour code 3,
                // and a 320-wide mask reaches band 9 only.
                const uint32_t code = game::A7LevelDataTable::GetPieceColorCode(int(std::min(x / 32, 13u)));
                texels.push_back(char(code & 0xFF));
                texels.push_back(char(code >> 8));
            }
        }
        // The same texels become every picture's mask.
        for (int i = 0; i < game::A7_MM_NUM_PICTURES; ++i)
            dvfmt::TexFileWriter(dv::PixelFormat::eRGBA5551, width, height)
                .RawTexels(texels)
                .Write(Textures(), std::string(game::A7LevelDataTable::GetMMPictureInfo(i)->mask) + ".tex");
    }

    // The save is written before Boot so the booted game reads the tutorial flag from it.
    void Open(bool tutorialPlayed)
    {
        dvtest::SaveFileWriter()
            .PlayedTutorial(game::ActivityIndex(game::GameScene::A7_MM), tutorialPlayed)
            .Write(m_sound.Tablet());
        Boot();
        Start(game::GameScene::A7_MM);
    }
    void WaitForTutorial()
    {
        // Polls for up to 600 frames until the tutorial is gone and input is unlocked.
        ASSERT_TRUE(StepUntil([&] { return Scene().GetTutorial() == nullptr && !Scene().IsInputLocked(); }, 600));
    }

    A7Scene_MM& Scene() const { return *dynamic_cast<A7Scene_MM*>(Manager().GetScene()); }
    // Tests expect 0 (off) or 100 (on).
    uint32_t Volume(int colour) const { return Scene().GetColourStem(colour).GetVolume(); }
    // Current frame of each region in scene order; frame 0 is blank and a colour paints frame
    // colour + 1 (red 1, orange 2).
    std::vector<int> RegionFrames() const
    {
        std::vector<int> frames;
        for (const auto& region : Scene().GetRegions())
            frames.push_back(region->GetCurrentFrame());
        return frames;
    }
    // Steps 15 frames after the tap by default, long enough for the scene to react.
    void Touch(const dvtest::Spot& spot, int frames = 15)
    {
        Tap(spot);
        Step(frames);
    }
};

TEST_F(A7Scene_MMTest, TheFirstEntryTeachesWithInputLockedEndsBlankAndSilentThenTheChildsColoursSwitchTheStems)
{
    Open(false);
    // Save byte 120 is checked right after the start, before the tutorial runs.
    EXPECT_EQ(SaveByte(120), 1) << "marked played as it starts";
    EXPECT_TRUE(Scene().IsInputLocked());
    // Ten regions for the ten 32-pixel bands of the 320-wide beach mask.
    ASSERT_EQ(Scene().GetRegions().size(), 10u);
    EXPECT_EQ(Scene().GetColourStem(0).GetName(), "MUS_MMBeach_Accordian");
    EXPECT_EQ(Scene().GetBaseStem().GetVolume(), 100u);
    bool redHeard = false;
    bool blueHeard = false;
    // The flags latch, because the tutorial turns the stems off again by its end.
    StepUntil([&] {
        redHeard = redHeard || Volume(0) == 100;
        blueHeard = blueHeard || Volume(4) == 100;
        return Scene().GetTutorial() == nullptr;
    }, 600);
    EXPECT_TRUE(redHeard && blueHeard) << "the events switched the red and blue stems on";
    WaitForTutorial();
    EXPECT_EQ(RegionFrames(), std::vector<int>(10, 0));
    for (int colour = 0; colour < A7Scene_MM::kColorCount; ++colour)
        EXPECT_EQ(Volume(colour), 0u) << colour;
    for (int note = 0; note < A7Scene_MM::kNoteCount; ++note)
        EXPECT_EQ(Scene().GetNote(note)->GetLastSequenceHash(), dv::HashString("Active")) << note;
    EXPECT_EQ(Scene().GetSelectedColour(), -1);
    EXPECT_EQ(Scene().GetTutorialStylus(), nullptr);
    const Lines heard = Heard();
    for (const char* clip : {"1 QZNA0188", "1 QZNA0189", "1 QZNA0190", "1 QZNA0191", "1 QZNA0192"})
        EXPECT_NE(std::find(heard.begin(), heard.end(), clip), heard.end()) << clip;

    // With no colour chosen a region stays blank.
    Touch(Region(3));
    EXPECT_EQ(RegionFrames()[3], 0);
    // Clears what was heard so the exact check below sees only the blue repaint's clips.
    ForgetHeard();
    Touch(kNotes[0]);
    EXPECT_EQ(Scene().GetSelectedColour(), 0);
    Touch(Region(3));
    EXPECT_EQ(RegionFrames()[3], 1);
    EXPECT_EQ(Volume(0), 100u);
    EXPECT_EQ(Scene().GetNote(0)->GetLastSequenceHash(), dv::HashString("AnimateHL"));
    // Repainting region 3 blue leaves no red on the picture, so the red stem drops to 0.
    Touch(kNotes[4]);
    ForgetHeard();
    Touch(Region(3));
    EXPECT_EQ(Volume(0), 0u);
    EXPECT_EQ(Volume(4), 100u);
    EXPECT_EQ(Heard(), (Lines{"1 QZNA1018", "1 QZNA1014"}));
    // Badge bytes start at offset 392; badge 12 is byte 404.
    EXPECT_EQ(SaveByte(392 + 12), 1) << "badge 12";
}

// A note whose colour is on the picture animates for as long as it is there, selected or not:
// its frames come round again and again.
TEST_F(A7Scene_MMTest, ANoteAnimatesOnAndOnWhileItsColourIsOnThePicture)
{
    // Open(true) skips the tutorial.
    Open(true);
    Step(20);
    Touch(kNotes[0]);
    Touch(Region(3));
    const dv::TileAnimation* red = Scene().GetNote(0);
    const auto rounds = [&] {
        int wraps = 0;
        // A frame lower than the last means the sequence wrapped; 60 frames are watched.
        for (int frame = 0, last = red->GetCurrentFrame(); frame < 60; ++frame) {
            Step();
            wraps += red->GetCurrentFrame() < last ? 1 : 0;
            last = red->GetCurrentFrame();
        }
        return wraps;
    };
    EXPECT_EQ(red->GetLastSequenceHash(), dv::HashString("AnimateHL"));
    EXPECT_GE(rounds(), 3);
    EXPECT_FALSE(red->IsAnimEnded());
    Touch(kNotes[4]);
    EXPECT_EQ(red->GetLastSequenceHash(), dv::HashString("Animate"));
    EXPECT_GE(rounds(), 3);
    EXPECT_FALSE(red->IsAnimEnded());
}

TEST_F(A7Scene_MMTest, PauseAndTheApplicationsSuspendPauseAllSixStemsAndTheResumesResumeThem)
{
    Open(true);
    Step(5);
    const auto stems = [this] {
        // The base stem followed by kColorCount colour stems.
        std::vector<const dv::MemorySound*> all{&Scene().GetBaseStem()};
        for (int colour = 0; colour < A7Scene_MM::kColorCount; ++colour)
            all.push_back(&Scene().GetColourStem(colour));
        return all;
    };
    for (const dv::MemorySound* stem : stems())
        ASSERT_TRUE(stem->IsPlaying() && !stem->IsPaused()) << stem->GetName();

    Scene().Pause();
    for (const dv::MemorySound* stem : stems())
        EXPECT_TRUE(stem->IsPaused()) << stem->GetName();
    Scene().Resume();
    for (const dv::MemorySound* stem : stems())
        EXPECT_FALSE(stem->IsPaused()) << stem->GetName();

    // The application's suspend and resume go through the paused categories.
    game::GameSoundManager::PauseSceneCategories();
    for (const dv::MemorySound* stem : stems())
        EXPECT_TRUE(stem->IsPaused()) << stem->GetName();
    game::GameSoundManager::ResumeSceneCategories();
    for (const dv::MemorySound* stem : stems())
        EXPECT_TRUE(stem->IsPlaying() && !stem->IsPaused()) << stem->GetName();
}

// With no touch the reminder comes 10 s after the lift and then every 30 s; while the picture
// page is open it is the page's clip, the pictures prompting until it ends.
TEST_F(A7Scene_MMTest, TheReminderComesTenSecondsAfterTheLiftThenEveryThirtyAndPromptsThePicturesOnTheirPage)
{
    const struct {
        const char*  name;
        dvtest::Spot touched;
        const char*  clip;
        size_t       pictures;
    } kCases[] = {
        {"page closed", kNotes[A7Scene_MM::kWhite], "QZNA0196", 0},
        {"page open", kNotes[A7Scene_MM::kNewPicture], "QZNA0177", 5},
    };
    // Milliseconds to whole frames, truncated.
    const int first = int(A7Scene_MM::kReminderFirstMs / kFrameMs);
    const int repeat = int(A7Scene_MM::kReminderRepeatMs / kFrameMs);
    Open(true);
    Step(20);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Tap(c.touched);
        // Taken as the frame the tap was let go on.
        const int lifted = m_frame - 1;
        Step(20);
        ForgetHeard();
        const int heard = StepUntilHeard(c.clip, first);
        EXPECT_NEAR(heard - lifted, first, 3);
        // Closed page has no picture buttons; the open page has all five.
        ASSERT_EQ(Scene().GetPictureButtons().size(), c.pictures);
        for (const auto& button : Scene().GetPictureButtons())
            EXPECT_STREQ(button->GetState(), "Prompt");
        Step(15);
        for (const auto& button : Scene().GetPictureButtons())
            EXPECT_STREQ(button->GetState(), "Active");
        // The repeat is allowed ten frames' slack to arrive and must land within 3 of repeat.
        EXPECT_NEAR(StepUntilHeard(c.clip, repeat + 10) - heard, repeat, 3);
    }
}

// A and the pad answer alike, each press with the dead click; the first of either also asks for
// the stylus.
TEST_F(A7Scene_MMTest, AOrThePadClicksDeadAndTheFirstPressAsksForTheStylus)
{
    Open(true);
    Step(20);
    ForgetHeard();
    // The pad's right, then A twice, 30 frames apart.
    for (const uint32_t button : {dv::kButtonRight, dv::kButtonA, dv::kButtonA}) {
        Press(button);
        Step(30);
    }
    // QZNA0137 follows only the first press.
    EXPECT_EQ(Heard(), (Lines{"10 h_Vorn_DeadClickSfx_6", "1 QZNA0137", "10 h_Vorn_DeadClickSfx_6",
                              "10 h_Vorn_DeadClickSfx_6"}));
}

// A touch let go after a reminder was armed under it leaves one reminder, 10 s after the lift and
// the next 30 s later, not a second one 10 s after the first: armed by a hint's restart, queued
// behind the hint's clips that the touch cut short, or by the tutorial's end under a touch
// pressed while it ran.
TEST_F(A7Scene_MMTest, ATouchLetGoAfterAReminderWasArmedUnderItLeavesOneReminderFromTheLift)
{
    enum Armed { kByAHint, kByTheTutorial };
    const struct {
        const char* name;
        Armed armed;
    } kCases[] = {{"a hint's restart", kByAHint}, {"the tutorial's end", kByTheTutorial}};
    const dvtest::Spot& white = kNotes[A7Scene_MM::kWhite];
    const int first = int(A7Scene_MM::kReminderFirstMs / kFrameMs);
    const int repeat = int(A7Scene_MM::kReminderRepeatMs / kFrameMs);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        if (c.armed == kByAHint) {
            Open(true);
            Step(20);
            Press(dv::kButtonHint);
            Tap(white);
        } else {
            // The first case left the game booted, so it is shut down before the fresh boot.
            Shutdown();
            Open(false);
            // Held through the whole tutorial and let go only after it.
            TouchDown(white.x, white.y);
            WaitForTutorial();
            Step(5);
            TouchUp();
            Step();
        }
        const int lifted = m_frame - 1;
        ForgetHeard();
        // Long enough for the first reminder, one repeat and 20 frames more.
        Step(first + repeat + 20);
        std::vector<int> heard;
        // m_played keeps the frame each clip began on; only the reminder clip counts.
        for (const dvtest::PlayedClip& played : m_played)
            if (played.clip == "QZNA0196")
                heard.push_back(played.frame);
        // A reminder armed twice would give a third entry here.
        ASSERT_EQ(heard.size(), 2u);
        EXPECT_NEAR(heard[0] - lifted, first, 3);
        EXPECT_GE(heard[1] - heard[0], repeat);
    }
}

TEST_F(A7Scene_MMTest, WithoutTheBeachMaskTheTutorialRunsCleanAndTouchesOffASmallMaskFindNoRegion)
{
    // Removed before Open, so the beach picture loads without its mask.
    std::filesystem::remove(Textures() + "/A7_MM_BeachMask.tex");
    Open(false);
    EXPECT_TRUE(Scene().GetRegions().empty());
    WaitForTutorial();
    EXPECT_EQ(Scene().GetSelectedColour(), -1);

    // A new picture whose mask covers the top-left 64 x 32 only.
    WriteMasks(64, 32);
    Touch(kNotes[A7Scene_MM::kNewPicture]);
    ASSERT_EQ(Scene().GetPictureButtons().size(), 5u);
    // Opens the second picture, whose mask is the small one just written.
    Touch(kPictures[1]);
    ASSERT_EQ(Scene().GetRegions().size(), 8u);
    Touch(kNotes[1]);
    for (const dvtest::Spot& off : {dvtest::Spot{"", 100, 20}, dvtest::Spot{"", 20, 100}})
        Touch(off);
    EXPECT_EQ(RegionFrames(), std::vector<int>(8, 0));
    EXPECT_EQ(SaveByte(392 + 12), 0);
    // x = 40 is in band 1, the region painted orange, giving frame 1 + 1 = 2.
    Touch({"", 40, 10});
    EXPECT_EQ(RegionFrames()[1], 2) << "orange";
}

}  // namespace
