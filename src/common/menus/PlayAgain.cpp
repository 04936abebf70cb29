/*
 * Yes/no prompt shown after an activity. Open queues the prompt sound and the question, then
 * starts a reminder loop on m_reminders, which Update advances after the base menu. HandleInput
 * maps A, B and touches on buttons to Activate. Activate locks input, stops the reminders and
 * queues the select sound, the button's Trigger state and the scene end with the chosen button's
 * reason.
 */
#include "src/common/menus/PlayAgain.h"

#include "engine/graphics/ScreenManager.h"
#include "framework/scene/SceneData.h"
#include "framework/ui/Button.h"
#include "framework/ui/PlayerInput.h"
#include "src/common/GameScene.h"
#include "src/common/menus/MenuScreen.h"

namespace game {

namespace {

constexpr uint32_t kClickButtons = dv::kButtonHint | kPadAndShoulders;
constexpr int kFirstReminderMs = 10000;
constexpr int kNextReminderMs = 30000;

}  // namespace

PlayAgain::PlayAgain(const char*, const char*) : Menu(nullptr, "M5_Background")
{
    SetScreen(dv::ScreenManager::Get());
    const dv::Real depth(10);
    m_owned[kYes].Create(*this, "YesButton", "YesButton", depth, eYes, true);
    m_owned[kNo].Create(*this, "NoButton", "NoButton", depth, eNo, true);
    dvfw::Button* const yes = m_owned[kYes].button;
    dvfw::Button* const no = m_owned[kNo].button;
    LinkButton(*this, yes, no, no, no, no);
    // Each button is linked to the other in every direction, so any pad move switches between
    // them.
    LinkButton(*this, no, yes, yes, yes, yes);
}

PlayAgain::~PlayAgain()
{
    // Emptying drops the queued Call that refers to this menu before the menu goes away.
    m_reminders.Empty();
}

void PlayAgain::Open()
{
    dv::Window::Open();
    Script()
        .StreamingSound(m_sfx.prompt, false, MenuSound::kButton)
        .StreamingSound(m_dialogue.question, false, MenuSound::kNarration);
    SetupDelayTimer();
}

void PlayAgain::Update(uint32_t ms)
{
    Menu::Update(ms);
    m_reminders.Update(ms);
}

void PlayAgain::SetupDelayTimer()
{
    QueueReminder(kFirstReminderMs);
}

void PlayAgain::ContinueDelayTimer()
{
    QueueReminder(kNextReminderMs);
}

void PlayAgain::QueueReminder(int waitMs)
{
    // Each pass waits, says the reminder and then calls ContinueDelayTimer to queue the next pass.
    // The loop therefore repeats every 30 s after the first 10 s until m_reminders is emptied.
    dvfw::SeqScript(m_reminders)
        .Wait(waitMs)
        .StreamingSound(m_dialogue.reminder, false, MenuSound::kNarration)
        .Call<&PlayAgain::ContinueDelayTimer>(this);
}

bool PlayAgain::HandleInput()
{
    // Every case is consumed: the base handler, with its Back, never runs here.
    if (IsInputLocked())
        return true;
    const uint32_t triggered = dvfw::TriggeredButtons();
    // A wins over B when both are triggered in the same frame; pad, shoulders and hint only play a
    // click.
    if ((triggered & dv::kButtonA) != 0) {
        Select(m_owned[kYes].button);
        Activate();
    } else if ((triggered & dv::kButtonB) != 0) {
        Select(m_owned[kNo].button);
        Activate();
    } else if ((triggered & kClickButtons) != 0) {
        PlayClipCopy(ShellClip::kDefaultClick, MenuSound::kClick);
    } else if (const dv::Screen::MultiTouchState* touch = dvfw::FirstTouch(*this);
               touch && touch->pressed) {
        dvfw::Button* touched = FindButton(touch->startPosition);
        if (touched != nullptr) {
            Select(touched);
            Activate();
        } else {
            PlayClipCopy(ShellClip::kDefaultClick, MenuSound::kClick);
        }
    }
    return true;
}

void PlayAgain::Activate()
{
    Menu::Activate();
    // Locked before anything is queued, so input arriving during the ending sound is consumed by
    // HandleInput's first check.
    LockInput();
    m_sequencer.Empty();
    Script().StreamingSound(m_sfx.menuSelect, false, MenuSound::kEffect);
    m_reminders.Empty();
    dvfw::ExitReason::eExitReason reason;
    switch (GetSelectedId()) {
    case eYes: reason = dvfw::ExitReason::ePlayAgain; break;
    case eNo: reason = dvfw::ExitReason::eBack; break;
    // Any other selected id queues no Trigger state and no scene end.
    default: return;
    }
    GetSelected()->SetState("Trigger");
    Script().EndScene(reason, kSceneEndId);
}

}  // namespace game
