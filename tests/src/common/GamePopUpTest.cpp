/*
 * Tests the game's exit and save prompts as opened through the scene manager: how B, the pad,
 * touches and A choose, which clicks and narration play, and when a choice changes scene. SetUp
 * gives the prompt art two sequences with the yes and no points, writes click and narration tones,
 * boots, and ends two scenes to reach A2. Offer hands one frame's buttons to a single pop-up
 * outside the window manager. RunUntilClosed steps frames until the prompt's window reports
 * closed.
 */
#include "src/common/GameExitPopUp.h"
#include "src/common/GameSavePopUp.h"

#include "engine/graphics/WindowManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/ui/Button.h"
#include "src/common/GameSceneManager.h"
#include "src/common/GameSoundManager.h"
#include "tests/support/ButtonArt.h"
#include "tests/support/game/GameStage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using dvfw::Button;
using game::GamePopUpMenu;
using namespace game::GameScene;

// These match the YesButton and NoButton points in both prompt sequences, so a touch at (kYesX,
// kButtonY) lands on yes.
constexpr uint16_t kYesX = 100;
constexpr uint16_t kNoX = 220;
constexpr uint16_t kButtonY = 120;
// The sound category the prompts' clicks play on, which the leaving test expects to be the only
// one left playing.
constexpr uint32_t kClicks = game::GameSoundManager::kPopUpButton;
constexpr uint32_t kNarration = game::GameSoundManager::kNarration;

// The tune game (a placeholder) entered from the activity picker with its music, the prompts' art with the yes
// and no buttons at (100, 120) and (220, 120), the narrations and clicks as tones (clicks of
// 200 ms).
class GamePopUpTest : public dvtest::GameStage {
protected:
    void SetUp() override
    {
        GameStage::SetUp();
        // The exit prompt shows the blue Idle sequence and the save prompt the green Save
        // sequence, with the buttons at the same points in both.
        AddAnim("ExitPopUp", dvfmt::AnimWriter()
                                 .Layer("Body")
                                 .Sequence("Idle", 1)
                                 .Tiles("Body", 0, 0, 40, 30, dvtest::kBlue)
                                 .Point("YesButton", {kYesX, kButtonY})
                                 .Point("NoButton", {kNoX, kButtonY})
                                 .Bounds({0, 0, 320, 240})
                                 .Sequence("Save", 1)
                                 .Tiles("Body", 0, 0, 40, 30, dvtest::kGreen)
                                 .Point("YesButton", {kYesX, kButtonY})
                                 .Point("NoButton", {kNoX, kButtonY})
                                 .Bounds({0, 0, 320, 240}));
        AddAnim("YesButton", dvtest::ButtonArt());
        AddAnim("NoButton", dvtest::ButtonArt());
        for (const char* clip : {"L_Vorn_MenuSelectSfx_6", "L_Vorn_BackSfx_6", "L_Vorn_DefaultClickSfx_6"})
            m_sound.WriteOggTone(std::string(clip) + ".ogg", 900, 200, 8000);
        // Three-second tones keep the narration and music playing while the checks run.
        for (const char* clip : {"QZNA5305", "QZNA0179", "MUS_MusicMatch120", "Story"})
            m_sound.WriteOggTone(std::string(clip) + ".ogg", 300, 3000, 8000);
        Boot();
        Start(MainMenu);
        EndWith(dvfw::ExitReason::eFinished, 1);
        // The first finished ending leaves the main menu, and the second must land on A2, the
        // scene every test starts from.
        ASSERT_EQ(EndWith(dvfw::ExitReason::eFinished, 1), A2);
    }

    game::GameExitPopUp& Exit() const { return Manager().GetExitPopUp(); }
    game::GameSavePopUp& SavePrompt() const { return Manager().GetSavePopUp(); }

    // Offers the buttons to the pop-up alone, as the window manager would this frame.
    static bool Offer(GamePopUpMenu& popUp, uint32_t bits)
    {
        HoldButtons(bits);
        // Updating with a 0 step makes the held bits count as pressed before the pop-up reads
        // them.
        dv::Input::s_pInput->Update(0);
        const bool consumed = popUp.HandleInput();
        HoldButtons(0);
        // The second update releases the buttons, so the next Step does not see the press again.
        dv::Input::s_pInput->Update(0);
        return consumed;
    }
    // Frames until the pop-up has closed.
    void RunUntilClosed(const GamePopUpMenu& popUp)
    {
        // At most 100 frames, after which the assertion reports a prompt that never closed.
        for (int i = 0; i < 100 && popUp.GetWindowState() != dv::Window::eClosed; ++i)
            Step();
        ASSERT_EQ(popUp.GetWindowState(), dv::Window::eClosed);
    }
};

TEST_F(GamePopUpTest, BChoosesNoInBothPrompts)
{
    Manager().ExitPrompt();
    EXPECT_TRUE(Manager().IsScenePaused());
    EXPECT_EQ(Exit().GetWindowState(), dv::Window::eOpen);
    Step();
    EXPECT_EQ(Playing(kNarration), "QZNA5305");
    Press(dv::kButtonB);
    // B jumps straight to no and triggers it, with the back click, and no pad move is needed.
    EXPECT_EQ(Exit().GetSelectedId(), GamePopUpMenu::kNoId);
    EXPECT_STREQ(Exit().GetNoButton()->GetState(), "Trigger");
    EXPECT_EQ(Playing(kClicks), "L_Vorn_BackSfx_6");
    RunUntilClosed(Exit());
    EXPECT_FALSE(Manager().IsScenePaused()) << "no resumes the activity";
    EXPECT_FALSE(Manager().IsSceneChangePending());
    EXPECT_EQ(SceneId(), A2);

    // The save prompt's no, unlike the exit prompt's, changes scene once the window has closed.
    Manager().SavePrompt();
    Step();
    EXPECT_EQ(Playing(kNarration), "QZNA0179");
    Press(dv::kButtonB);
    EXPECT_EQ(SavePrompt().GetSelectedId(), GamePopUpMenu::kNoId);
    RunUntilClosed(SavePrompt());
    RunChange();
    EXPECT_EQ(SceneId(), ActivityPicker) << "no leaves the art without saving";
}

// A prompt closes with nothing left in its script: a call queued behind its close would wait
// for its next opening, run there on whatever scene is current, and hold back its narration.
TEST_F(GamePopUpTest, NoLeavesTheExitPromptWithNothingQueuedAndItsNextOpeningSpeaksAtOnce)
{
    Manager().ExitPrompt();
    Step();
    Press(dv::kButtonB);
    RunUntilClosed(Exit());
    EXPECT_TRUE(Exit().GetSequencer().IsEmpty());

    // The old narration is stopped so that only a clip started by the new opening can count as
    // playing.
    dv::SoundManager::sm_pInstance->Stop(kNarration);
    Manager().ExitPrompt();
    Step();
    EXPECT_EQ(Playing(kNarration), "QZNA5305");
}

TEST_F(GamePopUpTest, HomeIsSwallowedAndAWithNothingSelectedIsNotConsumed)
{
    Manager().ExitPrompt();
    Step();
    // Menu is consumed by the prompt, so it never reaches the scene underneath.
    EXPECT_TRUE(Offer(Exit(), dv::kButtonMenu));
    EXPECT_FALSE(Offer(Exit(), dv::kButtonA));
    // With no button selected, A is left for others and leaves the selection at −1 and the input
    // unlocked.
    EXPECT_EQ(Exit().GetSelectedId(), -1);
    EXPECT_FALSE(Exit().IsInputLocked());
    Step(20);
    EXPECT_FALSE(Manager().IsSceneChangePending());
    EXPECT_EQ(Exit().GetWindowState(), dv::Window::eOpen);
}

TEST_F(GamePopUpTest, ThePadClicksAndMovesTheSelectionAndATouchBesideTheButtonsOnlyClicks)
{
    Manager().ExitPrompt();
    Step();
    // From no selection, the first Left selects yes. The second Left moves on to no.
    Press(dv::kButtonLeft);
    EXPECT_EQ(Playing(kClicks), "L_Vorn_MenuSelectSfx_6");
    EXPECT_EQ(Exit().GetSelectedId(), GamePopUpMenu::kYesId);
    EXPECT_STREQ(Exit().GetYesButton()->GetState(), "Select");
    Press(dv::kButtonLeft);
    EXPECT_EQ(Exit().GetSelectedId(), GamePopUpMenu::kNoId);

    dv::SoundManager::sm_pInstance->Stop(kClicks);
    // (160, 200) is below both buttons: it clicks but keeps the selection and the input unlocked.
    Tap(160, 200);
    EXPECT_EQ(Playing(kClicks), "L_Vorn_DefaultClickSfx_6");
    EXPECT_EQ(Exit().GetSelectedId(), GamePopUpMenu::kNoId);
    EXPECT_FALSE(Exit().IsInputLocked());

    // Reopened after no, both buttons look active and the pad moves on from the old choice.
    Press(dv::kButtonA);
    RunUntilClosed(Exit());
    Manager().ExitPrompt();
    EXPECT_STREQ(Exit().GetYesButton()->GetState(), "Active");
    EXPECT_STREQ(Exit().GetNoButton()->GetState(), "Active");
    // The old choice was no, so Right moves to yes rather than starting from none.
    Press(dv::kButtonRight);
    EXPECT_EQ(Exit().GetSelectedId(), GamePopUpMenu::kYesId);
}

TEST_F(GamePopUpTest, LeavingStopsTheMusicAndEveryCategoryButTheClicksAndWaitsForTheClick)
{
    EXPECT_TRUE(Manager().GetMusic().IsPlaying());
    Manager().ExitPrompt();
    Step();
    dv::StreamingSound story("Story", true);
    // A looping stream on category 2 stands for any other sound that leaving must stop.
    dv::SoundManager::sm_pInstance->Play(&story, 2, true);
    ASSERT_TRUE(dv::SoundManager::sm_pInstance->IsPlaying(2));

    TouchDown(kYesX, kButtonY);
    Step();
    TouchUp();
    EXPECT_STREQ(Exit().GetYesButton()->GetState(), "Trigger");
    EXPECT_TRUE(Exit().IsInputLocked());
    // The frame after the choice stops the music, the narration and category 2, but the click
    // keeps playing.
    Step();
    EXPECT_FALSE(Manager().GetMusic().IsPlaying());
    EXPECT_FALSE(dv::SoundManager::sm_pInstance->IsPlaying(2));
    EXPECT_FALSE(dv::SoundManager::sm_pInstance->IsPlaying(kNarration));
    EXPECT_EQ(Playing(kClicks), "L_Vorn_MenuSelectSfx_6");
    EXPECT_FALSE(Manager().IsSceneChangePending());
    // Clicks last 200 ms, so the scene change waits a few more frames for the click to finish.
    Step(3);
    EXPECT_FALSE(Manager().IsSceneChangePending()) << "the click is still playing";
    for (int i = 0; i < 12 && !Manager().IsSceneChangePending(); ++i)
        Step();
    EXPECT_TRUE(Manager().IsSceneChangePending());
    RunChange();
    EXPECT_EQ(Exit().GetWindowState(), dv::Window::eClosed);
    EXPECT_EQ(SceneId(), ActivityPicker);
}

TEST_F(GamePopUpTest, APromptOpensOnceAndChoosesOnce)
{
    Manager().SavePrompt();
    // The second call is refused because the prompt is already open.
    Manager().SavePrompt();  // refused: already open
    Step();
    // A touch on a button and A in the same frame make one choice, one scene change.
    SavePrompt().Select(SavePrompt().GetYesButton());
    TouchDown(kNoX, kButtonY);
    HoldButtons(dv::kButtonA);
    Step();
    HoldButtons(0);
    TouchUp();
    EXPECT_EQ(SavePrompt().GetSelectedId(), GamePopUpMenu::kNoId);
    EXPECT_EQ(SavePrompt().GetSequencer().HasSeqID(game::kSceneEndId), 1u);
    RunUntilClosed(SavePrompt());
    RunChange();
    EXPECT_EQ(SceneId(), ActivityPicker);

    // Listed once: closed, it no longer swallows the touch meant for the scene.
    EXPECT_EQ(EndWith(dvfw::ExitReason::eFinished, 1), A2);
}

TEST_F(GamePopUpTest, PromptsAreRefusedWhileTheScreenFades)
{
    // An exit ending starts the screen's fade, and a prompt asked for during the fade must not
    // open.
    Manager().DoneScene(dvfw::ExitReason::eExit);
    Step(3);
    Manager().ExitPrompt();
    Manager().SavePrompt();
    EXPECT_FALSE(Manager().IsExitPopUpOpen());
    EXPECT_FALSE(Manager().IsSavePopUpOpen());
}

TEST_F(GamePopUpTest, APopUpClosedDuringTheInputWalkIsOfferedNoMoreInput)
{
    // An overlay that closes the prompt when it is offered input, before the prompt's turn.
    class Closer : public dv::Window {
    public:
        explicit Closer(dv::Window& popUp) : m_popUp(popUp) {}
        void Draw() override {}
        // Returning false lets the walk go on, so only the closing of the prompt keeps B from
        // reaching it.
        bool HandleInput() override
        {
            dv::WindowManager::Get()->CloseWindow(&m_popUp);
            return false;
        }
        dv::Window& m_popUp;
    } closer(Exit());
    Manager().ExitPrompt();
    Step();
    dv::WindowManager::Get()->OpenWindow(&closer, true);
    Press(dv::kButtonB);
    dv::WindowManager::Get()->CloseWindow(&closer);
    // The prompt was closed before its turn, so B selected nothing and input stayed unlocked.
    EXPECT_EQ(Exit().GetSelectedId(), -1);
    EXPECT_FALSE(Exit().IsInputLocked());
}

}  // namespace
