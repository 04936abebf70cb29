#include "src/common/activity/a2/A2Scene.h"

#include "engine/core/Hash.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/input/Controller.h"
#include "src/common/DifficultySelect.h"
#include "src/common/GameSaveGame.h"
#include "src/common/TallyScreenWindow.h"
#include "tests/support/game/ActivityArt.h"
#include "tests/support/game/GameStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using game::A2Scene;
using game::GameSceneManager;
using game::GameScene::A2;

// Where every layout of the background places things, in screen pixels.
constexpr dvtest::Spot kPlaces[] = {
    {"Object1", 40, 60},        {"Object2", 100, 60},       {"Object3", 160, 60},
    {"Object4", 220, 60},       {"Object5", 280, 60},       {"Object6", 160, 180},
    {"PopupBG", 160, 150},      {"PlanetsButton", 80, 150}, {"LandscapeButton", 160, 150},
    {"BugsButton", 240, 150},   {"HowToPlayBall", 60, 100}, {"HowToPlayHat", 160, 100},
    {"HowToPlayBox", 260, 100},
};

dvtest::Spot Place(const char* name)
{
    for (const dvtest::Spot& spot : kPlaces) {
        if (std::string(spot.name) == name)
            return spot;
    }
    ADD_FAILURE() << name;
    return {name, 0, 0};
}

const char* const kLayouts[] = {"Idle",       "Planets3",   "Planets4", "Planets5", "Landscape3",
                                "Landscape4", "Landscape5", "Insects3", "Insects4", "Insects5"};

// The screen: its anchor where it is placed, so that its points are screen pixels.
dvfmt::AnimWriter BackgroundArt()
{
    dvfmt::AnimWriter art;
    art.Layer("Body");
    for (const char* layout : kLayouts) {
        art.Sequence(layout, 1).Tile("Body", 0, 0, dvtest::kBlue).Point("Origin", {160, 120});
        for (const dvtest::Spot& spot : kPlaces)
            art.Point(spot.name, {int16_t(spot.x), int16_t(spot.y)});
    }
    return art;
}

// A piece: twelve frames a board, touched within 10 pixels of where it stands.
dvfmt::AnimWriter PieceArt()
{
    dvfmt::AnimWriter art;
    art.Layer("Body");
    for (const char* board : {"Planets", "Landscape", "Insects"})
        art.Sequence(board, 12)
            .Tile("Body", 0, 0, dvtest::kRed)
            .Point("Origin", {0, 0})
            .Rect("Hotspot0", {-10, -10, 10, 10});
    return art;
}

// Every clip the game plays, short, and the tones a little longer.
const char* const kClips[] = {
    "QZNA0254_alt",
    "QZNA0201",
    "QZNA0402",
    "QZNA0398",
    "QZNA5335",
    "QZNA0409",
    "QZNA0412",
    "QZNA5325",
    "QZNA0344",
    "QZNA1027",
    "QZNA1029",
    "QZNA1031",
    "QZNA5330",
    "QZNA5332",
    "QZNA0349",
    "QZNA0350",
    "QZNA0351",
    "QZNA0352",
    "QZNA0353",
    "QZNA0354",
    "QZNA5505",
    "QZNA0416",
    "QZNA0416_b",
    "QZNA0417",
    "QZOR0023",
    "QZOR0024",
    "QZOR0025",
    "QZPR0023",
    "QZPR0024",
    "QZPR0025",
    "QZYE0034",
    "QZYE0035",
    "QZBL0024",
    "QZBL0025",
    "QZBL0026",
    "QZGR0019",
    "QZGR0020",
    "QZGR0021",
    "QZBL5005",
    "QZBL5010",
    "QZOR5005",
    "QZOR5015",
    "QZYE5000",
    "QZYE5005",
    "QZYE5010",
    "QZYE5025",
    "QZYE5030",
    "QZNA0399",
    "QZNA0400",
    "QZNA0401",
    "QZNA0399_b",
    "QZNA0400_b",
    "QZNA0401_b",
    "QZNA0399_c",
    "QZNA0401_c",
    "QZNA0239",
    "QZNA0137",
    "QZNA0139",
    "QZNA0140",
    "QZNA0141",
    "QZNA0142",
    "QZNA0407",
    "WrongAnswerPop",
    "h_Vorn_HintButtonSfx_6",
    "h_Vorn_DeadClickSfx_6",
    "L_Vorn_MenuSelectSfx_6",
};
constexpr uint32_t kClipMs = 100;
constexpr uint32_t kToneMs = 200;

std::string Tone(int piece) { return "MM140Tone" + std::to_string(piece + 1); }

// The tune game over the game scene manager, with art whose places are known and every clip.
class A2SceneTest : public dvtest::GameStage {
protected:
    void SetUp() override
    {
        GameStage::SetUp();
        for (const dvtest::NamedArt& shell : dvtest::ShellActivityArt())
            AddAnim(shell.name, shell.art);
        AddAnim("A2_Background", BackgroundArt());
        AddAnim("A2_MusicMatchShapes", PieceArt());
        AddAnim("A7_PopUp", dvtest::SpriteArt({"Idle"}));
        for (const char* button : {"A2_PlanetsButton", "A2_LandscapeButton", "A2_BugsButton",
                                   "A2_HowToPlay_Ball", "A2_HowToPlay_Hat", "A2_HowToPlay_Box"})
            AddAnim(button, dvtest::ButtonArt());
        AddClips(std::vector<std::string>(std::begin(kClips), std::end(kClips)), kClipMs);
        AddClips({Tone(0), Tone(1), Tone(2), Tone(3), Tone(4)}, kToneMs);
        m_realActivities = true;
        std::srand(7);
    }

    // The game from the picker or on a wing, the tutorial already played unless asked for.
    void Open(bool storyMode, int32_t wing = 0, bool tutorialPlayed = true)
    {
        Boot();
        game::GameSaveGame::s_pSaveGame->SetData_ActivityPlayedTutorial(1, tutorialPlayed);
        // As the menus do: the main menu's story mode, then the picker's activity mode.
        Manager().SetGameMode(GameSceneManager::eStory);
        if (!storyMode)
            Manager().SetGameMode(GameSceneManager::eActivity);
        Manager().SetCurrentWing(wing);
        Start(A2);
        m_pGame = dynamic_cast<A2Scene*>(Manager().GetScene());
        ASSERT_NE(m_pGame, nullptr);
    }

    A2Scene& Game() { return *m_pGame; }

    // The panel's button of a difficulty, once its question was asked; then until it is gone.
    void ChooseDifficulty(int level)
    {
        Step(20);
        Tap(dvtest::kLevelX[level], dvtest::kLevelRowY);
        ASSERT_TRUE(StepUntil([&] { return Game().GetDifficultySelect() == nullptr; }));
    }

    void ChooseBoard(int board)
    {
        ASSERT_TRUE(StepUntil(
            [&] { return !Game().GetBoardButtons().empty() && !Game().IsInputLocked(); }));
        Tap(Place(game::A2LevelDataTable::GetLevelSelectButton(board)->pointName));
        ASSERT_TRUE(StepUntil([&] { return !Game().GetPieces().empty(); }));
    }

    // The tune has been played and the child may repeat it.
    bool Ready()
    {
        return !Game().GetTune().empty() && Game().GetPosition() == 0 && !Game().IsInputLocked() &&
               Game().GetSequencer().IsEmpty();
    }

    void WaitForTurn(size_t length)
    {
        ASSERT_TRUE(StepUntil([&] { return Ready() && Game().GetTune().size() == length; }));
    }

    void TapPiece(int piece)
    {
        ASSERT_TRUE(StepUntil([&] { return !Game().IsInputLocked(); }));
        const dv::Vector3& at = Game().GetPieces()[size_t(piece)].animation->GetPosition();
        Tap(uint16_t(at.x.ToInt()), uint16_t(at.y.ToInt()));
    }

    void RepeatTune()
    {
        // A game that has ended instead is not touched: its scene is about to go.
        ASSERT_TRUE(StepUntil([&] { return Manager().IsSceneChangePending() || Ready(); }));
        ASSERT_FALSE(Manager().IsSceneChangePending()) << "the game has ended";
        const std::vector<int> tune = Game().GetTune();
        for (int note : tune)
            TapPiece(note);
    }

    void TapTutorialObject(const char* place) { Tap(Place(place)); }

    int PieceFrame(int piece)
    {
        return Game().GetPieces()[size_t(piece)].animation->GetCurrentFrame();
    }

    // The frames in which the clip was heard.
    std::vector<int> HeardAt(const std::string& clip) const
    {
        std::vector<int> frames;
        for (const dvtest::PlayedClip& played : m_played) {
            if (played.clip == clip)
                frames.push_back(played.frame);
        }
        return frames;
    }

    bool Hears(const std::string& clip) const
    {
        const Lines heard = Heard();
        return std::find(heard.begin(), heard.end(), clip) != heard.end();
    }

    A2Scene* m_pGame = nullptr;
};

TEST_F(A2SceneTest, AnActivityGameOnFourPiecesPlaysNotesHintsAndEndsAtTheFirstWrongTap)
{
    Open(false);
    ChooseDifficulty(1);
    ChooseBoard(0);
    EXPECT_EQ(SaveByte(111), 1);

    const struct {
        const char* point;
        long idle;
    } kPieces[] = {{"Object2", 2}, {"Object3", 4}, {"Object4", 6}, {"Object5", 8}};
    ASSERT_EQ(Game().GetPieces().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const A2Scene::musicPiece& piece = Game().GetPieces()[i];
        const dvtest::Spot place = Place(kPieces[i].point);
        EXPECT_EQ(piece.animation->GetPosition(),
                  dv::Vector3(dv::Real(place.x), dv::Real(place.y), dv::Real(15)));
        EXPECT_EQ(piece.idleFrame, kPieces[i].idle);
        EXPECT_EQ(piece.litFrame, kPieces[i].idle + 1);
        EXPECT_EQ(piece.animation->GetCurrentFrame(), kPieces[i].idle);
    }

    // A note: the piece lit exactly while its tone sounds.
    const int note = Game().GetTune().front();
    ASSERT_TRUE(StepUntil([&] { return IsPlaying(10, Tone(note)); }));
    EXPECT_EQ(PieceFrame(note), kPieces[note].idle + 1);
    ASSERT_TRUE(StepUntil([&] { return !IsPlaying(10, Tone(note)); }));
    Step();
    EXPECT_EQ(PieceFrame(note), kPieces[note].idle);
    EXPECT_TRUE(Hears("10 " + Tone(note)));

    // A hint flickers the expected piece twice, logged with the activity's log id.
    WaitForTurn(1);
    TakeRecords();
    std::vector<int> shown{PieceFrame(note)};
    Press(dv::kButtonHint);
    for (int i = 0; i < 60; ++i) {
        if (PieceFrame(note) != shown.back())
            shown.push_back(PieceFrame(note));
        Step();
    }
    const int idle = int(kPieces[note].idle);
    EXPECT_EQ(shown, (std::vector<int>{idle, idle + 1, idle, idle + 1, idle}));
    EXPECT_EQ(TakeRecords(), Lines{"CHintRequest(44, \"\")"});
    EXPECT_EQ(Game().GetPosition(), 0);

    for (int round = 0; round < 3; ++round)
        RepeatTune();
    WaitForTurn(4);
    ForgetHeard();
    TapPiece((Game().GetTune().front() + 1) % 4);
    ASSERT_TRUE(StepUntil([&] { return Game().GetTallyScreen() != nullptr; }));
    EXPECT_EQ(Heard().front(), "10 WrongAnswerPop");
    EXPECT_EQ(Game().GetTallyScreen()->GetScore(), 3u);
    EXPECT_EQ(SaveWord(1800), 3u);
    EXPECT_EQ(SaveByte(410), 1);  // badge 18
    EXPECT_TRUE(Game().GetPieces().empty());
    // The game counts as answered: it leaves with exit reason 2, once the tally has closed.
    EXPECT_TRUE(Game().GetQuestionManager().WasCorrectAnswerGiven());
    EXPECT_TRUE(DoneCalls().empty());
    TakeRecords();
    ASSERT_TRUE(StepUntil([&] { return Manager().IsSceneChangePending(); }, 3000));
    ASSERT_EQ(DoneCalls().size(), 1u);
    EXPECT_EQ(DoneCalls()[0].reason, uint32_t(dvfw::ExitReason::eFinished));
    RunChange();
    EXPECT_EQ(SceneId(), uint32_t(game::GameScene::PlayAgainA2));
    EXPECT_EQ(TakeRecords().front(), "CActivityExit(3, 1)");  // the score, and reason 2 or 3
}

TEST_F(A2SceneTest, TheFirstGameTeachesItselfWithThreeObjects)
{
    Open(false, 0, false);
    ChooseDifficulty(2);
    EXPECT_TRUE(Game().IsTutorialActive());
    EXPECT_EQ(SaveByte(111), 1);  // set as it starts
    ASSERT_EQ(Game().GetTutorialObjects().size(), 3u);

    // Step 1: the hat instead of the ball.
    ASSERT_TRUE(StepUntil([&] { return !Game().IsInputLocked(); }));
    ForgetHeard();
    TapTutorialObject("HowToPlayHat");
    ASSERT_TRUE(StepUntil([&] { return Hears("1 QZNA0399"); }));
    EXPECT_EQ(TakeHeard(),
              (Lines{"10 WrongAnswerPop", "1 QZNA0399_c", "10 MM140Tone1", "1 QZNA0399"}));

    const struct {
        std::vector<const char*> taps;
    } kSteps[] = {{{"HowToPlayBall"}},
                  {{"HowToPlayBall", "HowToPlayHat"}},
                  {{"HowToPlayBall", "HowToPlayHat", "HowToPlayBox"}}};
    size_t length = 1;
    for (const auto& step : kSteps) {
        ASSERT_TRUE(StepUntil(
            [&] { return Game().GetTune().size() == length && !Game().IsInputLocked(); }));
        for (const char* tap : step.taps)
            TapTutorialObject(tap);
        ++length;
    }
    ForgetHeard();
    ASSERT_TRUE(StepUntil([&] { return !Game().GetBoardButtons().empty(); }));
    Step(10);
    // The box's tone, the tutorial's last line, then the board select's question.
    EXPECT_EQ(Heard(), (Lines{"10 MM140Tone3", "1 QZNA0401_c", "1 QZNA0254_alt"}));
    EXPECT_FALSE(Game().IsTutorialActive());
    EXPECT_TRUE(Game().GetTutorialObjects().empty());
}

TEST_F(A2SceneTest, ASingleNoteGameEndsAtTheTwentiethNoteWithBadgeNineteenAndTheAchievement)
{
    Open(false);
    Save().achievementCount[1] = 4;
    ChooseDifficulty(0);
    EXPECT_FALSE(Game().IsTutorialActive());
    ChooseBoard(2);
    EXPECT_EQ(Game().GetPieces().size(), 5u);
    for (int count = 0; count < 20; ++count) {
        WaitForTurn(1);
        EXPECT_EQ(SaveByte(411), count >= 8 ? 1 : 0) << "before note " << count + 1;
        TapPiece(Game().GetTune().front());
    }
    TakeRecords();
    ASSERT_TRUE(StepUntil([&] { return Game().GetTallyScreen() != nullptr; }));
    EXPECT_TRUE(Hears("1 QZNA0239"));
    EXPECT_EQ(Game().GetTallyScreen()->GetScore(), 20u);
    EXPECT_EQ(TakeRecords(), Lines{"CAchievementEarned(28)"});
    EXPECT_EQ(SaveByte(1809), 1);
    EXPECT_EQ(SaveWord(1816), 4u);
}

TEST_F(A2SceneTest, StoryWingsPlayTheirBoardsWithoutTheSelectScreen)
{
    const struct {
        int32_t wing;
        int board;
    } kCases[] = {{0, 0}, {3, 2}, {4, 1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "wing " << c.wing);
        Open(true, c.wing);
        ChooseDifficulty(1);
        ASSERT_TRUE(StepUntil([&] { return !Game().GetPieces().empty(); }));
        EXPECT_EQ(Game().GetLevel(), c.board);
        Shutdown();
    }
}

// Two wrong taps on the first tune leave the game going; repeated, it grows by a note, and the
// longer tune has its three tries again: the third of them ends the game.
TEST_F(A2SceneTest, AStoryTuneHasThreeTriesAndANewNoteResetsThem)
{
    Open(true, 0);
    ChooseDifficulty(1);
    const struct {
        size_t length;
        int wrongTaps;
    } kTunes[] = {{1, 2}, {2, 3}};
    for (const auto& tune : kTunes) {
        for (int wrong = 1; wrong <= tune.wrongTaps; ++wrong) {
            SCOPED_TRACE(testing::Message()
                         << "tune of " << tune.length << ", wrong tap " << wrong);
            WaitForTurn(tune.length);
            ForgetHeard();
            TapPiece((Game().GetTune().front() + 1) % 4);
            const bool ends = wrong == 3;
            ASSERT_TRUE(StepUntil([&] { return Heard().size() >= (ends ? 1u : 3u); }));
            const Lines heard = Heard();
            EXPECT_EQ(heard.front(), "10 WrongAnswerPop");
            if (!ends) {
                // A retry line, the narrator's listen-again, then the tune from its start.
                EXPECT_EQ(heard[2], "1 QZNA0344");
                EXPECT_EQ(Game().GetPosition(), 0);
            }
        }
        if (tune.wrongTaps < 3)
            RepeatTune();
    }
    ASSERT_TRUE(StepUntil([&] { return Manager().IsSceneChangePending(); }, 300));
    EXPECT_EQ(Game().GetTallyScreen(), nullptr);
    RunChange();
    EXPECT_EQ(SceneId(), uint32_t(game::GameScene::A2Outro));
}

// A story game ends once the tune of the difficulty's target length is repeated, scoring one
// note less, without the longest tune's line; in single-note mode that line comes first, and
// the score is the notes repeated.
TEST_F(A2SceneTest, AStoryGameEndsAtItsTargetLength)
{
    const struct {
        int difficulty;
        int rounds;
        int score;
        bool finishedLine;
    } kCases[] = {{0, 3, 3, true}, {1, 5, 4, false}, {2, 7, 6, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty);
        Open(true, 0);
        ForgetHeard();
        ChooseDifficulty(c.difficulty);
        for (int round = 0; round < c.rounds; ++round)
            RepeatTune();
        ASSERT_TRUE(StepUntil([&] { return Manager().IsSceneChangePending(); }, 300));
        EXPECT_EQ(Game().LongestSequence(), c.score);
        EXPECT_EQ(Game().GetTune().size(), c.difficulty == 0 ? 1u : size_t(c.rounds));
        EXPECT_EQ(Hears("1 QZNA0239"), c.finishedLine);
        Shutdown();
    }
}

// An activity tune grows to 60 notes at most: after 59 the game goes on, and 60 repeated end it
// with the longest tune's line and a score of 60.
TEST_F(A2SceneTest, ATuneOfSixtyNotesEndsTheGameWithItsFullLength)
{
    Open(false);
    ChooseDifficulty(1);
    ChooseBoard(0);
    WaitForTurn(1);
    // Straight to a tune of 59 notes, played once.
    while (Game().GetTune().size() < 59)
        Game().AddItemToQueue();
    Game().GetSequencer().Empty();
    Game().PlayQueue();
    RepeatTune();
    ASSERT_TRUE(StepUntil(
        [&] { return Game().GetTune().size() == 60 || Game().GetTallyScreen() != nullptr; }));
    ASSERT_EQ(Game().GetTallyScreen(), nullptr) << "ended at 59 notes";
    EXPECT_FALSE(Hears("1 QZNA0239"));
    RepeatTune();
    ASSERT_TRUE(StepUntil([&] { return Game().GetTallyScreen() != nullptr; }, 300));
    EXPECT_TRUE(Hears("1 QZNA0239"));
    EXPECT_EQ(Game().GetTallyScreen()->GetScore(), 60u);
}

// A story game on a wing without a character has no success lines: a completed tune draws none.
TEST_F(A2SceneTest, AWingWithoutACharacterSkipsThePraise)
{
    Open(true, game::GameSceneManager::kMysteryWing);
    ChooseDifficulty(1);
    for (int round = 0; round < 5; ++round)
        RepeatTune();
    ASSERT_TRUE(StepUntil([&] { return Manager().IsSceneChangePending(); }, 300));
    for (const std::string& heard : Heard())
        EXPECT_FALSE(heard.rfind("1 QZ", 0) == 0 && heard.rfind("1 QZNA", 0) != 0) << heard;
}

// The reminder: the board's set-up arms it twice, so its first two prompts come 10 s apart, then
// one every 30 s; a touch stops it and the release arms it anew. A and the pad click, the first of
// them also asks for the stylus, and arm it again behind their answer.
TEST_F(A2SceneTest, TheRemindersFollowTheTuneAndTheReleaseAndAOrThePadAsksForTheStylusOnce)
{
    const int first = int(A2Scene::kReminderFirstMs / dvtest::SceneStage::kFrameMs);
    const int repeat = int(A2Scene::kReminderRepeatMs / dvtest::SceneStage::kFrameMs);
    const std::string prompt = "QZNA0409";  // the tune's, before its first note is tapped
    Open(false);
    ChooseDifficulty(1);
    ChooseBoard(0);
    WaitForTurn(1);
    const int turn = m_frame;
    ForgetHeard();
    ASSERT_TRUE(StepUntil([&] { return HeardAt(prompt).size() == 3; }, 3 * repeat));
    std::vector<int> prompts = HeardAt(prompt);
    EXPECT_NEAR(prompts[0] - turn, first, 3);
    EXPECT_NEAR(prompts[1] - prompts[0], first, 3);
    EXPECT_NEAR(prompts[2] - prompts[1], repeat, 3);

    // A touch beside the pieces.
    Tap(300, 230);
    const int released = m_frame;
    ForgetHeard();
    ASSERT_TRUE(StepUntil([&] { return HeardAt(prompt).size() == 2; }, 2 * repeat));
    prompts = HeardAt(prompt);
    EXPECT_NEAR(prompts[0] - released, first, 3);
    EXPECT_NEAR(prompts[1] - prompts[0], repeat, 3);

    ForgetHeard();
    for (uint32_t button : {dv::kButtonA, dv::kButtonRight, dv::kButtonA}) {
        Press(button);
        Step(10);
    }
    EXPECT_EQ(TakeHeard(), (Lines{"10 h_Vorn_DeadClickSfx_6", "1 QZNA0137",
                                  "10 h_Vorn_DeadClickSfx_6", "10 h_Vorn_DeadClickSfx_6"}));
    EXPECT_EQ(StepUntilHeard(prompt, first - 20), -1);
    EXPECT_NE(StepUntilHeard(prompt, 30), -1);
}

// The reminder's call runs after the scripts in its frame: the panel asks its question again
// (after A armed the reminder behind its answer) 304 frames after the arming frame, the wait's,
// and one more, in which the panel's own script starts it. Before, a frame later.
TEST_F(A2SceneTest, ThePanelAsksAgainTheFrameAfterTheReminderWaitedItsTenSeconds)
{
    Open(false);
    Step(20);
    ASSERT_NE(Game().GetDifficultySelect(), nullptr);
    Press(dv::kButtonA);
    ASSERT_TRUE(StepUntil([&] { return Game().IsReminderArmed(); }, 100));
    const int armed = m_frame;
    ForgetHeard();
    EXPECT_EQ(StepUntilHeard("QZNA0139", 400) - armed, 304 + 1);
}

}  // namespace
