#include "src/common/activity/a5/A5Scene.h"

#include "engine/core/Hash.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimFrame.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/graphics/WindowManager.h"
#include "engine/input/Controller.h"
#include "framework/ui/Button.h"
#include "src/common/GameSaveGame.h"
#include "tablet/BaseUtils.h"
#include "tablet/DebugHox.h"
#include "tests/src/common/activity/a5/LessonArt.h"
#include "tests/support/game/ActivityStage.h"
#include "tests/support/TempDir.h"
#include "tests/support/game/GameStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using dv::HashString;
using game::A5Scene;
using Tovarin::Kessa::CDebugHox;
using namespace a5test;

constexpr int kTutorialIndex = 4;
constexpr int kRocket = 15;
constexpr int kCat = 6;
constexpr int kKey = 12;
constexpr uint32_t kClipMs = 100;

// The lessons' art and clips on a stage, and the verbs of a lesson.
template <class Stage>
class LessonStage : public Stage {
protected:
    void AddLessonAssets()
    {
        WriteLessonArt(this->m_sound.Tablet());
        for (int index : {kRocket, kCat, kKey}) {
            const game::A5ImageData& picture = *game::A5LevelDataTable::GetImageData(index);
            this->AddClip(picture.introClip, kClipMs);
            this->AddClips(picture.stepClips, kClipMs);
        }
        const game::A5Dialogue d;
        this->AddClips({d.tutorialIntro, d.colourPrompt, d.colourPromptOnHint, d.paletteOpenPrompt, d.forwardPrompt,
                        d.forwardPromptAfterStrokes, d.forwardPromptOnHint, d.tutorialDemo, d.pickerIntro,
                        d.pickerPrompt, d.lessonPrompt, "QZNA0137", "L_Vorn_MenuSelectSfx_6",
                        "h_Vorn_DeadClickSfx_6", "h_Vorn_HintButtonSfx_6", "PartTrans", "FullTrans"},
                       kClipMs);
        // Rocket's wing lines, which play at random.
        this->AddClips({"QZBL0041", "QZBL0042"}, kClipMs);
    }

    virtual A5Scene* Lesson() = 0;

    bool StepUntilInputOpens() { return this->StepUntil([&] { return !Lesson()->IsInputLocked(); }, 600); }
    // Until the step shown has been drawn and can be traced.
    bool StepUntilTracing()
    {
        return this->StepUntil([&] { return !Lesson()->IsInputLocked() && !Lesson()->IsAutoDrawing(); }, 600);
    }
    using Stage::Tap;
    void Tap(const Place& place) { Stage::Tap(uint16_t(place.x), uint16_t(place.y)); }

    // A stroke of n samples across a piece's square, starting on it.
    void Scribble(int piece, int samples)
    {
        const int x = PieceX(piece) + 4, y = PieceY(piece) + 4;
        this->TouchDown(uint16_t(x), uint16_t(y));
        this->Step();
        for (int i = 1; i <= samples; ++i) {
            this->TouchMove(uint16_t(x + i), uint16_t(y + (i % 2) * 10));
            this->Step();
        }
        this->TouchUp();
        this->Step();
    }

    // Forward through the lesson until the colouring has begun.
    void ToColouring()
    {
        for (int step = 0; step < 10; ++step) {
            ASSERT_TRUE(StepUntilTracing());
            if (Lesson()->IsColouring())
                return;
            Tap(kForward);
        }
        FAIL() << "no colouring";
    }

    dvtest::Frame Shot()
    {
        dv::WindowManager::Get()->Clear();
        dv::WindowManager::Get()->Draw();
        return this->Capture();
    }

    // How often the clip was heard, in any category.
    int Times(const Lines& heard, const std::string& clip) const
    {
        return int(std::count_if(heard.begin(), heard.end(), [&](const std::string& line) {
            return line.substr(line.find(' ') + 1) == clip;
        }));
    }
};

// The scene alone, built with its three arguments over a new save.
class A5SceneTest : public LessonStage<dvtest::ActivityStage> {
protected:
    void SetUp() override
    {
        ActivityStage::SetUp();
        AddLessonAssets();
        std::srand(7);
    }

    void TearDown() override
    {
        m_shown.reset();
        m_scene.reset();
        m_pScene = nullptr;
        BaseUtils::SetPlatformType(BaseUtils::kDefaultPlatformType);
        ActivityStage::TearDown();
    }

    A5Scene* Lesson() override { return m_scene.get(); }

    void Build(bool storyMode, int wing, bool tutorialPlayed = true)
    {
        m_shown.reset();
        m_pScene = nullptr;
        m_scene.reset();
        game::GameSaveGame::s_pSaveGame->SetData_ActivityPlayedTutorial(kTutorialIndex, tutorialPlayed);
        m_scene = std::make_unique<A5Scene>(true, storyMode, wing);
        m_shown = std::make_unique<Shown>(*m_scene->GetView(0));
        m_pScene = m_scene.get();
    }
    void Start(bool storyMode, int wing, bool tutorialPlayed = true)
    {
        Build(storyMode, wing, tutorialPlayed);
        m_scene->Enter();
    }
    // The story's blue wing at its first lesson: Rocket, with crayons.
    void StartRocket()
    {
        game::StoryWingInfo& blue = game::GameSaveGame::s_pSaveGame->Data().storyWing[0];
        blue.step = 3;
        blue.variant = 0;
        Start(true, 0);
        ASSERT_EQ(m_scene->GetImageIndex(), kRocket);
    }

    std::unique_ptr<A5Scene> m_scene;
    std::unique_ptr<Shown>   m_shown;
};

// Tables

// The wing's record in the save decides (the table itself: A5LevelDataTableTest).
TEST_F(A5SceneTest, AStoryVisitTakesItsWingsPictureFromTheSave)
{
    struct Case {
        int      wing;
        uint32_t step;
        uint32_t variant;
        int      picture;
        bool     saved;
    };
    const Case kCases[] = {{0, 3, 0, kRocket, true}, {0, 4, 0, kKey, false}, {3, 9, 1, 18, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "wing " << c.wing << " step " << c.step << " variant " << c.variant);
        game::StoryWingInfo& wing = game::GameSaveGame::s_pSaveGame->Data().storyWing[c.wing];
        wing.step = c.step;
        wing.variant = c.variant;
        Build(true, c.wing);
        EXPECT_EQ(m_scene->GetImageIndex(), c.picture);
        EXPECT_EQ(m_scene->SavesPicture(), c.saved);
        EXPECT_EQ(m_scene->GetColourLines().size(), 2u);
        EXPECT_EQ(m_scene->GetDrawLines().m_items.size(), 3u);
    }
}

// A story wing outside 0 to 4 has no lines: the colouring starts with none rather than divide
// by zero, and the lesson's encouragement is silent.
TEST_F(A5SceneTest, AStoryVisitOnAWingWithoutLinesColoursWithoutALine)
{
    Build(true, 7);
    EXPECT_TRUE(m_scene->GetColourLines().empty());
    EXPECT_TRUE(m_scene->GetDrawLines().m_items.empty());
    EXPECT_FALSE(m_scene->SavesPicture());
    Build(false, 7);
    EXPECT_EQ(m_scene->GetColourLines().size(), 10u);
    EXPECT_EQ(m_scene->GetDrawLines().m_items.size(), 15u);

    Build(true, 7);
    m_scene->StartColoring();
    Step(10);
    EXPECT_TRUE(m_scene->IsColouring());
    EXPECT_TRUE(TakeHeard().empty());
}

// The lesson

TEST_F(A5SceneTest, RocketIsIntroducedThenItsFirstStepIsNarratedAndDrawnThenTracedInBlack)
{
    StartRocket();
    ASSERT_TRUE(m_scene->IsInputLocked());
    // A touch during the intro draws nothing.
    Tap(160, 150);
    EXPECT_FALSE(m_scene->IsStrokeDown());
    ASSERT_TRUE(StepUntil([&] { return m_scene->IsAutoDrawing(); }, 100));
    EXPECT_EQ(m_scene->GetDrawAnim()->GetLastSequenceHash(), HashString("Idle"));
    ASSERT_TRUE(StepUntil([&] { return m_scene->GetDrawAnim()->GetLastSequenceHash() == HashString("Draw1"); }, 100));
    EXPECT_TRUE(m_scene->GetEngine().HasAnimation(m_scene->GetDrawAnim()));
    EXPECT_FALSE(m_scene->GetForwardButton()->IsEnabled());
    ASSERT_TRUE(StepUntilTracing());
    EXPECT_EQ(TakeHeard(), (Lines{"1 QZNA0267", "1 QZNA0268"}));
    EXPECT_TRUE(m_scene->GetForwardButton()->IsEnabled());
    EXPECT_FALSE(m_scene->GetEngine().HasAnimation(m_scene->GetDrawAnim()));

    // The page: white, with the finished step in its corner, and a stroke in black 3 pixels wide.
    Stroke({{100, 150}, {130, 150}, {160, 150}});
    const dvtest::Frame frame = Shot();
    EXPECT_EQ(frame.At(kFillX + 4, kFillY + 4), kBlue);
    EXPECT_EQ(frame.At(60, 200), kWhite);
    for (int x : {110, 130, 150}) {
        SCOPED_TRACE(x);
        int black = 0;
        for (int y = 140; y < 160; ++y)
            black += frame.At(x, y) == kBlack ? 1 : 0;
        EXPECT_EQ(black, 3);
        EXPECT_EQ(frame.At(x, 150), kBlack);
        EXPECT_EQ(frame.At(x, 146), kWhite);
        EXPECT_EQ(frame.At(x, 154), kWhite);
    }
}

TEST_F(A5SceneTest, SevenReleasesInAStepPromptTheForwardButtonOnce)
{
    StartRocket();
    ASSERT_TRUE(StepUntilTracing());
    TakeHeard();
    for (int i = 0; i < 13; ++i)
        Tap(uint16_t(40 + 10 * i), 200);
    Step(20);
    const Lines heard = TakeHeard();
    // The lesson's first release prompts at once; the seventh asks for the forward button.
    EXPECT_EQ(Times(heard, "QZNA0252"), 1);
    EXPECT_EQ(Times(heard, "QZNA0263"), 1);
    EXPECT_EQ(m_scene->GetForwardButton()->GetState(), std::string("Active"));
}

TEST_F(A5SceneTest, TheButtonsAreSilentDuringAStepAndThenClickAskingOnceForTheStylus)
{
    StartRocket();
    ASSERT_TRUE(StepUntil([&] { return m_scene->GetDrawAnim()->GetLastSequenceHash() == HashString("Draw1"); }, 100));
    TakeHeard();
    Press(dv::kButtonA);
    Press(dv::kButtonLeft);
    ASSERT_TRUE(m_scene->IsAutoDrawing());
    EXPECT_EQ(Heard(), Lines{});
    ASSERT_TRUE(StepUntilTracing());
    TakeHeard();
    Press(dv::kButtonA);
    Step(10);
    Press(dv::kButtonDown);
    Step(10);
    EXPECT_EQ(TakeHeard(), (Lines{"10 h_Vorn_DeadClickSfx_6", "1 QZNA0137", "10 h_Vorn_DeadClickSfx_6"}));
}

TEST_F(A5SceneTest, TheForwardButtonShowsTheNextStepAfterTheFinishedOneAndAStrokeCutsAStepShort)
{
    StartRocket();
    ASSERT_TRUE(StepUntilTracing());
    TakeHeard();
    Tap(kForward);
    ASSERT_TRUE(StepUntil([&] { return m_scene->IsAutoDrawing(); }, 100));
    EXPECT_EQ(m_scene->GetStep(), 1);
    // The step just finished plays on the finished-steps sprite, then the next is narrated.
    EXPECT_EQ(m_scene->GetColourAnim()->GetLastSequenceHash(), HashString("Fill1"));
    ASSERT_TRUE(StepUntil([&] { return m_scene->GetDrawAnim()->GetLastSequenceHash() == HashString("Draw2"); }, 100));
    EXPECT_EQ(TakeHeard(), (Lines{"10 L_Vorn_MenuSelectSfx_6", "1 QZNA0269"}));

    // A stroke while the step is shown ends it at once: the page shows the step finished.
    ASSERT_TRUE(m_scene->IsAutoDrawing());
    Stroke({{100, 200}, {120, 200}});
    EXPECT_FALSE(m_scene->IsAutoDrawing());
    EXPECT_TRUE(m_scene->GetForwardButton()->IsEnabled());
    EXPECT_EQ(m_scene->GetColourAnim()->GetLastSequenceHash(), HashString("Fill2"));
}

TEST_F(A5SceneTest, HintWhileTracingShowsTheStepAgainFromItsNarration)
{
    StartRocket();
    for (int step = 0; step < 2; ++step) {
        ASSERT_TRUE(StepUntilTracing());
        Tap(kForward);
        Step();
    }
    ASSERT_TRUE(StepUntilTracing());
    ASSERT_EQ(m_scene->GetStep(), 2);
    TakeHeard();
    TakeRecords();
    Press(dv::kButtonHint);
    ASSERT_TRUE(StepUntilTracing());
    const Lines heard = TakeHeard();
    EXPECT_EQ(Times(heard, "QZNA0270"), 1);
    EXPECT_EQ(Times(heard, "h_Vorn_HintButtonSfx_6"), 2);  // the scene's and the question manager's
    EXPECT_EQ(heard.back(), "1 QZNA0270");
    ASSERT_EQ(TakeRecords().size(), 1u);
    EXPECT_EQ(m_scene->GetStep(), 2);
}

// Colouring

TEST_F(A5SceneTest, AScribbleColoursThePieceUnderItWhenTheStylusLiftsAndTheStrokeVanishes)
{
    StartRocket();
    ToColouring();
    const game::A5Scene::PieceData& first = m_scene->GetPieces()[0];
    EXPECT_EQ(m_scene->GetPieces().size(), 11u);
    EXPECT_EQ(Shot().At(PieceX(0) + 16, PieceY(0) + 16), kCyan);

    // While the stylus is down the stroke shows in the brush; the piece keeps its look.
    const int x = PieceX(0) + 4, y = PieceY(0) + 4;
    TouchDown(uint16_t(x), uint16_t(y));
    Step();
    for (int i = 1; i <= 20; ++i) {
        TouchMove(uint16_t(x + i), uint16_t(y + i));
        Step();
    }
    EXPECT_GT(Shot().Count(kBrush), 20);
    EXPECT_EQ(first.anim->GetCurrentFrame(), 0);
    TouchUp();
    Step();
    EXPECT_EQ(first.anim->GetLastSequenceHash(), HashString("Piece1"));
    EXPECT_EQ(first.anim->GetCurrentFrame(), 1);
    const dvtest::Frame frame = Shot();
    EXPECT_EQ(frame.Count(kBrush), 0);
    EXPECT_TRUE(frame.IsFilled(PieceX(0), PieceY(0), PieceX(0) + kPieceSide, PieceY(0) + kPieceSide, kRed));
    EXPECT_EQ(frame.At(PieceX(1) + 16, PieceY(1) + 16), kCyan);
}

// The pieces are built one a frame from the lesson's last step, each with its uncoloured frame read
// and uploaded, and stay off the page until the colouring starts with them; the page then is the
// one that pieces built at once give.
TEST_F(A5SceneTest, ThePiecesAreReadyOneAFrameFromTheLastStepAndStartTheColouringOnTheSamePage)
{
    StartRocket();
    const game::A5ImageData& rocket = *game::A5LevelDataTable::GetImageData(kRocket);
    const int steps = rocket.stepCount;
    const size_t pieces = size_t(rocket.pieceCount);
    const std::vector<A5Scene::Sprite>& ready = m_scene->GetReadyPieces();
    for (int step = 0; step < steps - 1; ++step) {
        ASSERT_TRUE(StepUntilTracing());
        EXPECT_TRUE(ready.empty()) << "step " << step;
        Tap(kForward);
    }
    ASSERT_EQ(m_scene->GetStep(), steps - 1);
    ASSERT_FALSE(ready.empty());
    for (size_t count = ready.size(); count < pieces; ++count) {
        Step();
        ASSERT_EQ(ready.size(), count + 1);
    }
    Step(5);
    ASSERT_EQ(ready.size(), pieces);
    for (size_t i = 0; i < ready.size(); ++i) {
        SCOPED_TRACE(i);
        const dv::TileAnimation& piece = *ready[i];
        EXPECT_EQ(piece.GetLastSequenceHash(),
                  HashString(game::A5LevelDataTable::GetPieceData(int(i))->pieceSequence));
        EXPECT_EQ(piece.GetCurrentFrame(), 0);
        EXPECT_EQ(piece.GetFrameHolder()->GetLoadedFrameEntry(),
                  piece.GetTileAnimData()->GetFrameEntry(piece.GetCurrentSequenceIndex(), 0));
    }
    ASSERT_TRUE(StepUntilTracing());
    EXPECT_TRUE(m_scene->GetPieces().empty());
    EXPECT_EQ(Shot().At(PieceX(0) + 16, PieceY(0) + 16), kWhite);

    std::vector<const dv::TileAnimation*> built;
    for (const A5Scene::Sprite& piece : ready)
        built.push_back(piece.get());
    Tap(kForward);
    ASSERT_TRUE(StepUntil([&] { return m_scene->IsColouring(); }, 100));
    EXPECT_TRUE(ready.empty());
    ASSERT_EQ(m_scene->GetPieces().size(), built.size());
    for (size_t i = 0; i < built.size(); ++i)
        EXPECT_EQ(m_scene->GetPieces()[i].anim.get(), built[i]) << i;
    const dvtest::Frame prepared = Shot();
    for (int piece = 0; piece < int(pieces); ++piece)
        EXPECT_TRUE(prepared.IsFilled(PieceX(piece), PieceY(piece), PieceX(piece) + kPieceSide,
                                      PieceY(piece) + kPieceSide, kCyan))
            << piece;

    // A colouring that starts before any piece is ready builds them all there and then.
    StartRocket();
    m_scene->StartColoring();
    ASSERT_EQ(m_scene->GetPieces().size(), pieces);
    Step();
    const dvtest::Frame atOnce = Shot();
    int differing = 0;
    for (int y = 0; y < dvtest::Frame::kHeight; ++y)
        for (int x = 0; x < dvtest::Frame::kWidth; ++x)
            differing += prepared.At(x, y) == atOnce.At(x, y) ? 0 : 1;
    EXPECT_EQ(differing, 0);
}

TEST_F(A5SceneTest, AScribbleOverTwoPiecesColoursTheOneWithMoreSamplesTheLowerRowOnATie)
{
    StartRocket();
    ToColouring();
    struct Case {
        int  first;
        int  firstSamples;
        int  second;
        int  secondSamples;
        int  winner;
    };
    const Case kCases[] = {{1, 3, 2, 5, 2}, {3, 6, 4, 2, 3}, {6, 4, 5, 4, 5}, {7, 4, 8, 4, 7}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "pieces " << c.first << " and " << c.second);
        // One stroke: samples over the first piece, then over the second.
        const auto over = [](int piece, int i) {
            return std::make_pair(PieceX(piece) + 4 + i, PieceY(piece) + 4 + (i % 2) * 8);
        };
        TouchDown(uint16_t(over(c.first, 0).first), uint16_t(over(c.first, 0).second));
        Step();
        for (int i = 1; i <= c.firstSamples; ++i) {
            TouchMove(uint16_t(over(c.first, i).first), uint16_t(over(c.first, i).second));
            Step();
        }
        for (int i = 0; i < c.secondSamples; ++i) {
            TouchMove(uint16_t(over(c.second, i).first), uint16_t(over(c.second, i).second));
            Step();
        }
        TouchUp();
        Step();
        for (int piece : {c.first, c.second})
            EXPECT_EQ(m_scene->GetPieces()[size_t(piece)].anim->GetCurrentFrame(), piece == c.winner ? 1 : 0) << piece;
    }
}

TEST_F(A5SceneTest, APointOutsideASmallMaskColoursNothing)
{
    WriteMask(m_sound.Tablet(), "A5_Rocket", 11, 100, 100);
    StartRocket();
    ToColouring();
    for (const auto& point : {std::make_pair(200, 60), std::make_pair(60, 120), std::make_pair(250, 200)}) {
        SCOPED_TRACE(testing::Message() << point.first << "," << point.second);
        EXPECT_EQ(m_scene->GetPieceFromMask(dv::Vector2(dv::Real(point.first), dv::Real(point.second))), -1);
    }
    EXPECT_EQ(m_scene->GetPieceFromMask(dv::Vector2(dv::Real(-1), dv::Real(50))), -1);
    EXPECT_EQ(m_scene->GetPieceFromMask(dv::Vector2(dv::Real(PieceX(0) + 2), dv::Real(PieceY(0) + 2))), 0);
    // Piece 3 lies across the mask's right edge: what lies past it is no piece.
    Scribble(2, 6);
    for (const A5Scene::PieceData& piece : m_scene->GetPieces())
        EXPECT_EQ(piece.anim->GetCurrentFrame(), 0);
}

// A full-screen mask's top rows lie past its 65,536th texel, stored bottom row first: each point
// reads its own row.
TEST_F(A5SceneTest, AMaskIsReadAtEveryRowUpToTheTopOfTheScreen)
{
    // Piece 2's key over the top 40 rows, piece 1's over the bottom 40; a wrapped index would read
    // (10, 10) at (74, 215).
    dvfmt::TexFileWriter mask(dv::PixelFormat::eRGB565, 320, 240);
    mask.BottomRowFirst().Fill(kWhite);
    for (uint32_t y = 0; y < 240; ++y)
        for (uint32_t x = 0; x < 320; ++x)
            if (y < 40 || y >= 200)
                mask.Texel(x, y, KeyColour(game::A5LevelDataTable::GetPieceData(y < 40 ? 1 : 0)->maskColour));
    m_sound.Tablet().WriteTitleFile("Textures/A5_Rocket.tex", mask.Bytes());
    StartRocket();
    ToColouring();
    struct Case {
        int x, y, piece;
    };
    for (const Case& c : {Case{10, 10, 1}, Case{319, 0, 1}, Case{74, 215, 0}, Case{0, 239, 0}, Case{160, 120, -1}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(m_scene->GetPieceFromMask(dv::Vector2(dv::Real(c.x), dv::Real(c.y))), c.piece);
    }
}

TEST_F(A5SceneTest, WithoutItsMaskTheColouringStillTakesStrokesAndTheForwardButtonFinishes)
{
    std::remove((m_sound.Tablet().TitlePath() + "/Textures/A5_Rocket.tex").c_str());
    StartRocket();
    CDebugHox::StartCapture();
    ToColouring();
    const Lines lines = CDebugHox::StopCapture();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Failed to find the mask A5_Rocket.tex: no piece can be coloured\n"),
              lines.end());
    Scribble(0, 6);
    EXPECT_EQ(m_scene->GetPieces()[0].anim->GetCurrentFrame(), 0);
    Tap(kForward);
    ASSERT_TRUE(StepUntil([&] { return !DoneCalls().empty(); }, 200));
    EXPECT_EQ(DoneCalls().front().reason, 2u);
}

TEST_F(A5SceneTest, ThePaletteOpensWithTheChosenColourSelectedAndAColourAppliesAfterItsClick)
{
    StartRocket();
    ToColouring();
    // The colouring's first line, and the first release's prompt.
    Scribble(10, 2);
    ASSERT_TRUE(StepUntil([&] { return m_scene->GetSequencer().IsEmpty(); }, 100));
    TakeHeard();
    Tap(kPaletteButton);
    ASSERT_EQ(m_scene->GetColourButtons().size(), 6u);
    EXPECT_EQ(m_scene->GetColourButtons()[0]->GetLastSequenceHash(), HashString("Select"));
    EXPECT_EQ(m_scene->GetPaletteButton()->GetLastSequenceHash(), HashString("Trigger"));
    Step(5);
    EXPECT_EQ(m_scene->GetPaletteButton()->GetLastSequenceHash(), HashString("Select"));

    // Yellow, the third crayon.
    Tap(kColours[8]);
    EXPECT_EQ(m_scene->GetSelectedColour(), 0);
    ASSERT_TRUE(StepUntil([&] { return m_scene->GetColourButtons().empty(); }, 30));
    EXPECT_EQ(m_scene->GetSelectedColour(), 2);
    EXPECT_EQ(TakeHeard(), (Lines{"10 L_Vorn_MenuSelectSfx_6", "10 L_Vorn_MenuSelectSfx_6"}));
    Scribble(0, 4);
    EXPECT_EQ(m_scene->GetPieces()[0].anim->GetCurrentFrame(), 3);

    Tap(kPaletteButton);
    EXPECT_EQ(m_scene->GetColourButtons()[2]->GetLastSequenceHash(), HashString("Select"));
    // A touch beside the colours closes the palette and draws there.
    Scribble(1, 4);
    EXPECT_TRUE(m_scene->GetColourButtons().empty());
    EXPECT_EQ(m_scene->GetPieces()[1].anim->GetCurrentFrame(), 3);
}

// Prompts

TEST_F(A5SceneTest, InactivityPromptsFollowThePhase)
{
    StartRocket();
    ASSERT_TRUE(StepUntilTracing());
    TakeHeard();
    // Untouched in the lesson, then after a stroke the forward button from the timer.
    StepMs(10000);
    Step(10);
    EXPECT_EQ(TakeHeard(), Lines{"1 QZNA0255"});
    Tap(100, 100);
    Step(10);
    TakeHeard();
    StepMs(10000);
    Step(10);
    EXPECT_EQ(TakeHeard(), Lines{"1 QZNA0247"});

    // Colouring: untouched, the colour prompt from the timer, the other from the hint.
    ToColouring();
    Step(20);
    TakeHeard();
    StepMs(10000);
    Step(10);
    EXPECT_EQ(TakeHeard(), Lines{"1 QZNA0261"});
    Press(dv::kButtonHint);
    Step(10);
    EXPECT_EQ(Times(TakeHeard(), "QZNA0253"), 1);
    Tap(kPaletteButton);
    Step(10);
    TakeHeard();
    StepMs(10000);
    Step(2);
    for (const A5Scene::Sprite& button : m_scene->GetColourButtons())
        EXPECT_EQ(button->GetLastSequenceHash(), HashString("Trigger"));
    Step(10);
    EXPECT_EQ(TakeHeard(), Lines{"1 QZNA0156"});
    for (const A5Scene::Sprite& button : m_scene->GetColourButtons())
        EXPECT_EQ(button->GetLastSequenceHash(), HashString("Active"));

    // A hint over a stroke prompts at its release: the forward button or the colours, at random.
    Scribble(0, 2);
    TouchDown(100, 200);
    Step();
    Press(dv::kButtonHint);
    Step(10);
    const Lines whileDown = TakeHeard();
    EXPECT_EQ(Times(whileDown, "QZNA0252") + Times(whileDown, "QZNA0261"), 0);
    TouchUp();
    Step(10);
    const Lines heard = TakeHeard();
    EXPECT_EQ(Times(heard, "QZNA0252") + Times(heard, "QZNA0261"), 1);
}

// The tutorial and the picker

TEST_F(A5SceneTest, TheFirstVisitPlaysTheTutorialWithThePlatformsStylusThenOpensThePicker)
{
    for (int32_t platform : {2, 1}) {
        SCOPED_TRACE(platform);
        BaseUtils::SetPlatformType(platform);
        Start(false, 0, false);
        EXPECT_TRUE(game::GameSaveGame::s_pSaveGame->GetData_ActivityPlayedTutorial(kTutorialIndex));
        // Byte 114 of the save: the tutorial of the lessons' activity index, 4.
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(&game::GameSaveGame::s_pSaveGame->Record())[114], 1);
        ASSERT_NE(m_scene->GetTutorialStylus(), nullptr);
        EXPECT_EQ(m_scene->GetTutorialStylus()->GetTileAnimData()->GetName(), platform == 2 ? "Stylus" : "Stylus_Vanti");
        EXPECT_EQ(m_scene->GetTutorialStylus()->GetPosition(),
                  dv::Vector3(dv::Real(kStylusTip.x), dv::Real(kStylusTip.y), dv::Real(1)));
        EXPECT_TRUE(m_scene->IsInputLocked());
        ASSERT_TRUE(StepUntil([&] { return !m_scene->GetPages().empty(); }, 200));
        EXPECT_EQ(m_scene->GetTutorialAnim(), nullptr);
        EXPECT_FALSE(m_scene->IsInputLocked());
        Step(10);
        EXPECT_EQ(TakeHeard(), (Lines{"1 QZNA0201", "1 QZNA1037", "1 QZNA0177"}));
    }
}

TEST_F(A5SceneTest, ThePickerTurnsItsThreePagesOfFiveAndStartsThePictureTouched)
{
    Start(false, 0);
    ASSERT_EQ(m_scene->GetPages().size(), 15u);
    auto shown = [&] {
        std::vector<int> pictures;
        for (const A5Scene::PageData& page : m_scene->GetPages())
            if (m_scene->GetEngine().HasAnimation(page.button.get()))
                pictures.push_back(page.imageIndex);
        return pictures;
    };
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 4, 5}));
    Tap(kLeftArrow);
    EXPECT_EQ(m_scene->GetPage(), 2);
    EXPECT_EQ(shown(), (std::vector<int>{13, 14, 15, 17, 18}));
    Tap(kRightArrow);
    EXPECT_EQ(m_scene->GetPage(), 0);
    Tap(kRightArrow);
    EXPECT_EQ(m_scene->GetPage(), 1);
    EXPECT_EQ(shown(), (std::vector<int>{kCat, 7, 9, 10, 11}));
    const dv::TileAnimation* cat = m_scene->GetPages()[5].button.get();
    EXPECT_EQ(cat->GetLastSequenceHash(), HashString("Page06"));
    EXPECT_EQ(cat->GetPosition(), dv::Vector3(dv::Real(kPickerButtons[0].x), dv::Real(kPickerButtons[0].y), dv::Real(4)));
    // Elsewhere a touch does nothing, not even draw.
    Tap(300, 200);
    EXPECT_FALSE(m_scene->IsStrokeDown());
    EXPECT_EQ(m_scene->GetPages().size(), 15u);

    // The hint replays the picker's prompt without a record.
    Step(10);
    TakeHeard();
    TakeRecords();
    Press(dv::kButtonHint);
    Step(10);
    EXPECT_EQ(TakeHeard(), (Lines{"10 h_Vorn_HintButtonSfx_6", "1 QZNA0246"}));
    EXPECT_TRUE(TakeRecords().empty());

    Tap(kPickerButtons[0]);
    EXPECT_EQ(cat->GetLastSequenceHash(), HashString("Page06_Pressed"));
    ASSERT_TRUE(StepUntilTracing());
    EXPECT_TRUE(m_scene->GetPages().empty());
    EXPECT_EQ(m_scene->GetImageIndex(), kCat);
    const Lines heard = TakeHeard();
    EXPECT_EQ(heard.front(), "10 L_Vorn_MenuSelectSfx_6");
    EXPECT_EQ(Times(heard, "QZNA0287"), 1);
    EXPECT_EQ(game::GameSaveGame::s_pSaveGame->Record().framework.activityLevel[kTutorialIndex], 1);
    // The lesson's hint records carry the picture's log id.
    Press(dv::kButtonHint);
    const Lines records = TakeRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].rfind("CHintRequest(26,", 0), 0u) << records[0];
}

// In the game: interruptions and the finish

class A5GameTest : public LessonStage<dvtest::GameStage> {
protected:
    void SetUp() override
    {
        GameStage::SetUp();
        AddLessonAssets();
        m_realActivities = true;
        Boot();
        std::srand(7);
    }

    A5Scene* Lesson() override { return dynamic_cast<A5Scene*>(Manager().GetScene()); }

    // The lessons entered on the blue wing's step in story mode, or else in activity mode.
    void Enter(bool story, uint32_t step, bool tutorialPlayed = true)
    {
        game::GameSaveGame& save = *game::GameSaveGame::s_pSaveGame;
        save.SetData_ActivityPlayedTutorial(kTutorialIndex, tutorialPlayed);
        Save().storyWing[0].step = step;
        Save().storyWing[0].variant = 0;
        // As the main menu and then the activity picker switch it.
        Manager().SetGameMode(game::GameSceneManager::eStory);
        if (!story)
            Manager().SetGameMode(game::GameSceneManager::eActivity);
        Manager().SetCurrentWing(0);
        Start(game::GameScene::A5);
        ASSERT_NE(Lesson(), nullptr);
    }
    // The lesson of the wing's step, or of the picker in activity mode, with the tutorial seen.
    void StartLesson(bool story, uint32_t step)
    {
        Enter(story, step);
        if (!story) {
            ASSERT_TRUE(StepUntilInputOpens());
            Tap(kLeftArrow);
            Tap(kPickerButtons[2]);  // Rocket
            Step();
        }
    }

    // The exit prompt open: answered no, until the lesson plays again with no pop-up above.
    void AnswerExitPromptNo()
    {
        Step();
        Press(dv::kButtonB);
        const auto playing = [&] { return !Lesson()->IsPaused() && !Manager().IsExitPopUpOpen(); };
        ASSERT_TRUE(StepUntil(playing));
    }

    std::string DrawingPath() const { return m_sound.Tablet().LocalDataPath() + "DrawIt.bin"; }
    uint8_t BadgeByte() const { return reinterpret_cast<const uint8_t*>(&Record())[412]; }
};

// A stroke drawn and held when a hint, the exit prompt or the pause button comes, while a step is
// traced and while colouring. The hint's lock follows the stroke, and its touch let go under the
// lock ends it; the exit prompt and the pause button end it at once, and its touch, kept down
// through them and moved on after, draws nothing. However it ends, the loop goes quiet, the traced
// line stays, and the colouring's piece takes the colour as at a release and the scribble
// vanishes, so that a later stroke draws from where it lands and colours its own piece.
TEST_F(A5GameTest, AHintTheExitPromptAndThePauseButtonEndAHeldStrokeThatLaterTouchesDoNotGoOn)
{
    enum Interruption { kHint, kExitPrompt, kPauseButton };
    struct Case {
        const char*  name;
        Interruption interruption;
        bool         heldThrough;  // else let go under the hint's lock or the exit prompt
        int          row;          // tracing: the stroke's row
        int          piece;        // colouring: the stroke's piece; the later stroke's is the next
        int          heldOver;     // colouring: the piece the held touch moves over after, or -1
    };
    const Case kCases[] = {
        {"hint", kHint, false, 40, 0, -1},
        {"exit prompt, let go under it", kExitPrompt, false, 80, 2, -1},
        {"exit prompt, held through", kExitPrompt, true, 120, 4, 6},
        {"pause button, held through", kPauseButton, true, 160, 7, 9},
    };
    StartLesson(true, 3);
    for (const bool colouring : {false, true}) {
        if (colouring)
            ToColouring();
        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::Message() << c.name << (colouring ? ", colouring" : ", tracing"));
            ASSERT_TRUE(StepUntilTracing());
            A5Scene& scene = *Lesson();
            // Tracing: along the row from x 40, 8 pixels a frame; colouring: over the piece.
            const auto drawn = [&](int i) {
                if (colouring)
                    return dvtest::TouchPoint{uint16_t(PieceX(c.piece) + 4 + i),
                                              uint16_t(PieceY(c.piece) + 4 + (i % 2) * 10)};
                return dvtest::TouchPoint{uint16_t(40 + 8 * i), uint16_t(c.row)};
            };
            const auto heldOn = [&](int i) {
                if (colouring)
                    return dvtest::TouchPoint{uint16_t(PieceX(c.heldOver) + 4 + 8 * i),
                                              uint16_t(PieceY(c.heldOver) + 8)};
                return dvtest::TouchPoint{uint16_t(140 + 30 * i), uint16_t(c.row)};
            };
            TouchDown(drawn(0).x, drawn(0).y);
            Step();
            for (int i = 1; i <= 6; ++i) {
                TouchMove(drawn(i).x, drawn(i).y);
                Step();
            }
            ASSERT_EQ(scene.GetDrawingLoop().GetVolume(), 100u);
            switch (c.interruption) {
            case kHint: Press(dv::kButtonHint); break;
            case kExitPrompt: Manager().ExitPrompt(); break;
            case kPauseButton: Press(dv::kButtonPause); break;
            }
            if (!c.heldThrough) {
                ASSERT_TRUE(scene.IsInputLocked() || scene.IsPaused());
                EXPECT_EQ(scene.IsStrokeDown(), c.interruption == kHint);
                TouchUp();
                Step();
            }
            EXPECT_FALSE(scene.IsStrokeDown());
            EXPECT_EQ(scene.GetDrawingLoop().GetVolume(), 0u);
            if (colouring) {
                EXPECT_EQ(scene.GetPieces()[size_t(c.piece)].anim->GetCurrentFrame(), 1);
            }

            // Over: the prompt answered no, the hint's click or step played.
            if (c.interruption == kExitPrompt)
                AnswerExitPromptNo();
            ASSERT_TRUE(StepUntilTracing());
            if (colouring) {
                EXPECT_EQ(Shot().Count(kBrush), 0);
            } else if (c.interruption != kHint) {  // the hint's step cleared the page
                EXPECT_EQ(Shot().At(60, c.row), kBlack);
            }
            if (c.heldThrough) {
                for (int i = 0; i < 3; ++i) {
                    TouchMove(heldOn(i).x, heldOn(i).y);
                    Step();
                }
                EXPECT_FALSE(scene.IsStrokeDown());
                EXPECT_EQ(scene.GetDrawingLoop().GetVolume(), 0u);
                if (colouring) {
                    EXPECT_EQ(Shot().Count(kBrush), 0);
                }
                TouchUp();
                Step();
            }

            // A later stroke: from where it lands, over its own piece.
            if (colouring) {
                Scribble(c.piece + 1, 2);
                EXPECT_EQ(scene.GetPieces()[size_t(c.piece + 1)].anim->GetCurrentFrame(), 1);
                EXPECT_EQ(scene.GetPieces()[size_t(c.piece)].anim->GetCurrentFrame(), 1);
                if (c.heldOver >= 0) {
                    EXPECT_EQ(scene.GetPieces()[size_t(c.heldOver)].anim->GetCurrentFrame(), 0);
                }
                continue;
            }
            Stroke({{240, uint16_t(c.row)}, {280, uint16_t(c.row)}});
            const dvtest::Frame frame = Shot();
            int stale = 0;
            for (int y = c.row - 4; y <= c.row + 4; ++y)
                for (int x = 100; x < 230; ++x)
                    stale += frame.At(x, y) == kBlack ? 1 : 0;
            EXPECT_EQ(stale, 0);
            EXPECT_EQ(frame.At(260, c.row), kBlack);
        }
    }
}

// The reminder comes 10 s after a step has been shown, the colouring has started or the picker has
// opened, then every 30 s, once, even when something armed it just before: a release (of the
// forward button held past its click) or the exit prompt answered no, during the step being
// shown, the last step's fill or the tutorial.
TEST_F(A5GameTest, OneReminderFollowsAStepTheColouringAndThePickerWhateverArmedItBefore)
{
    enum Before { kForwardHeld, kForwardHeldToColouring, kExitPromptInStep, kExitPromptInTutorial };
    constexpr uint32_t kFirstMs = game::GameActivityScene::kReminderFirstMs;
    constexpr uint32_t kRepeatMs = game::GameActivityScene::kReminderRepeatMs;
    struct Case {
        const char* name;
        Before      before;
        const char* prompt;
    };
    const Case kCases[] = {
        {"the forward button held past its click", kForwardHeld, "QZNA0255"},
        {"the forward button held past its click into the colouring", kForwardHeldToColouring,
         "QZNA0261"},
        {"the exit prompt answered no while a step is shown", kExitPromptInStep, "QZNA0255"},
        {"the exit prompt answered no during the tutorial", kExitPromptInTutorial, "QZNA0246"},
    };
    // A step (or the last step's fill) shown, input open.
    const auto showing = [&] { return Lesson()->IsAutoDrawing() && !Lesson()->IsInputLocked(); };
    const int steps = game::A5LevelDataTable::GetImageData(kRocket)->stepCount;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Shutdown();
        Boot();
        if (c.before == kExitPromptInTutorial) {
            Enter(false, 0, false);
            ASSERT_NE(Lesson()->GetTutorialAnim(), nullptr);
            Manager().ExitPrompt();
            AnswerExitPromptNo();
            ASSERT_TRUE(StepUntil([&] { return !Lesson()->GetPages().empty(); }));
        } else {
            StartLesson(true, 3);
            // The lesson's first release prompts at once.
            ASSERT_TRUE(StepUntilTracing());
            Tap(100, 150);
            for (int step = 1; c.before == kForwardHeldToColouring && step < steps; ++step) {
                ASSERT_TRUE(StepUntilTracing());
                Tap(kForward);
            }
            ASSERT_TRUE(StepUntilTracing());
            if (c.before == kExitPromptInStep) {
                Tap(kForward);
                ASSERT_TRUE(StepUntil(showing));
                Manager().ExitPrompt();
            AnswerExitPromptNo();
            } else {
                TouchDown(uint16_t(kForward.x), uint16_t(kForward.y));
                ASSERT_TRUE(StepUntil(showing));
                TouchUp();
                Step();
            }
            ASSERT_TRUE(StepUntilTracing());
            ASSERT_EQ(Lesson()->IsColouring(), c.before == kForwardHeldToColouring);
        }
        // Armed in the frame just stepped.
        const int armed = m_frame;
        TakeHeard();
        std::vector<int> prompts;
        while (m_frame - armed < int((kFirstMs + kRepeatMs + kRepeatMs / 2) / kFrameMs)) {
            Step();
            if (Times(TakeHeard(), c.prompt) != 0)
                prompts.push_back(m_frame - armed);
        }
        EXPECT_EQ(prompts.size(), 2u) << testing::PrintToString(prompts);
        if (prompts.size() < 2)
            continue;
        EXPECT_NEAR(prompts[0], int(kFirstMs / kFrameMs), 3);
        EXPECT_NEAR(prompts[1] - prompts[0], int(kRepeatMs / kFrameMs), 3);
    }
}

TEST_F(A5GameTest, AColouredStoryPictureIsSavedRewardedAndLeadsToTheOutro)
{
    StartLesson(true, 3);
    ToColouring();
    Scribble(0, 5);
    TakeHeard();
    Tap(kForward);
    ASSERT_TRUE(StepUntil([&] { return SceneId() == game::GameScene::A5Outro; }, 400));
    ASSERT_EQ(DoneCalls().size(), 1u);
    EXPECT_EQ(DoneCalls().front().reason, 2u);
    const Lines heard = TakeHeard();
    EXPECT_EQ(Times(heard, "PartTrans"), 1);
    EXPECT_NE(std::find(heard.begin(), heard.end(), "10 PartTrans"), heard.end());
    EXPECT_EQ(BadgeByte(), 1);
    // The page as the child saw it, its rows from the top of the screen: the piece in red, and
    // white below it, for the outro to show.
    const std::string drawing = dvtest::ReadFile(DrawingPath());
    ASSERT_EQ(drawing.size(), 307200u);
    auto pixel = [&drawing](int x, int row) {
        const size_t at = (size_t(row) * 320 + size_t(x)) * 2;
        return uint16_t(uint8_t(drawing[at]) | uint8_t(drawing[at + 1]) << 8);
    };
    EXPECT_EQ(pixel(PieceX(0) + 16, PieceY(0) + 16), 0xF800);
    EXPECT_EQ(pixel(PieceX(0) + 16, 239 - PieceY(0) - 16), 0xFFFF);
}

TEST_F(A5GameTest, AnActivityVisitIsRewardedButWritesNoDrawing)
{
    StartLesson(false, 0);
    ASSERT_EQ(Lesson()->GetImageIndex(), kRocket);
    ToColouring();
    Tap(kForward);
    ASSERT_TRUE(StepUntil([&] { return SceneId() == game::GameScene::PlayAgainA5; }, 400));
    EXPECT_EQ(BadgeByte(), 1);
    EXPECT_FALSE(std::ifstream(DrawingPath()).good());
}

TEST_F(A5GameTest, APictureWithoutColouringEndsWithItsFinishAndNoBadgeNorDrawing)
{
    StartLesson(true, 4);
    ASSERT_EQ(Lesson()->GetImageIndex(), kKey);
    TakeHeard();
    for (int step = 0; step < 3; ++step) {
        ASSERT_TRUE(StepUntilTracing());
        Tap(kForward);
        Step();
    }
    ASSERT_TRUE(StepUntil([&] { return SceneId() == game::GameScene::A5Outro; }, 400));
    const Lines heard = TakeHeard();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "10 FullTrans"), heard.end());
    EXPECT_EQ(Times(heard, "PartTrans"), 0);
    EXPECT_EQ(BadgeByte(), 0);
    EXPECT_FALSE(std::ifstream(DrawingPath()).good());
}

}  // namespace
