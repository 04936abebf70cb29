#include "src/common/GameActivityScene.h"

#include "engine/core/Hash.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/graphics/WindowManager.h"
#include "framework/scene/SceneManager.h"
#include "framework/ui/Button.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameScene.h"
#include "src/common/GameSceneManager.h"
#include "src/common/PlayClipCopy.h"
#include "src/common/ShellClips.h"
#include "src/common/TallyScreenWindow.h"

namespace game {

namespace {

constexpr uint32_t kDefaultClickCategory = 6;
constexpr uint32_t kBackButtonCategory = 12;
constexpr uint32_t kNarrationCategory = 1;
constexpr uint32_t kDeadClickCategory = 10;

constexpr uint32_t kOrigin = dv::HashString("Origin");
const dv::Vector2 kScreenCentre(dv::Real(160), dv::Real(120));
// Off the 320 x 240 screen, out of every touch's reach.
const dv::Vector2 kOffScreen(dv::Real(400), dv::Real(400));

void OpenWindow(dv::Window& window)
{
    if (dv::WindowManager::Get() != nullptr)
        dv::WindowManager::Get()->OpenWindow(&window, false);
}

void CloseWindow(dv::Window& window)
{
    if (dv::WindowManager::Get() != nullptr)
        dv::WindowManager::Get()->CloseWindow(&window);
    else
        window.Close();
}

// The saved high score a scene keeps, or null for a scene without one.
uint32_t* HighScoreOf(uint32_t sceneId)
{
    if (GameSaveGame::s_pSaveGame == nullptr)
        return nullptr;
    if (sceneId == GameScene::A2)
        return &GameSaveGame::s_pSaveGame->Data().highScore[0];
    if (sceneId == GameScene::A3)
        return &GameSaveGame::s_pSaveGame->Data().highScore[1];
    return nullptr;
}

}  // namespace

GameActivityScene::GameActivityScene(bool flag, const char* background) : dvfw::ActivityScene(flag)
{
    m_dpadHint = BaseSprite("DPad", dv::Real(2), "Idle", false);
    m_stylusHint = BaseSprite("Stylus", dv::kRealOne, "Show", false);
    m_invalidInputWindow.Bind(m_dpadHint.get(), m_stylusHint.get(), this);
    m_trainingOverlay = BaseSprite("TrainingOverlay", dv::Real(), "Idle", false);
    m_pBackButton = NewButton("BackButton", dv::Vector3(dv::Real(), dv::Real(), dv::Real(3)));
    m_background = BaseSprite(background != nullptr ? background : "", dv::Real(999), "Idle", true);
}

GameActivityScene::~GameActivityScene()
{
    if (m_invalidInputWindow.GetWindowState() != dv::Window::eClosed)
        CloseWindow(m_invalidInputWindow);
    if (!TallyScreenIsClosed())
        CloseWindow(*m_pTallyScreen);
    // The scripts' items may point at the overlay and the back button; the sprites and the
    // button go with the members.
    m_reminder.Empty();
    m_sequencer.Empty();
    delete m_pTallyScreen;
}

// Sprites

void GameActivityScene::SpriteRemover::operator()(dv::TileAnimation* sprite) const
{
    // An engine lists a sprite added twice twice; one listing left would point at nothing.
    while (engine != nullptr && engine->HasAnimation(sprite))
        engine->RemoveAnimation(sprite);
    delete sprite;
}

GameActivityScene::Sprite GameActivityScene::NewSprite(const char* name)
{
    return NewSprite(name, m_worldAnimationEngine);
}

GameActivityScene::Sprite GameActivityScene::NewSprite(const char* name, dv::AnimationEngine& engine)
{
    return Sprite(new dv::TileAnimation(m_animDataMap.GetAnimData(name)), SpriteRemover{&engine});
}

GameActivityScene::Sprite GameActivityScene::AddWorldSprite(const char* name, const dv::Vector3& at,
                                                            uint32_t sequence, int32_t frame)
{
    Sprite sprite = NewSprite(name);
    m_worldAnimationEngine.AddAnimation(sprite.get());
    sprite->SetAnchor(kOrigin);
    sprite->SetPosition(at);
    sprite->Hold(sequence, frame, sprite->GetHFlip(), sprite->GetVFlip());
    return sprite;
}

std::unique_ptr<dvfw::Button> GameActivityScene::NewButton(const char* name, const dv::Vector3& at,
                                                           bool enabled, uint32_t id)
{
    auto button =
        std::make_unique<dvfw::Button>(m_animDataMap.GetAnimData(name), m_worldAnimationEngine, at);
    if (enabled)
        button->Enable();
    else
        button->Disable();
    button->m_id = id;
    return button;
}

GameActivityScene::Sprite GameActivityScene::BaseSprite(const char* name, dv::Real depth, const char* heldOn,
                                                        bool visible)
{
    Sprite sprite = AddWorldSprite(name, dv::Vector3(kScreenCentre, depth), dv::HashString(heldOn));
    sprite->SetVisible(visible);
    return sprite;
}

dv::Vector3 GameActivityScene::BackgroundPoint(const char* name) const
{
    return m_background->GetPoint(dv::HashString(name), -1, dv::AnimFile::kCurrentSequence);
}

void GameActivityScene::UpdateReminder(uint32_t ms)
{
    // Most activities skip their whole frame while paused; one that does not must still not
    // be reminded under the exit prompt, where a new clip would play at full volume.
    if (IsPaused())
        return;
    // Checked here rather than at the unlock: a scene that unlocks and locks again in one frame
    // (a level built at once with a demonstration) holds the reminder on.
    if (m_reminderHold == eHeldByLock && !IsTouchLocked()) {
        m_reminderHold = eFree;
        if (RemindsAfterTouch()) {
            RestartReminder();
            m_reminderHold = eStandIn;
        }
    }
    m_reminder.Update(ms);
}

void GameActivityScene::Pause()
{
    dvfw::ActivityScene::Pause();
    if (m_invalidInputWindow.GetWindowState() != dv::Window::eClosed)
        CloseWindow(m_invalidInputWindow);
}

void GameActivityScene::Resume()
{
    m_pBackButton->SetState("Active");
    dvfw::ActivityScene::Resume();
}

void GameActivityScene::PressedA()
{
    PlayClipCopy(ShellClip::kDefaultClick, kDefaultClickCategory);
}

void GameActivityScene::PressedB() { PlayClipCopy(ShellClip::kBack, kDefaultClickCategory); }

void GameActivityScene::PressedLeftShoulder()
{
    PlayClipCopy(ShellClip::kDefaultClick, kDefaultClickCategory);
}

void GameActivityScene::PressedRightShoulder()
{
    PlayClipCopy(ShellClip::kDefaultClick, kDefaultClickCategory);
}

void GameActivityScene::PressedDpad(bool /*left*/, bool /*right*/, bool /*up*/, bool /*down*/)
{
    PlayClipCopy(ShellClip::kDefaultClick, kDefaultClickCategory);
}

void GameActivityScene::PressedHint()
{
    PlayClipCopy(ShellClip::kDefaultClick, kDefaultClickCategory);
}

void GameActivityScene::StylusDown(dv::Vector2 position)
{
    if (!m_pBackButton->HitTest(position, true, true))
        return;
    PlayClipCopy(m_sfx.menuSelect, kBackButtonCategory);
    m_pBackButton->SetState("Trigger");
    OfferExit();
}

void GameActivityScene::OfferExit()
{
    GameSceneManager* manager = GameSceneManager::Instance();
    if (manager == nullptr)
        return;
    if (m_exitPrompt)
        manager->ExitPrompt();
    else if (m_savePrompt)
        manager->SavePrompt();
    else
        manager->ExitWithoutPrompt();
}

void GameActivityScene::HideBackButton()
{
    m_pBackButton->SetPosition(kOffScreen);
}

void GameActivityScene::ShowTrainingOverlay(bool show)
{
    m_trainingOverlay->SetVisible(show);
    if (!show)
        return;
    m_sequencer.Empty();
    Script()
        .Anim(m_trainingOverlay.get(), dv::HashString("Flash"), false)
        .Anim(m_trainingOverlay.get(), dv::HashString("Idle"), false);
}

void GameActivityScene::ShowTallyScreen(int score)
{
    // The save data changes in memory only; the next scene change writes it.
    bool newHighScore = false;
    if (uint32_t* highScore = HighScoreOf(dvfw::SceneManager::CurrentSceneId())) {
        if (static_cast<int64_t>(score) > static_cast<int64_t>(*highScore)) {
            *highScore = static_cast<uint32_t>(score);
            newHighScore = true;
        }
    }
    if (m_pTallyScreen != nullptr)
        return;
    HideBackButton();
    m_pTallyScreen = new TallyScreenWindow(m_worldAnimationEngine, static_cast<unsigned long>(score), newHighScore);
    OpenWindow(*m_pTallyScreen);
}

bool GameActivityScene::TallyScreenIsClosed()
{
    return m_pTallyScreen == nullptr || m_pTallyScreen->GetWindowState() == dv::Window::eClosed;
}

void GameActivityScene::StylusIsInvalid()
{
    Pause();
    m_invalidInputWindow.StylusIsInvalid();
    OpenWindow(m_invalidInputWindow);
}

void GameActivityScene::DPadIsInvalid()
{
    Pause();
    m_invalidInputWindow.DPadIsInvalid();
    OpenWindow(m_invalidInputWindow);
}

void GameActivityScene::CloseActivityInvalidInputWindow()
{
    if (m_invalidInputWindow.GetWindowState() == dv::Window::eClosed)
        return;
    CloseWindow(m_invalidInputWindow);
    Resume();
}

// Inactivity reminder

void GameActivityScene::ArmReminder()
{
    if (TakeReminderBack())
        m_reminder.Empty();
    AppendReminderChain(kReminderFirstMs);
}

void GameActivityScene::RestartReminder()
{
    TakeReminderBack();
    m_reminder.Empty();
    AppendReminderChain(kReminderFirstMs);
}

void GameActivityScene::StopReminder()
{
    TakeReminderBack();
    m_reminder.Empty();
}

bool GameActivityScene::TakeReminderBack()
{
    const bool standIn = m_reminderHold == eStandIn;
    if (standIn || m_reminderHold == eHeldByLock)
        m_reminderHold = eFree;
    return standIn;
}

void GameActivityScene::ContinueReminder()
{
    AppendReminderChain(kReminderRepeatMs);
}

void GameActivityScene::AppendReminderChain(uint32_t waitMs)
{
    dvfw::SeqScript script(m_reminder);
    script.Wait(int(waitMs));
    AppendReminder(script);
}

void GameActivityScene::HoldReminder()
{
    if (!IsTouchDown())
        return;
    StopReminder();
    m_reminderHold = eHeldByTouch;
}

void GameActivityScene::TouchEnded(dv::Vector2 /*at*/, eTouchEnd /*end*/)
{
    if (m_reminderHold != eHeldByTouch)
        return;
    m_reminderHold = eFree;
    if (!RemindsAfterTouch())
        return;
    // A prompt or a pause keeps the reminder's queue waiting on its own. Under a lock set
    // before the touch ended the locked script decides: a chain the scene armed while the touch
    // was down runs on, and without one the reminder waits for the lock to lift. A lock the
    // stroke's end set in answer to the release is the scene's answer, which the restart below
    // belongs to.
    if (!IsPaused() && IsTouchEndLocked()) {
        if (!IsReminderArmed())
            m_reminderHold = eHeldByLock;
        return;
    }
    // Restarted, not armed: a chain armed while the touch was down (a hint's, a script's) must
    // not run beside the one from the touch's end.
    RestartReminder();
}

// The answer to A and the pad

void GameActivityScene::AnswerNotStylus(dvfw::Sequencer& script, StylusAnswer style, uint32_t clickId,
                                        uint32_t requestId)
{
    if (clickId != 0)
        script.TerminateItemID(clickId, true);
    dvfw::SeqScript answer(script);
    constexpr uint32_t kPriority = dvfw::SeqScript::kSoundPriority;
    const bool request = !m_stylusRequested;
    m_stylusRequested = true;
    if (style == kRequestThenClicks) {
        if (request)
            answer.StreamingSound(m_useStylusClip, true, kNarrationCategory, kPriority, requestId);
        else
            answer.StreamingSound(m_sfx.deadClick, true, kDeadClickCategory, kPriority, clickId);
        return;
    }
    answer.StreamingSound(m_sfx.deadClick, style == kCopiedClickThenRequest, kDeadClickCategory, kPriority, clickId);
    if (request)
        answer.StreamingSound(m_useStylusClip, false, kNarrationCategory, kPriority, requestId);
}

}  // namespace game
