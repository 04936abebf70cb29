/*
 * Drives the game's cut-scenes, each built by game::CreateNisScene, through a scene stage that
 * advances in 100 ms frames, and checks how long each lasts, which picture it ends on, what it
 * narrates, how it handles skips, and what it writes to the save game. SetUp swaps in the game's
 * sound manager, creates a fresh save game, slows sprites to 10 frames a second and starts
 * capturing debug lines. Build creates and enters a scene, Start also plays it, and Stop leaves
 * it. Narration clips that have no sound file are logged as failed lookups, so the captured lines
 * record the script's order.
 */
#include "src/common/GameNisFactory.h"

#include "engine/core/Hash.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/graphics/WindowManager.h"
#include "src/common/GameNisScene.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameSceneManager.h"
#include "src/common/GameSoundManager.h"
#include "src/common/HowToDrawNis.h"
#include "src/common/MysteryNis.h"
#include "src/common/PipNis.h"
#include "tablet/ButtonHox.h"
#include "tablet/DebugHox.h"
#include "formats/PictureFileWriter.h"
#include "tests/support/SceneStage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using dv::HashString;
using dvfmt::AnimWriter;
using dvtest::RecordingSceneManager;
using game::GameNisScene;
using game::GameSaveGame;
using namespace Tovarin::Kessa;

// Each step is 100 ms, so at the 10 frames a second set in SetUp every step moves a sprite exactly
// one frame.
constexpr uint32_t kStepMs = 100;
// Written as a real tone in SetUp, so a click shows up as a "Playing audio file:" line rather than
// a failed lookup.
constexpr const char* kClick = "L_Vorn_DefaultClickSfx_6.ogg";

// Cut-scenes built by the factory and run in the title's frame order, in frames of 100 ms, with
// the game's sound categories and a save game. Sprites play at 10 frames a second.
class GameNisSceneTest : public dvtest::SceneStage {
protected:
    void SetUp() override
    {
        SceneStage::SetUp();
        // The engine's sound manager is destroyed first so the game's own manager, with the game's
        // sound categories, can take its place.
        dv::SoundManager::Destroy();
        game::GameSoundManager::Create();
        GameSaveGame::Create();
        // Resetting the data means no saved step, variant or intro flag carries over from an
        // earlier test.
        GameSaveGame::s_pSaveGame->ResetData();
        // The default frame rate is global, so it is saved here and put back in TearDown.
        m_defaultFps = dv::TileAnimation::DefaultFPS;
        dv::TileAnimation::SetDefaultFramesPerSecond(dv::Real(10));
        m_sound.WriteOggTone(kClick, 800, 100, 8000);
        CDebugHox::StartCapture();
    }

    void TearDown() override
    {
        // The scene is left before the save game is destroyed, because leaving a scene can write
        // save data, as the mystery intro test shows.
        CDebugHox::StopCapture();
        Stop();
        GameSaveGame::Destroy();
        // Puts back the global sprite rate saved in SetUp so later tests run at their usual speed.
        dv::TileAnimation::SetDefaultFramesPerSecond(m_defaultFps);
        SceneStage::TearDown();
    }

    // A main animation with one-frame sequences, or frames each where given.
    void AddMain(const std::string& name, const std::vector<std::pair<const char*, uint32_t>>& sequences) const
    {
        // Each pair names a sequence and its frame count, and every frame is one blue tile on the
        // Body layer.
        dvfmt::AnimWriter anim;
        anim.Layer("Body");
        for (const auto& sequence : sequences)
            anim.Sequence(sequence.first, sequence.second).Tile("Body", 0, 0, dvtest::kBlue);
        AddAnim(name, anim);
    }

    // The factory's scene for the id, entered, shown and played, with the debug lines, the
    // frame count and the recorded ends cleared.
    void Start(uint32_t id, int32_t wing)
    {
        // Leaves any earlier scene before the sounds are stopped and the capture is restarted, so
        // CountLines and Narration only see lines from this scene's Play.
        Stop();
        dv::SoundManager::sm_pInstance->StopAll();
        CDebugHox::StopCapture();
        CDebugHox::StartCapture();
        Build(id, wing);
        m_nis->Play();
    }

    void Build(uint32_t id, int32_t wing)
    {
        Stop();
        // The cast assumes the factory returns a GameNisScene for every id these tests use.
        m_nis.reset(static_cast<GameNisScene*>(game::CreateNisScene(id, wing)));
        ASSERT_NE(m_nis, nullptr);
        // The view is wrapped before Enter, so what is shown covers everything the scene adds
        // while it enters.
        m_shown = std::make_unique<Shown>(*m_nis->GetView(0));
        m_nis->Enter();
        m_pScene = m_nis.get();
        // Frame numbers and recorded ends start again from zero, so a done call's frame counts
        // from this scene's first step.
        m_frame = 0;
        m_scenes->m_done.clear();
    }

    void Stop()
    {
        // The stage pointer is cleared first, so no step can reach a scene that is being torn
        // down.
        m_pScene = nullptr;
        m_shown.reset();
        if (m_nis)
            m_nis->Leave();
        m_nis.reset();
    }

    // The frame in which the scene asked to end, after at most count frames; 0 if it did not.
    int RunUntilDone(int count)
    {
        // The loop stops at the first done call, or after count frames. For example, a count of 80
        // allows at most 8 seconds.
        for (int i = 0; i < count && DoneCalls().empty(); ++i)
            StepMs(kStepMs);
        return DoneCalls().empty() ? 0 : DoneCalls()[0].frame;
    }

    // Debug lines holding the text.
    static int CountLines(const std::string& text)
    {
        int count = 0;
        for (const std::string& line : CDebugHox::CapturedLines())
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    // The narration clips ("QZ...") the script looked up, in script order.
    static std::vector<std::string> Narration()
    {
        // The eight characters taken start at the "QZ" that ends this prefix, so a line containing
        // "Failed to find audio: QZNA0001" yields "QZNA0001".
        const std::string failed = "Failed to find audio: QZ";
        std::vector<std::string> clips;
        for (const std::string& line : CDebugHox::CapturedLines()) {
            const size_t at = line.find(failed);
            if (at != std::string::npos)
                clips.push_back(line.substr(at + failed.size() - 2, 8));
        }
        return clips;
    }

    // Returns a live reference into the save data, so writing to it sets what the next scene
    // reads.
    static game::StoryWingInfo& Wing(int32_t wing) { return GameSaveGame::s_pSaveGame->Data().storyWing[wing]; }
    // Reads the main animation's most recent sequence, which is the picture currently held.
    uint32_t MainSequence() const { return m_nis->GetMainAnimation()->GetLastSequenceHash(); }

    std::unique_ptr<GameNisScene> m_nis;
    std::unique_ptr<Shown>        m_shown;
    dv::Real                      m_defaultFps;
};

TEST_F(GameNisSceneTest, EachScriptLastsItsPictureAndItsWaitAndEndsFinished)
{
    AddMain("LegalLines", {{"Idle", 3}});
    AddMain("GameTitleCard", {{"Idle", 3}});
    AddMain("MusicMatchIntroNis", {{"Play", 1}, {"Blue", 1}});
    AddMain("HowToDrawIntroNis", {{"Play", 1}});
    // Longer than the card: it would stretch the card if it were waited for.
    m_sound.WriteOggTone("QZNA0001.ogg", 500, 4000, 8000);

    struct Case {
        uint32_t    id;
        int32_t     wing;
        const char* sequence;
        int         first;  // frames: the picture's and the wait's, each item one update on
        int         last;
    };
    // For example, scene 9 takes one update to start, 3 frames of Idle and a 20-frame wait, so it
    // must end between frame 24 and frame 27.
    const Case kCases[] = {
        {9, 0, "Idle", 1 + 3 + 20, 1 + 3 + 20 + 3},
        {10, 0, "Idle", 1 + 3 + 30, 1 + 3 + 30 + 3},
        {40, 1, "Play", 1 + 20, 1 + 20 + 2},   // the green wing has no character
        {40, 2, "Play", 1 + 20, 1 + 20 + 2},
        {43, 5, "Play", 1 + 20, 1 + 20 + 2},   // no wing character outside the story wings
        {46, -1, "Play", 1 + 20, 1 + 20 + 2},  // nor a lesson picture
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.id << " wing " << c.wing);
        Start(c.id, c.wing);
        const int done = RunUntilDone(80);
        EXPECT_GE(done, c.first);
        EXPECT_LE(done, c.last);
        // Exactly one done call: a scene that asked twice to end would fail here.
        ASSERT_EQ(DoneCalls().size(), 1u);
        EXPECT_EQ(DoneCalls()[0].reason, uint32_t(dvfw::ExitReason::eFinished));
        EXPECT_EQ(MainSequence(), HashString(c.sequence));
        if (auto* pip = dynamic_cast<game::PipNis*>(m_nis.get())) {
            EXPECT_EQ(pip->GetCharacter(), nullptr);
        }
    }
    EXPECT_EQ(CountLines("Playing audio file: QZNA0001"), 0);  // the last card's lines were cleared
    // Scene 10 is run again so its lines stay captured. Its narration plays once, and the scene
    // still ends without waiting for the 4-second clip.
    Start(10, 0);
    RunUntilDone(80);
    EXPECT_EQ(CountLines("Playing audio file: QZNA0001"), 1);
}

TEST_F(GameNisSceneTest, SkipButtonsAndTouchesEndOnlySkippableScenesAndEveryTriedButtonClicks)
{
    // A bit outside the button masks used here, chosen only so each case can pick between a touch
    // and a button.
    constexpr uint32_t kTouch = 0x80000000u;
    m_sound.WriteOggTone("QZBL0013.ogg", 500, 2000, 8000);  // the blue intro's words, still going
    struct Case {
        uint32_t id;
        bool     introSeen;
        uint32_t input;
        bool     skips;
        int      clicks;
    };
    // The click count includes any click from the skip itself, so on scene 29 B counts both the
    // skip's click and B's own, while Pause makes no click at all.
    const Case kCases[] = {
        {29, false, kButtonA, true, 1},
        {29, false, kButtonB, true, 2},  // the skip's click and B's own
        {29, false, kButtonLeftShoulder, true, 1},
        {29, false, kButtonRightShoulder, true, 1},
        {29, false, kTouch, true, 1},
        {29, false, kButtonUp, false, 1},
        {29, false, kButtonLeft, false, 1},
        {29, false, kButtonHint, false, 1},
        {29, false, kButtonPause, false, 0},
        {9, false, kButtonA, false, 0},
        {9, false, kButtonB, false, 1},
        {10, false, kTouch, false, 0},
        {25, false, kButtonA, false, 0},
        {27, false, kButtonA, false, 0},
        {28, false, kButtonRightShoulder, false, 0},
        {26, false, kButtonA, false, 0},
        {26, true, kButtonA, true, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.id << " input 0x" << std::hex << c.input);
        // The flag is set before Start because the mystery intro decides whether it can be skipped
        // when it is built.
        GameSaveGame::s_pSaveGame->Data().mysteryIntroSeen = c.introSeen ? 1 : 0;
        Start(c.id, 0);
        // One frame passes before the input, so the press lands on a scene that is already
        // playing.
        StepMs(kStepMs);
        if (c.input == kTouch)
            TouchDown(100, 100);
        else
            HoldButtons(c.input);
        StepMs(kStepMs);
        // Releasing both kinds of input keeps a held button or touch from leaking into the next
        // case.
        HoldButtons(0);
        TouchUp();
        EXPECT_EQ(DoneCalls().size(), c.skips ? 1u : 0u);
        EXPECT_EQ(CountLines(std::string("Playing audio file: ") + kClick), c.clicks);
    }
}

TEST_F(GameNisSceneTest, TheMysteryIntroBecomesSkippableOnceLeftEvenWhenSkippedOrUnfinished)
{
    // Built but not played, so the intro is checked while it still holds its first picture.
    Build(26, 0);
    EXPECT_FALSE(m_nis->IsSkippable());
    EXPECT_EQ(MainSequence(), HashString("Idle"));
    m_nis->Play();
    for (int i = 0; i < 3; ++i)
        StepMs(kStepMs);
    // After only three frames the script is unfinished, yet leaving still marks the intro as seen.
    Stop();  // leaves it unfinished
    EXPECT_EQ(GameSaveGame::s_pSaveGame->Data().mysteryIntroSeen, 1);
    Build(26, 0);
    EXPECT_TRUE(m_nis->IsSkippable());
}

TEST_F(GameNisSceneTest, TheDrawingLessonIntroKeepsItsCoinAsTheWingsVariantAndSaysItsLine)
{
    AddMain("HowToDrawIntroNis", {{"Blue1", 1}, {"Blue2", 1}, {"Orange1", 1}, {"Yellow1", 1}});
    struct Case {
        int32_t     wing;
        uint32_t    step;
        const char* sequence;
        const char* clip[2];  // by coin
    };
    const Case kCases[] = {
        {0, 0, "Blue1", {"QZBL0034", "QZBL5020"}},
        {0, 3, "Blue1", {"QZBL0034", "QZBL5020"}},
        {0, 4, "Blue2", {"QZBL0035", "QZBL0035"}},
        {3, 8, "Orange1", {"QZOR0038", "QZOR5020"}},  // orange has no later picture
        {4, 2, "Yellow1", {"QZYE0048", "QZYE5015"}},
    };
    for (const Case& c : kCases) {
        bool seen[2] = {false, false};
        // Eight seeds for the C random generator are expected to produce both coin values, and the
        // coin is saved as the wing's variant.
        for (unsigned seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(testing::Message() << "wing " << c.wing << " step " << c.step << " seed " << seed);
            Wing(c.wing).step = c.step;
            // Any old variant is overwritten by Play, so its value never decides the coin.
            Wing(c.wing).variant = 7;  // whatever was there
            std::srand(seed);
            Build(46, c.wing);
            EXPECT_EQ(MainSequence(), HashString(c.sequence));  // held before it plays
            // The capture restarts after Build, so Narration holds only the lines looked up from
            // Play onwards.
            CDebugHox::StopCapture();
            CDebugHox::StartCapture();
            m_nis->Play();
            const uint32_t coin = Wing(c.wing).variant;
            ASSERT_LE(coin, 1u);
            seen[coin] = true;
            // The clip is looked up during Play itself, with no frame stepped, and it depends only
            // on the coin. At blue step 4 both coins share one clip.
            EXPECT_EQ(Narration(), std::vector<std::string>{c.clip[coin]});
            // Five frames are enough for the one-frame picture, and the picture must not change
            // while the scene plays.
            RunUntilDone(5);
            EXPECT_EQ(MainSequence(), HashString(c.sequence));
        }
        EXPECT_TRUE(seen[0] && seen[1]);
    }
}

TEST_F(GameNisSceneTest, WingScenesShowTheirPictureAndSayTheLinesOfTheirWingAndVariant)
{
    AddMain("OrangeWingOutroNis", {{"Idle", 1}});
    AddMain("MusicMatchOutroNis", {{"Blue", 1}, {"Orange", 1}, {"Yellow", 1}});
    AddMain("ColourCatcherIntroNis", {{"Blue", 1}, {"Orange", 1}, {"Yellow", 1}});
    AddMain("HowToDrawOutroNis", {{"Blue1", 1}, {"Blue2", 1}, {"Green1", 1}, {"Green2", 1}, {"Orange1", 1}});
    // Two frames of popOn, one of idle and two of popOff, so a character scene that finishes
    // leaves its character on popOff.
    AddAnim("BluePip", dvfmt::AnimWriter().Layer("Body").Sequence("popOn", 2).Tile("Body", 0, 0, dvtest::kRed)
                           .Sequence("idle", 1).Tile("Body", 0, 0, dvtest::kRed)
                           .Sequence("popOff", 2).Tile("Body", 0, 0, dvtest::kRed));
    struct Case {
        uint32_t                 id;
        int32_t                  wing;
        uint32_t                 step;
        uint32_t                 variant;
        const char*              sequence;
        std::vector<std::string> clips;
        bool                     character;
    };
    const Case kCases[] = {
        {35, 3, 0, 0, "Idle", {"QZOR0013"}, false},
        {35, 3, 0, 1, "Idle", {"QZOR5000"}, false},
        {41, 0, 0, 0, "Blue", {"QZBL0022", "QZBL0103"}, true},
        {41, 3, 0, 0, "Orange", {"QZOR0021", "QZOR0022"}, true},
        {42, 4, 0, 0, "Yellow", {"QZYE0038"}, true},
        {47, 0, 4, 1, "Blue1", {"QZBL5025"}, false},  // the blue outro counts the lesson just done
        {47, 0, 5, 0, "Blue2", {"QZBL0037"}, false},
        {47, 1, 3, 1, "Green1", {"QZGR5005"}, false},
        {47, 1, 4, 1, "Green2", {"QZGR0037"}, false},
        {47, 3, 9, 1, "Orange1", {"QZOR5025"}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.id << " wing " << c.wing << " step " << c.step
                                        << " variant " << c.variant);
        Wing(c.wing).step = c.step;
        Wing(c.wing).variant = c.variant;
        Start(c.id, c.wing);
        EXPECT_EQ(Narration(), c.clips);
        EXPECT_GT(RunUntilDone(40), 0);
        EXPECT_EQ(MainSequence(), HashString(c.sequence));
        const auto* pip = dynamic_cast<game::PipNis*>(m_nis.get());
        EXPECT_EQ(pip != nullptr && pip->GetCharacter() != nullptr, c.character);
        if (c.character) {
            EXPECT_EQ(pip->GetCharacter()->GetLastSequenceHash(), HashString("popOff"));
            EXPECT_TRUE(m_nis->GetEngine().HasAnimation(pip->GetCharacter()));
        }
        // Only the drawing lesson intro stores a new coin, so these scenes must leave the saved
        // variant unchanged.
        EXPECT_EQ(Wing(c.wing).variant, c.variant);  // only the intro tosses
    }
}

TEST_F(GameNisSceneTest, TheDrawingLessonOutroShowsTheSavedDrawingInItsHotspotForTheEarlyPictureOnly)
{
    // The spot is half the screen: the drawing's first rows (red), the top of the page the lesson
    // showed, show in its upper half.
    AddAnim("HowToDrawOutroNis", dvfmt::AnimWriter()
                                     .Layer("Body")
                                     .Sequence("Blue1", 1)
                                     .Tile("Body", 0, 0, dvtest::kBlue)
                                     .Rect("Hotspot0", {40, 40, 200, 160})
                                     .Sequence("Blue2", 1)
                                     .Tile("Body", 0, 0, dvtest::kBlue)
                                     .Rect("Hotspot0", {40, 40, 200, 160}));
    // The saved drawing is 320 by 240 and white, with its top 120 rows red, written where the
    // tablet keeps local data.
    const std::string drawing = m_sound.Tablet().LocalDataPath() + "DrawIt.bin";
    std::ofstream(drawing, std::ios::binary)
        << dvfmt::PictureFile(320, 240, dvfmt::PictureFile::kWhite)
               .Box(0, 0, 320, 120, dvfmt::PictureFile::kRed)
               .Bytes();

    struct Case {
        uint32_t step;
        bool     file;
        bool     shown;
    };
    // Step 2 shows the early picture with the drawing. Step 5 shows the later picture, which has
    // no drawing. The last case has no file at all.
    const Case kCases[] = {{2, true, true}, {5, true, false}, {2, false, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << (c.file ? "" : " no drawing"));
        if (!c.file) {
            // The file and its ".bak" copy are both removed, so the last case has no saved drawing
            // left anywhere.
            std::remove(drawing.c_str());
            std::remove((drawing + ".bak").c_str());
        }
        Wing(0).step = c.step;
        Start(47, 0);
        // Scene 47 is cast to the drawing lesson outro, whose loaded flag shows whether the
        // drawing was found.
        auto* outro = static_cast<game::HowToDrawOutroNis*>(m_nis.get());
        EXPECT_EQ(outro->IsPictureLoaded(), c.shown);
        StepMs(kStepMs);
        // The screen is cleared and redrawn so that the capture holds only this frame.
        dv::WindowManager::Get()->Clear();
        dv::WindowManager::Get()->Draw();
        const dvtest::Frame frame = Capture();
        EXPECT_EQ(frame.At(4, 4), dvtest::kBlue);  // the picture itself
        // The hotspot {40, 40, 200, 160} is 160 by 120, so the drawing is scaled by one half. Its
        // red rows 0 to 120 fill y 40 to 100, and white fills y 100 to 160. The checks stay 2
        // pixels inside each edge.
        EXPECT_EQ(frame.IsFilled(42, 42, 198, 98, dvtest::kRed), c.shown);
        EXPECT_EQ(frame.IsFilled(42, 102, 198, 158, dvtest::kWhite), c.shown);
        // With the drawing shown, red and white together cover exactly the 160 × 120 spot, and
        // nothing else on the screen uses either colour.
        EXPECT_EQ(frame.Count(dvtest::kRed) + frame.Count(dvtest::kWhite), c.shown ? 160 * 120 : 0);
    }
}

TEST_F(GameNisSceneTest, TheMysteryScenesTellTheirStoryInOrder)
{
    AddAnim("SolvingMysteryModeNis", dvfmt::AnimWriter()
                                         .Layer("Body")
                                         .Sequence("Idle", 1)
                                         .Tile("Body", 0, 0, dvtest::kBlue)
                                         .Point("PathAnim", {100, 60})
                                         .Point("MysteryWing", {200, 90}));
    for (const char* overlay : {"SolvingMysteryModeAnim", "SolvingMysteryModeRed"}) {
        // Each overlay's Origin at (4, 4) is taken away from the point it stands on.
        AddAnim(overlay, dvfmt::AnimWriter().Layer("Body").Sequence("Idle", 1).Tile("Body", 0, 0, dvtest::kRed)
                             .Point("Origin", {4, 4}).Sequence("Active", 2).Tile("Body", 0, 0, dvtest::kRed)
                             .Point("Origin", {4, 4}));
    }
    struct Case {
        uint32_t                 id;
        std::vector<std::string> clips;
        const char*              last;
    };
    const Case kCases[] = {
        {26,
         {"QZNA0071", "QZNA0072", "QZNA1025", "QZNA0023", "QZOR0010", "QZYE0020", "QZGR0010", "QZPR0010", "QZBL0011"},
         "Image5"},
        {27, {"QZRO0006", "QZRO0007"}, "Image2"},
        {28, {"QZNA0076", "QZRO0001", "QZRO0002", "QZRO0003", "QZRO0005"}, "Image5"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.id);
        // All three mystery scenes run with the mystery wing.
        Start(c.id, game::GameSceneManager::kMysteryWing);
        EXPECT_EQ(Narration(), c.clips);
        EXPECT_GT(RunUntilDone(80), 0);
        EXPECT_EQ(MainSequence(), HashString(c.last));
    }
    // The overlays stand on their points, drawn their path, and rest on "Idle" again.
    auto* solving = static_cast<game::SolvingMysteryModeNis*>(m_nis.get());
    for (const dv::TileAnimation* overlay : {solving->GetPathOverlay(), solving->GetWingOverlay()}) {
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->GetLastSequenceHash(), HashString("Idle"));
        EXPECT_TRUE(solving->GetEngine().HasAnimation(overlay));
    }
    // The PathAnim point (100, 60) minus the origin (4, 4) gives (96, 56). The MysteryWing point
    // (200, 90) gives (196, 86) the same way.
    EXPECT_EQ(solving->GetPathOverlay()->GetWorldPosition(), dv::Vector3(dv::Real(96), dv::Real(56), dv::kRealOne));
    EXPECT_EQ(solving->GetWingOverlay()->GetWorldPosition(), dv::Vector3(dv::Real(196), dv::Real(86), dv::kRealOne));
}

TEST_F(GameNisSceneTest, TheMysteryFinaleStandsItsCastOnTheirPointsAndReleasesThemOnLeaving)
{
    dvfmt::AnimWriter main;
    main.Layer("Body").Sequence("Black", 1).Tile("Body", 0, 0, dvtest::kBlack);
    const char* const kNames[] = {"OrangePip", "YellowPip", "BluePip", "GreenPip", "PurplePip", "Present"};
    int16_t x = 10;
    // Points are placed 40 apart from x = 10, so the sixth name, Present, stands at x = 210.
    for (const char* name : kNames) {
        main.Point(name, {x, 50});
        AddAnim(name, dvfmt::AnimWriter().Layer("Body").Sequence("zero", 1).Tile("Body", 0, 0, dvtest::kRed)
                          .Point("Origin", {4, 8}));
        x = int16_t(x + 40);
    }
    AddAnim("MysteryModeFinalNis", main);
    // Built but not played, so the cast's placement is checked before any script runs.
    Build(25, 0);
    auto* finale = static_cast<game::MysteryModeFinalNis*>(m_nis.get());
    EXPECT_FALSE(finale->IsSkippable());
    for (int c = 0; c < game::kMysteryCharacterCount; ++c) {
        const dv::TileAnimation* pip = finale->GetCharacter(game::MysteryCharacter(c));
        ASSERT_NE(pip, nullptr);
        // For example, the third character stands at 10 + 80 − 4 = 86, with its y set to 50 − 8 =
        // 42.
        EXPECT_EQ(pip->GetWorldPosition().x, dv::Real(10 + 40 * c - 4));
        EXPECT_EQ(pip->GetWorldPosition().y, dv::Real(50 - 8));
        EXPECT_EQ(pip->GetLastSequenceHash(), HashString("zero"));
        EXPECT_TRUE(finale->GetEngine().HasAnimation(pip));
    }
    EXPECT_EQ(finale->GetPresent()->GetWorldPosition().x, dv::Real(210 - 4));
    finale->Play();
    EXPECT_EQ(Narration(), (std::vector<std::string>{"QZOR0011", "QZYE0021", "QZBL0012", "QZGR0011",
                                                      "QZPR0011", "QZPR0012"}));
    EXPECT_GT(RunUntilDone(40), 0);
    // Leave is called directly so the release of the cast and the emptied script queue can be seen
    // on the object that still exists.
    finale->Leave();
    EXPECT_EQ(finale->GetCharacter(game::kOrangePip), nullptr);
    EXPECT_EQ(finale->GetPresent(), nullptr);
    EXPECT_TRUE(finale->GetSequencer().IsEmpty());
}

TEST_F(GameNisSceneTest, TheFactoryBuildsCutScenesOnlyForTheirIds)
{
    // Going three past the scene count checks that ids out of range also yield no scene. Each
    // scene built here is deleted without being entered.
    for (uint32_t id = 0; id < game::GameScene::Count + 3; ++id) {
        const bool nis = id == 9 || id == 10 || (id >= 25 && id <= 37) || (id >= 40 && id <= 43) || id == 46 ||
                         id == 47;
        std::unique_ptr<dv::Scene> scene(game::CreateNisScene(id, 0));
        EXPECT_EQ(scene != nullptr, nis) << "scene " << id;
    }
}

}  // namespace
