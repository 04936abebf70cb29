#include "src/common/activity/a1/A1Scene.h"

#include "engine/graphics/TileAnimation.h"
#include "engine/input/Controller.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameScene.h"
#include "tablet/AudioHox.h"
#include "tablet/DebugHox.h"
#include "tests/src/common/activity/a1/MazeArt.h"
#include "tests/support/game/ActivityArt.h"
#include "tests/support/game/GameStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace dvtest;
using namespace dvtest::palette;
using game::A1Scene;
using Lines = std::vector<std::string>;
using Tovarin::Kessa::CDebugHox;

constexpr uint32_t kClipMs = 300;
constexpr uint32_t kEffectMs = 60;  // over before the next touch
constexpr int kClipFrames = int(kClipMs / dvtest::SceneStage::kFrameMs) + 1;
constexpr int kFirstPromptFrames = int(A1Scene::kReminderFirstMs / dvtest::SceneStage::kFrameMs);
constexpr int kLaterPromptFrames = int(A1Scene::kReminderRepeatMs / dvtest::SceneStage::kFrameMs);
constexpr int kTimeLimitFrames = int(A1Scene::kTimeLimitMs / dvtest::SceneStage::kFrameMs);

// Offsets in the save file.
constexpr uint32_t kBadge14 = 392 + 14;
constexpr uint32_t kBadge22 = 392 + 22;
constexpr uint32_t kBadge23 = 392 + 23;
constexpr uint32_t kBlueMazeIndex = 1616 + 12;
constexpr uint32_t kBlueGiftPending = 1616 + 20;
constexpr uint32_t kToolsUnlocked = 1776;  // Prismburst, Lumacove, stamp marker
constexpr uint32_t kExtraStickers = 1780;
constexpr uint32_t kExtraPictures = 1784;
constexpr uint32_t kGiftHintPlayed = 1788;
constexpr uint32_t kNewUnlock = 1789;
constexpr uint32_t kMazeAchievementGiven = 1810;
constexpr uint32_t kMazeAchievementCount = 1812;

// The paper as the RGB565 page shows it, within one step of each channel.
bool IsPaper(Rgba c)
{
    return std::abs(c.r - 206) <= 8 && std::abs(c.g - 174) <= 4 && std::abs(c.b - 100) <= 8;
}

// What may come while a line is drawn.
enum Interruption { kHint, kExitPrompt, kPauseButton };
struct InterruptionCase {
    const char*  name;
    Interruption interruption;
};
const InterruptionCase kInterruptions[] = {
    {"hint", kHint},
    {"exit prompt", kExitPrompt},
    {"pause button", kPauseButton},
};

// The maze over the game shell: the real scene built by the game scene manager in story mode on
// the blue wing, over the maze art in small (MazeArt.h) and every clip it plays.
class A1SceneTest : public GameStage {
protected:
    void SetUp() override
    {
        GameStage::SetUp();
        m_realActivities = true;
        AddAnim("A1_Background", SpriteArt({"Idle"}));
        AddAnim("BlueMazes", MazeArt::Mazes());
        AddAnim("BlueSolutions1", MazeArt::Solutions(1, 3));
        AddAnim("BlueSolutions2", MazeArt::Solutions(4, 5));
        AddAnim("BluePip", MazeArt::Character());
        AddAnim("MazeStart", MazeArt::Marker({{"zero", kRed}, {"starthighlight", kRed}, {"highlight", kRed}}, 16));
        AddAnim("MazeItems", MazeArt::Items());
        AddAnim("A1_Unlockable", MazeArt::Marker({{"zero", kMagenta}, {"twinkles", kMagenta}}, 16));
        const game::A1Dialogue dialogue;
        const game::A1Sfx sfx;
        AddClips({dialogue.startInstruction, dialogue.startTouched, dialogue.wallWarning, dialogue.blueIntro1,
                  dialogue.blueIntro2, dialogue.blueRetry, dialogue.bluePictureFound, dialogue.blueDoorFound,
                  dialogue.blueStatueFound, dialogue.solutionIntro, dialogue.mazeFailed, dialogue.firstHint,
                  dialogue.laterHint, dialogue.inactivityPrompt, dialogue.useStylus, "QZNA0213", "WrongAnswerPop",
                  "h_Vorn_CorrectAnswerSfx_6"},
                 kClipMs);
        AddClips({sfx.lineReset, sfx.unlockableTwinkle, "h_Vorn_DeadClickSfx_6", "h_Vorn_HintButtonSfx_6"}, kEffectMs);
        for (int goal = 0; goal < game::A1LevelDataTable::kGoalCount; ++goal)
            AddClip(game::A1LevelDataTable::GetMazeGoal(goal)->clipId, kClipMs);
        m_sound.WriteWavTone("Memory/" + sfx.lineDrawingLoop + ".wav", 500, 300, 8000);
    }

    // Boots over a new save, changed by prepare, and opens the maze of the blue wing.
    A1Scene& Open(const std::function<void(game::GameSaveData&)>& prepare = nullptr)
    {
        m_donesBefore = DoneCalls().size();
        Boot();
        if (prepare)
            prepare(Save());
        Manager().SetGameMode(game::GameSceneManager::eStory);
        Manager().SetCurrentWing(0);
        Start(game::GameScene::A1);
        return Scene();
    }

    A1Scene& Scene() const { return *dynamic_cast<A1Scene*>(Manager().GetScene()); }

    // Steps until the opening has played and the child may draw; the frame it did.
    int PlayOpening()
    {
        EXPECT_TRUE(StepUntil([&] { return !Scene().IsInputLocked(); }, 300));
        return m_frame;
    }

    // Steps until the scene takes input again after a script.
    void WaitForInput() { ASSERT_TRUE(StepUntil([&] { return !Scene().IsInputLocked(); }, 600)); }

    // A line from the start down toward the bottom lane, held there.
    void HoldALine()
    {
        TouchDown(MazeArt::kStartX, MazeArt::kStartY);
        Step();
        TouchMove(MazeArt::kStartX, 180);
        Step();
    }

    void Interrupt(Interruption what)
    {
        switch (what) {
        case kHint: Press(dv::kButtonHint); break;
        case kExitPrompt: Manager().ExitPrompt(); break;
        case kPauseButton: Press(dv::kButtonPause); break;
        }
    }

    // Steps until the interruption is over (the prompt answered no, the hint played) and the
    // scene takes input again; the frame it did.
    int EndInterruption(Interruption what)
    {
        if (what == kExitPrompt) {
            Step();
            Press(dv::kButtonB);
        }
        EXPECT_TRUE(
            StepUntil([&] { return !Scene().IsInputLocked() && !Scene().IsPaused(); }, 600));
        return m_frame;
    }

    // The line's loop as the audio service plays it; -1 when it does not play.
    static int LoopVolume()
    {
        for (const Tovarin::Kessa::tAudioVoiceInfo& voice : Tovarin::Kessa::CAudioHox::GetVoices())
            if (voice.source == "memory" && voice.looping)
                return voice.volume;
        return -1;
    }

    // From the start round the pillar to the slot where the goal stands.
    void DrawToTheGoal() { DrawTo(*Scene().GetGoal()); }

    // From the start round the pillar to the slot where the object stands.
    void DrawTo(const dv::TileAnimation& object)
    {
        const uint16_t y = uint16_t(object.GetPosition().y.ToInt());
        Stroke({{MazeArt::kStartX, MazeArt::kStartY},
                {MazeArt::kStartX, MazeArt::kBottomLane},
                {MazeArt::kUpLane, MazeArt::kBottomLane},
                {MazeArt::kUpLane, y},
                {MazeArt::kGiftX, y},
                {MazeArt::kSlotX, y}});
    }

    // From the start straight across the pillar: a wall touch.
    void DrawIntoTheWall()
    {
        WaitForInput();
        Stroke({{MazeArt::kStartX, MazeArt::kStartY}, {100, MazeArt::kStartY}, {200, MazeArt::kStartY}});
    }

    // The first failed attempt: counted and logged; once the input is back, the clip named was
    // heard before the child was shown again where to begin.
    void ExpectFirstFailedAttempt(const std::string& before)
    {
        EXPECT_EQ(Scene().GetFailureCount(), 1);
        EXPECT_EQ(TakeRecords(), Lines{"CWrongAnswer(1, \"\", \"\")"});
        WaitForInput();
        const Lines clips = TakeClips();
        const auto heard = std::find(clips.begin(), clips.end(), before);
        ASSERT_NE(heard, clips.end()) << before;
        EXPECT_NE(std::find(heard, clips.end(), "QZNA0208_b"), clips.end());
    }

    void StepUntilTheSceneEnds()
    {
        ASSERT_TRUE(StepUntil([&] { return DoneCalls().size() > m_donesBefore; }, 1000));
    }

    // Ends this run of the game, its save and the player's badges: the next Open starts anew.
    void CloseAndForget()
    {
        Shutdown();
        std::remove(SavePath().c_str());
        for (uint32_t i = 0; i < game::GameBadge::Count; ++i)
            m_badges[i] = {i, i + 1, false};
        ForgetHeard();
    }

    // The frame a clip was first admitted in the category since the test began, or -1.
    int FrameHeard(const std::string& clip, uint32_t category, int after = 0) const
    {
        for (const PlayedClip& played : m_played)
            if (played.frame > after && played.clip == clip && played.category == category)
                return played.frame;
        return -1;
    }
    bool WasHeard(const std::string& clip, uint32_t category) const { return FrameHeard(clip, category) >= 0; }

    // The clips heard since the last Take, without the category.
    Lines TakeClips()
    {
        Lines clips;
        for (const std::string& heard : TakeHeard())
            clips.push_back(heard.substr(heard.find(' ') + 1));
        return clips;
    }

    uint8_t Byte(uint32_t offset) const { return reinterpret_cast<const uint8_t*>(&Record())[offset]; }
    int32_t Word(uint32_t offset) const
    {
        int32_t word = 0;
        std::memcpy(&word, reinterpret_cast<const uint8_t*>(&Record()) + offset, sizeof word);
        return word;
    }

    size_t m_donesBefore = 0;

    static bool IsPathColour(dvfw::Canvas& canvas)
    {
        const dv::Vector3 c = canvas.GetPixelColor(uint16_t(MazeArt::kPath.x0 + 4), uint16_t(MazeArt::kPath.y0 + 4));
        return c.x == dv::kRealOne && c.y == dv::kRealOne && c.z == dv::Real();
    }
};

TEST_F(A1SceneTest, TheFirstMazeOfAWingIsTheLastOneWithoutOtherObjectsWhateverRandGives)
{
    Boot();
    for (const unsigned seed : {1u, 2u, 77u, 1234u, 99999u}) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        A1Scene scene(true, true, 0);
        scene.Enter();
        EXPECT_EQ(scene.GetMazeIndex(), 4);
        EXPECT_EQ(scene.GetMaze()->GetLastSequenceHash(), dv::HashString("Maze5"));
        EXPECT_TRUE(scene.GetDistractors().empty());
        EXPECT_EQ(scene.GetSolutionSequence().substr(0, 5), "path5");
        scene.Leave();
    }
}

// A saved index of any maze gives a random one, with two other objects, never the goal or each
// other; the solution of mazes 4 and 5 is in the second solution animation.
TEST_F(A1SceneTest, AnyMazeIsRandomWithTwoOtherObjectsUnlikeTheGoalAndEachOther)
{
    Boot();
    Save().storyWing[0].mazeIndex = game::kMazeAny;
    bool mazes[5] = {};
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        A1Scene scene(true, true, 0);
        scene.Enter();
        mazes[scene.GetMazeIndex()] = true;
        ASSERT_EQ(scene.GetDistractors().size(), 2u);
        const uint32_t goal = dv::HashString(game::A1LevelDataTable::GetMazeGoal(scene.GetGoalIndex())->frameSequence);
        const uint32_t first = scene.GetDistractors()[0]->GetLastSequenceHash();
        const uint32_t second = scene.GetDistractors()[1]->GetLastSequenceHash();
        EXPECT_NE(first, goal);
        EXPECT_NE(second, goal);
        EXPECT_NE(first, second);
        const std::string maze = std::to_string(scene.GetMazeIndex() + 1);
        EXPECT_EQ(scene.GetSolutionSequence().substr(0, 5), "path" + maze);
        EXPECT_EQ(scene.GetSolutionEndSequence(), scene.GetSolutionSequence() + "Finish");
        scene.Leave();
    }
    EXPECT_TRUE(std::all_of(std::begin(mazes), std::end(mazes), [](bool seen) { return seen; }));
}

TEST_F(A1SceneTest, TheOpeningNamesTheGoalThenThePaperShowsTheStartAndUntouchedThePromptsComeThenTheMazeIsGivenUp)
{
    A1Scene& scene = Open();
    const int unlocked = PlayOpening();
    const std::string goal = game::A1LevelDataTable::GetMazeGoal(scene.GetGoalIndex())->clipId;
    EXPECT_EQ(Heard(), (Lines{"1 QZBL0100", "1 QZNA0208_b", "1 " + goal}));

    const Frame shown = Drawn();
    EXPECT_TRUE(IsPaper(shown.At(100, 60))) << shown.At(100, 60);
    EXPECT_EQ(shown.At(MazeArt::kStartX, MazeArt::kStartY), kRed);
    EXPECT_EQ(shown.At(MazeArt::kPillar.x0 + 2, 100), kBlue);  // the walls in front of the paper

    // 10 s after the opening, then 30 s after each prompt has ended.
    int prompt = 0;
    for (int i = 0; i < 3; ++i) {
        const int wait = i == 0 ? kFirstPromptFrames : kLaterPromptFrames;
        const int from = i == 0 ? unlocked : prompt + kClipFrames;
        ASSERT_TRUE(StepUntil([&] { return FrameHeard("QZNA0217", 1, prompt) >= 0; }, wait + kClipFrames + 5));
        prompt = FrameHeard("QZNA0217", 1, prompt);
        // Each step of a script takes its frame: a few frames more than the wait alone.
        EXPECT_NEAR(prompt - from, wait, 4) << "prompt " << i;
    }
    // Untouched, the maze is given up 120 s after the opening.
    ASSERT_TRUE(StepUntil([&] { return WasHeard("QZNA0212_b", 1); }, kTimeLimitFrames));
    EXPECT_NEAR(FrameHeard("QZNA0212_b", 1) - unlocked, kTimeLimitFrames, 4);
    StepUntilTheSceneEnds();
    EXPECT_EQ(DoneCalls()[0].reason, uint32_t(dvfw::ExitReason::eFinished));
    EXPECT_EQ(Byte(kBadge14), 0);
}

TEST_F(A1SceneTest, ALineIsWhiteAndThreePixelsWideAWallWipesItAndTheSecondWallTouchIsAFailedAttempt)
{
    A1Scene& scene = Open();
    PlayOpening();
    TakeHeard();
    TouchDown(MazeArt::kStartX, MazeArt::kStartY);
    Step();
    TouchMove(100, MazeArt::kStartY);
    Step();
    EXPECT_TRUE(scene.IsStrokeDown());
    EXPECT_EQ(scene.GetLineSound().GetVolume(), 100u);
    const Frame line = Drawn();
    int white = 0;
    for (int y = 100; y < 140; ++y)
        white += line.At(70, y) == kWhite ? 1 : 0;
    EXPECT_EQ(white, 3);
    EXPECT_TRUE(line.IsFilled(50, 118, 95, 121, kWhite));

    // On across the pillar in one move: wiped in the frame it touched.
    TouchMove(200, MazeArt::kStartY);
    const Frame wiped = Drawn();
    EXPECT_TRUE(IsPaper(wiped.At(70, 120))) << wiped.At(70, 120);
    EXPECT_FALSE(scene.IsStrokeDown());
    EXPECT_EQ(scene.GetLineSound().GetVolume(), 0u);
    TouchUp();
    Step(2 * kClipFrames);
    EXPECT_EQ(TakeHeard(), (Lines{"1 QZNA0209", "10 LineResets", "1 QZNA0210"}));
    EXPECT_EQ(scene.GetFailureCount(), 0);
    TakeRecords();

    DrawIntoTheWall();
    ExpectFirstFailedAttempt("QZBL0020");  // the retry line, after a wall touched before
}

// A line that reaches another object is wiped at once and is a failed attempt: the child is
// shown again where to begin.
TEST_F(A1SceneTest, ALineThatReachesAnotherObjectIsWipedAndAFailedAttempt)
{
    A1Scene& scene =
        Open([](game::GameSaveData& save) { save.storyWing[0].mazeIndex = game::kMazeAny; });
    ASSERT_EQ(scene.GetDistractors().size(), 2u);
    PlayOpening();
    TakeHeard();
    TakeRecords();
    DrawTo(*scene.GetDistractors()[0]);
    EXPECT_FALSE(scene.IsStrokeDown());
    EXPECT_EQ(scene.GetLineSound().GetVolume(), 0u);
    EXPECT_TRUE(IsPaper(Drawn().At(MazeArt::kStartX, MazeArt::kBottomLane - 10)));
    ExpectFirstFailedAttempt("WrongAnswerPop");
    EXPECT_TRUE(WasHeard("WrongAnswerPop", 1));
}

// The first lift in the middle of a line only wipes it; the second is a failed attempt, and,
// a line having been lifted before, it brings the wing's retry line.
TEST_F(A1SceneTest, TheSecondLiftInTheMiddleOfALineIsAFailedAttempt)
{
    A1Scene& scene = Open();
    PlayOpening();
    TakeHeard();
    TakeRecords();
    const auto downToTheLane = [this] {
        Stroke({{MazeArt::kStartX, MazeArt::kStartY}, {MazeArt::kStartX, MazeArt::kBottomLane}});
    };
    downToTheLane();
    EXPECT_FALSE(scene.IsStrokeDown());
    EXPECT_EQ(scene.GetFailureCount(), 0);
    Step(2 * kClipFrames);
    EXPECT_TRUE(IsPaper(Drawn().At(MazeArt::kStartX, MazeArt::kBottomLane - 10)));
    EXPECT_EQ(TakeClips(), (Lines{"QZNA0209", "LineResets"}));
    EXPECT_EQ(TakeRecords(), Lines{});

    downToTheLane();
    ExpectFirstFailedAttempt("QZBL0020");
}

// A line drawn down from the start and held when a hint, the exit prompt or the pause button
// comes is lost there: wiped at once, its loop quiet, neither a lift nor a failed attempt. The
// touch, moved across the pillar under the interruption and on after it, draws nothing and
// touches no wall; nor does a later touch away from the start.
TEST_F(A1SceneTest, AHintTheExitPromptAndThePauseButtonCutALineAndItsTouchDrawsNothingAfter)
{
    A1Scene& scene = Open();
    PlayOpening();
    for (const InterruptionCase& c : kInterruptions) {
        SCOPED_TRACE(c.name);
        TakeHeard();
        HoldALine();
        EXPECT_TRUE(scene.IsStrokeDown());
        ASSERT_EQ(LoopVolume(), 100);
        Interrupt(c.interruption);
        EXPECT_FALSE(scene.IsStrokeDown());
        EXPECT_EQ(LoopVolume(), 0);
        TouchMove(200, 180);
        Step();
        EXPECT_EQ(LoopVolume(), 0);

        EndInterruption(c.interruption);
        TouchMove(210, 170);
        Step();
        EXPECT_FALSE(scene.IsStrokeDown());
        EXPECT_EQ(LoopVolume(), 0);
        TouchUp();
        Step();
        Stroke({{240, 80}, {250, 90}});
        Step(2 * kClipFrames);
        const Frame shown = Drawn();
        for (const TouchPoint at : {TouchPoint{MazeArt::kStartX, 150}, TouchPoint{120, 180},
                                    TouchPoint{205, 175}, TouchPoint{245, 85}})
            EXPECT_TRUE(IsPaper(shown.At(at.x, at.y)))
                << at.x << "," << at.y << " " << shown.At(at.x, at.y);
        const Lines clips = TakeClips();
        for (const char* clip : {"LineResets", "QZNA0210"})
            EXPECT_EQ(std::count(clips.begin(), clips.end(), clip), 0) << clip;
        EXPECT_EQ(scene.GetFailureCount(), 0);
    }
}

// A line cut off starts the timers again as a lifted one does, and once: the prompts come 10 s
// after input is back and 30 s apart, and the maze is given up two minutes after the cut,
// paused time not counted.
TEST_F(A1SceneTest, ACutLineStartsThePromptsAndTheTimeLimitAgainOnce)
{
    for (const InterruptionCase& c : kInterruptions) {
        SCOPED_TRACE(c.name);
        A1Scene& scene = Open();
        PlayOpening();
        HoldALine();
        const int cut = m_frame + 1;
        Interrupt(c.interruption);
        TouchUp();
        Step();
        const int resumed = EndInterruption(c.interruption);
        ASSERT_FALSE(scene.IsStrokeDown());
        const int timedFrom = c.interruption == kExitPrompt ? resumed : cut;

        ASSERT_TRUE(StepUntil([&] { return FrameHeard("QZNA0217", 1, resumed) >= 0; },
                              kFirstPromptFrames + 10));
        const int prompt = FrameHeard("QZNA0217", 1, resumed);
        EXPECT_NEAR(prompt - resumed, kFirstPromptFrames, 4);
        ASSERT_TRUE(StepUntil([&] { return FrameHeard("QZNA0217", 1, prompt) >= 0; },
                              kLaterPromptFrames + 20));
        EXPECT_GE(FrameHeard("QZNA0217", 1, prompt) - prompt, kLaterPromptFrames);

        ASSERT_TRUE(StepUntil([&] { return WasHeard("QZNA0212_b", 1); }, kTimeLimitFrames));
        EXPECT_NEAR(FrameHeard("QZNA0212_b", 1) - timedFrom, kTimeLimitFrames, 4);
        EXPECT_EQ(scene.GetFailureCount(), 4);
        CloseAndForget();
    }
}

// A hint cuts a held line but leaves the time limit alone: it stays stopped while the touch
// rests on the paper, past its two minutes, and runs from the release; the prompts likewise, a
// touch held through the hint or let go under its lock. Before, the hint's cut restarted it
// under the touch.
TEST_F(A1SceneTest, AHintUnderAHeldLineLeavesTheTimeLimitWaitingForTheRelease)
{
    for (const bool letGoUnderTheHint : {false, true}) {
        SCOPED_TRACE(letGoUnderTheHint ? "let go under the hint" : "held past the time limit");
        A1Scene& scene = Open();
        PlayOpening();
        Step(5);  // the opening's last items start the timers
        HoldALine();
        Interrupt(kHint);
        ASSERT_FALSE(scene.IsStrokeDown());
        if (letGoUnderTheHint) {
            TouchUp();
            Step();
        } else {
            Step(kTimeLimitFrames + 30);
            EXPECT_FALSE(WasHeard("QZNA0212_b", 1));
            EXPECT_EQ(scene.GetFailureCount(), 0);
            TouchUp();
            Step();
        }
        const int released = m_frame;
        ASSERT_TRUE(StepUntil([&] { return WasHeard("QZNA0212_b", 1); }, kTimeLimitFrames + 10));
        EXPECT_NEAR(FrameHeard("QZNA0212_b", 1) - released, kTimeLimitFrames, 4);
        EXPECT_EQ(scene.GetFailureCount(), 4);
        CloseAndForget();
    }
}

// The opening starts the timers a frame or two after it opens input: a line begun at once is
// under way when they start, and its lift starts the prompts again, once, from the lift.
TEST_F(A1SceneTest, ALineBegunAsInputOpensStartsThePromptsOnceFromItsLift)
{
    A1Scene& scene = Open();
    PlayOpening();
    Stroke({{MazeArt::kStartX, MazeArt::kStartY}, {MazeArt::kStartX, 180}});
    const int lifted = m_frame;
    ASSERT_FALSE(scene.IsStrokeDown());
    ASSERT_TRUE(
        StepUntil([&] { return FrameHeard("QZNA0217", 1, lifted) >= 0; }, kFirstPromptFrames + 10));
    const int prompt = FrameHeard("QZNA0217", 1, lifted);
    EXPECT_NEAR(prompt - lifted, kFirstPromptFrames, 4);
    ASSERT_TRUE(
        StepUntil([&] { return FrameHeard("QZNA0217", 1, prompt) >= 0; }, kLaterPromptFrames + 20));
    EXPECT_GE(FrameHeard("QZNA0217", 1, prompt) - prompt, kLaterPromptFrames);
}

// The ladder: shown again where to begin, then the way, then given up; the index of the maze
// given up is kept for the next visit of the wing.
TEST_F(A1SceneTest, ThreeFailedAttemptsShowTheWayAgainThenTheSolutionThenGiveUp)
{
    A1Scene& scene = Open([](game::GameSaveData& save) { save.storyWing[0].mazeIndex = game::kMazeAny; });
    PlayOpening();
    DrawIntoTheWall();  // a warning only
    DrawIntoTheWall();
    WaitForInput();
    Lines clips = TakeClips();
    EXPECT_NE(std::find(clips.begin(), clips.end(), "QZNA0208_b"), clips.end());
    EXPECT_FALSE(scene.IsSolutionShown());

    DrawIntoTheWall();
    WaitForInput();
    clips = TakeClips();
    EXPECT_NE(std::find(clips.begin(), clips.end(), "QZNA0212"), clips.end());
    EXPECT_TRUE(scene.IsSolutionShown());
    // The solution's end frame stays on both canvases.
    EXPECT_TRUE(IsPathColour(scene.GetMazeCanvas()));
    EXPECT_TRUE(IsPathColour(scene.GetStartCanvas()));
    const Frame shown = Drawn();
    EXPECT_EQ(shown.At(MazeArt::kPath.x0 + 4, MazeArt::kPath.y0 + 4), kYellow);

    // Given up, the maze prompts no more, though the line's touch ended under the script.
    DrawIntoTheWall();
    WaitForInput();
    EXPECT_FALSE(scene.IsReminderArmed());
    StepUntilTheSceneEnds();
    EXPECT_TRUE(WasHeard("QZNA0212_b", 1));
    EXPECT_FALSE(WasHeard("h_Vorn_CorrectAnswerSfx_6", 1));
    EXPECT_EQ(DoneCalls()[0].reason, uint32_t(dvfw::ExitReason::eFinished));
    EXPECT_EQ(Byte(kBadge14), 0);
    EXPECT_EQ(Word(kBlueMazeIndex), scene.GetMazeIndex());
}

TEST_F(A1SceneTest, ReachingTheGoalAwardsTheBadgeSavesAnyMazeAndCountsOnlyAMazeWithoutAFailedAttempt)
{
    struct Case {
        const char* what;
        uint32_t    count;      // perfect mazes before
        uint8_t     given;      // the achievement before
        bool        failFirst;  // one failed attempt before the goal
        uint32_t    countAfter;
        uint8_t     givenAfter;
        Lines       records;
    };
    const Case kCases[] = {
        {"counted", 2, 0, false, 3, 0, {}},
        {"not counted after a failed attempt", 2, 0, true, 2, 0, {}},
        {"the eighth earns the achievement", 7, 0, false, 7, 1, {"CAchievementEarned(29)"}},
        {"the ninth earns nothing", 7, 1, false, 7, 1, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        A1Scene& scene = Open([&c](game::GameSaveData& save) {
            save.achievementCount[0] = c.count;
            save.achievementGiven[2] = c.given;
        });
        PlayOpening();
        if (c.failFirst) {
            DrawIntoTheWall();
            DrawIntoTheWall();
        }
        WaitForInput();
        TakeRecords();
        const std::string found = scene.GetFoundLine();
        DrawToTheGoal();
        WaitForInput();
        EXPECT_FALSE(scene.IsReminderArmed());  // a maze found prompts no more
        StepUntilTheSceneEnds();
        const Lines all = TakeRecords();
        Lines records = all;
        records.erase(std::remove_if(records.begin(), records.end(),
                                     [](const std::string& r) { return r.rfind("CAchievement", 0) != 0; }),
                      records.end());
        EXPECT_EQ(records, c.records);
        EXPECT_EQ(DoneCalls().back().reason, uint32_t(dvfw::ExitReason::eFinished));
        // The solution is logged once, not again when the maze is finished.
        EXPECT_EQ(std::count_if(all.begin(), all.end(),
                                [](const std::string& r) { return r.rfind("CCorrectAnswer", 0) == 0; }),
                  1);
        EXPECT_EQ(Byte(kBadge14), 1);
        EXPECT_EQ(Word(kBlueMazeIndex), game::kMazeAny);
        EXPECT_EQ(Word(kMazeAchievementCount), int32_t(c.countAfter));
        EXPECT_EQ(Byte(kMazeAchievementGiven), c.givenAfter);
        const int correct = FrameHeard("h_Vorn_CorrectAnswerSfx_6", 1);
        EXPECT_GT(correct, 0);
        EXPECT_GT(FrameHeard(found, 1, correct), correct);
        CloseAndForget();
    }
}

// From a new save: the Prismburst tool, picture 1, sticker 1, picture 2, sticker 2, the
// Lumacove tool, picture 3, sticker 3, the stamp marker, then pictures and stickers to ten.
TEST_F(A1SceneTest, TwentyThreeGiftsGiveTheToolsPicturesAndStickersInTheirOrder)
{
    A1Scene& scene = Open();
    auto state = [this] {
        return std::to_string(Byte(kToolsUnlocked)) + std::to_string(Byte(kToolsUnlocked + 1)) +
               std::to_string(Byte(kToolsUnlocked + 2)) + " " + std::to_string(Word(kExtraPictures)) + "/" +
               std::to_string(Word(kExtraStickers));
    };
    Lines gifts;
    for (int i = 0; i < 23; ++i) {
        scene.AwardGift();
        gifts.push_back(state());
        EXPECT_EQ(Byte(kBadge22), 1) << i;
        EXPECT_EQ(Byte(kBadge23), i == 22 ? 1 : 0) << i;
    }
    EXPECT_EQ(gifts, (Lines{"100 0/0", "100 1/0", "100 1/1", "100 2/1", "100 2/2", "110 2/2", "110 3/2", "110 3/3",
                            "111 3/3", "111 4/3", "111 4/4", "111 5/4", "111 5/5", "111 6/5", "111 6/6", "111 7/6",
                            "111 7/7", "111 8/7", "111 8/8", "111 9/8", "111 9/9", "111 10/9", "111 10/10"}));
    EXPECT_EQ(Byte(kNewUnlock), 1);
    scene.AwardGift();
    EXPECT_EQ(state(), "111 10/10");
}

TEST_F(A1SceneTest, AToolUnlockedBeforeItsGiftGivesAPictureInstead)
{
    A1Scene& scene = Open([](game::GameSaveData& save) { save.toolUnlocked[0] = 1; });
    scene.AwardGift();
    EXPECT_EQ(Word(kExtraPictures), 1);
    EXPECT_EQ(Byte(kBadge22), 0);
    EXPECT_EQ(Byte(kNewUnlock), 1);
}

// Once the mystery is solved a gift left behind comes back; its hint is heard once a save, and
// the line that passes over it collects it.
TEST_F(A1SceneTest, AGiftLeftBehindComesBackAndTheLineCollectsIt)
{
    auto solved = [](game::GameSaveData& save) {
        save.mysterySolved = 1;
        save.storyWing[0].mazeGift = 1;
    };
    A1Scene& scene = Open(solved);
    ASSERT_TRUE(scene.IsGiftPresent());
    EXPECT_EQ(Byte(kGiftHintPlayed), 1);
    PlayOpening();
    Step(kClipFrames);
    EXPECT_TRUE(WasHeard("QZNA0213", 1));
    DrawToTheGoal();
    StepUntilTheSceneEnds();
    EXPECT_TRUE(WasHeard("UnlockableTwinkle", 10));
    EXPECT_EQ(Byte(kToolsUnlocked), 1);
    EXPECT_EQ(Byte(kBlueGiftPending), 0);
    CloseAndForget();

    // Reached without collecting it, it waits for the next visit.
    A1Scene& next = Open([&solved](game::GameSaveData& save) {
        solved(save);
        save.mazeGiftHintPlayed = 1;
    });
    ASSERT_TRUE(next.IsGiftPresent());
    PlayOpening();
    Step(kClipFrames);
    EXPECT_FALSE(WasHeard("QZNA0213", 1));
    next.FoundSolution();
    EXPECT_EQ(Byte(kBlueGiftPending), 1);
}

TEST_F(A1SceneTest, TheFirstHintNamesTheGoalAgainAndALaterOneShowsThePathWithoutLeavingIt)
{
    A1Scene& scene = Open();
    PlayOpening();
    TakeHeard();
    TakeRecords();
    const std::string goal = game::A1LevelDataTable::GetMazeGoal(scene.GetGoalIndex())->clipId;
    Press(dv::kButtonHint);
    WaitForInput();
    const Lines first = TakeHeard();
    for (const char* clip : {"10 h_Vorn_HintButtonSfx_6", "12 h_Vorn_HintButtonSfx_6", "1 QZNA0215"})
        EXPECT_NE(std::find(first.begin(), first.end(), clip), first.end()) << clip;
    EXPECT_EQ(std::count(first.begin(), first.end(), "1 " + goal), 1);
    EXPECT_EQ(TakeRecords(), Lines{"CHintRequest(1, \"\")"});

    Press(dv::kButtonHint);
    ASSERT_TRUE(StepUntil([&] { return scene.GetSolution()->GetLastSequenceHash() ==
                                       dv::HashString(scene.GetSolutionEndSequence().c_str()); }, 60));
    EXPECT_EQ(Drawn().At(MazeArt::kPath.x0 + 4, MazeArt::kPath.y0 + 4), kYellow);
    WaitForInput();
    EXPECT_TRUE(WasHeard("QZNA0216", 1));
    EXPECT_FALSE(IsPathColour(scene.GetStartCanvas()));
    EXPECT_TRUE(IsPaper(Drawn().At(MazeArt::kPath.x0 + 4, MazeArt::kPath.y0 + 4)));
}

TEST_F(A1SceneTest, ThePadOrAAsksForTheStylusOnceThenClicks)
{
    Open();
    PlayOpening();
    TakeHeard();
    for (const uint32_t button : {dv::kButtonRight, dv::kButtonA, dv::kButtonA}) {
        Press(button);
        Step(3);
    }
    EXPECT_EQ(TakeHeard(), (Lines{"1 QZNA0137", "10 h_Vorn_DeadClickSfx_6", "10 h_Vorn_DeadClickSfx_6"}));
}

// Every third touch away from the start and the gift shows again where to begin; a touch of the
// start in between does not count.
TEST_F(A1SceneTest, EveryThirdMissedTouchShowsWhereToBeginAgain)
{
    A1Scene& scene = Open();
    PlayOpening();
    TakeHeard();
    for (const TouchPoint touch :
         {TouchPoint{100, 60}, TouchPoint{MazeArt::kStartX, MazeArt::kStartY},
          TouchPoint{100, 60}}) {
        Tap(touch.x, touch.y);
        Step(3);
    }
    EXPECT_FALSE(scene.IsInputLocked());
    Tap(100, 60);
    EXPECT_TRUE(scene.IsInputLocked());
    WaitForInput();
    const Lines clips = TakeClips();
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "h_Vorn_DeadClickSfx_6"), 3);
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "QZNA0208_b"), 1);
    EXPECT_EQ(scene.GetFailureCount(), 0);
}

// A wing above 4 and a visit above 3 have no lines of their own: the last wing's and the last
// visit's are said, with one debug line each. Saved values outside their ranges count as their
// bounds: any maze, ten stickers (and then no gift).
TEST_F(A1SceneTest, ValuesOutsideTheTablesAndTheSavesRangesAreClamped)
{
    Boot();
    Save().storyWing[0].step = 9;  // visit 4
    Save().storyWing[0].mazeIndex = 9;
    Save().mysterySolved = 1;
    Save().storyWing[0].mazeGift = 1;
    Save().extraStickers = 12;
    Save().extraPictures = 11;
    CDebugHox::StartCapture();
    {
        A1Scene scene(true, true, 0);
        EXPECT_STREQ(scene.GetOpeningLine(), "QZBL0023");
        EXPECT_FALSE(scene.IsGiftPresent());
        scene.Enter();
        EXPECT_EQ(scene.GetDistractors().size(), 2u);
        scene.Leave();
    }
    EXPECT_EQ(Save().storyWing[0].mazeIndex, game::kMazeAny);
    EXPECT_EQ(Save().extraStickers, 10u);
    EXPECT_EQ(Save().extraPictures, 10u);
    {
        A1Scene scene(true, true, 7);
        EXPECT_EQ(scene.GetWing(), 4u);
        EXPECT_STREQ(scene.GetOpeningLine(), "QZYE0100");
        EXPECT_EQ(scene.GetRetryLine(), "QZYE0030");
    }
    const Lines lines = CDebugHox::StopCapture();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.rfind("A1Scene:", 0) == 0; }),
              2);
}

// Overlays that lack the maze or its solution: each missing sequence is named, with the overlay.
TEST_F(A1SceneTest, ADamagedOverlayIsNamedWithTheSequenceItLacks)
{
    dvfmt::AnimWriter mazes;
    mazes.Layer("Walls")
        .Sequence("Maze1", 1)
        .Point("Start", {int16_t(MazeArt::kStartX), int16_t(MazeArt::kStartY)});
    AddAnim("BlueMazes", mazes);
    AddAnim("BlueSolutions2", MazeArt::Solutions(4, 4));
    Boot();
    CDebugHox::StartCapture();
    {
        A1Scene scene(true, true, 0);  // the wing's first maze, the fifth
        scene.Enter();
        const Lines lines = CDebugHox::StopCapture();
        for (const std::string& named :
             {std::string("BlueMazes has no sequence Maze5"),
              "BlueSolutions2 has no sequence " + scene.GetSolutionSequence(),
              "BlueSolutions2 has no sequence " + scene.GetSolutionEndSequence()})
            EXPECT_EQ(std::count(lines.begin(), lines.end(), "A1Scene: " + named + "\n"), 1)
                << named;
        scene.Leave();
    }
}

// The Part's visits that ask for a particular object or say another line.
TEST_F(A1SceneTest, SomeVisitsAskForTheirOwnObjectAndSayTheirOwnLine)
{
    struct Case {
        int         wing;
        uint32_t    step;
        uint32_t    variant;
        int         goalLow;  // the goal, or the range a random one is drawn from
        int         goalHigh;
        const char* opening;
        const char* found;
    };
    const Case kCases[] = {
        {0, 0, 0, 0, 16, "QZBL0100", nullptr},
        {0, 2, 1, 13, 13, "QZBL5000", "QZBL0019"},
        {0, 2, 0, 16, 16, "QZBL0101", "QZBL0019"},
        {0, 6, 0, 15, 15, "QZBL0023", "QZBL0019"},
        {1, 3, 0, 0, 16, "QZGR0101", nullptr},
        {2, 1, 1, 6, 11, "QZPR5000", "QZPR0019"},
        {2, 1, 0, 14, 14, "QZPR0100", "QZPR0021"},
        {3, 2, 0, 0, 5, "QZOR0101", "QZOR0017"},
        {4, 6, 0, 6, 11, "QZYE0100d", "QZYE0027"},
        {4, 7, 1, 6, 11, "QZYE0100d", "QZYE0027"},
    };
    Boot();
    for (const Case& c : kCases) {
        for (const unsigned seed : {3u, 5u, 8u}) {
            SCOPED_TRACE(testing::Message() << "wing " << c.wing << " step " << c.step << " variant " << c.variant
                                            << " seed " << seed);
            Save().storyWing[c.wing].step = c.step;
            Save().storyWing[c.wing].variant = c.variant;
            std::srand(seed);
            const A1Scene scene(true, true, c.wing);
            EXPECT_GE(scene.GetGoalIndex(), c.goalLow);
            EXPECT_LE(scene.GetGoalIndex(), c.goalHigh);
            EXPECT_STREQ(scene.GetOpeningLine(), c.opening);
            if (c.found != nullptr) {
                EXPECT_STREQ(scene.GetFoundLine(), c.found);
            }
        }
    }
}

TEST(A1SceneGeometryTest, ASegmentTouchesAWallByAnEndInsideOrByCrossingAnEdge)
{
    using dv::Real;
    const dv::Rectangle wall{Real(100), Real(50), Real(104), Real(150)};
    struct Case {
        const char* what;
        int         ax, ay, bx, by;
        bool        touches;
    };
    const Case kCases[] = {
        {"wholly inside", 101, 60, 103, 140, true},
        {"an end on the border", 90, 50, 100, 50, true},
        {"jumping over a thin wall", 80, 100, 120, 100, true},
        {"crossing a corner", 98, 47, 106, 55, true},
        {"beside it", 90, 40, 90, 160, false},
        {"above it", 80, 49, 120, 49, false},
        {"round its corner, its box overlapping", 95, 52, 101, 44, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const dv::Vector2 a{Real(c.ax), Real(c.ay)}, b{Real(c.bx), Real(c.by)};
        EXPECT_EQ(A1Scene::LineInterscectsRect(a, b, wall), c.touches);
        EXPECT_EQ(A1Scene::LineInterscectsRect(b, a, wall), c.touches);
    }
}

TEST(A1SceneGeometryTest, SegmentsMeetWithTheirEndsIncludedAndParallelOnesNever)
{
    using dv::Real;
    struct Case {
        const char* what;
        double      x1, y1, x2, y2, x3, y3, x4, y4;
        bool        meet;
    };
    const Case kCases[] = {
        {"crossing", 0, 0, 10, 10, 0, 10, 10, 0, true},
        {"meeting at an end", 0, 0, 10, 0, 10, 0, 10, 10, true},
        {"short of each other", 0, 0, 4, 4, 0, 10, 10, 0, false},
        {"parallel", 0, 0, 10, 0, 0, 1, 10, 1, false},
        {"collinear and overlapping", 0, 0, 10, 0, 5, 0, 15, 0, false},
        // A determinant from 0 to under 1.0 counts as parallel; a negative one of any size does not.
        {"crossing, a determinant of 0.5", 0, 0, 10, 0, 5, -0.025, 5, 0.025, false},
        {"crossing, a determinant of -0.5", 0, 0, 10, 0, 5, 0.025, 5, -0.025, true},
        // Products of these overflow 32 bits before the shift: they must not wrap.
        {"far out", -10000, -10000, 10000, 10000, -10000, 10000, 10000, -10000, true},
        {"far out and apart", -10000, -10000, -5000, -5000, 5000, -5000, 10000, -10000, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const dv::Vector2 p1{Real(c.x1), Real(c.y1)}, p2{Real(c.x2), Real(c.y2)};
        const dv::Vector2 p3{Real(c.x3), Real(c.y3)}, p4{Real(c.x4), Real(c.y4)};
        EXPECT_EQ(A1Scene::LineIntersectsLine(p1, p2, p3, p4), c.meet);
    }
}

}  // namespace
