#include "src/common/activity/a3/A3Scene.h"

#include "engine/core/Hash.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/input/Controller.h"
#include "src/common/GameSaveGame.h"
#include "src/common/TallyScreenWindow.h"
#include "tablet/DebugHox.h"
#include "tests/support/game/ActivityArt.h"
#include "tests/support/game/GameStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using game::A3Scene;
using game::GameSceneManager;
using game::GameScene::A3;
using namespace dvtest::palette;
using dvtest::Rgba;
using Tovarin::Kessa::CDebugHox;

constexpr int16_t kStartX = 154;
constexpr int16_t kStartY = 100;

const char* const kColours[] = {"Red", "Orange", "Yellow", "Green", "Blue", "Magenta"};

// The play area in blue, its points where the manifest has them.
dvfmt::AnimWriter BackgroundArt()
{
    dvfmt::AnimWriter art;
    art.Layer("Body")
        .Sequence("Idle", 1)
        .Tiles("Body", 0, 0, 40, 30, kBlue)
        .Point("Origin", {160, 120})
        .Point("StartPoint", {kStartX, kStartY})
        .Point("Obstacles", {0, 0})
        .Point("Lives", {44, 218});
    for (int k = 0; k < 5; ++k)
        art.Point(("Blob" + std::to_string(k)).c_str(), {int16_t(124 + 36 * k), 218});
    return art;
}

// The head in red, tail pieces in yellow, blobs in green: an 8-pixel square around the place,
// touched within 7 pixels of it.
dvfmt::AnimWriter BodyArt(Rgba head, Rgba colours, std::vector<std::string> extra)
{
    dvfmt::AnimWriter art;
    art.Layer("Body");
    const auto add = [&](const std::string& name, uint32_t frames, Rgba colour) {
        art.Sequence(name, frames)
            .Tile("Body", -4, -4, colour)
            .Point("Origin", {0, 0})
            .Rect("Hotspot0", {-7, -7, 7, 7});
    };
    for (const char* direction : {"Idle", "Left", "Right", "Up", "Down"})
        add(direction, 3, head);
    for (const char* colour : kColours)
        add(colour, 1, colours);
    for (const std::string& name : extra)
        add(name, 2, colours);
    return art;
}

// Obstacle k of layout s: an 8-pixel square at (40 + 50 k, 30 + 10 s).
dv::Rectangle Obstacle(int s, int k)
{
    return {dv::Real(40 + 50 * k), dv::Real(30 + 10 * s), dv::Real(48 + 50 * k),
            dv::Real(38 + 10 * s)};
}

std::vector<int> Corners(const dv::Rectangle& r)
{
    return {r.x0.ToInt(), r.y0.ToInt(), r.x1.ToInt(), r.y1.ToInt()};
}

dvfmt::AnimWriter ObstacleArt()
{
    dvfmt::AnimWriter art;
    art.Layer("Body");
    for (int s = 0; s < 5; ++s) {
        art.Sequence(("Set" + std::to_string(s + 1)).c_str(), 1)
            .Tile("Body", 40, 30, kMagenta)
            .Point("Origin", {0, 0});
        for (int k = 0; k < 5; ++k) {
            const dv::Rectangle r = Obstacle(s, k);
            art.Rect(("Hotspot" + std::to_string(k)).c_str(),
                     {int16_t(r.x0.ToInt()), int16_t(r.y0.ToInt()), int16_t(r.x1.ToInt()),
                      int16_t(r.y1.ToInt())});
        }
    }
    return art;
}

const char* const kClips[] = {
    "QZNA1061",
    "QZNA0341",
    "QZNA0349",
    "QZNA0350",
    "QZNA0351",
    "QZNA0352",
    "QZNA0353",
    "QZNA0354",
    "QZOR0029",
    "QZOR0030",
    "QZOR0031",
    "QZPR0027",
    "QZPR0028",
    "QZPR0029",
    "QZYE0034",
    "QZYE0040",
    "QZYE0041",
    "QZBL0030",
    "QZBL0031",
    "QZBL0026",
    "QZGR0023",
    "QZGR0024",
    "QZGR0025",
    "QZNA0394",
    "QZNA0395",
    "QZNA0392",
    "QZNA0393",
    "QZNA0396",
    "QZNA0397",
    "QZNA0343",
    "QZNA0342",
    "QZNA0368",
    "QZNA0369",
    "QZNA0370",
    "QZNA0371",
    "QZNA0372",
    "QZNA0373",
    "QZNA0374",
    "QZNA0375",
    "QZNA0376",
    "QZNA0138",
    "QZNA0348",
    "QZNA1038",
    "QZNA5640",
    "QZNA0347",
    "QZNA5645",
    "QZNA0139",
    "QZNA0140",
    "QZNA0141",
    "QZNA0142",
    "QZNA0407",
    "Turn",
    "Vacuum",
    "TailCrash",
    "ObstacleCrash",
    "h_Vorn_CorrectAnswerSfx_6",
    "h_Vorn_HintButtonSfx_6",
    "h_Vorn_DeadClickSfx_6",
    "L_Vorn_MenuSelectSfx_6",
};

bool IsCheer(const std::string& heard)
{
    return heard.rfind("1 QZ", 0) == 0 && heard.rfind("1 QZNA", 0) != 0;
}

// The catcher over the game scene manager, with art whose places are known and every clip.
class A3SceneTest : public dvtest::GameStage {
protected:
    void SetUp() override
    {
        GameStage::SetUp();
        for (const dvtest::NamedArt& shell : dvtest::ShellActivityArt())
            AddAnim(shell.name, shell.art);
        AddAnim("A3_Background", BackgroundArt());
        AddAnim("A3_HUDBackground", dvfmt::AnimWriter()
                                        .Layer("Body")
                                        .Sequence("Idle", 1)
                                        .Tile("Body", 0, 232, kWhite)
                                        .Point("Origin", {160, 120}));
        AddAnim("A3_HUDTally", dvtest::SpriteArt({"Lives1", "Lives2", "Lives3"}));
        std::vector<std::string> slots{"Idle"};
        slots.insert(slots.end(), std::begin(kColours), std::end(kColours));
        dvfmt::AnimWriter slotArt;
        slotArt.Layer("Body");
        for (const std::string& slot : slots)
            slotArt.Sequence(slot, 1).Tile("Body", 0, 0, kCyan).Point("Origin", {0, 0});
        AddAnim("A3_HUDColorBlobs", slotArt);
        AddAnim("A3_Obstacles", ObstacleArt());
        std::vector<std::string> bursts{"redExplosion",   "OrangeExplosion", "YellowExplosion",
                                        "GreenExplosion", "BlueExplosion",   "MagentaExplosion",
                                        "PopOff"};
        AddAnim("A3_ColorCatcherBody", BodyArt(kRed, kYellow, bursts));
        std::vector<std::string> flashes;
        for (const char* colour : kColours)
            flashes.push_back(std::string(colour) + "Flash");
        AddAnim("A3_ColorBlobs", BodyArt(kGreen, kGreen, flashes));
        AddClips(std::vector<std::string>(std::begin(kClips), std::end(kClips)), 100);
        m_realActivities = true;
    }

    void Open(bool storyMode, int32_t wing = 0)
    {
        Boot();
        // As the menus do: the main menu's story mode, then the picker's activity mode.
        Manager().SetGameMode(GameSceneManager::eStory);
        if (!storyMode)
            Manager().SetGameMode(GameSceneManager::eActivity);
        Manager().SetCurrentWing(wing);
        // Booting resets the save game, which seeds the C library's random numbers from the
        // clock: seed them here, so that a game plays the same in every run.
        std::srand(7);
        Start(A3);
        m_pGame = dynamic_cast<A3Scene*>(Manager().GetScene());
        ASSERT_NE(m_pGame, nullptr);
    }

    // A level chosen on the panel, then until the catcher may move.
    void Play(int level)
    {
        Step(20);
        Tap(dvtest::kLevelX[level], dvtest::kLevelRowY);
        ASSERT_TRUE(
            StepUntil([&] { return Game().GetHead() != nullptr && !Game().IsInputLocked(); }));
    }

    A3Scene& Game() { return *m_pGame; }

    dv::Vector2 At(const dv::TileAnimation* sprite) const
    {
        return dv::Vector2(sprite->GetPosition().x, sprite->GetPosition().y);
    }
    dv::Vector2 Head() const { return At(m_pGame->GetHead()); }

    static dv::Vector2 Pixel(int x, int y) { return dv::Vector2(dv::Real(x), dv::Real(y)); }

    // Catches so many blobs, judged as a catch is, whatever their colour.
    void Collect(int catches)
    {
        for (int i = 0; i < catches; ++i) {
            ASSERT_TRUE(StepUntil([&] { return !Game().GetBlobs().empty(); }));
            Game().BlobCollision(int(Game().GetBlobs().size()) - 1);
        }
    }

    // A blob of the target colour or of another; -1 when none lies on the play area.
    int FindBlob(bool target)
    {
        const std::vector<game::blobData>& blobs = Game().GetBlobs();
        for (size_t i = 0; i < blobs.size(); ++i) {
            if ((blobs[i].colour == Game().GetTargets().front().colour) == target)
                return int(i);
        }
        return -1;
    }

    // Runs the catcher into the blob by a real step: it stands a step to the blob's right,
    // moving left.
    void CatchByStep(int index)
    {
        const dv::Rectangle spot = Game().GetBlobs()[size_t(index)].hotspot;
        const int x = (spot.x0 + spot.x1).ToInt() / 2, y = (spot.y0 + spot.y1).ToInt() / 2;
        if (Game().GetDirection() != A3Scene::eLeft)
            Press(dv::kButtonLeft);
        Game().GetHead()->SetPosition(Pixel(x + A3Scene::kStep, y));
        const size_t before = Game().GetBlobs().size();
        const int collected = Game().NumCollected();
        ASSERT_TRUE(StepUntil(
            [&] {
                return Game().GetBlobs().size() != before || Game().NumCollected() != collected;
            },
            40));
    }

    A3Scene* m_pGame = nullptr;
};

TEST_F(A3SceneTest, TheCatcherStartsStillOverItsTailAndStepsEveryTwelfthUnlockedFrame)
{
    Open(true);
    Play(0);
    EXPECT_EQ(Head(), Pixel(kStartX, kStartY));
    ASSERT_EQ(Game().GetTail().size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(At(Game().GetTail()[i].sprite.get()), Pixel(kStartX, kStartY + 18 * int(i + 1)));
    EXPECT_EQ(Game().GetTail()[0].colour, Game().GetTail()[2].colour);
    EXPECT_EQ(Game().GetLivesDisplay()->GetLastSequenceHash(), dv::HashString("Lives3"));
    EXPECT_EQ(Game().GetBlobs().size(), 6u);

    // Down while standing still does nothing; left turns the head at once and moves it later.
    ASSERT_TRUE(StepUntil([&] { return Game().GetSequencer().IsEmpty(); }));
    ForgetHeard();
    Press(dv::kButtonDown);
    EXPECT_EQ(Game().GetRequestedDirection(), A3Scene::eStill);
    Press(dv::kButtonLeft);
    EXPECT_EQ(Heard(), Lines{"10 Turn"});
    EXPECT_EQ(Game().GetHead()->GetLastSequenceHash(), dv::HashString("Left"));
    std::vector<int> moves;
    for (int frame = 0; moves.size() < 3 && frame < 60; ++frame) {
        const dv::Vector2 before = Head();
        Step();
        if (Head() != before)
            moves.push_back(frame);
    }
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[2] - moves[1], 12);
    EXPECT_EQ(moves[1] - moves[0], 12);
    EXPECT_EQ(Head(), Pixel(kStartX - 3 * 18, kStartY));
    // The tail follows the head's path.
    EXPECT_EQ(At(Game().GetTail()[0].sprite.get()), Pixel(kStartX - 2 * 18, kStartY));
    EXPECT_EQ(At(Game().GetTail()[2].sprite.get()), Pixel(kStartX, kStartY));

    // Right while moving left: the dead click, and on it goes.
    ForgetHeard();
    Press(dv::kButtonRight);
    EXPECT_EQ(Heard(), Lines{"10 h_Vorn_DeadClickSfx_6"});
    EXPECT_EQ(Game().GetRequestedDirection(), A3Scene::eLeft);
    // Locked frames do not count.
    Game().LockInput();
    const dv::Vector2 locked = Head();
    Step(30);
    EXPECT_EQ(Head(), locked);
}

TEST_F(A3SceneTest, TheHeadWrapsAroundThePlayAreaOffTheStepLattice)
{
    Open(true);
    Play(0);
    const struct {
        uint32_t pad;
        int x, y;
        int toX, toY;
    } kCases[] = {
        {dv::kButtonLeft, 27, 100, 309, 100},   {dv::kButtonLeft, 28, 100, 10, 100},
        {dv::kButtonRight, 291, 100, 309, 100}, {dv::kButtonRight, 292, 100, 10, 100},
        {dv::kButtonUp, 100, 27, 100, 184},     {dv::kButtonUp, 100, 28, 100, 10},
        {dv::kButtonDown, 100, 166, 100, 184},  {dv::kButtonDown, 100, 167, 100, 10},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        Game().ResetColorCatcher();
        // Down only once the catcher moves.
        if (c.pad == dv::kButtonDown) {
            Game().PressedDpad(true, false, false, false);
            Game().UpdateColorCatcher(false);
        }
        Game().PressedDpad(c.pad == dv::kButtonLeft, c.pad == dv::kButtonRight,
                           c.pad == dv::kButtonUp, c.pad == dv::kButtonDown);
        Game().GetHead()->SetPosition(Pixel(c.x, c.y));
        Game().UpdateColorCatcher(false);
        EXPECT_EQ(Head(), Pixel(c.toX, c.toY));
    }
}

TEST_F(A3SceneTest, ATailCrashCostsALifeAndStandsTheCatcherAtTheStart)
{
    Open(true);
    Play(0);
    Press(dv::kButtonLeft);
    ASSERT_TRUE(StepUntil([&] { return Head() != Pixel(kStartX, kStartY); }));
    // The second piece where the head steps next: the third takes its place there.
    Game().GetTail()[1].sprite->SetPosition(Pixel(kStartX - 2 * 18, kStartY));
    ForgetHeard();
    ASSERT_TRUE(StepUntil([&] { return Game().GetLives() == 2; }, 20));
    EXPECT_EQ(Game().GetLivesDisplay()->GetLastSequenceHash(), dv::HashString("Lives2"));
    EXPECT_EQ(Game().GetDirection(), A3Scene::eStill);
    EXPECT_EQ(Head(), Pixel(kStartX, kStartY));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(At(Game().GetTail()[i].sprite.get()), Pixel(kStartX, kStartY + 18 * int(i + 1)));
    Step(20);
    // The narrator's line cuts the crash's effect before it is heard.
    const Lines heard = Heard();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_TRUE(heard[0] == "1 QZNA0392" || heard[0] == "1 QZNA0393") << heard[0];
    EXPECT_EQ(heard[1], "1 QZNA0344");
}

TEST_F(A3SceneTest, AWrongCatchWithNothingCollectedIsNamedAndCostsALife)
{
    Open(true);
    Play(1);
    ASSERT_TRUE(StepUntil([&] { return Game().GetSequencer().IsEmpty(); }));
    while (FindBlob(false) < 0)
        Game().AddBlob(false);
    ForgetHeard();
    TakeRecords();
    CatchByStep(FindBlob(false));
    EXPECT_EQ(Game().GetLives(), 2);
    EXPECT_EQ(TakeRecords(), Lines{"CWrongAnswer(41, \"\", \"\")"});
    Step(30);
    // The swallow, the narrator's wrong colour and the lost life: none cut by another.
    const Lines heard = Heard();
    const auto hears = [&](const std::string& clip) {
        return std::count(heard.begin(), heard.end(), clip) == 1;
    };
    EXPECT_TRUE(hears("10 Vacuum"));
    EXPECT_TRUE(hears("1 QZNA0396") || hears("1 QZNA0397"));
    EXPECT_TRUE(hears("1 QZNA0344"));
}

// Two ends may meet in one step (two wrong blobs swallowed with the last life): the round
// completes once, so the tally, the achievement counter and the leaving are asked for once.
TEST_F(A3SceneTest, TwoEndsInOneFrameCompleteTheRoundOnce)
{
    Open(true);
    Play(0);
    Game().GameOver();
    Game().GameOver();
    ASSERT_TRUE(StepUntil([&] { return Manager().IsSceneChangePending(); }));
    EXPECT_EQ(Game().GetQuestionManager().GetRoundCount(), 1u);
    RunChange();
    // Counted as answered: it leaves with exit reason 2.
    ASSERT_EQ(DoneCalls().size(), 1u);
    EXPECT_EQ(DoneCalls()[0].reason, uint32_t(dvfw::ExitReason::eFinished));
}

TEST_F(A3SceneTest, WithoutACatchTheEasyStoryGameEndsAfterNinetySeconds)
{
    Open(true);
    Step(20);
    Tap(dvtest::kLevelX[0], dvtest::kLevelRowY);
    // From the level's set-up, which queues the limit.
    ASSERT_TRUE(StepUntil([&] { return Game().GetHead() != nullptr; }));
    const int limit = 90000 / int(dvtest::SceneStage::kFrameMs);
    const auto ending = [&] {
        return Game().GetQuestionManager().GetState() == dvfw::QuestionManager::eRoundComplete;
    };
    EXPECT_FALSE(StepUntil(ending, limit - 5));
    EXPECT_TRUE(StepUntil(ending, 10));
    EXPECT_TRUE(Game().IsInputLocked());
}

// Difficulty 2 adds the obstacles of one of five layouts, taken once: blobs are never placed on
// them, and in activity mode a step into one ends the game with its crash.
TEST_F(A3SceneTest, OnDifficultyTwoBlobsAvoidTheObstaclesAndACrashIntoOneEndsAnActivityGame)
{
    Open(false);
    Play(2);
    const std::vector<dv::Rectangle>& obstacles = Game().GetObstacleRects();
    ASSERT_EQ(obstacles.size(), 5u);
    const int layout = (obstacles[0].y0.ToInt() - 30) / 10;
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(Corners(obstacles[size_t(k)]), Corners(Obstacle(layout, k))) << k;
    for (int i = 0; i < 60; ++i)
        Game().AddBlob(false);
    for (const game::blobData& blob : Game().GetBlobs()) {
        for (const dv::Rectangle& obstacle : obstacles)
            EXPECT_FALSE(dv::Overlaps(blob.hotspot, obstacle));
    }
    // The opening's second line is about them.
    ASSERT_TRUE(StepUntil([&] { return Game().GetSequencer().IsEmpty(); }));
    const Lines opening = Heard();
    ASSERT_GE(opening.size(), 2u);
    EXPECT_EQ(Lines(opening.end() - 2, opening.end()), (Lines{"1 QZNA1061", "1 QZNA5645"}));
    ForgetHeard();

    // A step left onto the third.
    const dv::Rectangle& third = obstacles[2];
    Press(dv::kButtonLeft);
    Game().GetHead()->SetPosition(Pixel((third.x0 + third.x1).ToInt() / 2 + A3Scene::kStep,
                                        (third.y0 + third.y1).ToInt() / 2));
    ASSERT_TRUE(StepUntil([&] { return Game().GetTallyScreen() != nullptr; }, 40));
    const Lines heard = Heard();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "10 ObstacleCrash"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "10 TailCrash"), 0);
}

TEST_F(A3SceneTest, TheTenthCatchEarnsBadgeSeventeenAndACrashShowsTheTally)
{
    Open(false);
    Play(1);
    Collect(9);
    EXPECT_EQ(SaveByte(409), 0);
    Collect(14);
    EXPECT_EQ(SaveByte(409), 1);
    // Left, down, right: the head meets its fourth tail piece.
    for (uint32_t pad : {dv::kButtonLeft, dv::kButtonDown, dv::kButtonRight}) {
        const dv::Vector2 before = Head();
        Press(pad);
        ASSERT_TRUE(
            StepUntil([&] { return Head() != before || Game().GetTallyScreen() != nullptr; }, 20));
    }
    ASSERT_TRUE(StepUntil([&] { return Game().GetTallyScreen() != nullptr; }, 20));
    EXPECT_EQ(Game().GetTallyScreen()->GetScore(), 23u);
    EXPECT_EQ(SaveWord(1804), 23u);
    EXPECT_EQ(SaveByte(1808), 0);
}

TEST_F(A3SceneTest, TheSixtiethCatchEndsAnActivityGame)
{
    Open(false);
    Play(0);
    Collect(59);
    ForgetHeard();
    Collect(1);
    EXPECT_TRUE(Game().IsInputLocked());
    EXPECT_EQ(Game().GetTail().size(), size_t(A3Scene::kMaxTail));
    ASSERT_TRUE(StepUntil([&] { return Game().GetTallyScreen() != nullptr; }));
    EXPECT_EQ(Heard().front(), "1 QZNA1038");
    EXPECT_EQ(Game().GetTallyScreen()->GetScore(), 60u);
}

TEST_F(A3SceneTest, AWonStoryGameCountsTowardTheAchievementAboveFourInFiveRightCatches)
{
    const struct {
        int wrong;
        uint32_t counted;
    } kCases[] = {{2, 1}, {3, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.wrong << " wrong");
        Open(true);
        const uint32_t counter = SaveWord(1820);
        Play(1);
        TakeRecords();
        int wrong = 0;
        while (Game().NumCollected() < 8) {
            ASSERT_FALSE(Game().GetTargets().empty());
            // A wrong catch once something is collected, so that it costs a piece, not a life.
            const bool catchWrong = wrong < c.wrong && Game().NumCollected() > 0;
            while (FindBlob(!catchWrong) < 0)
                Game().AddBlob(false);
            Game().BlobCollision(FindBlob(!catchWrong));
            wrong += catchWrong ? 1 : 0;
        }
        EXPECT_EQ(SaveByte(408), 1);  // badge 16
        ASSERT_TRUE(StepUntil([&] { return Manager().IsSceneChangePending(); }));
        const Lines records = TakeRecords();
        EXPECT_EQ(std::count(records.begin(), records.end(), "CWrongAnswer(41, \"\", \"\")"),
                  c.wrong);
        EXPECT_EQ(SaveWord(1820), counter + c.counted);
        EXPECT_EQ(Game().GetLives(), 3);
        RunChange();
        Shutdown();
    }
}

TEST_F(A3SceneTest, AHintFlashesTheTargetColourAndNamesIt)
{
    Open(true);
    Play(1);
    ASSERT_TRUE(StepUntil([&] { return Game().GetSequencer().IsEmpty(); }));
    const int colour = Game().GetTargets().front().colour;
    TakeRecords();
    ForgetHeard();
    Press(dv::kButtonHint);
    EXPECT_EQ(TakeRecords(), Lines{"CHintRequest(41, \"\")"});
    ASSERT_TRUE(StepUntil([&] { return IsPlaying(1, "QZNA0347"); }));
    for (const game::blobData& blob : Game().GetBlobs()) {
        const std::string held =
            std::string(kColours[blob.colour]) + (blob.colour == colour ? "Flash" : "");
        EXPECT_EQ(blob.sprite->GetLastSequenceHash(), dv::HashString(held.c_str())) << held;
    }
    ASSERT_TRUE(StepUntil([&] { return !Game().IsInputLocked(); }));
    for (const game::blobData& blob : Game().GetBlobs())
        EXPECT_EQ(blob.sprite->GetLastSequenceHash(), dv::HashString(kColours[blob.colour]));
    const std::string name = game::A3Dialogue().*game::A3LevelDataTable::GetColorNameLine(colour);
    EXPECT_EQ(Heard(), (Lines{"10 h_Vorn_HintButtonSfx_6", "12 h_Vorn_HintButtonSfx_6",
                              "1 QZNA0347", "1 " + name}));
}

// A hint empties the script, which may still hold a wrong catch's replacement blob and the
// removal of the piece it popped: both are done at once, or the play area would lose a blob for
// good and the tail keep a burst piece.
TEST_F(A3SceneTest, AHintRightAfterAWrongCatchStillReplacesTheBlobAndDropsThePoppedPiece)
{
    Open(true);
    Play(1);
    ASSERT_TRUE(StepUntil([&] { return Game().GetSequencer().IsEmpty(); }));
    // A right catch first: four pieces, so that the wrong one pops the fourth.
    while (FindBlob(true) < 0)
        Game().AddBlob(false);
    Game().BlobCollision(FindBlob(true));
    while (FindBlob(false) < 0)
        Game().AddBlob(false);
    const size_t blobs = Game().GetBlobs().size();
    Game().BlobCollision(FindBlob(false));
    ASSERT_EQ(Game().GetBlobs().size(), blobs - 1);
    ASSERT_EQ(Game().GetTail().size(), 4u);
    ASSERT_TRUE(Game().GetTail()[3].popped);

    Press(dv::kButtonHint);
    ASSERT_TRUE(StepUntil([&] { return !Game().IsInputLocked(); }));
    EXPECT_EQ(Game().GetBlobs().size(), blobs);
    ASSERT_EQ(Game().GetTail().size(), 3u);
    for (const A3Scene::tailPiece& piece : Game().GetTail())
        EXPECT_FALSE(piece.popped);
}

TEST_F(A3SceneTest, ACrowdedPlayAreaStopsLookingForAFreePlaceAfterAThousandTries)
{
    Open(false);
    Play(1);
    CDebugHox::StartCapture();
    for (int i = 0; i < 250; ++i)
        Game().AddBlob(false);
    const std::vector<std::string> lines = CDebugHox::StopCapture();
    const auto refusals = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("no free place for a blob in 1000 tries") != std::string::npos;
    });
    EXPECT_GT(refusals, 0);
    EXPECT_GE(Game().GetBlobs().size(), 250u);
}

TEST_F(A3SceneTest, TheHeadAndTheBlobsDrawOverTheBackground)
{
    Open(false);
    Play(1);
    m_drawFrames = true;
    Step();
    const dvtest::Frame frame = Capture();
    const dv::Vector2 head = Head();
    EXPECT_EQ(frame.At(head.x.ToInt(), head.y.ToInt()), kRed);
    EXPECT_EQ(frame.At(head.x.ToInt(), head.y.ToInt() + 18), kYellow);
    for (const game::blobData& blob : Game().GetBlobs()) {
        const dv::Vector2 at = At(blob.sprite.get());
        EXPECT_EQ(frame.At(at.x.ToInt(), at.y.ToInt()), kGreen);
    }
    EXPECT_EQ(frame.At(head.x.ToInt() + 9, head.y.ToInt()), kBlue);
}

// A story game on a wing without a character has no cheers: a catch draws none.
TEST_F(A3SceneTest, AWingWithoutACharacterSkipsTheCheers)
{
    Open(true, GameSceneManager::kMysteryWing);
    Play(0);
    while (Game().NumCollected() < 5) {
        ASSERT_FALSE(Game().GetBlobs().empty());
        CatchByStep(0);
    }
    EXPECT_EQ(SaveByte(408), 1);  // the story target: badge 16
    for (const std::string& heard : Heard())
        EXPECT_FALSE(IsCheer(heard)) << heard;
}

}  // namespace
