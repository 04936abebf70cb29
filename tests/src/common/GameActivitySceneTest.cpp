#include "src/common/GameActivityScene.h"

#include "engine/core/Hash.h"
#include "engine/core/PathRegistry.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/input/Controller.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/scene/ClassCheckBoolFuncSeqItem.h"
#include "framework/scene/ClassFunc.h"
#include "framework/scene/ClassFuncSeqItem.h"
#include "framework/scene/ClassFuncSeqItemWithParam.h"
#include "framework/ui/Button.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameSceneManager.h"
#include "src/common/TallyScreenWindow.h"
#include "src/common/activity/a1/A1Scene.h"
#include "src/common/activity/a2/A2Scene.h"
#include "tablet/AudioHox.h"
#include "tablet/System.h"
#include "tablet/TabletFolders.h"
#include "tests/support/ButtonArt.h"
#include "tests/support/game/ActivityArt.h"
#include "tests/support/game/ActivityStage.h"
#include "tests/support/game/GameStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using game::GameActivityScene;

// An activity on the game's base that notes what reaches it and passes it on to the base.
class TestActivity : public GameActivityScene {
public:
    TestActivity() : GameActivityScene(false, "Room") {}

    using GameActivityScene::AddWorldSprite;
    using GameActivityScene::NewSprite;
    dv::AnimationEngine& World() { return m_worldAnimationEngine; }
    dv::AnimationEngine& Hud() { return m_hudAnimationEngine; }

    void PressedA() override
    {
        m_log.push_back("A");
        if (m_stylusOnly)
            AnswerNotStylus(m_sequencer, m_answerStyle, m_clickId, m_requestId);
        else
            GameActivityScene::PressedA();
    }
    void PressedB() override
    {
        m_log.push_back("B");
        GameActivityScene::PressedB();
    }
    void PressedDpad(bool l, bool r, bool u, bool d) override
    {
        m_log.push_back("pad");
        if (m_stylusOnly)
            AnswerNotStylus(m_sequencer, m_answerStyle, m_clickId, 0);
        else
            GameActivityScene::PressedDpad(l, r, u, d);
    }
    void StylusDown(dv::Vector2 p) override
    {
        m_log.push_back("down " + std::to_string(p.x.ToInt()) + "," + std::to_string(p.y.ToInt()));
        GameActivityScene::StylusDown(p);
        // As a prompt opened by the back button does.
        if (m_pauseOnTouch)
            Pause();
        if (m_holdOnTouch)
            HoldReminder();
        if (m_lockOnRelease)
            BeginStroke(p);
    }
    // As the maze answers a line's second lift: with a locked script.
    void StrokeEnded(dv::Vector2 /*at*/, eStrokeEnd end) override
    {
        if (end == eReleased)
            LockInput();
    }
    bool RemindsAfterTouch() const override { return m_remindsAfterTouch; }

    void SetPrompts(bool exit, bool save)
    {
        m_exitPrompt = exit;
        m_savePrompt = save;
    }

    // What a game's question manager queues at its end: the tally, a wait for it to close, and
    // whatever follows.
    void QueueTally(int score)
    {
        m_sequencer.AppendItem(new dvfw::ClassFuncSeqItemWithParam<int>(
            &dvfw::ClassFuncWithParam<GameActivityScene, int, &GameActivityScene::ShowTallyScreen>, this, score));
        m_sequencer.AppendItem(new dvfw::ClassCheckBoolFuncSeqItem(
            &dvfw::ClassReturnFunc<GameActivityScene, &GameActivityScene::TallyScreenIsClosed>, this, true));
        m_sequencer.AppendItem(
            new dvfw::ClassFuncSeqItem(&dvfw::ClassFunc<TestActivity, &TestActivity::GoOn>, this));
    }
    void GoOn() { m_log.push_back("went on"); }
    void SavePopup() override { m_log.push_back("save picture"); }

    // The base's frame, the script, then the reminder's queue.
    void Update(uint32_t ms) override
    {
        GameActivityScene::Update(ms);
        UpdateScript(ms);
        UpdateReminder(ms);
    }

    // The reminder says m_reminderClip, waited for; without one it calls Nudge, which queues
    // "Nudge" on the scene's script as a copy. Then a call arms the next round.
    void AppendReminder(dvfw::SeqScript& script) override
    {
        if (m_reminderClip.empty())
            script.Call<&TestActivity::Nudge>(this);
        else
            script.StreamingSound(m_reminderClip, false, 1);
        script.Call<&GameActivityScene::ContinueReminder>(this);
    }
    void Nudge()
    {
        m_log.push_back("nudge");
        Script().StreamingSound("Nudge", true, 1);
    }

    Lines       m_log;
    std::string m_reminderClip;
    bool        m_holdOnTouch = false;
    bool        m_pauseOnTouch = false;
    bool        m_remindsAfterTouch = true;
    bool        m_lockOnRelease = false;  // the touch draws a stroke whose release locks the input
    // A and the pad answered as in an activity played with the stylus (the pad's request id 0).
    bool         m_stylusOnly = false;
    StylusAnswer m_answerStyle = kClickThenRequest;
    uint32_t     m_clickId = 0;
    uint32_t     m_requestId = 0;
};

// A game scene manager whose current scene the test lends it.
class LendingSceneManager : public game::GameSceneManager {
public:
    void Lend(dv::Scene* scene) { m_pScene = scene; }
};

// The activity shown through its view on the game stage, with its art and clips.
class GameActivitySceneTest : public dvtest::ActivityStage {
protected:
    void SetUp() override
    {
        ActivityStage::SetUp();
        AddAnim("DPad", dvtest::SpriteArt({"Idle", "IdleHighlight"}));
        AddAnim("Stylus", dvtest::SpriteArt({"Show", "Blank"}));
        AddAnim("TrainingOverlay", dvtest::SpriteArt({"Idle", "Flash"}));
        AddAnim("Room", dvtest::SpriteArt({"Idle"}));
        AddAnim("BackButton", dvtest::ButtonArt());  // at (0, 0): hit up to (16, 8)
        AddAnim("Tally", dvtest::TallyArt());
        AddAnim("TallyNumber", dvtest::TallyDigitArt());
        for (const char* clip : {"L_Vorn_DefaultClickSfx_6", "L_Vorn_BackSfx_6", "L_Vorn_MenuSelectSfx_6",
                                 "L_Vorn_DeadClickSfx_6", "QZNA0407", "QZNA0424", "h_Vorn_DeadClickSfx_6", "Nudge"})
            AddClip(clip, 200);
        AddClip("QZNA0137", 400);
        AddClip("Remind", kRemindMs);
        AddClip("Story", 5000);
        Kro::CSystem::Reset();
        Build();
    }

    void TearDown() override
    {
        m_shown.reset();
        m_scene.reset();
        m_pScene = nullptr;
        Kro::CSystem::Reset();
        ActivityStage::TearDown();
    }

    void Build()
    {
        m_shown.reset();
        m_scene = std::make_unique<TestActivity>();
        m_shown = std::make_unique<Shown>(*m_scene->GetView(0));
        m_pScene = m_scene.get();
    }

    void SetSceneId(uint32_t id)
    {
        dvfw::SceneData row{};
        row.id = id;
        m_scenes->SetSceneData(row);
    }

    // The buttons for one frame, then time for their click.
    void PressAndWait(uint32_t bits)
    {
        Press(bits);
        Step(7);
    }

    // The frame in which the clip is next heard, or -1 within the frames.
    int NextHeard(const char* clip, int frames = 2000) { return StepUntilHeard(clip, frames); }
    static int Ms(int frames) { return frames * int(kFrameMs); }

    static constexpr uint32_t kRemindMs = 1000;

    std::unique_ptr<TestActivity> m_scene;
    std::unique_ptr<Shown>        m_shown;
};

TEST_F(GameActivitySceneTest, TheBaseBuildsItsSpritesHiddenButTheBackground)
{
    const struct {
        const dv::TileAnimation* sprite;
        int                      depth;
        const char*              held;
        bool                     visible;
    } kCases[] = {
        {m_scene->GetDPadHint(), 2, "Idle", false},
        {m_scene->GetStylusHint(), 1, "Show", false},
        {m_scene->GetTrainingOverlay(), 0, "Idle", false},
        {m_scene->GetBackground(), 999, "Idle", true},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(c.sprite->GetPosition(), dv::Vector3(dv::Real(160), dv::Real(120), dv::Real(c.depth)));
        EXPECT_EQ(c.sprite->GetLastSequenceHash(), dv::HashString(c.held)) << c.held;
        EXPECT_EQ(c.sprite->GetVisible(), c.visible);
    }
    EXPECT_TRUE(m_scene->GetBackButton()->IsActive());
    EXPECT_EQ(m_scene->GetBackButton()->GetPosition(), dv::Vector3(dv::Real(), dv::Real(), dv::Real(3)));
}

TEST_F(GameActivitySceneTest, AThePadAndTheStylusReachTheActivityAndUnusedButtonsClick)
{
    PressAndWait(dv::kButtonA);
    PressAndWait(dv::kButtonDown);
    PressAndWait(dv::kButtonB);
    Tap(100, 100);
    Step(8);
    EXPECT_EQ(m_scene->m_log, (Lines{"A", "pad", "B", "down 100,100"}));
    EXPECT_EQ(Heard(), (Lines{"6 L_Vorn_DefaultClickSfx_6", "6 L_Vorn_DefaultClickSfx_6", "6 L_Vorn_BackSfx_6"}));
}

TEST_F(GameActivitySceneTest, TheBackButtonOpensTheExitPromptTheSavePromptOrLeaves)
{
    struct Case {
        bool exitPrompt;
        bool savePrompt;
        bool exitOpen;
        bool saveOpen;
        bool leaving;
    };
    const Case kCases[] = {
        {true, false, true, false, false},
        {true, true, true, false, false},
        {false, true, false, true, false},  // a tool that makes pictures
        {false, false, false, false, true},
    };
    dvfw::SceneManager* recorder = dvfw::SceneManager::sm_pInstance;
    for (const Case& c : kCases) {
        dvfw::SceneManager::sm_pInstance = nullptr;
        game::GameSceneManager::Create();
        const game::GameSceneManager& manager = *game::GameSceneManager::Instance();
        ForgetHeard();
        m_scene->SetPrompts(c.exitPrompt, c.savePrompt);
        Tap(16, 8);
        EXPECT_EQ(manager.IsExitPopUpOpen(), c.exitOpen);
        EXPECT_EQ(manager.IsSavePopUpOpen(), c.saveOpen);
        EXPECT_EQ(manager.IsSceneChangePending(), c.leaving);
        EXPECT_TRUE(m_scene->GetBackButton()->IsTriggered());
        EXPECT_EQ(Heard().front(), "12 L_Vorn_MenuSelectSfx_6");
        m_scene->Resume();
        EXPECT_TRUE(m_scene->GetBackButton()->IsActive());
        game::GameSceneManager::Destroy();
    }

    dvfw::SceneManager::sm_pInstance = nullptr;
    game::GameSceneManager::Create();
    Tap(17, 8);  // beside the button
    m_scene->HideBackButton();
    Tap(0, 0);
    EXPECT_FALSE(game::GameSceneManager::Instance()->IsExitPopUpOpen());
    game::GameSceneManager::Destroy();
    dvfw::SceneManager::sm_pInstance = recorder;
}

TEST_F(GameActivitySceneTest, TheSavePopUpsYesReachesTheCurrentActivity)
{
    dvfw::SceneManager* recorder = dvfw::SceneManager::sm_pInstance;
    {
        LendingSceneManager manager;
        dvfw::SceneManager::sm_pInstance = &manager;
        manager.SavePopup();  // no scene
        manager.Lend(m_scene.get());
        manager.SavePopup();
        manager.Lend(nullptr);
    }
    dvfw::SceneManager::sm_pInstance = recorder;
    EXPECT_EQ(m_scene->m_log, Lines{"save picture"});
}

TEST_F(GameActivitySceneTest, TheCheatCornersEndTheSceneOnlyWithTheCheatSwitchOn)
{
    struct Case {
        bool                  cheats;
        uint16_t              x;
        std::vector<uint32_t> reasons;
    };
    const Case kCases[] = {{true, 310, {2}}, {true, 10, {5}}, {false, 310, {}}, {false, 10, {}}};
    for (const Case& c : kCases) {
        Kro::CSystem::SetCheatsEnabled(c.cheats);
        m_scenes->m_done.clear();
        TouchDown(c.x, 10);
        Step();
        m_clock.Step(3100);
        TouchUp();
        Step();
        std::vector<uint32_t> reasons;
        for (const auto& done : m_scenes->m_done)
            reasons.push_back(done.reason);
        EXPECT_EQ(reasons, c.reasons) << c.cheats << " " << c.x;
    }
}

TEST_F(GameActivitySceneTest, PiecesAtTheBackgroundsDepthDrawOverIt)
{
    using namespace dvtest::palette;
    dvfmt::AnimWriter piece;
    piece.Layer("Body").Sequence("Idle", 1).Tile("Body", 0, 0, kRed).Point("Origin", {0, 0});
    AddAnim("Piece", piece);
    // Sprites are listed by the depth they have when added, before they are placed, so a piece
    // placed at the background's depth afterwards draws over it. On the background's tile (160
    // to 168, 120 to 128), half over its right edge:
    const GameActivityScene::Sprite added =
        m_scene->AddWorldSprite("Piece", dv::Vector3(dv::Real(164), dv::Real(120), dv::Real(999)), dv::HashString("Idle"));
    const dvtest::Frame frame = Drawn();
    EXPECT_EQ(frame.At(162, 122), kGreen);
    EXPECT_EQ(frame.At(166, 122), kRed);
    EXPECT_EQ(frame.At(170, 122), kRed);
}

TEST_F(GameActivitySceneTest, ASpriteLeavesItsEngineWhenItsHandleGoesHoweverOftenItIsListed)
{
    using namespace dvtest::palette;
    dvfmt::AnimWriter piece;
    piece.Layer("Body").Sequence("Idle", 1).Tile("Body", 0, 0, kRed);
    AddAnim("Piece", piece);
    struct Case {
        bool hud;
        int  listings;  // 0: a sprite only stamped on a canvas, or hidden for now
    };
    const Case kCases[] = {{false, 0}, {false, 1}, {false, 2}, {true, 1}, {true, 2}};
    const dvtest::Rgba bare = Drawn().At(44, 44);
    for (const Case& c : kCases) {
        dv::AnimationEngine& engine = c.hud ? m_scene->Hud() : m_scene->World();
        std::vector<GameActivityScene::Sprite> kept;
        {
            GameActivityScene::Sprite sprite = m_scene->NewSprite("Piece", engine);
            sprite->SetPosition(dv::Vector3(dv::Real(40), dv::Real(40), dv::Real(5)));
            sprite->Hold(dv::HashString("Idle"));
            for (int i = 0; i < c.listings; ++i)
                engine.AddAnimation(sprite.get());
            // Moved, not copied: the vector's handle is the only owner, through its growth too.
            kept.push_back(std::move(sprite));
            kept.emplace_back();
            kept.emplace_back();
        }
        EXPECT_EQ(Drawn().At(44, 44), c.listings > 0 ? kRed : bare) << c.hud << " " << c.listings;
        kept.clear();
        // A listing left behind would be updated and drawn after its delete: ASan stops here.
        EXPECT_EQ(Drawn().At(44, 44), bare) << c.hud << " " << c.listings;
    }
}

TEST_F(GameActivitySceneTest, TheReminderComesTenSecondsAfterItIsArmedThenThirtyAfterEachReminder)
{
    struct Case {
        const char* clip;    // waited for on the reminder's queue; empty: a call that queues "Nudge"
        const char* heard;
        int         between;  // what runs between two waits, in ms
    };
    const Case kCases[] = {{"Remind", "Remind", int(kRemindMs)}, {"", "Nudge", 0}};
    for (const Case& c : kCases) {
        Build();
        m_scene->m_reminderClip = c.clip;
        m_scene->ArmReminder();
        const int armed = m_frame;
        const int first = NextHeard(c.heard);
        const int second = NextHeard(c.heard);
        const int third = NextHeard(c.heard);
        ASSERT_GE(third, 0) << c.heard;
        EXPECT_GE(Ms(first - armed), 10000) << c.heard;
        EXPECT_LE(Ms(first - armed), 10000 + 3 * int(kFrameMs)) << c.heard;
        for (const int gap : {second - first, third - second}) {
            EXPECT_GE(Ms(gap), 30000 + c.between) << c.heard;
            EXPECT_LE(Ms(gap), 30000 + c.between + 5 * int(kFrameMs)) << c.heard;
        }
        EXPECT_TRUE(m_scene->IsReminderArmed());
    }
    // The call runs after the scene's script in its frame: what it queues there starts in the next.
    Build();
    ForgetHeard();
    m_scene->ArmReminder();
    ASSERT_TRUE(StepUntil([&] { return !m_scene->m_log.empty(); }));
    EXPECT_TRUE(Heard().empty());
    Step();
    EXPECT_EQ(Heard(), Lines{"1 Nudge"});
}

TEST_F(GameActivitySceneTest, ArmingAppendsAChainRestartingStartsAfreshAndStoppingCutsTheReminder)
{
    // Armed twice, two chains run one after the other: reminders 10 s and 20 s after arming.
    m_scene->ArmReminder();
    m_scene->ArmReminder();
    int first = NextHeard("Nudge");
    EXPECT_NEAR(Ms(NextHeard("Nudge") - first), 10000, 3 * int(kFrameMs));

    // A restart drops both for one chain: 10 s, then 30 s.
    m_scene->RestartReminder();
    first = NextHeard("Nudge");
    EXPECT_NEAR(Ms(NextHeard("Nudge") - first), 30000, 3 * int(kFrameMs));

    // A stop cuts the reminder being said, and none follows.
    m_scene->m_reminderClip = "Remind";
    m_scene->RestartReminder();
    ASSERT_GE(NextHeard("Remind"), 0);
    EXPECT_EQ(Playing(1), "Remind");
    m_scene->StopReminder();
    EXPECT_FALSE(m_scene->IsReminderArmed());
    Step();
    EXPECT_EQ(Playing(1), "");
    EXPECT_EQ(NextHeard("Remind", 1500), -1);
}

TEST_F(GameActivitySceneTest, TheReminderWaitsWhileTheSceneIsPaused)
{
    // The test's activity runs the base's frame while paused, as the gallery does: under the
    // exit prompt a reminder would play at full volume.
    m_scene->ArmReminder();
    Step(150);
    m_scene->Pause();
    Step(600);
    EXPECT_TRUE(Heard().empty());
    m_scene->Resume();
    const int resumed = m_frame;
    EXPECT_NEAR(Ms(NextHeard("Nudge") - resumed + 150), 10000, 3 * int(kFrameMs));
}

// A touch holds the reminder: stopped at once, and armed afresh when it ends, unless the scene
// then says otherwise. A touch already lost in its own StylusDown (the back button's prompt
// pauses the scene) holds nothing: the reminder goes on, waiting while the scene is paused. A
// chain the scene arms while the touch is down gives way to the release's, and a lock the
// release's own handler sets in answer to it holds nothing back.
TEST_F(GameActivitySceneTest, ATouchHoldsTheReminderUntilItEndsUnlessItWasLostAtOnce)
{
    enum Twist { kPlain, kSaysNo, kLostAtOnce, kArmedWhileDown, kReleaseLocks };
    struct Case {
        const char* name;
        Twist       twist;
        int         heardAfter;  // frames after the release, or -1: never
    };
    // The wait's 304 frames from the release's, then 1: the clip the call queues starts with the
    // next frame's script. Going on, the 100 frames waited before the touch count, and the
    // frames paused, the release's among them, do not. Each time one chain: its repeat comes
    // 912 frames on.
    const Case kCases[] = {
        {"held, then armed afresh", kPlain, 304 + 1},
        {"held, and the scene says no", kSaysNo, -1},
        {"lost at once: going on", kLostAtOnce, 304 + 1 - 100 + 1},
        {"held, armed meanwhile, then armed afresh", kArmedWhileDown, 304 + 1},
        {"held, and the release answered with a lock", kReleaseLocks, 304 + 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Build();
        m_scene->m_holdOnTouch = true;
        m_scene->m_pauseOnTouch = c.twist == kLostAtOnce;
        m_scene->m_remindsAfterTouch = c.twist != kSaysNo;
        m_scene->m_lockOnRelease = c.twist == kReleaseLocks;
        m_scene->ArmReminder();
        Step(100);
        TouchDown(100, 100);
        Step();
        EXPECT_EQ(m_scene->IsReminderArmed(), c.twist == kLostAtOnce);
        if (c.twist == kArmedWhileDown)
            m_scene->ArmReminder();
        Step(19);
        TouchUp();
        Step();
        const int released = m_frame;
        EXPECT_EQ(m_scene->IsInputLocked(), c.twist == kReleaseLocks);
        m_scene->Resume();
        const int heard = NextHeard("Nudge", 1000);
        EXPECT_EQ(heard < 0 ? -1 : heard - released, c.heardAfter);
        if (heard >= 0) {
            EXPECT_EQ(NextHeard("Nudge", 1000) - heard, 912);
        }
    }
}

// A touch let go under the scene's own lock leaves the reminder to the locked script. A chain
// the scene armed while the touch was down runs on. Without one, the reminder waits for the
// lock to lift: the scene's own arm or stop meanwhile decides; without either it restarts in the
// first frame that runs unlocked (a lock lifted and set again between two frames holds it on),
// unless the scene no longer reminds, and gives way to the scene's next arm rather than run
// beside it.
TEST_F(GameActivitySceneTest, ATouchLetGoUnderALockHoldsTheReminderUntilTheLockLifts)
{
    enum Meanwhile { kNothing, kArmWhileDown, kArm, kStop, kNoLonger, kRelock, kArmAfter };
    struct Case {
        const char* name;
        Meanwhile   meanwhile;
        int         first;   // frames from the first frame unlocked to the reminder; -1: none
        int         second;  // from the first reminder to the second
    };
    // As after a let-go, 304 frames and 1 for the clip the call queues; the repeat's 910, 1 for
    // the call and 1 for the re-arm's own call: one chain.
    const Case kCases[] = {
        {"restarted at the unlock", kNothing, 305, 912},
        {"armed under the lock while the touch was down, 25 frames before it lifts", kArmWhileDown,
         305 - 25, 912},
        {"armed under the lock, 10 frames before it lifts", kArm, 305 - 10, 912},
        {"stopped under the lock", kStop, -1, 0},
        {"no longer reminding when the lock lifts", kNoLonger, -1, 0},
        {"held through a lock set again", kRelock, 305, 912},
        {"armed two frames after the unlock", kArmAfter, 2 + 305, 912},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Build();
        ForgetHeard();
        m_scene->m_holdOnTouch = true;
        m_scene->ArmReminder();
        TouchDown(100, 100);
        Step();
        m_scene->LockInput();
        if (c.meanwhile == kArmWhileDown)
            m_scene->ArmReminder();
        Step(5);
        TouchUp();
        Step(10);
        if (c.meanwhile == kArm)
            m_scene->ArmReminder();
        else if (c.meanwhile == kStop)
            m_scene->StopReminder();
        else if (c.meanwhile == kNoLonger)
            m_scene->m_remindsAfterTouch = false;
        Step(10);
        if (c.meanwhile == kRelock) {
            m_scene->UnlockInput();
            m_scene->LockInput();
            Step(30);
        }
        EXPECT_TRUE(Heard().empty());
        m_scene->UnlockInput();
        const int unlocked = m_frame + 1;
        if (c.meanwhile == kArmAfter) {
            Step(2);
            m_scene->ArmReminder();
        }
        const int first = NextHeard("Nudge", 1000);
        EXPECT_EQ(first < 0 ? -1 : first - unlocked, c.first);
        if (first >= 0) {
            EXPECT_EQ(NextHeard("Nudge", 1000) - first, c.second);
        }
    }
}

TEST_F(GameActivitySceneTest, AAndThePadAskForTheStylusOnceAVisitAndOtherwiseClick)
{
    struct Case {
        GameActivityScene::StylusAnswer style;
        uint32_t                        clickId;
        uint32_t                        requestId;
        int                             framesApart;  // between the presses A, pad, A
        Lines                           heard;
    };
    const std::string click = "10 h_Vorn_DeadClickSfx_6", request = "1 QZNA0137";
    const Case kCases[] = {
        {GameActivityScene::kClickThenRequest, 0, 0, 30, {click, request, click, click}},
        {GameActivityScene::kCopiedClickThenRequest, 2, 0, 30, {click, request, click, click}},
        {GameActivityScene::kRequestThenClicks, 0, 0, 30, {request, click, click}},
        // Presses in a row: each cuts the click, and the request when it shares the click's id.
        {GameActivityScene::kClickThenRequest, 1, 1, 0, {click, click, click}},
        {GameActivityScene::kClickThenRequest, 1, 0, 0, {click, request, click}},
    };
    for (const Case& c : kCases) {
        Build();
        ForgetHeard();
        m_scene->m_stylusOnly = true;
        m_scene->m_answerStyle = c.style;
        m_scene->m_clickId = c.clickId;
        m_scene->m_requestId = c.requestId;
        for (const uint32_t button : {dv::kButtonA, dv::kButtonDown, dv::kButtonA}) {
            Press(button);
            Step(c.framesApart);
        }
        Step(60);
        EXPECT_EQ(Heard(), c.heard) << c.style << " " << c.clickId << " " << c.requestId;
        EXPECT_TRUE(m_scene->WasStylusRequested());
    }
}

TEST_F(GameActivitySceneTest, TheStylusAnswersScriptWaitsForEachClipButACopiedOne)
{
    struct Case {
        GameActivityScene::StylusAnswer style;
        bool                            waitsForClick;
    };
    const Case kCases[] = {{GameActivityScene::kClickThenRequest, true},
                           {GameActivityScene::kCopiedClickThenRequest, false}};
    for (const Case& c : kCases) {
        Build();
        m_scene->m_stylusOnly = true;
        m_scene->m_answerStyle = c.style;
        const size_t before = m_played.size();
        Press(dv::kButtonA);
        Step(30);
        ASSERT_EQ(m_played.size(), before + 2);
        const int apart = m_played[before + 1].frame - m_played[before].frame;
        if (c.waitsForClick)
            EXPECT_GE(Ms(apart), 200);
        else
            EXPECT_LE(apart, 1);
    }
}

TEST_F(GameActivitySceneTest, TheTallyShowsTheScoreClosesItselfAndTheActivityGoesOn)
{
    SetSceneId(game::GameScene::A2);
    m_scene->QueueTally(7);
    ASSERT_TRUE(StepUntil([&] { return m_scene->GetTallyScreen() != nullptr; }));
    const game::TallyScreenWindow& tally = *m_scene->GetTallyScreen();
    EXPECT_EQ(m_scene->GetBackButton()->GetPosition(), dv::Vector3(dv::Real(400), dv::Real(400), dv::Real(3)));
    EXPECT_FALSE(m_scene->TallyScreenIsClosed());

    ASSERT_TRUE(StepUntil([&] { return !m_scene->m_log.empty(); }));
    EXPECT_EQ(m_scene->m_log, Lines{"went on"});
    EXPECT_TRUE(m_scene->TallyScreenIsClosed());
    EXPECT_EQ(tally.GetLeftDigit()->GetLastSequenceHash(), dv::HashString("Zero"));
    EXPECT_EQ(tally.GetRightDigit()->GetLastSequenceHash(), dv::HashString("Seven"));
    EXPECT_EQ(Heard(), (Lines{"1 QZNA0407", "1 QZNA0424"}));
    EXPECT_EQ(game::GameSaveGame::s_pSaveGame->Data().highScore[0], 7u);
}

TEST_F(GameActivitySceneTest, AHighScoreIsStoredOnlyWhenBeatenAndOnlyByItsOwnGame)
{
    struct Case {
        uint32_t sceneId;
        uint32_t saved[2];
        int      score;
        uint32_t stored[2];
    };
    const Case kCases[] = {
        {13, {12, 40}, 12, {12, 40}},  // equal: kept
        {13, {11, 40}, 12, {12, 40}},
        {13, {11, 40}, -5, {11, 40}},
        {14, {12, 40}, 41, {12, 41}},
        {14, {12, 40}, 39, {12, 40}},
        {15, {12, 40}, 99, {12, 40}},  // the shape puzzle keeps none
    };
    uint32_t* highScore = game::GameSaveGame::s_pSaveGame->Data().highScore;
    for (const Case& c : kCases) {
        Build();
        SetSceneId(c.sceneId);
        highScore[0] = c.saved[0];
        highScore[1] = c.saved[1];
        m_scene->ShowTallyScreen(c.score);
        EXPECT_EQ(highScore[0], c.stored[0]) << c.sceneId << " " << c.score;
        EXPECT_EQ(highScore[1], c.stored[1]) << c.sceneId << " " << c.score;
    }

    // A second call stores a new best but opens no second window.
    const game::TallyScreenWindow* first = m_scene->GetTallyScreen();
    SetSceneId(game::GameScene::A2);
    m_scene->ShowTallyScreen(50);
    EXPECT_EQ(m_scene->GetTallyScreen(), first);
    EXPECT_EQ(highScore[0], 50u);
}

TEST_F(GameActivitySceneTest, DestroyingTheSceneWithItsTallyOpenClosesTheTallyFirst)
{
    m_scene->ShowTallyScreen(7);
    m_scene->StylusIsInvalid();
    Step(3);
    ASSERT_FALSE(m_scene->TallyScreenIsClosed());
    m_shown.reset();
    m_scene.reset();
    m_pScene = nullptr;
    Step(3);  // the window manager lists neither window any more
}

TEST_F(GameActivitySceneTest, AnInvalidStylusPausesTheSceneAndBlinksThePadPictureEveryOtherCall)
{
    TouchDown(200, 200);  // narration under way, which the hint pauses
    TouchUp();
    Step();
    m_scene->m_log.clear();
    ASSERT_TRUE(dv::SoundManager::sm_pInstance->Play(std::make_unique<dv::StreamingSound>("Story", true).get(), 1, true));
    Step();

    m_scene->StylusIsInvalid();
    EXPECT_TRUE(m_scene->IsPaused());
    int frames = 0;
    bool highlighted = false;
    bool narrationPaused = true;
    while (m_scene->IsPaused() && frames++ < 100) {
        HoldButtons(frames % 2 == 0 ? uint32_t(dv::kButtonA) : 0u);
        Step();
        highlighted = highlighted ||
                      m_scene->GetDPadHint()->GetLastSequenceHash() == dv::HashString("IdleHighlight");
        for (const auto& voice : Tovarin::Kessa::CAudioHox::GetVoices())
            narrationPaused = narrationPaused && (!m_scene->IsPaused() || voice.paused);
    }
    HoldButtons(0);
    EXPECT_GE(frames * int(kFrameMs), 2000);
    EXPECT_TRUE(highlighted);
    EXPECT_TRUE(narrationPaused);
    EXPECT_FALSE(m_scene->GetDPadHint()->GetVisible());
    EXPECT_TRUE(m_scene->m_log.empty());  // the paused scene ignored the A presses
    EXPECT_EQ(m_scene->GetInvalidInputWindow().GetWindowState(), uint32_t(dv::Window::eClosed));
    EXPECT_EQ(Playing(), Lines{"Story"});

    // The second call only clicks and closes at once; the third blinks again.
    ForgetHeard();
    m_scene->StylusIsInvalid();
    Step(2);
    EXPECT_FALSE(m_scene->IsPaused());
    EXPECT_EQ(Heard(), Lines{"10 L_Vorn_DeadClickSfx_6"});
    m_scene->StylusIsInvalid();
    Step(2);
    EXPECT_TRUE(m_scene->IsPaused());
    EXPECT_TRUE(m_scene->GetDPadHint()->GetVisible());
}

#ifdef DV_KIT_FOLDER

// Every activity whose touches hold the reminder, played over the asset kit's folder in the
// game's frame, one visit a row.
class ActivityTouchTest : public dvtest::GameStage {
protected:
    void SetUp() override
    {
        GameStage::SetUp();
        TabletFolders::SetTitlePath(DV_KIT_FOLDER);
        dv::PathRegistry::Destroy();
        dv::PathRegistry::Create();
        m_heardNeedsFile = true;
        m_realActivities = true;
    }

    // Longer than the reminder's first wait.
    static constexpr uint32_t kLongLineMs = 14000;

    // How a touch ends: let go, or lost to Home's exit prompt (let go under it, then No), to a
    // lock of the scene's or to a pause (let go during either).
    enum Ending { kLetGo, kExitPrompt, kLock, kPause };

    // What sets a scene's reminder apart.
    enum Quirk {
        kPlain,
        kOpeningSaysIt,  // its opening says the reminder's clip: heard before the touch
        kResumeArms,     // Resume arms the reminder afresh (the lessons)
    };

    struct Row {
        const char*                     name;
        uint32_t                        scene;
        dvtest::TouchPoint              touch;  // one that holds the reminder
        const char*                     reminder;
        // Frames from a let-go to the reminder: the wait's 304, then 1 when the reminder is a
        // call that queues its clip on a script run before the reminder's queue, and 1 more for
        // a step queued before the clip (the lessons' forward button's "Prompt").
        int                             first;
        // From the first reminder to the second when the reminder is a call: the wait's 910,
        // then 1 for the call and 1 for a re-arm queued as a call of its own (none when the
        // call re-arms itself, as the shape puzzle's does). 0: a clip waited for, its length
        // the kit's, the same after every ending.
        int                             repeat;
        std::vector<dvtest::TouchPoint> setup;  // taps into play (a level), each waited out
        Quirk                           quirk = kPlain;
    };

    struct Heard {
        int first;       // frames from the touch's end to the reminder
        int second;      // from the first reminder to the second
        int afterPause;  // from the end of a prompt or a pause to the first
    };

    game::GameActivityScene& Scene() const
    {
        return *static_cast<game::GameActivityScene*>(Manager().GetScene());
    }

    bool Playing() const { return !Scene().IsInputLocked() && !Scene().IsPaused(); }

    static constexpr int kActivityMode = -1;
    using SaveTweak = std::function<void(dvtest::SaveFileWriter&)>;

    // Into play, the tutorials already seen (but the shape puzzle's) and the save tweaked as
    // asked: the scene built, in story mode on the wing given, its taps made and input open.
    void Play(uint32_t scene, const std::vector<dvtest::TouchPoint>& setup,
              int wing = kActivityMode, const SaveTweak& tweak = {})
    {
        dvtest::SaveFileWriter writer;
        for (uint32_t id : {game::GameScene::A2, game::GameScene::A5, game::GameScene::A7_MM})
            writer.PlayedTutorial(game::ActivityIndex(id), true);
        if (tweak)
            tweak(writer);
        writer.Write(m_sound.Tablet());
        Boot();
        if (wing != kActivityMode) {
            Manager().SetGameMode(game::GameSceneManager::eStory);
            Manager().SetCurrentWing(uint32_t(wing));
        }
        Start(scene);
        for (const dvtest::TouchPoint& tap : setup) {
            ASSERT_TRUE(StepUntil([&] { return Playing(); }, 3000));
            Tap(tap.x, tap.y);
        }
        ASSERT_TRUE(StepUntil([&] { return Playing(); }, 3000));
    }

    // The same, and the reminder armed.
    void Play(const Row& row)
    {
        Play(row.scene, row.setup);
        ASSERT_TRUE(StepUntil([&] { return Scene().IsReminderArmed(); }, 3000));
        if (row.quirk == kOpeningSaysIt) {
            ASSERT_NE(StepUntilHeard(row.reminder, 1000), -1);
        }
    }

    // A touch, moved, then ended as the case says, held through the interruption or let go in
    // the frame before it, the frames stepped the same either way; then the first reminder and,
    // when asked, the second.
    Heard EndTouch(const Row& row, Ending ending, bool held, bool second)
    {
        StepUntil([&] { return Playing(); }, 1000);
        TouchDown(row.touch.x, row.touch.y);
        Step();
        TouchMove(uint16_t(row.touch.x + 4), row.touch.y);
        Step();
        if (!held || ending == kLetGo)
            TouchUp();
        Step();
        int ended = m_frame;
        int resumed = m_frame;
        switch (ending) {
        case kLetGo: break;
        case kExitPrompt:
            // Home, then the title's answer to it.
            HoldButtons(dv::kButtonMenu);
            Step();
            HoldButtons(0);
            ended = held ? m_frame : ended;
            Manager().ExitPrompt();
            break;
        case kLock: Scene().LockInput(); break;
        case kPause:
            // Between two frames: ended as if in the next one's input.
            Scene().Pause();
            ended = held ? m_frame + 1 : ended;
            break;
        }
        if (ending != kLetGo) {
            Step();
            if (held)
                TouchUp();
            Step();
            ended = held && ending == kLock ? m_frame : ended;
            Step(20);
            if (ending == kExitPrompt)
                Press(dv::kButtonB);
            else if (ending == kLock)
                Scene().UnlockInput();
            else
                Scene().Resume();
            EXPECT_TRUE(StepUntil([&] { return !Scene().IsPaused(); }, 100));
            // Unlocked between two frames: the next is the first the scene runs unlocked.
            resumed = ending == kLock ? m_frame + 1 : m_frame;
        }
        const int first = StepUntilHeard(row.reminder, 2000);
        return {first - ended, second ? StepUntilHeard(row.reminder, 2000) - first : 0,
                first - resumed};
    }
};

// However a touch ends, the reminder then comes when it comes after a touch let go just before
// the same interruption, with nothing held through it: as many frames after the touch's end as
// the scene's chain takes (under a prompt or a pause, the frames the scene is paused added
// alike; the lessons arm it afresh when they resume), and the second as long after the first
// as after a plain let-go. A touch let go under a lock holds the reminder until the unlock, and
// it comes as long after the unlock as after a let-go. Before, a touch lost under a prompt, a
// lock or a pause armed none; the tune game's reminder came a frame early, and the shape
// puzzle's repeats a frame late each. The rub-to-reveal game ends 90 s after it begins: each
// ending is played in a visit of its own.
TEST_F(ActivityTouchTest, ATouchLostUnderAPromptOrAPauseArmsTheReminderAsALetGoDoesAndUnderALockAtTheUnlock)
{
    namespace GameScene = game::GameScene;
    const Row kRows[] = {
        {"maze", GameScene::A1, {300, 230}, "QZNA0217", 304, 0, {}},
        {"tune game", GameScene::A2, {110, 125}, "QZNA0409", 305, 912, {{160, 128}, {160, 60}}},
        {"shape puzzle", GameScene::A4, {160, 230}, "QZNA0444", 305, 911, {{70, 128}}},
        {"drawing lessons", GameScene::A5, {160, 120}, "QZNA0247", 306, 912, {{122, 106}},
         kResumeArms},
        {"rub-to-reveal", GameScene::A6, {100, 100}, "QZBL0045", 305, 912, {}},
        {"colouring book", GameScene::A7_CB, {100, 120}, "QZNA0182", 304, 0, {}},
        {"dry-erase marker", GameScene::A7_DE, {100, 120}, "QZNA0151", 304, 0, {}, kOpeningSaysIt},
        {"melody maker", GameScene::A7_MM, {160, 120}, "QZNA0196", 305, 912, {}},
        {"gallery room", GameScene::A8, {160, 120}, "QZNA0092", 305, 0, {}},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        Play(row);
        if (HasFatalFailure())
            return;
        const Heard letGo = EndTouch(row, kLetGo, true, true);
        EXPECT_EQ(letGo.first, row.first);
        if (row.repeat != 0) {
            EXPECT_EQ(letGo.second, row.repeat);
        }
        Shutdown();
        for (const Ending ending : {kExitPrompt, kLock, kPause}) {
            SCOPED_TRACE(ending);
            Play(row);
            if (HasFatalFailure())
                return;
            const Heard free = EndTouch(row, ending, false, false);
            const Heard held = EndTouch(row, ending, true, true);
            if (ending == kLock) {
                EXPECT_EQ(held.afterPause, letGo.first);
            } else if (row.quirk == kResumeArms) {
                EXPECT_EQ(held.afterPause, free.afterPause);
            } else {
                EXPECT_EQ(held.first, free.first);
            }
            EXPECT_EQ(held.second, letGo.second);
            Shutdown();
        }
    }
}

// A touch that meets a locked script of the scene, played in a scene at rest, each script saying
// a line longer than the reminder's first wait (all the lines it may choose): the reminder comes
// where the script, or the scene's answer to the touch, arms it, and none before.
// - Let go under a script that arms the reminder, if at all, only at its end: it waits for the
//   script and comes as many frames after the unlock as the script's own arm takes, or, where
//   the script arms none (the maze's re-instruction, its ladder after a wall or an object), as
//   after a let-go. Before, the touch's end armed it under the lock, and it came during the
//   script or as soon as it ended; after the maze's second wall or an object none came at all.
// - A release the scene answers with a locked script (the maze's second lift) keeps the arm at
//   the release, and so does a touch let go after the script: as after a let-go. Before, the
//   second lift's waited for the ladder's end.
// - A touch held through a hint that arms the reminder at its press (the dry-erase marker's)
//   and let go under it keeps the hint's chain: as long after the press as after a let-go.
//   Before, it was dropped, and the reminder restarted at the hint's end.
// - A touch let go under the shape puzzle's level choice, in the story, leaves the reminder to
//   the wing character's opening, which arms it at its end. Before, it restarted as the choice
//   unlocked, and the prompt came over the opening's instruction.
TEST_F(ActivityTouchTest,
       AfterATouchThatMeetsALockedScriptTheReminderComesWhereTheScriptOrTheTouchArmsIt)
{
    namespace GameScene = game::GameScene;
    using dvtest::TouchPoint;
    using Point = std::function<TouchPoint()>;
    struct Row {
        const char*              name;
        uint32_t                 scene;
        int                      wing;   // in the story, or kActivityMode
        SaveTweak                tweak;  // the save beyond the tutorials seen
        std::vector<TouchPoint>  setup;  // taps into play, as in Play
        std::function<int()>     act;    // the touches; the frame the prompt is counted from
        std::vector<std::string> longLines;
        const char*              reminder;
        int                      after;  // frames from that frame to the first prompt
        bool                     openingSaysIt = false;  // heard before the touch
    };
    const auto at = [](TouchPoint point) { return [point] { return point; }; };
    const auto centre = [](const dv::Rectangle& r) {
        return TouchPoint{uint16_t(((r.x0 + r.x1) / dv::Real(2)).ToInt()),
                          uint16_t(((r.y0 + r.y1) / dv::Real(2)).ToInt())};
    };
    // A piece of the tune game other than the one the tune starts with.
    const Point wrongPiece = [this] {
        const auto& tune = dynamic_cast<const game::A2Scene&>(Scene());
        const int piece = (tune.GetTune().front() + 1) % tune.GetItemCount();
        const dv::Vector3 place = tune.GetPieces()[size_t(piece)].animation->GetPosition();
        return TouchPoint{uint16_t(place.x.ToInt()), uint16_t(place.y.ToInt())};
    };
    const auto maze = [this]() -> const game::A1Scene& {
        return dynamic_cast<const game::A1Scene&>(Scene());
    };
    const TouchPoint mazeStart{48, 131};
    const Point mazeWall = [&] { return centre(maze().GetWalls().front()); };
    const Point mazeObject = [&] {
        const dv::TileAnimation& object = *maze().GetDistractors().front();
        return centre(
            object.GetRect(dv::HashString("Hotspot0"), -1, dv::AnimFile::kCurrentSequence));
    };
    const auto atRest = [this] {
        EXPECT_TRUE(StepUntil([&] { return Playing() && Scene().GetSequencer().IsEmpty(); }, 3000));
    };
    const auto untilUnlocked = [this] {
        EXPECT_TRUE(Scene().IsInputLocked());
        EXPECT_TRUE(StepUntil([&] { return !Scene().IsInputLocked(); }, 3000));
        return m_frame;
    };
    // A line from the maze's start to the point, met there by a locked script: let go at once,
    // under the script, and counted from its unlock; or held through it, and counted from the
    // release after.
    const auto line = [&](const Point& to, bool heldThrough) {
        TouchDown(mazeStart.x, mazeStart.y);
        Step();
        const TouchPoint end = to();
        TouchMove(end.x, end.y);
        Step();
        if (!heldThrough) {
            TouchUp();
            Step();
            return untilUnlocked();
        }
        untilUnlocked();
        Step(20);
        TouchUp();
        Step();
        return m_frame;
    };
    // A tap let go under the lock it begins.
    const auto tapUnderLock = [&](const Point& point) {
        return [&, point] {
            const TouchPoint touch = point();
            TouchDown(touch.x, touch.y);
            Step();
            EXPECT_TRUE(StepUntil([&] { return Scene().IsInputLocked(); }, 100));
            TouchUp();
            Step();
            return untilUnlocked();
        };
    };
    const SaveTweak mazeWithObjects = [](dvtest::SaveFileWriter& save) {
        save.WingMaze(0, game::kMazeAny);
    };
    const SaveTweak puzzleSeen = [](dvtest::SaveFileWriter& save) {
        save.PlayedTutorial(game::ActivityIndex(GameScene::A4), true);
    };
    const Row kRows[] = {
        {"shape puzzle's demonstration", GameScene::A4, kActivityMode, {}, {},
         tapUnderLock(at({70, 128})), {"QZNA0445"}, "QZNA0444", 2 + 305},
        {"new picture's show", GameScene::A7_DE, kActivityMode, {}, {}, tapUnderLock(at({215, 24})),
         {"QZNA0148_d"}, "QZNA0151", 1 + 304, true},
        {"colouring book's celebration", GameScene::A7_CB, kActivityMode, {}, {{215, 162}},
         tapUnderLock(at({50, 40})), {"QZGR0050", "QZYE0059", "QZPR0050", "QZOR0051", "QZBL0049"},
         "QZNA0182", -1 + 304},
        {"tune game's board", GameScene::A2, kActivityMode, {}, {{160, 128}},
         tapUnderLock(at({160, 60})), {"QZNA0402"}, "QZNA0409", 1 + 305},
        {"tune game's retry", GameScene::A2, 0, {}, {{160, 128}}, tapUnderLock(wrongPiece),
         {"QZNA0416", "QZNA0416_b", "QZNA0417", "QZNA0344"}, "QZNA0409", 1 + 305},
        {"maze's re-instruction", GameScene::A1, kActivityMode, {}, {{300, 230}, {300, 230}},
         tapUnderLock(at({300, 230})), {"QZNA0208_b"}, "QZNA0217", 304},
        // Counted from the release: the arm at the lift stands, the prompt said during the ladder.
        {"maze's second lift", GameScene::A1, kActivityMode, {}, {mazeStart},
         [&] {
             TouchDown(mazeStart.x, mazeStart.y);
             Step();
             TouchUp();
             Step();
             EXPECT_TRUE(Scene().IsInputLocked());
             return m_frame;
         },
         {"QZNA0208_b"}, "QZNA0217", 304},
        // The first wall warns and arms the prompts itself; the second is a failed attempt.
        {"maze's second wall, let go under its ladder", GameScene::A1, kActivityMode,
         mazeWithObjects, {},
         [&] {
             Stroke({mazeStart, mazeWall()});
             atRest();
             return line(mazeWall, false);
         },
         {"QZNA0208_b"}, "QZNA0217", 304},
        {"maze's object, let go after its ladder", GameScene::A1, kActivityMode, mazeWithObjects,
         {},
         [&] { return line(mazeObject, true); },
         {"QZNA0208_b"}, "QZNA0217", 304},
        // Counted from the hint's press, where it arms the reminder: the prompt comes while the
        // hint still names the palette's colours.
        {"palette held through the hint", GameScene::A7_DE, kActivityMode, {}, {},
         [&] {
             TouchDown(285, 24);
             Step();
             HoldButtons(dv::kButtonHint);
             Step();
             const int pressed = m_frame;
             HoldButtons(0);
             Step(5);
             TouchUp();
             Step();
             EXPECT_TRUE(Scene().IsInputLocked());
             return pressed;
         },
         {"QZNA0156"}, "QZNA0151", 304, true},
        // Counted from the opening's end, where its script arms the reminder.
        {"shape puzzle's level choice in the story", GameScene::A4, 1, puzzleSeen, {},
         [&] {
             tapUnderLock(at({70, 128}))();
             EXPECT_TRUE(StepUntil([&] { return Scene().GetSequencer().IsEmpty(); }, 3000));
             return m_frame;
         },
         {"QZGR0027"}, "QZNA0444", 305},
    };
    // Searched before the kit's folder.
    dv::PathRegistry::sm_pInstance->AppendToAllLists(m_sound.Tablet().TitlePath() + "/Audio");
    for (const Row& row : kRows) {
        for (const std::string& line : row.longLines)
            AddClip(line, kLongLineMs);
    }
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        Play(row.scene, row.setup, row.wing, row.tweak);
        if (row.openingSaysIt) {
            ASSERT_NE(StepUntilHeard(row.reminder, 1000), -1);
        }
        if (HasFatalFailure())
            return;
        // At rest: no arm of the script before it is left to run under the touch.
        ASSERT_TRUE(StepUntil([&] { return Scene().GetSequencer().IsEmpty(); }, 300));
        const size_t touched = m_played.size();
        const int from = row.act();
        if (HasFatalFailure())
            return;
        const int heard = StepUntilHeard(row.reminder, 2000);
        const auto reminders = std::count_if(m_played.begin() + long(touched), m_played.end(),
                                             [&](const dvtest::PlayedClip& p) { return p.clip == row.reminder; });
        EXPECT_EQ(reminders, 1);
        EXPECT_EQ(heard - from, row.after);
        Shutdown();
    }
}

#endif  // DV_KIT_FOLDER

}  // namespace
