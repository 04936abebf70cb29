/*
 * Tests TallyScreenWindow over an AnimationEngine the fixture owns: the two digits it shows, the
 * narration clip chosen by score, how long it stays open, and the new-high-score flash with a
 * cheer picked from the column of the current scene. SetUp registers the tally art, the digit art
 * and every clip; Open builds and opens a window kept in m_window, and RunToClose steps frames
 * until it closes. A second fixture boots the whole shell to check the score an activity exit
 * logs.
 */
#include "src/common/TallyScreenWindow.h"

#include "engine/core/Hash.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/graphics/WindowManager.h"
#include "tests/support/game/ActivityArt.h"
#include "tests/support/game/ActivityStage.h"
#include "tests/support/game/GameStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clips = std::vector<std::string>;
using game::TallyScreenWindow;

// The cheer column for scene 14; kTuneCheers below is the one for scene 13.
const char* const kCatcherCheers[] = {"QZOR0032", "QZYE0042", "QZBL0032", "QZPR0030", "QZGR0026"};
const char* const kTuneCheers[] = {"QZOR0026", "QZYE0037", "QZBL0027", "QZPR0026", "QZGR0022"};

// A tally window over an engine of the test's, with the board, the digits and the clips.
class TallyScreenWindowTest : public dvtest::ActivityStage {
protected:
    void SetUp() override
    {
        ActivityStage::SetUp();
        AddAnim("Tally", dvtest::TallyArt());
        AddAnim("TallyNumber", dvtest::TallyDigitArt());
        for (const char* clip : {"QZNA0407", "QZNA0424", "QZNA0429", "QZNA5650", "QZNA5689"})
            AddClip(clip, 300);
        for (const char* cheer : kCatcherCheers)
            AddClip(cheer, 300);
        for (const char* cheer : kTuneCheers)
            AddClip(cheer, 300);
        // Points the stage at the fixture's engine; TearDown clears it only after the window is
        // destroyed.
        m_pEngine = &m_engine;
    }

    void TearDown() override
    {
        // The window goes first, while the engine it was built on still exists.
        m_window.reset();
        m_pEngine = nullptr;
        ActivityStage::TearDown();
    }

    TallyScreenWindow& Open(unsigned long score, bool newHighScore)
    {
        // Replacing m_window destroys any window an earlier case left open.
        m_window = std::make_unique<TallyScreenWindow>(m_engine, score, newHighScore);
        dv::WindowManager::Get()->OpenWindow(m_window.get(), false);
        return *m_window;
    }

    // Frames until the window has closed itself.
    int RunToClose()
    {
        int frames = 0;
        // Capped at 300 frames, so a window that never closes returns 300 instead of hanging the
        // test.
        while (m_window->GetWindowState() != dv::Window::eClosed && frames < 300) {
            Step();
            ++frames;
        }
        return frames;
    }

    void SetSceneId(uint32_t id)
    {
        dvfw::SceneData row{};
        row.id = id;
        m_scenes->SetSceneData(row);
    }

    static bool Holds(const dv::TileAnimation* sprite, const char* sequence)
    {
        // False for a null sprite, which lets a hidden or never-built sprite fail the check rather
        // than crash.
        return sprite != nullptr && sprite->GetLastSequenceHash() == dv::HashString(sequence);
    }

    dv::AnimationEngine                 m_engine;
    std::unique_ptr<TallyScreenWindow>  m_window;
};

TEST_F(TallyScreenWindowTest, ScoresShowTwoDigitsAndTheNumberNarrationUpToSixty)
{
    struct Case {
        unsigned long score;
        const char*   left;
        const char*   right;
        Clips         heard;
        uint32_t      shown;
    };
    // Heard entries read "category clip"; here every clip is category 1. 7 shows Zero and Seven
    // and narrates QZNA0424; 61 gets no narration; 150 shows 99.
    const Case kCases[] = {
        {7, "Zero", "Seven", {"1 QZNA0407", "1 QZNA0424"}, 7},
        {21, "Two", "One", {"1 QZNA0407", "1 QZNA5650"}, 21},
        {60, "Six", "Zero", {"1 QZNA0407", "1 QZNA5689"}, 60},
        {61, "Six", "One", {"1 QZNA0407"}, 61},
        {150, "Nine", "Nine", {"1 QZNA0407"}, 99},  // two digits show no more
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.score);
        ForgetHeard();
        TallyScreenWindow& window = Open(c.score, false);
        // Returning false leaves input to whatever is behind the window.
        EXPECT_FALSE(window.HandleInput());  // the activity behind gets the input meanwhile
        const int frames = RunToClose();
        // The window stays open for at least 2250 ms of frames.
        EXPECT_GE(frames * int(kFrameMs), 2000 + 250);
        EXPECT_TRUE(Holds(window.GetBoard(), "score"));
        EXPECT_TRUE(Holds(window.GetLeftDigit(), c.left));
        EXPECT_TRUE(Holds(window.GetRightDigit(), c.right));
        EXPECT_TRUE(m_engine.HasAnimation(window.GetLeftDigit()));
        EXPECT_EQ(window.GetScore(), c.shown);
        EXPECT_EQ(Heard(), c.heard);
        m_window.reset();
        // After destruction nothing plays except possibly the first clip.
        EXPECT_TRUE(Playing().empty() || Playing() == Clips{"QZNA0407"});
    }
}

TEST_F(TallyScreenWindowTest, ANegativeOrZeroScoreShowsNothingAndClosesOnTheNextFrame)
{
    // 0x80000000 is negative when read as a 32-bit signed value; both it and zero open then close
    // after exactly one frame.
    for (unsigned long score : {0ul, 0x80000000ul}) {
        TallyScreenWindow& window = Open(score, true);
        EXPECT_EQ(window.GetWindowState(), uint32_t(dv::Window::eOpen));
        EXPECT_EQ(RunToClose(), 1);
        EXPECT_EQ(window.GetBoard(), nullptr);
        EXPECT_EQ(window.GetLeftDigit(), nullptr);
        EXPECT_TRUE(Heard().empty());
    }
}

TEST_F(TallyScreenWindowTest, TheNarrationTableRunsInTwoBatches)
{
    const struct {
        int32_t     score;
        const char* clip;
    } kCases[] = {{1, "QZNA0418"}, {7, "QZNA0424"}, {20, "QZNA0437"}, {21, "QZNA5650"},
                  {60, "QZNA5689"}, {0, ""}, {61, ""}, {-1, ""}};
    for (const auto& c : kCases)
        EXPECT_EQ(TallyScreenWindow::ScoreNarration(c.score), c.clip) << c.score;
}

TEST_F(TallyScreenWindowTest, ANewHighScoreHidesTheDigitsFlashesAndCheersFromTheScenesColumn)
{
    const struct {
        uint32_t           sceneId;
        const char* const* cheers;
    } kCases[] = {{14, kCatcherCheers}, {13, kTuneCheers}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.sceneId);
        SetSceneId(c.sceneId);
        ForgetHeard();
        // Seeding with the scene id makes the random cheer pick repeatable per case.
        std::srand(c.sceneId);
        TallyScreenWindow& window = Open(12, true);
        bool digitsShownAtFlash = false;
        int frames = 0;
        // The post-increment caps the loop at 300 frames.
        while (window.GetWindowState() != dv::Window::eClosed && frames++ < 300) {
            Step();
            // While the board flashes, neither digit may be in the engine.
            if (Holds(window.GetBoard(), "flash"))
                digitsShownAtFlash = digitsShownAtFlash || m_engine.HasAnimation(window.GetLeftDigit()) ||
                                     m_engine.HasAnimation(window.GetRightDigit());
        }
        EXPECT_FALSE(digitsShownAtFlash);
        EXPECT_TRUE(Holds(window.GetBoard(), "popOff"));
        // Three clips: the opening one, QZNA0429 and then one cheer from the scene's column.
        ASSERT_EQ(Heard().size(), 3u);
        EXPECT_EQ(Heard()[1], "1 QZNA0429");
        const std::string cheer = Heard()[2];
        const auto isCheer = [&](const char* clip) { return cheer == std::string("1 ") + clip; };
        EXPECT_NE(std::find_if(c.cheers, c.cheers + 5, isCheer), c.cheers + 5) << cheer;
        m_window.reset();
    }
}

}  // namespace

namespace {

// The whole shell, for what the tally hands the game scene manager.
class TallyScoreLogTest : public dvtest::GameStage {};

TEST_F(TallyScoreLogTest, TheActivityExitLogsTheScoreAsGivenNotAsShown)
{
    Boot();
    Start(game::GameScene::A2);
    Manager().LogEnter();
    dv::AnimationEngine engine;
    // A score of 150 shows as 99, but the exit record must carry 150.
    TallyScreenWindow tally(engine, 150, false);
    dv::WindowManager::Get()->OpenWindow(&tally, false);
    dv::WindowManager::Get()->CloseWindow(&tally);
    EndWith(dvfw::ExitReason::eFinished);
    const std::vector<std::string> records = Records();
    ASSERT_FALSE(records.empty());
    // rfind from position 0 returns 0 only when the record starts with the prefix.
    EXPECT_EQ(records.back().rfind("CActivityExit(150,", 0), 0u) << records.back();
}

}  // namespace
