#include "src/common/activity/a6/A6Scene.h"

#include "engine/core/Hash.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/input/Controller.h"
#include "formats/AnimWriter.h"
#include "formats/TexFileWriter.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameScene.h"
#include "tablet/AudioHox.h"
#include "tablet/ButtonHox.h"
#include "tablet/DebugHox.h"
#include "tablet/TouchEventQueue.h"
#include "tests/support/game/ActivityArt.h"
#include "tests/support/game/GameStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace dvtest::palette;
using game::A6LevelDataTable;
using game::A6Scene;
using game::GameScene::A6;
using Lines = std::vector<std::string>;
using Point = std::pair<uint16_t, uint16_t>;
using Tovarin::Kessa::CButtonHox;
using Tovarin::Kessa::CTouchEventQueue;

constexpr uint32_t kClipMs = 300;
constexpr uint16_t kFullTouch = 100;  // the panel's reading for a touch value of 1.0
constexpr uint16_t kLightTouch = 1;   // 0.01: the least a held touch reads
constexpr uint32_t kRubbedBadgeOffset = 392 + 15;
constexpr uint32_t kGreenVariantOffset = 1616 + 24 * 1 + 8;

// [x0, x1) x [y0, y1) of the screen.
struct Box {
    uint16_t x0, y0, x1, y1;
    uint32_t Area() const { return uint32_t(x1 - x0) * (y1 - y0); }
};

// The mask of most tests: a thousand full-green pixels, 749 in a narrow column, one alone to its
// right and 250 in the far corner, so that one stroke rubs exactly 749 and a dab the 750th.
const Box kColumn{20, 20, 27, 127};
const Box kAlone{60, 20, 61, 21};
const Box kCorner{280, 200, 290, 225};

const char* const kClips[] = {
    "QZNA0438", "QZNA0440", "QZNA0137", "QZBL0045", "QZGR0046", "QZPR0047", "QZOR0047", "QZBL0043",
    "QZBL0044", "QZBL5030", "QZGR0041", "QZGR0042", "QZGR0043", "QZGR0044", "QZGR0045", "QZGR0012",
    "QZPR0045", "QZPR0046", "QZPR5015", "QZOR0045", "QZOR0046", "QZOR5030", "QZOR5035", "PartTrans",
    "h_Vorn_DeadClickSfx_6", "h_Vorn_HintButtonSfx_6",
};

// Scene 17 in the game scene manager, on fixture art: the uncoloured picture blue all over, the
// coloured one red in its top half and yellow in its bottom half, every mask kMask's boxes.
class A6SceneTest : public dvtest::GameStage {
protected:
    void SetUp() override
    {
        GameStage::SetUp();
        m_realActivities = true;
        dvfmt::AnimWriter layer;
        layer.Cell(160, 120).Layer("Body");
        for (const char* picture : {"Blue1", "Blue2", "Green1", "Green2", "Magenta1", "Magenta2", "Orange1", "Orange2"})
            layer.Sequence(picture, 1).Tiles("Body", 0, 0, 2, 2, kBlue);
        AddAnim("A6_RubLayer", layer);
        AddAnim("A6_Background", dvtest::SpriteArt({"Idle"}));
        AddAnim("A6_Tutorial", dvtest::SpriteArt({"Idle", "On", "Off"}, 3));
        for (const char* pip : {"BluePip", "GreenPip", "PurplePip", "OrangePip"})
            AddAnim(pip, dvtest::SpriteArt({"zero", "popOn", "idle", "popOff"}, 2));
        for (const char* clip : kClips)
            AddClip(clip, kClipMs);
        m_sound.WriteWavTone("Memory/Scribbling.wav", 500, 300, 8000);
        WriteTextures({kColumn, kAlone, kCorner});
    }

    // Every picture's coloured picture and mask, the mask full green over the boxes.
    void WriteTextures(const std::vector<Box>& toRub) const
    {
        dvfmt::TexFileWriter mask(dv::PixelFormat::eRGB565, 320, 240);
        dvfmt::TexFileWriter reveal(dv::PixelFormat::eRGB565, 320, 240);
        mask.Fill(kBlack).BottomRowFirst();
        reveal.Fill(kYellow).BottomRowFirst();
        for (const Box& box : toRub)
            for (uint32_t y = box.y0; y < box.y1; ++y)
                for (uint32_t x = box.x0; x < box.x1; ++x)
                    mask.Texel(x, y, kGreen);
        for (uint32_t y = 0; y < 120; ++y)
            for (uint32_t x = 0; x < 320; ++x)
                reveal.Texel(x, y, kRed);
        const std::string folder = m_sound.Tablet().TitlePath() + "/Textures";
        for (int wing = 0; wing < A6LevelDataTable::kWingCount; ++wing) {
            for (int picture = 0; picture < A6LevelDataTable::kPictureCount; ++picture) {
                const game::A6_imageData* image = A6LevelDataTable::GetImageData(wing, picture);
                mask.Write(folder, std::string(image->maskTexture) + ".tex");
                reveal.Write(folder, std::string(image->revealTexture) + ".tex");
            }
        }
    }

    // Boots over a save whose wing is at the step and enters scene 17 on that wing, in the story.
    A6Scene& Enter(int wing, uint32_t step = 0)
    {
        dvtest::SaveFileWriter().WingStep(uint32_t(wing), step).Write(m_sound.Tablet());
        Boot();
        Manager().SetGameMode(game::GameSceneManager::eStory);
        Manager().SetCurrentWing(wing);
        Start(A6);
        return Scene();
    }

    A6Scene& Scene() const { return *dynamic_cast<A6Scene*>(Manager().GetScene()); }

    // The marker's intro and the tutorial, up to the frame input opens.
    void PlayIntro(const A6Scene& scene)
    {
        ASSERT_TRUE(StepUntil([&] { return !scene.IsInputLocked(); }, 300));
    }

    // The mask's full-green pixels inside the box.
    static uint32_t LeftToRub(A6Scene& scene, const Box& box)
    {
        uint32_t count = 0;
        for (uint16_t y = box.y0; y < box.y1; ++y)
            for (uint16_t x = box.x0; x < box.x1; ++x)
                count += scene.GetMaskCanvas().GetPixelColor(x, y).y >= dv::kRealOne ? 1 : 0;
        return count;
    }

    dvtest::Frame Shown()
    {
        m_drawFrames = true;
        Step();
        m_drawFrames = false;
        return Capture();
    }

    uint32_t SavedWord(uint32_t offset) const
    {
        uint32_t word = 0;
        std::memcpy(&word, reinterpret_cast<const uint8_t*>(&Record()) + offset, sizeof word);
        return word;
    }
    uint8_t SavedByte(uint32_t offset) const { return reinterpret_cast<const uint8_t*>(&Record())[offset]; }

    // The scribbling loop's volume as the audio service plays it; -1 when it does not play.
    static int ScribbleVolume()
    {
        for (const Tovarin::Kessa::tAudioVoiceInfo& voice : Tovarin::Kessa::CAudioHox::GetVoices())
            if (voice.source == "memory" && voice.looping)
                return voice.volume;
        return -1;
    }

    // The frames in which the clip was heard.
    std::vector<int> HeardAt(const std::string& clip) const
    {
        std::vector<int> frames;
        for (const dvtest::PlayedClip& played : m_played)
            if (played.clip == clip)
                frames.push_back(played.frame);
        return frames;
    }

    std::vector<uint32_t> DoneReasons() const
    {
        std::vector<uint32_t> reasons;
        for (const dvtest::RecordingSceneManager::Done& done : DoneCalls())
            reasons.push_back(done.reason);
        return reasons;
    }
};

TEST_F(A6SceneTest, TheGreenWingShowsItsSecondPictureOnceItsStepIsPastTheFirstAndSavesTheChoice)
{
    struct Case {
        uint32_t    step;
        int         picture;
        const char* layer;
    };
    for (const Case& c : {Case{0, 0, "Green1"}, Case{5, 1, "Green2"}}) {
        SCOPED_TRACE(testing::Message() << "step " << c.step);
        A6Scene& scene = Enter(A6LevelDataTable::kGreenWing, c.step);
        EXPECT_EQ(scene.GetPicture(), c.picture);
        EXPECT_STREQ(scene.GetImageData()->layerSequence, c.layer);
        EXPECT_EQ(SavedWord(kGreenVariantOffset), uint32_t(c.picture));
        EXPECT_EQ(scene.GetWingPrompt(), "QZGR0046");
        Shutdown();
    }
}

// The intro, the tutorial and the completion count before anything is rubbed: the marker pops on
// for the picture's lines, the tutorial plays, and only then is input open. Until then a stroke
// draws nothing.
TEST_F(A6SceneTest, TheIntroAndTutorialPlayWithInputLockedAndAQuarterOfTheMaskIsTheThreshold)
{
    A6Scene& scene = Enter(A6LevelDataTable::kBlueWing);
    EXPECT_EQ(scene.GetThreshold(), 250u);
    EXPECT_EQ(scene.GetMarker()->GetLastSequenceHash(), dv::HashString("popOn"));
    Stroke({{23, 10}, {23, 70}, {23, 140}});
    EXPECT_EQ(LeftToRub(scene, kColumn), kColumn.Area());
    EXPECT_TRUE(scene.IsInputLocked());
    PlayIntro(scene);
    EXPECT_EQ(TakeHeard(), (Lines{"1 QZBL0043", "1 QZNA0438"}));
    EXPECT_EQ(scene.GetMarker()->GetLastSequenceHash(), dv::HashString("popOff"));
    EXPECT_EQ(scene.GetTutorial(), nullptr);
    EXPECT_EQ(LeftToRub(scene, kColumn), kColumn.Area());
    const dvtest::Frame before = Shown();
    EXPECT_EQ(before.At(160, 120), kBlue);
    EXPECT_EQ(before.At(23, 60), kBlue);
}

TEST_F(A6SceneTest, AStrokeRubsBothCanvasesSixPixelsWideAtTheLightestTouchAndSixtyAtTouchValueOne)
{
    WriteTextures({{0, 0, 320, 240}});
    A6Scene& scene = Enter(A6LevelDataTable::kBlueWing);
    PlayIntro(scene);
    // A touch that does not move draws nothing.
    Stroke({{100, 60}}, kFullTouch);
    EXPECT_EQ(LeftToRub(scene, {0, 0, 320, 240}), 320u * 240);
    Stroke({{40, 60}, {120, 60}}, kLightTouch);
    Stroke({{40, 160}, {120, 160}}, kFullTouch);
    EXPECT_TRUE(scene.HasRubbed());
    struct Case {
        uint16_t y;
        uint32_t width;
    };
    const dvtest::Frame shown = Shown();
    for (const Case& c : {Case{60, 6}, Case{160, 60}}) {
        SCOPED_TRACE(testing::Message() << "the stroke at " << c.y);
        const Box across{80, uint16_t(c.y - 40), 81, uint16_t(c.y + 40)};
        EXPECT_EQ(across.Area() - LeftToRub(scene, across), c.width);
        uint32_t revealed = 0;
        for (int y = across.y0; y < across.y1; ++y)
            revealed += shown.At(80, y) != kBlue ? 1 : 0;
        EXPECT_EQ(revealed, c.width);
    }
}

TEST_F(A6SceneTest, TheTouchModeAndTheScribblingFollowEachStrokeAndEndWithTheGame)
{
    A6Scene& scene = Enter(A6LevelDataTable::kMagentaWing);
    PlayIntro(scene);
    EXPECT_EQ(ScribbleVolume(), 0);
    EXPECT_EQ(CButtonHox::GetLastTouchMode(), Tovarin::Kessa::kTouchModeNormal);
    TouchDown(200, 100);
    Step();
    EXPECT_TRUE(scene.IsStrokeDown());
    EXPECT_EQ(ScribbleVolume(), 100);
    EXPECT_EQ(CButtonHox::GetLastTouchMode(), Tovarin::Kessa::kTouchModeDrawing);
    TouchUp();
    Step();
    EXPECT_FALSE(scene.IsStrokeDown());
    EXPECT_EQ(ScribbleVolume(), 0);
    EXPECT_EQ(CButtonHox::GetLastTouchMode(), Tovarin::Kessa::kTouchModeNormal);

    // A game that ends under a stroke leaves the panel in its normal mode.
    TouchDown(200, 100);
    Step();
    ASSERT_EQ(CButtonHox::GetLastTouchMode(), Tovarin::Kessa::kTouchModeDrawing);
    Shutdown();
    EXPECT_EQ(CButtonHox::GetLastTouchMode(), Tovarin::Kessa::kTouchModeNormal);
}

// A stroke rubbed from (40, y) to (60, y) and held when a hint, the exit prompt or the pause
// button comes ends there: the loop goes quiet and the panel leaves its drawing mode. The touch,
// kept down through the interruption and moved on after it, rubs nothing, and a later touch rubs
// from where it lands, not from the old point.
TEST_F(A6SceneTest, AHintTheExitPromptAndThePauseButtonEndAStrokeAndItsTouchRubsNothingAfter)
{
    enum Interruption { kHint, kExitPrompt, kPauseButton };
    struct Case {
        const char*  name;
        Interruption interruption;
        uint16_t     y;
    };
    const Case kCases[] = {
        {"hint", kHint, 40},
        {"exit prompt", kExitPrompt, 110},
        {"pause button", kPauseButton, 180},
    };
    WriteTextures({{0, 0, 320, 240}});
    A6Scene& scene = Enter(A6LevelDataTable::kBlueWing);
    PlayIntro(scene);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TouchDown(40, c.y);
        Step();
        TouchMove(60, c.y);
        Step();
        ASSERT_EQ(ScribbleVolume(), 100);
        const Box between{100, uint16_t(c.y - 5), 180, uint16_t(c.y + 5)};
        ASSERT_EQ(LeftToRub(scene, between), between.Area());
        switch (c.interruption) {
        case kHint: Press(dv::kButtonHint); break;
        case kExitPrompt: Manager().ExitPrompt(); break;
        case kPauseButton: Press(dv::kButtonPause); break;
        }
        EXPECT_FALSE(scene.IsStrokeDown());
        EXPECT_EQ(ScribbleVolume(), 0);
        EXPECT_EQ(CButtonHox::GetLastTouchMode(), Tovarin::Kessa::kTouchModeNormal);

        // Over: the tutorial played, the prompt answered no.
        if (c.interruption == kExitPrompt) {
            Step();
            Press(dv::kButtonB);
        }
        ASSERT_TRUE(StepUntil([&] { return !scene.IsInputLocked() && !scene.IsPaused(); }, 300));
        TouchMove(140, c.y);
        Step();
        TouchMove(280, c.y);
        Step();
        EXPECT_EQ(ScribbleVolume(), 0);
        EXPECT_EQ(CButtonHox::GetLastTouchMode(), Tovarin::Kessa::kTouchModeNormal);
        TouchUp();
        Step();
        Stroke({{240, c.y}, {280, c.y}});
        EXPECT_EQ(LeftToRub(scene, between), between.Area());
        EXPECT_EQ(LeftToRub(scene, {250, uint16_t(c.y - 5), 270, uint16_t(c.y + 5)}), 0u);
    }
}

// A stroke cut off arms the prompts as a release does, and once: cut by the exit prompt and let
// go under it, the prompts come again once the prompt is answered; cut by the pause button and
// let go after, they come 10 s after the release and then 30 s apart.
TEST_F(A6SceneTest, ACutStrokeArmsThePromptsAgainOnce)
{
    A6Scene& scene = Enter(A6LevelDataTable::kBlueWing);
    PlayIntro(scene);
    const int firstPromptFrames = int(A6Scene::kReminderFirstMs / kFrameMs);
    TouchDown(200, 100);
    Step();
    TouchMove(220, 100);
    Step();
    Manager().ExitPrompt();
    TouchUp();
    Step();
    Press(dv::kButtonB);
    ASSERT_TRUE(StepUntil([&] { return !scene.IsPaused(); }, 100));
    const int resumed = m_frame;
    const int heard = StepUntilHeard("QZBL0045", 400);
    ASSERT_NE(heard, -1);
    EXPECT_NEAR(heard - resumed, firstPromptFrames, 3);

    TouchDown(200, 140);
    Step();
    Press(dv::kButtonPause);
    TouchUp();
    Step();
    const int released = m_frame;
    ASSERT_TRUE(StepUntil([&] { return HeardAt("QZBL0045").size() == 3; }, 1400));
    const std::vector<int> prompts = HeardAt("QZBL0045");
    EXPECT_NEAR(prompts[1] - released, firstPromptFrames, 3);
    EXPECT_GE(prompts[2] - prompts[1], int(A6Scene::kReminderRepeatMs / kFrameMs));
}

// One picture to its end: three quarters rubbed less one pixel is not enough and the prompts
// start again; the last pixel completes it at the release, a moment before the time limit, which
// adds nothing.
TEST_F(A6SceneTest, RubbingThreeQuartersCompletesThePictureOnceWithTheBadgeAndTheLimitAddsNothing)
{
    A6Scene& scene = Enter(A6LevelDataTable::kBlueWing);
    const int entered = m_frame;
    PlayIntro(scene);
    Stroke({{23, 10}, {23, 70}, {23, 140}});
    EXPECT_EQ(LeftToRub(scene, kColumn), 0u);
    EXPECT_EQ(LeftToRub(scene, kAlone), 1u);
    EXPECT_FALSE(scene.IsFinished());
    const int released = m_frame;
    TakeHeard();
    ASSERT_TRUE(StepUntil([&] { return !HeardAt("QZBL0045").empty(); }, 400));
    EXPECT_NEAR(HeardAt("QZBL0045")[0] - released, int(A6Scene::kReminderFirstMs / kFrameMs), 3);

    // A touch ends the prompt's timer; the lone pixel, rubbed shortly before the limit, completes.
    const int beforeLimit = entered + int(A6Scene::kTimeLimitMs / kFrameMs) - 20;
    ASSERT_TRUE(StepUntil([&] { return m_frame >= beforeLimit; }, 3000));
    TakeHeard();
    Stroke({{59, 20}, {62, 20}}, kLightTouch);
    EXPECT_TRUE(scene.IsFinished());
    EXPECT_TRUE(scene.IsInputLocked());
    EXPECT_EQ(SavedByte(kRubbedBadgeOffset), 1);
    const dvtest::Frame shown = Shown();
    for (const Point& at : {Point{160, 60}, Point{300, 10}, Point{23, 100}})
        EXPECT_EQ(shown.At(at.first, at.second), kRed) << at.first << "," << at.second;
    for (const Point& at : {Point{160, 180}, Point{10, 230}, Point{285, 210}})
        EXPECT_EQ(shown.At(at.first, at.second), kYellow) << at.first << "," << at.second;

    ASSERT_TRUE(StepUntil([&] { return !DoneReasons().empty(); }, 300));
    EXPECT_EQ(Heard(), (Lines{"10 PartTrans", std::string("1 ") + scene.GetImageData()->outroClips[0]}));
    Step(60);
    EXPECT_EQ(DoneReasons(), std::vector<uint32_t>{2});
    EXPECT_EQ(HeardAt("PartTrans").size(), 1u);
}

TEST_F(A6SceneTest, TheTimeLimitAloneRevealsThePictureWithoutTheBadgeEndingAHeldStrokeAndPromptsBeforeOne)
{
    A6Scene& scene = Enter(A6LevelDataTable::kOrangeWing);
    const int entered = m_frame;
    PlayIntro(scene);
    TakeHeard();
    // Before any stroke the prompt is played as a copy: a click queued behind it is heard at once.
    ASSERT_TRUE(StepUntil([&] { return !HeardAt("QZNA0440").empty(); }, 400));
    Press(dv::kButtonA);
    ASSERT_EQ(HeardAt("h_Vorn_DeadClickSfx_6").size(), 1u);
    EXPECT_LE(HeardAt("h_Vorn_DeadClickSfx_6")[0] - HeardAt("QZNA0440")[0], 2);

    // A stroke held when the limit comes ends with it: the panel and the loop go quiet.
    ASSERT_TRUE(StepUntil([&] { return m_frame >= entered + int(A6Scene::kTimeLimitMs / kFrameMs) - 10; }, 3000));
    TouchDown(200, 100);
    Step();
    ASSERT_TRUE(scene.IsStrokeDown());
    ASSERT_TRUE(StepUntil([&] { return scene.IsFinished(); }, 30));
    EXPECT_EQ(CButtonHox::GetLastTouchMode(), Tovarin::Kessa::kTouchModeNormal);
    EXPECT_EQ(ScribbleVolume(), 0);
    TouchUp();
    Step();
    EXPECT_EQ(SavedByte(kRubbedBadgeOffset), 0);
    EXPECT_EQ(Shown().At(160, 60), kRed);
    ASSERT_TRUE(StepUntil([&] { return !DoneReasons().empty(); }, 300));
    Step(30);
    EXPECT_EQ(DoneReasons(), std::vector<uint32_t>{2});
}

TEST_F(A6SceneTest, AfterAStrokeTheWingPromptIsWaitedForAndTheButtonsAnswerAsTheyShould)
{
    A6Scene& scene = Enter(A6LevelDataTable::kBlueWing);
    PlayIntro(scene);
    TakeHeard();
    // The first A or pad press reminds of the stylus, later ones only click; B is silent.
    Press(dv::kButtonA);
    Press(dv::kButtonRight);
    Press(dv::kButtonB);
    Step(40);
    EXPECT_EQ(TakeHeard(), (Lines{"10 h_Vorn_DeadClickSfx_6", "1 QZNA0137", "10 h_Vorn_DeadClickSfx_6"}));

    // The wing's prompt, once rubbed, is waited for: a click queued behind it waits too.
    Stroke({{200, 100}, {220, 100}});
    ASSERT_TRUE(StepUntil([&] { return !HeardAt("QZBL0045").empty(); }, 400));
    Press(dv::kButtonA);
    Step(12);
    ASSERT_EQ(HeardAt("h_Vorn_DeadClickSfx_6").size(), 3u);
    EXPECT_GE(HeardAt("h_Vorn_DeadClickSfx_6")[2] - HeardAt("QZBL0045")[0], int(kClipMs / kFrameMs));
    TakeHeard();
    TakeRecords();

    // Hint: a hint record, the hint sound and the tutorial again, input locked to its end.
    Press(dv::kButtonHint);
    EXPECT_TRUE(scene.IsInputLocked());
    EXPECT_NE(scene.GetTutorial(), nullptr);
    const Lines records = TakeRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].rfind("CHintRequest(17,", 0), 0u) << records[0];
    PlayIntro(scene);
    EXPECT_EQ(scene.GetTutorial(), nullptr);
    EXPECT_EQ(TakeHeard(), (Lines{"12 h_Vorn_HintButtonSfx_6", "1 QZNA0438"}));
}

// The green wing's outro is told without its marker and leaves input locked; a mask without any
// full green completes at the first stroke's end; the first picture has two lines each way.
TEST_F(A6SceneTest, TheGreenWingsOutroShowsNoMarkerAndKeepsInputLocked)
{
    WriteTextures({});
    A6Scene& scene = Enter(A6LevelDataTable::kGreenWing, 0);
    EXPECT_EQ(scene.GetThreshold(), 0u);
    PlayIntro(scene);
    EXPECT_EQ(TakeHeard(), (Lines{"1 QZGR0041", "1 QZGR0042", "1 QZNA0438"}));
    Stroke({{100, 100}, {110, 100}});
    ASSERT_TRUE(scene.IsFinished());
    ASSERT_TRUE(StepUntil([&] { return !DoneReasons().empty(); }, 300));
    EXPECT_EQ(TakeHeard(), (Lines{"10 PartTrans", "1 QZGR0044", "1 QZGR0012"}));
    EXPECT_EQ(scene.GetMarker()->GetLastSequenceHash(), dv::HashString("popOff"));
    EXPECT_TRUE(scene.IsInputLocked());
}

TEST_F(A6SceneTest, ASceneForTheYellowWingShowsABlueWingPictureWithOneDebugLine)
{
    Tovarin::Kessa::CDebugHox::StartCapture();
    A6Scene& scene = Enter(4);
    const Lines lines = Tovarin::Kessa::CDebugHox::StopCapture();
    EXPECT_EQ(scene.GetImageData(), A6LevelDataTable::GetImageData(A6LevelDataTable::kBlueWing, scene.GetPicture()));
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("A6Scene") != std::string::npos; }),
              1);
    PlayIntro(scene);
    EXPECT_EQ(TakeHeard(), (Lines{"1 QZBL0043", "1 QZNA0438"}));
}

}  // namespace
