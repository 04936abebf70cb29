/*
 * Tests the menu base class through RowMenu, a row of three linked buttons with the middle one
 * disabled. Navigation follows each button's links, skips disabled buttons and falls back to the
 * start when no enabled one is reached. The pad or a touch selects, triggers and activates
 * buttons; RowMenu's activation locks input and queues a click, a narration and a scene end on the
 * menu's sequencer, which the fixture's frames drive. Other tests cover the background's drawing,
 * sliding touches, input before any selection, and pause and resume. RowMenu logs each call with
 * the current frame and selected id so tests can check order and timing.
 */
#include "framework/ui/Menu.h"

#include "engine/core/Hash.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/graphics/WindowManager.h"
#include "engine/input/Input.h"
#include "engine/sound/SoundCategoryData.h"
#include "engine/sound/SoundManager.h"
#include "framework/scene/ClassFunc.h"
#include "framework/scene/ClassFuncSeqItemWithParam.h"
#include "framework/scene/PlayMemorySoundSeqItem.h"
#include "framework/scene/PlayStreamingSoundSeqItem.h"
#include "framework/ui/Button.h"
#include "tablet/ButtonHox.h"
#include "tablet/TouchEventQueue.h"
#include "tests/support/ButtonArt.h"
#include "tests/support/SceneStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dv::Real;
using dvfw::Button;
using dvfw::ExitReason::eExitReason;
using dvfw::SceneManager;
using dvtest::RecordingSceneManager;
using Done = RecordingSceneManager::Done;
using Lines = std::vector<std::string>;
using namespace Tovarin::Kessa;

constexpr uint16_t kRowY = 120;
// Centres of the three buttons, which the touch helpers and pixel checks aim at.
constexpr uint16_t kColumnX[3] = {60, 160, 260};

// Three buttons in a row, ids 1 to 3, the middle one disabled, linked left and right, over an
// optional background. Its activation locks the input and queues what a game menu queues: the
// click (waited for), the narration (a copy, not waited for) and the end of the scene. It logs
// the calls it sees.
class RowMenu : public dvfw::Menu {
public:
    // m_frame refers to the fixture's frame counter, so each log entry carries the frame in which
    // the call happened.
    explicit RowMenu(int& frame, const char* background = nullptr) : Menu("Button", background), m_frame(frame)
    {
        SetScreen(dv::ScreenManager::Get());
        for (int i = 0; i < 3; ++i) {
            // Each button uses the menu's animation data and engine and sits at depth 10, in front
            // of the background at 900.
            m_pButtons[i] = new Button(GetAnimData(), m_engine, dv::Vector3(Real(kColumnX[i]), Real(kRowY), Real(10)));
            m_pButtons[i]->m_id = uint32_t(i + 1);
        }
        m_pButtons[0]->Enable();
        m_pButtons[1]->Disable();
        m_pButtons[2]->Enable();
        Button* const a = m_pButtons[0];
        Button* const b = m_pButtons[1];
        Button* const c = m_pButtons[2];
        // The tests rely on these links: the third and fourth are left and right and the last two
        // are the shoulders; the first two are null on every button, so Up leads nowhere.
        AddButton(a, nullptr, nullptr, nullptr, b, nullptr, c);
        AddButton(b, nullptr, nullptr, a, c, a, c);
        AddButton(c, nullptr, nullptr, b, nullptr, a, nullptr);
    }

    // The row deletes the buttons it made with new in its constructor.
    ~RowMenu() override
    {
        for (Button* button : m_pButtons)
            delete button;
    }

    void Trigger() override
    {
        Log("trigger");
        Menu::Trigger();
    }

    // The base activation runs first so the log sees the resulting selection; locking input keeps
    // further touches and buttons from activating anything while the queued items play.
    void Activate() override
    {
        Menu::Activate();
        Log("activate");
        LockInput();
        m_sequencer.AppendItem(new dvfw::PlayMemorySoundSeqItem("Click", dvtest::SceneStage::kEffects, 0, false, 100));
        m_sequencer.AppendItem(new dvfw::PlayStreamingSoundSeqItem("Narration", dvtest::SceneStage::kVoice, 0, true, 100));
        // Queued last, so the scene is ended only after the sequencer has passed the click and the
        // narration.
        m_sequencer.AppendItem(new dvfw::ClassFuncSeqItemWithParam<eExitReason>(
            &dvfw::ClassFuncWithParam<SceneManager, eExitReason, &SceneManager::DoneScene>, SceneManager::sm_pInstance,
            dvfw::ExitReason::eFinished));
    }

    // Logs the id of the disabled button that was touched; the selection is left as it was.
    void Invalid(Button* button) override { Log("invalid " + std::to_string(button->m_id)); }

    Button* m_pButtons[3] = {};
    Lines   m_log;

private:
    void Log(const std::string& what)
    {
        // Entries read "frame call selected-id", for example "2 trigger 3"; the id is -1 when
        // nothing is selected.
        m_log.push_back(std::to_string(m_frame) + " " + what + " " + std::to_string(GetSelectedId()));
    }

    int& m_frame;
};

// The row menu open in the window manager, with a 200 ms click and a one-second narration.
class MenuTest : public dvtest::SceneStage {
protected:
    void SetUp() override
    {
        SceneStage::SetUp();
        AddAnim("Button", dvtest::ButtonArt());
        // Twenty by fifteen tiles of 16 pixels cover the whole 320 by 240 page in red.
        AddAnim("Back", dvfmt::AnimWriter()
                            .Cell(16, 16)
                            .Layer("Body")
                            .Sequence("Idle", 1)
                            .Tiles("Body", 0, 0, 20, 15, dvtest::kRed)
                            .Bounds({0, 0, 320, 240}));
        // A 200 ms click and a 1000 ms narration, long enough that the narration outlives the end
        // of the scene.
        m_sound.WriteWavTone("Click.wav", 800, 200, 12000);
        m_sound.WriteOggTone("Narration.ogg", 400, 1000, 12000);
    }

    static void Touch(int column) { TouchDown(kColumnX[column], kRowY); }
    // Returns -1 for no button, matching GetSelectedId with no selection.
    static int32_t IdOf(const Button* button) { return button != nullptr ? int32_t(button->m_id) : -1; }
};

TEST_F(MenuTest, NavigationSkipsDisabledButtonsAndComesBackWhenNoEnabledOneIsReached)
{
    RowMenu menu(m_frame);
    EXPECT_EQ(menu.GetSelectedId(), -1);
    // With nothing selected there is no start for the walk, so navigation returns null.
    EXPECT_EQ(menu.Navigate(dvfw::eMenuRight), nullptr);  // nothing to move from
    menu.Select(menu.m_pButtons[0]);

    struct Case {
        dvfw::eMenuDirection direction;
        int32_t              selectedAfter;
    };
    const Case cases[] = {
        {dvfw::eMenuRight, 3},          // over the disabled middle in two steps
        {dvfw::eMenuRight, 3},          // no neighbour: the button itself
        {dvfw::eMenuLeft, 1},           // back over the middle
        {dvfw::eMenuUp, 1},             // no link up
        {dvfw::eMenuRightShoulder, 3},  // a direct link
        {dvfw::eMenuLeftShoulder, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IdOf(menu.Navigate(c.direction)), c.selectedAfter) << "direction " << c.direction;
        EXPECT_STREQ(menu.GetSelected()->GetState(), "Select");
    }

    // With the right one disabled too, no enabled button is reached: the start is selected again.
    menu.Disable(menu.m_pButtons[2]);
    // Right from 1 passes the disabled 2 and reaches 3, now disabled too with no right link, so
    // the walk returns to button 1.
    EXPECT_EQ(IdOf(menu.Navigate(dvfw::eMenuRight)), 1);
    EXPECT_STREQ(menu.m_pButtons[0]->GetState(), "Select");
}

TEST_F(MenuTest, ALinkToAButtonNeverRegisteredEndsTheWalkWhereItBegan)
{
    dvfw::Menu menu("Button", nullptr);
    const dv::Vector3 at(Real(100), Real(100), Real(10));
    Button start(menu.GetAnimData(), menu.GetEngine(), at), stray(menu.GetAnimData(), menu.GetEngine(), at),
        other(menu.GetAnimData(), menu.GetEngine(), at);
    start.Enable();
    stray.Disable();
    other.Enable();
    menu.AddButton(&start, nullptr, nullptr, nullptr, &stray, nullptr, nullptr);
    menu.AddButton(&other, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Re-adding start is ignored, so its right link still points at the unregistered stray and the
    // walk stops there.
    menu.AddButton(&start, nullptr, nullptr, nullptr, &other, nullptr, nullptr);  // keeps the first record
    EXPECT_EQ(menu.GetButtonCount(), 2u);
    menu.Select(&start);
    EXPECT_EQ(menu.Navigate(dvfw::eMenuRight), &start);
}

TEST_F(MenuTest, ThePadMovesTheSelectionOneDirectionAFrameAndAPlusADirectionOnlyMoves)
{
    RowMenu menu(m_frame);
    dvtest::SceneStage::Shown shown(menu);
    menu.Select(menu.m_pButtons[0]);
    Press(kButtonRight);
    EXPECT_EQ(menu.GetSelectedId(), 3);
    // With left and up pressed together only up is used, and button 3 has no up link.
    Press(kButtonLeft | kButtonUp);  // up wins, and there is no link up
    EXPECT_EQ(menu.GetSelectedId(), 3);
    Press(kButtonLeft | kButtonA);
    EXPECT_EQ(menu.GetSelectedId(), 1);
    // Direction with A only moves: no trigger or activation is logged and input stays unlocked.
    EXPECT_TRUE(menu.m_log.empty());
    EXPECT_FALSE(menu.IsInputLocked());
}

TEST_F(MenuTest, ATouchDownTriggersAndActivatesInItsFrameThenTheClickTheNarrationAndTheEndFollow)
{
    RowMenu menu(m_frame);
    dvtest::SceneStage::Shown shown(menu);
    Step();
    Touch(2);
    Step();
    // Both calls happen in frame 2, the frame whose input held the touch.
    EXPECT_EQ(menu.m_log, (Lines{"2 trigger 3", "2 activate 3"}));
    EXPECT_EQ(menu.GetSelectedId(), 3);
    EXPECT_STREQ(menu.m_pButtons[2]->GetState(), "Activate");
    EXPECT_TRUE(menu.IsInputLocked());
    // The menu updates after the input in the same frame: the click is already playing.
    EXPECT_TRUE(dv::SoundManager::sm_pInstance->IsPlaying(kEffects));
    EXPECT_FALSE(dv::SoundManager::sm_pInstance->IsPlaying(kVoice));

    // The click is waited for; the narration is handed to its category as a copy and the end of
    // the scene follows in the next update, while the narration still plays.
    int clickEnded = 0;
    for (int i = 0; i < 30 && DoneCalls().empty(); ++i) {
        Step();
        if (clickEnded == 0 && !dv::SoundManager::sm_pInstance->IsPlaying(kEffects))
            clickEnded = m_frame;
    }
    ASSERT_EQ(DoneCalls().size(), 1u);
    EXPECT_EQ(DoneCalls()[0].reason, uint32_t(dvfw::ExitReason::eFinished));
    // The 200 ms click needs at least 200 / 33 = 6 frames after frame 2, so it cannot end before
    // frame 8.
    EXPECT_GE(clickEnded, 2 + 200 / int(kFrameMs));
    EXPECT_GT(DoneCalls()[0].frame, clickEnded);
    // The end of the scene comes after the click stops and within three frames of it.
    EXPECT_LE(DoneCalls()[0].frame, clickEnded + 3);
    EXPECT_TRUE(dv::SoundManager::sm_pInstance->IsPlaying(kVoice));
    // The narration is still playing as the category's single sound once the sequencer is empty.
    EXPECT_EQ(dv::SoundManager::sm_pInstance->GetCategory(kVoice)->GetSounds().size(), 1u);
    EXPECT_TRUE(menu.GetSequencer().IsEmpty());

    // The input stays locked: further touches and A change nothing.
    TouchUp();
    Step();
    Touch(0);
    HoldButtons(kButtonA);
    Step(3);
    EXPECT_EQ(menu.m_log.size(), 2u);
    EXPECT_EQ(DoneCalls().size(), 1u);
}

TEST_F(MenuTest, TouchesOnDisabledButtonsOrNoButtonLeaveTheSelectionAndActivateNothing)
{
    RowMenu menu(m_frame);
    dvtest::SceneStage::Shown shown(menu);
    menu.Select(menu.m_pButtons[0]);
    Touch(1);
    Step();
    TouchUp();
    Step();
    TouchDown(160, 200);  // below the row
    Step();
    TouchUp();
    Step();
    // Frame 1, disabled button 2 touched, button 1 still selected; the touch below the row logs
    // nothing.
    EXPECT_EQ(menu.m_log, (Lines{"1 invalid 2 1"}));  // the selection stays the first
    EXPECT_EQ(menu.GetSelectedId(), 1);
    EXPECT_FALSE(menu.IsInputLocked());
}

TEST_F(MenuTest, ASecondTouchOnTheSameButtonActivatesItAgain)
{
    RowMenu menu(m_frame);
    dvtest::SceneStage::Shown shown(menu);
    for (int i = 0; i < 2; ++i) {
        Touch(0);
        Step();
        // Unlocking and emptying the queue let the second touch activate again and keep the queued
        // scene end from running.
        menu.UnlockInput();
        menu.GetSequencer().Empty();
        TouchUp();
        Step();
        EXPECT_STREQ(menu.m_pButtons[0]->GetState(), "Active");  // untriggered on release
    }
    // The touches land in frames 1 and 3, with the release in frame 2 between them.
    EXPECT_EQ(menu.m_log, (Lines{"1 trigger 1", "1 activate 1", "3 trigger 1", "3 activate 1"}));
}

TEST_F(MenuTest, TheBackgroundPlaysIdleBehindTheButtonsAndIsDrawnThere)
{
    RowMenu menu(m_frame, "Back");  // full-screen red
    dvtest::SceneStage::Shown shown(menu);
    const dv::TileAnimation* background = menu.GetBackground();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetLastSequenceHash(), dv::HashString("Idle"));
    // Depth 900 puts the background behind the buttons at depth 10.
    EXPECT_EQ(background->GetPosition().z, Real(900));
    EXPECT_TRUE(menu.GetEngine().HasAnimation(background));
    Step();
    dv::WindowManager::Get()->Clear();
    dv::WindowManager::Get()->Draw();
    const dvtest::Frame drawn = Capture();
    EXPECT_EQ(drawn.At(5, 5), dvtest::kRed);
    // The button's art shows white over the red background at the button's centre.
    EXPECT_EQ(drawn.At(kColumnX[0], kRowY), dvtest::kWhite);
    // Over the background but beside every hot spot, a touch finds no button.
    EXPECT_EQ(menu.FindButton({Real(5), Real(5)}), nullptr);
    EXPECT_EQ(IdOf(menu.FindButton({Real(kColumnX[2]), Real(kRowY)})), 3);
}

TEST_F(MenuTest, AHeldTouchSlidingOntoAnotherButtonDeselectsUnlessThatOneIsTriggered)
{
    RowMenu menu(m_frame);
    dvtest::SceneStage::Shown shown(menu);
    Touch(0);
    Step();
    menu.UnlockInput();
    menu.GetSequencer().Empty();
    CTouchEventQueue::InjectMove(kColumnX[2], kRowY);
    Step();
    // Sliding onto a button that is not in its Trigger state keeps the old selection but drops it
    // to the plain Active look.
    EXPECT_EQ(menu.GetSelectedId(), 1);  // kept, with the plain look
    EXPECT_STREQ(menu.m_pButtons[0]->GetState(), "Active");

    menu.m_pButtons[2]->SetState("Trigger");
    CTouchEventQueue::InjectMove(kColumnX[2] + 4, kRowY);
    Step();
    EXPECT_EQ(menu.GetSelectedId(), 3);
    EXPECT_STREQ(menu.m_pButtons[2]->GetState(), "Select");
    TouchUp();
    Step();
    EXPECT_STREQ(menu.m_pButtons[2]->GetState(), "Active");
    // Neither slide nor release triggers or activates anything new.
    EXPECT_EQ(menu.m_log, (Lines{"1 trigger 1", "1 activate 1"}));
}

TEST_F(MenuTest, WithoutASelectionThePadAndAAreNotConsumedWhileBAndHomeGoBack)
{
    struct Case {
        uint32_t bits;
        bool     consumed;
        bool     back;
    };
    const Case cases[] = {{kButtonA, false, false},    {kButtonRight, false, false}, {kButtonB, true, true},
                          {kButtonMenu, true, true},   {0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "buttons 0x" << std::hex << c.bits);
        m_scenes->m_done.clear();
        // A fresh menu each case, never shown, so only the direct HandleInput call below sees the
        // held buttons.
        RowMenu menu(m_frame);
        HoldButtons(c.bits);
        Step();  // input read; the menu is not open, so only the call below sees it
        // With no selection, A and directions are left for others, while B and the menu button are
        // consumed, lock input and end the scene with eBack.
        EXPECT_EQ(menu.HandleInput(), c.consumed);
        EXPECT_EQ(menu.IsInputLocked(), c.back);
        EXPECT_EQ(DoneCalls().size(), c.back ? 1u : 0u);
        if (c.back) {
            EXPECT_EQ(DoneCalls()[0].reason, uint32_t(dvfw::ExitReason::eBack));
        }
        EXPECT_FALSE(menu.HandleInput()) << "locked input is never consumed";
        HoldButtons(0);
        Step();
    }
}

TEST_F(MenuTest, PauseStopsUpdatesAndInputAndResumeUnlocksEvenAnEarlierLock)
{
    RowMenu menu(m_frame);
    dvtest::SceneStage::Shown shown(menu);
    menu.Select(menu.m_pButtons[0]);
    menu.LockInput();
    menu.Pause();
    // Queued while paused: the item must stay unstarted until Resume.
    menu.GetSequencer().AppendItem(new dvfw::PlayMemorySoundSeqItem("Click", kEffects, 0, false, 100));
    Press(kButtonRight);
    // Paused and locked, the Right press is ignored and the selection stays on button 1.
    EXPECT_EQ(menu.GetSelectedId(), 1);
    ASSERT_FALSE(menu.GetSequencer().IsEmpty());
    EXPECT_FALSE((*menu.GetSequencer().Begin())->IsStarted());
    // Resume clears the lock taken before Pause as well as the pause itself.
    menu.Resume();
    EXPECT_FALSE(menu.IsPaused());
    EXPECT_FALSE(menu.IsInputLocked());
    Press(kButtonRight);
    EXPECT_EQ(menu.GetSelectedId(), 3);
    EXPECT_TRUE(dv::SoundManager::sm_pInstance->IsPlaying(kEffects));
    // Emptying the queue leaves nothing queued when the menu is destroyed.
    menu.GetSequencer().Empty();
}

}  // namespace
