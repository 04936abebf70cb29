#include "src/common/activity/a4/A4Scene.h"

#include "engine/core/Hash.h"
#include "engine/graphics/FontManager.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/input/Controller.h"
#include "formats/FontFileWriter.h"
#include "framework/ui/Button.h"
#include "src/common/DifficultySelect.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameScene.h"
#include "src/common/GameSceneManager.h"
#include "src/common/activity/a4/A4LevelDataTable.h"
#include "tests/support/ButtonArt.h"
#include "tests/support/game/ActivityArt.h"
#include "tests/support/game/GameStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace dvtest::palette;
using dvtest::TouchPoint;
using game::A4LevelDataTable;
using game::A4Scene;
using Lines = std::vector<std::string>;

// Where things stand on the screen. A piece starts in the tray at the right and belongs on the
// board at the left, 40 pixels from its neighbours; its art is 16 x 16 about its point.
TouchPoint Tray(int piece)
{
    return {uint16_t(210 + 40 * (piece % 3)), uint16_t(30 + 40 * (piece / 3))};
}
TouchPoint Board(int piece)
{
    return {uint16_t(30 + 40 * (piece % 3)), uint16_t(30 + 40 * (piece / 3))};
}
constexpr TouchPoint kRotate{260, 200};
constexpr TouchPoint kTimer{100, 200};
constexpr TouchPoint kLevel[3] = {{60, 160}, {160, 160}, {260, 160}};
constexpr int kPuzzleTutorial = int(game::ActivityIndex(game::GameScene::A4));

// The time's font: each digit a bar two pixels wider than the digit, the colon 14 wide, so that
// the widths of the bars read back spell the time.
int GlyphWidth(char c) { return c == ':' ? 14 : c - '0' + 2; }

std::vector<int> Widths(const std::string& text)
{
    std::vector<int> widths;
    for (char c : text)
        widths.push_back(GlyphWidth(c));
    return widths;
}

void WriteTimeFont(const dvfmt::TitleFolder& title)
{
    dvfmt::FontFileWriter font(12);
    for (char c : std::string("0123456789:")) {
        const int width = GlyphWidth(c);
        font.Glyph(uint16_t(c), std::vector<std::string>(12, std::string(size_t(width), '#')),
                   int16_t(width + 3));
    }
    font.Write(title, "Tembrel", 12);
}

// The board of every picture: its looks and the places of nine pieces.
dvfmt::AnimWriter BoardArt()
{
    dvfmt::AnimWriter art;
    art.Layer("Body");
    const struct {
        const char* name;
        uint32_t frames;
    } kSequences[] = {{"Level1", 1},     {"Level2", 1},     {"Level3", 1},
                      {"Highlight1", 2}, {"Highlight2", 2}, {"Reveal", 3}};
    for (const auto& sequence : kSequences) {
        art.Sequence(sequence.name, sequence.frames).Tile("Body", 0, 0, kBlue);
        for (int i = 0; i < game::eA4_NumPositions; ++i) {
            const game::A4_posNames& names = A4LevelDataTable::GetPosition(i);
            art.Point(names.start, {int16_t(Tray(i).x), int16_t(Tray(i).y)})
                .Point(names.end, {int16_t(Board(i).x), int16_t(Board(i).y)});
        }
    }
    return art;
}

// Every orientation of every shape, plain and highlighted, by the names the table hashes.
dvfmt::AnimWriter ShapesArt()
{
    dvfmt::AnimWriter art;
    art.Layer("Body");
    for (int shape = 0; shape < game::eA4_NumShapes; ++shape) {
        for (const game::A4_shapeData::names& names :
             A4LevelDataTable::GetShape(shape).rotationNames) {
            for (uint32_t sequence : {names.normal, names.highlight}) {
                art.Sequence(sequence, 1)
                    .Tiles("Body", 0, 0, 2, 2, sequence == names.normal ? kGreen : kYellow)
                    .Point("Origin", {8, 8})
                    .Rect("Hotspot0", {0, 0, 16, 16})
                    .Rect("Hotspot1", {0, 0, 16, 8})
                    .Rect("Hotspot2", {0, 8, 16, 16})
                    .Bounds({0, 0, 16, 16});
            }
        }
    }
    return art;
}

// The shape puzzle on the game shell: the scene manager builds the real scene, over art with the
// places above, short clips and the time's font. A test chooses the picture, the mode and what
// the save holds, then starts the scene.
class A4SceneTest : public dvtest::GameStage {
protected:
    void SetUp() override
    {
        GameStage::SetUp();
        A4Scene::s_possiblePuzzles.clear();
        AddAnim("DPad", dvtest::SpriteArt({"Idle", "IdleHighlight"}));
        AddAnim("Stylus", dvtest::SpriteArt({"Show", "Blank"}));
        AddAnim("TrainingOverlay", dvtest::SpriteArt({"Idle", "Flash"}));
        AddAnim("BackButton", dvtest::ButtonArt());
        AddAnim("A4_Background",
                dvfmt::AnimWriter()
                    .Layer("Body")
                    .Sequence("Idle", 1)
                    .Tile("Body", 0, 0, kBlack)
                    .Point("Origin", {160, 120})
                    .Point("RotateButton", {int16_t(kRotate.x), int16_t(kRotate.y)})
                    .Point("Timer", {int16_t(kTimer.x), int16_t(kTimer.y)}));
        AddAnim("A4_RotateButton", dvtest::ButtonArt());
        AddAnim("A4_Timer", dvfmt::AnimWriter()
                                .Layer("Body")
                                .Sequence("Idle", 1)
                                .Tiles("Body", 0, 0, 8, 3, kWhite)
                                .Point("Origin", {32, 12})
                                .Point("Secs", {32, 12}));
        for (int row = 0; row <= game::eA4_NumPuzzles; ++row) {
            AddAnim(A4LevelDataTable::GetPuzzle(row).puzzleAnim, BoardArt());
            AddAnim(A4LevelDataTable::GetPuzzle(row).shapesAnim, ShapesArt());
        }
        for (const char* pip : {"GreenPip", "PurplePip", "OrangePip", "YellowPip"})
            AddAnim(pip, dvtest::SpriteArt({"popOn", "idle", "popOff"}, 2));
        AddAnim("LevelSelect_Background",
                dvfmt::AnimWriter()
                    .Layer("Body")
                    .Sequence("Idle", 1)
                    .Tile("Body", 0, 0, kBlue)
                    .Point("Origin", {0, 0})
                    .Point("level1", {int16_t(kLevel[0].x), int16_t(kLevel[0].y)})
                    .Point("level2", {int16_t(kLevel[1].x), int16_t(kLevel[1].y)})
                    .Point("level3", {int16_t(kLevel[2].x), int16_t(kLevel[2].y)}));
        for (const char* button :
             {"LevelSelect_Level1Btn", "LevelSelect_Level2Btn", "LevelSelect_Level3Btn"})
            AddAnim(button, dvtest::ButtonArt());
        WriteTimeFont(m_sound.Tablet());

        const game::A4Dialogue lines;
        AddClips(
            {lines.tutorialIntro, lines.instruction, lines.tutorialRotate, lines.turnHint1,
             lines.turnHint2,     lines.turnHint3,   lines.idleHolding,    lines.idleNoPiece,
             lines.mysteryIntro,  lines.hintPlace1,  lines.hintPlace2,     lines.hintTurn1,
             lines.hintTurn2,     lines.hintTurn3,   lines.mysteryHint,    lines.timeIntro,
             lines.secondWord,    lines.secondsWord, lines.minuteAndWord,  lines.minutesAndWord,
             lines.minuteWord,    lines.minutesWord, lines.mysteryIdle,    lines.orangeDone,
             lines.yellowDone,    lines.blueDone,    lines.magentaDone,    lines.greenDone,
             "QZNA0372",          "QZNA0376",        "QZNA0378",           "QZYE0043",
             "QZYE0044",          "QZOR0033",        "QZOR0034",           "QZNA0139",
             "QZNA0140",          "QZNA0141",        "QZNA0142",           "QZNA0137"},
            200);
        AddClips({"Rotate", "WrongAnswerPop", "h_Vorn_HintButtonSfx_6", "h_Vorn_DeadClickSfx_6",
                  "L_Vorn_MenuSelectSfx_6", "h_Vorn_CorrectAnswerSfx_6", "h_Vorn_BadgeSfx_6"},
                 100);
        dv::FontManager::Create();  // the title's, for the time's text
        m_realActivities = true;
        Boot();
    }

    void TearDown() override
    {
        GameStage::TearDown();
        dv::FontManager::Destroy();
        A4Scene::s_possiblePuzzles.clear();
    }

    A4Scene& Scene() const
    {
        auto* scene = dynamic_cast<A4Scene*>(Manager().GetScene());
        EXPECT_NE(scene, nullptr);
        return *scene;
    }

    // The scene of an activity visit whose draw can only give the picture.
    void StartActivity(int puzzle)
    {
        A4Scene::s_possiblePuzzles = {puzzle};
        // Through the story, as the game comes to the picker, so that the activity rows hold.
        Manager().SetGameMode(game::GameSceneManager::eStory);
        Manager().SetGameMode(game::GameSceneManager::eActivity);
        Start(game::GameScene::A4);
    }

    void StartStory(int wing)
    {
        Manager().SetGameMode(game::GameSceneManager::eStory);
        Manager().SetCurrentWing(wing);
        Start(game::GameScene::A4);
    }

    // Taps the level's button and lets the level be built and its opening play.
    void ChooseLevel(int level)
    {
        ASSERT_TRUE(StepUntil([&] { return Scene().GetLevelSelect() != nullptr; }, 5));
        Tap(kLevel[level].x, kLevel[level].y);
        ASSERT_TRUE(StepUntil([&] { return Scene().GetPuzzleAnim() != nullptr; }, 100));
        ASSERT_TRUE(StepUntil([&] { return Scene().GetStopWatch().IsRunning(); }, 300));
        TakeHeard();
    }

    void SkipDemonstration()
    {
        game::GameSaveGame::s_pSaveGame->SetData_ActivityPlayedTutorial(kPuzzleTutorial, true);
    }

    // Picks the piece up (letting go in the tray), turns it until it fits, and drops it home.
    void PlacePiece(int piece)
    {
        Tap(Tray(piece).x, Tray(piece).y);
        const A4Scene::pieceInfo& info = Scene().GetPieces()[size_t(piece)];
        const int turns = (info.correctRotation - info.rotation + info.shape->numRotations) %
                          info.shape->numRotations;
        for (int i = 0; i < turns; ++i) {
            Tap(kRotate.x, kRotate.y);
            Step(9);  // past the turn's cool-down
        }
        Stroke({Tray(piece), Board(piece)});
    }

    dv::Vector2 PiecePosition(int piece) const
    {
        const dv::Vector3 at = Scene().GetPieces()[size_t(piece)].anim->GetPosition();
        return dv::Vector2(at.x, at.y);
    }

    static dv::Vector2 At(TouchPoint place)
    {
        return dv::Vector2(dv::Real(place.x), dv::Real(place.y));
    }

    // The clips of one category among lines heard, in order.
    static Lines In(const Lines& heard, uint32_t category)
    {
        const std::string prefix = std::to_string(category) + " ";
        Lines clips;
        for (const std::string& line : heard) {
            if (line.compare(0, prefix.size(), prefix) == 0)
                clips.push_back(line.substr(prefix.size()));
        }
        return clips;
    }
    Lines TakeHeardIn(uint32_t category) { return In(TakeHeard(), category); }

    // Inactivity from now, a frame at a time: the prompt said first frames from now, then
    // kRepeatFrames after each prompt, repeats times, and nothing else said.
    void ExpectPrompts(const std::string& prompt, int first, int repeats)
    {
        TakeHeard();
        int from = m_frame;
        for (int i = 0; i <= repeats; ++i) {
            SCOPED_TRACE("prompt " + std::to_string(i));
            const int heard = StepUntilHeard(prompt, 2000);
            ASSERT_NE(heard, -1);
            EXPECT_EQ(heard - from, i == 0 ? first : kRepeatFrames);
            EXPECT_EQ(TakeHeardIn(1), Lines{prompt});
            from = heard;
        }
    }
    // The chain's 30 s wait ends in its 910th frame; the prompt's call queues the clip and the
    // next wait at once, and the script says it in the next frame.
    static constexpr int kRepeatFrames = 911;
    // From a touch's end, or the script's arm, to the first prompt: 304 frames, and 1 more.
    static constexpr int kFirstFrames = 305;

    // Steps until the picture's round is complete: the scene then leaves.
    bool StepUntilRoundComplete(int frames)
    {
        return StepUntil([&] { return Scene().GetQuestionManager().GetRoundCount() > 0; }, frames);
    }

    static Lines AnswerAndHintRecords()
    {
        Lines records;
        for (const std::string& record : TakeRecords()) {
            if (record.find("Answer") != std::string::npos ||
                record.find("Hint") != std::string::npos ||
                record.find("Achievement") != std::string::npos)
                records.push_back(record);
        }
        return records;
    }

    uint8_t SaveByte(size_t offset) const
    {
        return reinterpret_cast<const uint8_t*>(&Record())[offset];
    }
};

// Activity mode: a first visit draws one of the four small pictures; the twelve pictures then
// come once each, and a new round follows. The draw never hangs on a list without a small one.
TEST_F(A4SceneTest, ActivityVisitsShowEveryPictureOnceARoundAndFirstVisitsASmallOne)
{
    const auto visit = [](bool firstVisit) {
        return A4Scene(firstVisit, false, 0).GetPuzzleIndex();
    };
    for (unsigned seed = 1; seed <= 8; ++seed) {
        std::srand(seed);
        A4Scene::s_possiblePuzzles.clear();
        EXPECT_TRUE(A4LevelDataTable::IsFirstVisitPuzzle(visit(true))) << seed;
    }

    std::srand(5);
    A4Scene::s_possiblePuzzles.clear();
    std::multiset<int> shown = {visit(true)};
    for (int i = 1; i < game::eA4_NumPuzzles; ++i)
        shown.insert(visit(false));
    EXPECT_EQ(shown, (std::multiset<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_TRUE(A4Scene::s_possiblePuzzles.empty());
    visit(false);
    EXPECT_EQ(A4Scene::s_possiblePuzzles.size(), size_t(game::eA4_NumPuzzles - 1));

    // A second title in the same run: what is left holds no small picture.
    A4Scene::s_possiblePuzzles = {game::eA4_Boat, game::eA4_Cat, game::eA4_Rocket};
    EXPECT_TRUE(A4LevelDataTable::IsFirstVisitPuzzle(visit(true)));
    EXPECT_EQ(A4Scene::s_possiblePuzzles.size(), size_t(game::eA4_NumPuzzles - 1));
}

// Story mode shows the wing's picture, the green wing's second once its story passed step 3; the
// blue wing, which never starts the puzzle, still gets one.
TEST_F(A4SceneTest, StoryWingsShowTheirPictures)
{
    struct Case {
        int wing;
        uint32_t step;
        int puzzle;
    };
    const Case kCases[] = {{1, 3, game::eA4_JewelryBox}, {1, 4, game::eA4_Lamp},
                           {2, 0, game::eA4_Pinwheel},   {3, 7, game::eA4_Rabbit},
                           {4, 0, game::eA4_Phonograph}, {5, 0, game::eA4_Demonstration},
                           {0, 0, game::eA4_Boat}};
    for (const Case& c : kCases) {
        Save().storyWing[c.wing].step = c.step;
        EXPECT_EQ(A4Scene(false, true, c.wing).GetPuzzleIndex(), c.puzzle)
            << c.wing << " " << c.step;
    }
    EXPECT_TRUE(A4Scene::s_possiblePuzzles.size() == size_t(game::eA4_NumPuzzles));
}

// The mystery's demonstration picture: no level panel, no turn button, no demonstration of the
// places, its own opening and hint, and no answer or hint in the learning log.
TEST_F(A4SceneTest, TheMysteryPlaysItsPictureWithoutLevelsTurnsOrRecords)
{
    StartStory(game::GameSceneManager::kMysteryWing);
    EXPECT_EQ(Scene().GetPuzzleIndex(), game::eA4_Demonstration);
    EXPECT_EQ(Scene().GetLevelSelect(), nullptr);
    EXPECT_EQ(Scene().GetRotateButton(), nullptr);
    EXPECT_EQ(Scene().GetDifficulty(), 0);
    ASSERT_TRUE(StepUntil([&] { return Scene().GetStopWatch().IsRunning(); }, 100));
    EXPECT_EQ(TakeHeardIn(1), (Lines{"QZNA0077"}));
    EXPECT_EQ(SaveByte(110 + kPuzzleTutorial), 0);
    TakeRecords();

    Stroke({Tray(0), Board(2)});  // the square's place
    Step(5);
    Press(dv::kButtonHint);
    ASSERT_TRUE(StepUntil([&] { return !Scene().IsInputLocked(); }, 100));
    Stroke({Tray(0), Board(0)});
    Step(2);
    EXPECT_EQ(Scene().GetPieces()[0].placed, 1);
    EXPECT_EQ(TakeHeardIn(1), (Lines{"QZNA0079", "QZNA0084", "h_Vorn_CorrectAnswerSfx_6"}));
    EXPECT_EQ(AnswerAndHintRecords(), Lines{});
}

// Level 2: the pieces start turned; a drop on the right place in the wrong orientation sends the
// piece back, still picked up, and every other such drop reminds the child to turn it; each is
// a wrong answer of log id 12. A drop in the tray is no answer, and a second turn inside 300 ms
// does not turn.
TEST_F(A4SceneTest, AtLevelTwoAWrongOrientationIsAnsweredAndTurningCoolsDown)
{
    SkipDemonstration();
    StartActivity(game::eA4_House);
    ChooseLevel(1);
    EXPECT_EQ(SaveByte(8), 2);  // the puzzle's level byte
    const game::A4_puzzleData& house = A4LevelDataTable::GetPuzzle(game::eA4_House);
    for (int i = 0; i < house.numPieces; ++i) {
        const A4Scene::pieceInfo& piece = Scene().GetPieces()[size_t(i)];
        EXPECT_EQ(piece.rotation, house.pieces[size_t(i)].l2rotation);
        EXPECT_EQ(piece.anim->GetLastSequenceHash(),
                  piece.shape->rotationNames[size_t(piece.rotation)].normal);
    }
    TakeRecords();

    // The first piece (a parallelogram, shown in its other orientation) on its own place.
    for (int drop = 1; drop <= 5; ++drop) {
        SCOPED_TRACE(drop);
        Stroke({Tray(0), Board(0)});
        EXPECT_EQ(PiecePosition(0), At(Tray(0)));
        EXPECT_EQ(Scene().GetSelectedPiece(), 0);
        const Lines heard = TakeHeard();
        const Lines effects = In(heard, 10);
        EXPECT_NE(std::find(effects.begin(), effects.end(), "WrongAnswerPop"), effects.end());
        Lines reminders;
        for (const std::string& clip : In(heard, 1)) {
            if (clip == "QZNA0447" || clip == "QZNA0448" || clip == "QZNA0449")
                reminders.push_back(clip);
        }
        EXPECT_EQ(reminders.size(), drop % 2 == 1 ? 1u : 0u);
        EXPECT_EQ(AnswerAndHintRecords(), (Lines{"CWrongAnswer(12, \"\", \"\")"}));
    }
    EXPECT_EQ(Scene().GetQuestionManager().GetWaCount(), 5u);
    Stroke({Tray(0), {200, 150}});
    EXPECT_EQ(TakeHeardIn(1), Lines{});
    EXPECT_EQ(AnswerAndHintRecords(), Lines{});
    EXPECT_EQ(Scene().GetQuestionManager().GetWaCount(), 5u);

    Tap(kRotate.x, kRotate.y);
    EXPECT_EQ(Scene().GetPieces()[0].rotation, 0);
    Tap(kRotate.x, kRotate.y);  // 66 ms later
    EXPECT_EQ(Scene().GetPieces()[0].rotation, 0);
    Step(9);
    Tap(kRotate.x, kRotate.y);
    EXPECT_EQ(Scene().GetPieces()[0].rotation, 1);
    EXPECT_EQ(TakeHeardIn(10), (Lines{"Rotate", "Rotate"}));
}

// Activity mode: a picture finished after 65 s reveals itself, shows "1:05" at the time display's
// "Secs" and says it, awards badge 21 and leaves with a right answer for the play-again prompt.
TEST_F(A4SceneTest, AFinishedPictureShowsAndSaysItsTimeThenLeavesWithTheBadge)
{
    SkipDemonstration();
    StartActivity(game::eA4_House);
    ChooseLevel(0);
    for (int piece = 0; piece < 3; ++piece)
        PlacePiece(piece);
    while (Scene().GetStopWatch().GetElapsedMs() + 1000 < 65000)
        StepMs(1000);
    ASSERT_TRUE(StepUntil([&] { return Scene().GetStopWatch().GetElapsedMs() >= 65000; }, 40));
    EXPECT_EQ(Scene().GetTimerAnim(), nullptr);
    Tap(Tray(3).x, Tray(3).y);
    TakeHeard();
    Stroke({Tray(3), Board(3)});

    EXPECT_TRUE(Scene().GetPieces().empty());
    EXPECT_TRUE(StepUntil(
        [&] { return Scene().GetPuzzleAnim()->GetLastSequenceHash() == dv::HashString("Reveal"); },
        5));
    EXPECT_EQ(SaveByte(392 + 21), 1);
    ASSERT_NE(Scene().GetTimerAnim(), nullptr);
    m_drawFrames = true;
    Step();
    const dvtest::Frame frame = Capture();
    std::vector<int> bars;
    for (int x = kTimer.x - 32, run = 0; x <= kTimer.x + 32; ++x) {
        const bool ink = frame.At(x, kTimer.y) == kBlack;
        if (ink)
            ++run;
        else if (run > 0)
            bars.push_back(run), run = 0;
    }
    EXPECT_EQ(bars, Widths("1:05"));
    m_drawFrames = false;

    const size_t donesBefore = DoneCalls().size();
    ASSERT_TRUE(StepUntilRoundComplete(300));
    const Lines said = TakeHeardIn(1);
    const Lines time = {"QZNA0450", "QZNA0372", "QZNA0453", "QZNA0376", "QZNA0451"};
    ASSERT_EQ(said.size(), 1 + time.size() + 1);  // the right answer's sound, the time, a last line
    EXPECT_EQ(Lines(said.begin() + 1, said.begin() + 1 + long(time.size())), time);
    ASSERT_TRUE(StepUntil([&] { return SceneId() != game::GameScene::A4; }, 100));
    ASSERT_EQ(DoneCalls().size(), donesBefore + 1);
    EXPECT_EQ(DoneCalls().back().reason, uint32_t(dvfw::ExitReason::eFinished));
    EXPECT_EQ(SceneId(), game::GameScene::PlayAgainA4);
}

// Story mode measures the time but neither shows nor says it; the wing's character closes.
TEST_F(A4SceneTest, StoryModeNeitherShowsNorSaysTheTime)
{
    SkipDemonstration();
    StartStory(4);
    ChooseLevel(0);
    for (int piece = 0; piece < 4; ++piece)
        PlacePiece(piece);
    EXPECT_EQ(Scene().GetTimerAnim(), nullptr);
    EXPECT_GT(Scene().GetStopWatch().GetElapsedMs(), 0u);
    EXPECT_FALSE(Scene().GetStopWatch().IsRunning());
    ASSERT_TRUE(StepUntilRoundComplete(300));
    const Lines said = TakeHeardIn(1);
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), "QZYE0044");
    EXPECT_EQ(std::count(said.begin(), said.end(), "QZNA0450"), 0);
}

// Level 3, six places: one wrong drop keeps 85 per cent and counts toward the achievement.
TEST_F(A4SceneTest, APictureFinishedAtLevelThreeWithOneWrongDropCounts)
{
    SkipDemonstration();
    Save().achievementCount[3] = 2;
    StartStory(3);  // the rabbit
    ChooseLevel(2);
    ASSERT_EQ(Scene().GetNumToPlace(), 6);
    Stroke({Tray(5), Board(5)});  // the yellow triangle, still turned
    for (int piece = 0; piece < 6; ++piece)
        PlacePiece(piece);
    ASSERT_TRUE(StepUntilRoundComplete(400));
    EXPECT_EQ(Scene().GetQuestionManager().GetWaCount(), 1u);
    EXPECT_EQ(SaveByte(1824), 3);
    EXPECT_EQ(SaveByte(1811), 0);
}

// The score of a level-3 picture of six places: the counter rises to 4, then the achievement is
// given once; 75 per cent or a lower level counts nothing.
TEST_F(A4SceneTest, TheAchievementComesOnceAfterFourAccuratePicturesAtLevelThree)
{
    struct Case {
        int level;
        int wrongDrops;
        uint32_t count;
        uint8_t given;
        uint8_t countAfter;
        uint8_t givenAfter;
        bool record;
    };
    const Case kCases[] = {
        {2, 1, 0, 0, 1, 0, false}, {2, 1, 4, 0, 4, 1, true},  {2, 1, 4, 1, 4, 1, false},
        {2, 2, 3, 0, 3, 0, false}, {1, 0, 3, 0, 3, 0, false}, {2, 0, 3, 0, 4, 0, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.wrongDrops) + " " +
                     std::to_string(c.count));
        Reboot();
        SkipDemonstration();
        Save().achievementCount[3] = c.count;
        Save().achievementGiven[3] = c.given;
        StartStory(3);
        ChooseLevel(c.level);
        TakeRecords();
        game::A4QuestionManager& manager = Scene().GetQuestionManager();
        for (int i = 0; i < c.wrongDrops; ++i)
            manager.FeedbackWa();
        manager.RoundComplete();
        EXPECT_EQ(SaveByte(1824), c.countAfter);  // the puzzle's achievement counter
        EXPECT_EQ(SaveByte(1811), c.givenAfter);  // and its given flag
        const Lines records = AnswerAndHintRecords();
        EXPECT_EQ(std::count(records.begin(), records.end(), "CAchievementEarned(30)"),
                  c.record ? 1 : 0);
    }
}

// The house's last two pieces are extra: picked up, turned and dragged like the others, every
// drop sends them back, each one on the board a wrong answer.
TEST_F(A4SceneTest, AnExtraPieceCanBeTurnedButEveryDropSendsItBack)
{
    SkipDemonstration();
    StartActivity(game::eA4_House);
    ChooseLevel(1);
    const std::vector<A4Scene::pieceInfo>& pieces = Scene().GetPieces();
    ASSERT_EQ(pieces.size(), 6u);
    for (size_t i = 0; i < pieces.size(); ++i)
        EXPECT_EQ(pieces[i].toPlace, i < 4 ? 1 : 0) << i;
    TakeRecords();

    // The parallelogram, in both its orientations, on its own row's place and on another's.
    for (const TouchPoint at : {Board(5), Board(0)}) {
        for (int turn = 0; turn < 2; ++turn) {
            Tap(Tray(5).x, Tray(5).y);
            const int rotation = pieces[5].rotation;
            Tap(kRotate.x, kRotate.y);
            Step(9);  // past the turn's cool-down
            EXPECT_NE(pieces[5].rotation, rotation);
            Stroke({Tray(5), at});
            EXPECT_EQ(PiecePosition(5), At(Tray(5)));
            EXPECT_EQ(pieces[5].placed, 0);
            EXPECT_EQ(Scene().GetSelectedPiece(), 5);
            EXPECT_EQ(AnswerAndHintRecords(), Lines{"CWrongAnswer(12, \"\", \"\")"});
        }
    }
}

// Pause or Home ends a drag: the piece goes back to its start and waits there, picked up; the
// stylus moving on and lifted over the piece's place neither moves nor drops it.
TEST_F(A4SceneTest, PauseOrHomeWhileAPieceIsDraggedSendsItBackToItsStart)
{
    SkipDemonstration();
    StartActivity(game::eA4_House);
    ChooseLevel(0);
    TakeRecords();
    for (const uint32_t button : {dv::kButtonPause, dv::kButtonMenu}) {
        SCOPED_TRACE(button);
        TouchDown(Tray(1).x, Tray(1).y);
        Step();
        TouchMove(150, 150);
        Step();
        ASSERT_EQ(PiecePosition(1), At({150, 150}));
        HoldButtons(button);
        Step();
        HoldButtons(0);
        EXPECT_EQ(PiecePosition(1), At(Tray(1)));
        TouchMove(Board(1).x, Board(1).y);
        Step();
        EXPECT_EQ(PiecePosition(1), At(Tray(1)));
        TouchUp();
        Step();
        EXPECT_EQ(PiecePosition(1), At(Tray(1)));
        EXPECT_EQ(Scene().GetSelectedPiece(), 1);
        EXPECT_EQ(Scene().GetPieces()[1].placed, 0);
    }
    EXPECT_EQ(AnswerAndHintRecords(), Lines{});
}

// A piece dragged to (150, 150) and held when a hint, the exit prompt or the pause button comes
// goes back to its start at once, still picked up. The exit prompt and the pause button end the
// drag: the touch, kept down through them and moved on to the piece's place and let go there,
// neither moves nor drops it. The hint only holds the drag: once it is over, the touch drags the
// piece on from where the touch is, and drops it. A later touch on the old point finds nothing.
TEST_F(A4SceneTest, AHintTheExitPromptAndThePauseButtonSendADraggedPieceToItsStart)
{
    enum Interruption { kHint, kExitPrompt, kPauseButton };
    struct Case {
        const char*  name;
        Interruption interruption;
        int          piece;
        bool         dragGoesOn;
    };
    const Case kCases[] = {
        {"hint", kHint, 0, true},
        {"exit prompt", kExitPrompt, 1, false},
        {"pause button", kPauseButton, 2, false},
    };
    SkipDemonstration();
    StartActivity(game::eA4_House);
    ChooseLevel(0);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const TouchPoint start = Tray(c.piece);
        const TouchPoint place = Board(c.piece);
        TouchDown(start.x, start.y);
        Step();
        TouchMove(150, 150);
        Step();
        ASSERT_EQ(PiecePosition(c.piece), At({150, 150}));
        switch (c.interruption) {
        case kHint: Press(dv::kButtonHint); break;
        case kExitPrompt: Manager().ExitPrompt(); break;
        case kPauseButton: Press(dv::kButtonPause); break;
        }
        EXPECT_EQ(PiecePosition(c.piece), At(start));
        EXPECT_EQ(Scene().GetSelectedPiece(), c.piece);
        EXPECT_EQ(Scene().IsStrokeDown(), c.dragGoesOn);

        // Over: the hint played, the prompt answered no.
        if (c.interruption == kExitPrompt) {
            Step();
            Press(dv::kButtonB);
        }
        ASSERT_TRUE(
            StepUntil([&] { return !Scene().IsInputLocked() && !Scene().IsPaused(); }, 300));
        EXPECT_EQ(PiecePosition(c.piece), At(start));
        TouchMove(place.x, place.y);
        Step();
        EXPECT_EQ(PiecePosition(c.piece), At(c.dragGoesOn ? place : start));
        TouchUp();
        Step();
        EXPECT_EQ(Scene().GetPieces()[size_t(c.piece)].placed, c.dragGoesOn ? 1 : 0);
        EXPECT_EQ(PiecePosition(c.piece), At(c.dragGoesOn ? place : start));

        TakeHeard();
        Tap(150, 150);
        EXPECT_EQ(TakeHeardIn(10), Lines{"h_Vorn_DeadClickSfx_6"});
        EXPECT_EQ(Scene().GetSelectedPiece(), -1);
        EXPECT_EQ(PiecePosition(c.piece), At(c.dragGoesOn ? place : start));
    }
}

// A touch that goes down under the hint drags nothing: held on after it and let go over the place
// of the piece picked before it, it neither moves nor drops that piece. The prompts then count
// from its release alone: 10 s after it, then every 30 s.
TEST_F(A4SceneTest, ATouchDownUnderTheHintDragsNothingAndThePromptsCountFromItsRelease)
{
    SkipDemonstration();
    StartActivity(game::eA4_House);
    ChooseLevel(0);
    Tap(Tray(1).x, Tray(1).y);  // picked up and let go in the tray: the prompts armed
    Press(dv::kButtonHint);
    TouchDown(100, 100);
    Step();
    ASSERT_TRUE(Scene().IsInputLocked());
    ASSERT_TRUE(StepUntil([&] { return !Scene().IsInputLocked(); }, 300));
    TouchMove(Board(1).x, Board(1).y);
    Step();
    EXPECT_EQ(PiecePosition(1), At(Tray(1)));
    TouchUp();
    Step();
    EXPECT_EQ(PiecePosition(1), At(Tray(1)));
    EXPECT_EQ(Scene().GetPieces()[1].placed, 0);
    EXPECT_EQ(Scene().GetSelectedPiece(), 1);

    ExpectPrompts("QZNA0461", kFirstFrames, 1);
}

// A drag cut off arms the prompts as a release does, and once: cut by the exit prompt and let go
// under it, they come 10 s after the prompt is answered; cut by the pause button and let go
// after, 10 s after the release and then 30 s apart.
TEST_F(A4SceneTest, ACutDragArmsThePromptsAgainOnce)
{
    SkipDemonstration();
    StartActivity(game::eA4_House);
    ChooseLevel(0);
    Step();  // the opening's last item arms the prompts
    TouchDown(Tray(1).x, Tray(1).y);
    Step();
    TouchMove(150, 150);
    Step();
    Manager().ExitPrompt();
    TouchUp();
    Step();
    Press(dv::kButtonB);
    ASSERT_TRUE(StepUntil([&] { return !Scene().IsPaused(); }, 100));
    // The prompt resumes the scene after the scene's update of its frame: the wait goes on
    // from the next.
    ExpectPrompts("QZNA0461", kFirstFrames + 1, 0);

    TouchDown(Tray(2).x, Tray(2).y);
    Step();
    TouchMove(150, 150);
    Step();
    Press(dv::kButtonPause);
    TouchUp();
    Step();
    // The touch was lost to the button two frames back.
    ExpectPrompts("QZNA0461", kFirstFrames - 2, 1);
}

// A hint with a loose piece that fits: the piece is named, its place outlined during the second
// line, and a hint is recorded. A piece held on the stylus goes back to its start meanwhile.
TEST_F(A4SceneTest, AHintOutlinesThePlaceOfAFittingPiece)
{
    SkipDemonstration();
    StartActivity(game::eA4_House);
    ChooseLevel(0);
    TakeRecords();
    TouchDown(Tray(1).x, Tray(1).y);
    Step();
    TouchMove(150, 150);
    Step();
    HoldButtons(dv::kButtonHint);
    Step();
    HoldButtons(0);
    EXPECT_EQ(PiecePosition(1), At(Tray(1)));
    EXPECT_TRUE(Scene().IsInputLocked());
    TouchUp();

    ASSERT_TRUE(StepUntil([&] { return IsPlaying(1, "QZNA0457"); }, 100));
    const dv::TileAnimation* outline = Scene().GetOutlineAnim();
    const A4Scene::pieceInfo& first = Scene().GetPieces()[0];
    EXPECT_EQ(outline->GetPosition(), dv::Vector3(At(Board(0)), dv::Real(8)));
    EXPECT_EQ(outline->GetLastSequenceHash(),
              first.shape->rotationNames[size_t(first.correctRotation)].highlight);
    ASSERT_TRUE(StepUntil([&] { return !Scene().IsInputLocked(); }, 100));
    EXPECT_EQ(PiecePosition(1), At(Tray(1)));
    EXPECT_EQ(Scene().GetSelectedPiece(), 1);
    EXPECT_EQ(TakeHeardIn(1),
              (Lines{"QZNA0462", "QZNA0456_a", "QZNA0457"}));  // the square's name first
    EXPECT_EQ(AnswerAndHintRecords(), (Lines{"CHintRequest(11, \"\")"}));
}

// When no loose piece has the orientation of a free place, the hint shows the turn button.
TEST_F(A4SceneTest, WithoutAFittingPieceTheHintPromptsTheTurnButton)
{
    SkipDemonstration();
    StartActivity(game::eA4_Tree);
    ChooseLevel(1);
    Stroke({Tray(3), Board(3)});  // the square, the one piece that fits at level 2
    ASSERT_EQ(Scene().GetPieces()[3].placed, 1);
    Step(2);
    TakeHeard();
    Press(dv::kButtonHint);
    ASSERT_TRUE(StepUntil([&] { return IsPlaying(1, "QZNA0459"); }, 100));
    EXPECT_STREQ(Scene().GetRotateButton()->GetState(), "Prompt");
    ASSERT_TRUE(StepUntil([&] { return IsPlaying(1, "QZNA0460"); }, 100));
    EXPECT_STREQ(Scene().GetRotateButton()->GetState(), "Active");
    EXPECT_TRUE(Scene().GetOutlineAnim()->GetPosition() == dv::Vector3(At(Board(0)), dv::Real(8)));
    ASSERT_TRUE(StepUntil([&] { return !Scene().IsInputLocked(); }, 100));
    EXPECT_EQ(TakeHeardIn(1), (Lines{"QZNA0458", "QZNA0459", "QZNA0460"}));
}

// The first visit demonstrates the places and the turn button, with the input locked, once per
// save game; the opening after it just asks.
TEST_F(A4SceneTest, TheFirstVisitDemonstratesOnceAndTheTimerStartsAfterIt)
{
    StartActivity(game::eA4_House);
    ASSERT_TRUE(StepUntil([&] { return Scene().GetLevelSelect() != nullptr; }, 5));
    Tap(kLevel[1].x, kLevel[1].y);
    ASSERT_TRUE(StepUntil([&] { return Scene().GetPuzzleAnim() != nullptr; }, 100));
    EXPECT_EQ(SaveByte(110 + kPuzzleTutorial), 1);
    EXPECT_TRUE(Scene().IsInputLocked());
    ASSERT_TRUE(StepUntil([&] { return IsPlaying(1, "QZNA0445"); }, 100));
    EXPECT_STREQ(Scene().GetRotateButton()->GetState(), "Trigger");
    EXPECT_FALSE(Scene().GetStopWatch().IsRunning());
    ASSERT_TRUE(StepUntil([&] { return Scene().GetStopWatch().IsRunning(); }, 100));
    EXPECT_FALSE(Scene().IsInputLocked());
    EXPECT_FALSE(Scene().GetRotateButton()->IsEnabled());
    const Lines said = TakeHeardIn(1);
    EXPECT_EQ(Lines(said.end() - 3, said.end()), (Lines{"QZNA0201", "QZNA0443", "QZNA0445"}));
}

// The script runs after the level check and the question manager: the opening's first line
// starts in the frame the confirmation's end builds the level, with the demonstration or without.
TEST_F(A4SceneTest, TheOpeningStartsInTheFrameTheLevelIsBuilt)
{
    struct Case {
        bool demonstrated;
        const char* firstLine;
    };
    const Case kCases[] = {{false, "QZNA0201"}, {true, "QZNA0443"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.firstLine);
        Reboot();
        if (c.demonstrated)
            SkipDemonstration();
        StartActivity(game::eA4_House);
        ASSERT_TRUE(StepUntil([&] { return Scene().GetLevelSelect() != nullptr; }, 5));
        const size_t before = m_played.size();
        Tap(kLevel[0].x, kLevel[0].y);
        ASSERT_TRUE(StepUntil([&] { return Scene().GetPuzzleAnim() != nullptr; }, 100));
        const int built = m_frame;
        Step(5);
        const auto line =
            std::find_if(m_played.begin() + long(before), m_played.end(),
                         [&](const dvtest::PlayedClip& p) { return p.clip == c.firstLine; });
        ASSERT_NE(line, m_played.end());
        EXPECT_EQ(line->frame, built);
    }
}

// The question manager runs before the script: the round that the closing script's call ends
// closes in the next frame, the one in which the script's last call unlocks the input.
// A finished picture prompts no more: neither the finishing drop nor the unlock arms the prompts.
TEST_F(A4SceneTest, TheRoundClosesInTheFrameTheClosingScriptUnlocksTheInputWithNoPromptArmed)
{
    SkipDemonstration();
    StartStory(4);
    ChooseLevel(0);
    for (int piece = 0; piece < 4; ++piece)
        PlacePiece(piece);
    ASSERT_TRUE(Scene().IsInputLocked());
    EXPECT_FALSE(Scene().IsReminderArmed());
    ASSERT_TRUE(StepUntilRoundComplete(300));
    EXPECT_FALSE(Scene().IsInputLocked());
    EXPECT_FALSE(Scene().IsReminderArmed());
}

// Ten seconds after the last touch the narrator prompts, then every thirty; holding a piece
// changes the prompt. A and the pad click dead, and remind of the stylus once.
TEST_F(A4SceneTest, InactivityPromptsAndTheButtonsTheActivityDoesNotUse)
{
    SkipDemonstration();
    StartActivity(game::eA4_House);
    ChooseLevel(0);
    // The opening arms them a frame after it starts the timer, where ChooseLevel stops.
    ExpectPrompts("QZNA0444", kFirstFrames + 1, 1);

    Tap(Tray(0).x, Tray(0).y);  // picked up and let go in the tray
    TakeHeard();
    StepMs(10000);
    Step(5);
    EXPECT_EQ(TakeHeardIn(1), (Lines{"QZNA0461"}));

    ASSERT_TRUE(StepUntil([&] { return Playing(1).empty(); }, 20));
    Press(dv::kButtonA);
    Press(dv::kButtonDown);  // while the reminder plays: its click waits behind it
    Step(15);
    EXPECT_EQ(TakeHeard(),
              (Lines{"10 h_Vorn_DeadClickSfx_6", "1 QZNA0137", "10 h_Vorn_DeadClickSfx_6"}));
}

}  // namespace
