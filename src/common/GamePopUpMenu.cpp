/*
 * Implements the yes/no prompt shared by the exit and save prompts. The constructor creates the
 * two buttons and links them, so that a sideways move passes from one to the other. Open unlocks
 * input, resets the buttons' looks and queues the narration, and HandleInput sends each button and
 * touch to a choice. A derived Activate calls BeginChoice first and then queues items on the
 * window's script, ending with QueueClose. Input stays locked from the first choice until the next
 * Open, so each opening allows only one choice.
 */
#include "src/common/GamePopUpMenu.h"

#include "engine/graphics/Screen.h"
#include "engine/graphics/WindowManager.h"
#include "engine/input/Controller.h"
#include "engine/sound/SoundManager.h"
#include "framework/platform/AppManager.h"
#include "framework/ui/Button.h"
#include "framework/ui/PlayerInput.h"
#include "src/common/GameSceneManager.h"
#include "src/common/GameSoundManager.h"
#include "src/common/PlayClipCopy.h"
#include "src/common/ShellClips.h"

namespace game {

namespace {

constexpr uint32_t kNarrationCategory = GameSoundManager::kNarration;
constexpr uint32_t kClickCategory = GameSoundManager::kPopUpButton;
// Every category the game plays in but the click's: leaving silences them at once.
constexpr uint32_t kStoppedCategories[] = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11};
// The buttons are drawn at depth 10, in front of the background.
const dv::Real kButtonDepth(10);

constexpr const char* kLeaveClick = ShellClip::kMenuSelect;
constexpr const char* kStayClick = ShellClip::kBack;
constexpr const char* kNavigateClick = ShellClip::kMenuSelect;
constexpr const char* kDeadClick = ShellClip::kDefaultClick;

// Any of these moves the selection and plays the navigation click.
constexpr uint32_t kNavigationBits = dv::kButtonLeftShoulder | dv::kButtonRightShoulder | dv::kButtonUp |
                                     dv::kButtonDown | dv::kButtonLeft | dv::kButtonRight;

}  // namespace

// Both prompts use the same "ExitPopUp" background; only the narration passed in differs.
GamePopUpMenu::GamePopUpMenu(const char* narration) : Menu(nullptr, "ExitPopUp"), m_pNarration(narration)
{
    m_owned[kYes].Create(*this, "YesButton", "YesButton", kButtonDepth, kYesId, true);
    m_owned[kNo].Create(*this, "NoButton", "NoButton", kButtonDepth, kNoId, true);
    dvfw::Button* const yes = m_owned[kYes].button;
    dvfw::Button* const no = m_owned[kNo].button;
    // Every direction but up and down leads to the other button.
    LinkButton(*this, yes, yes, yes, no, no);
    LinkButton(*this, no, no, no, yes, yes);
}

void GamePopUpMenu::Open()
{
    // BeginChoice locked input during the last opening, so every opening has to unlock it again.
    UnlockInput();
    // The selection is kept from the last use; only its look is reset.
    GetYesButton()->SetState("Active");
    GetNoButton()->SetState("Active");
    Script().StreamingSound(m_pNarration, true, kNarrationCategory);
    Menu::Open();
}

bool GamePopUpMenu::HandleInput()
{
    // A closed prompt returns false so that the input reaches whatever is behind it.
    if (GetWindowState() == eClosed)
        return false;
    if (IsInputLocked())
        return true;  // nothing behind the prompt sees the input either
    const uint32_t triggered = dvfw::TriggeredButtons();
    if (triggered & dv::kButtonA)
        return Menu::HandleInput();
    if (triggered & dv::kButtonB) {
        // B always acts as no. If that choice has already closed the window, the base menu is
        // skipped; otherwise it still gets the frame.
        Select(GetNoButton());
        Activate();
        return GetWindowState() == eClosed || Menu::HandleInput();
    }
    if (triggered & kNavigationBits) {
        PlayClipCopy(kNavigateClick, kClickCategory);
        // When nothing is selected, the first move only selects yes and does not step past it.
        if (GetSelected() == nullptr) {
            Select(GetYesButton());
            return true;
        }
        return Menu::HandleInput();
    }
    // Home is swallowed and does nothing.
    if (triggered & dv::kButtonMenu)
        return true;
    if (triggered & dv::kButtonHint) {
        PlayClipCopy(kDeadClick, kClickCategory);
        return Menu::HandleInput();
    }
    const dv::Screen::MultiTouchState* touch = dvfw::FirstTouch(*this);
    if (touch != nullptr && touch->pressed) {
        // The touch is matched by where it started, so a drag that began on a button still chooses
        // that button.
        dvfw::Button* touched = FindButton(touch->startPosition);
        if (touched != nullptr) {
            Select(touched);
            Activate();
            // A choice may close the prompt at once; a closed window takes no more input.
            if (GetWindowState() == eClosed)
                return true;
        } else {
            PlayClipCopy(kDeadClick, kClickCategory);
        }
    }
    return Menu::HandleInput();
}

bool GamePopUpMenu::BeginChoice()
{
    // A touch and A in one frame would otherwise choose twice and queue two scene changes.
    if (IsInputLocked())
        return false;
    // The base activation comes before the lock, so a second call in the same frame finds the lock
    // and returns false.
    Menu::Activate();
    LockInput();
    return true;
}

void GamePopUpMenu::QueueLeave(dvfw::Button* chosen)
{
    chosen->SetState("Trigger");
    Script().StreamingSound(kLeaveClick, false, kClickCategory);
    // The stops are called directly rather than queued, so every other category goes silent at
    // once while the click plays through the script.
    if (dv::SoundManager* sounds = dv::SoundManager::sm_pInstance) {
        sounds->StopBackgroundMusic();
        for (uint32_t category : kStoppedCategories)
            sounds->Stop(category);
    }
    // Leaving the application queues PopApp and returns without ending the scene or queuing the
    // close.
    if (m_leaveApplication == 1) {
        Script().Call<&dvfw::AppManager::PopApp>(dvfw::AppManager::Instance());
        return;
    }
    // The scene end and the close are queued after the click, so both run only once it has
    // finished.
    Script().EndScene(dvfw::ExitReason::eExit, kSceneEndId);
    QueueClose();
}

void GamePopUpMenu::QueueStayClick(dvfw::Button* chosen)
{
    chosen->SetState("Trigger");
    Script().StreamingSound(kStayClick, false, kClickCategory);
}

void GamePopUpMenu::QueueResumeScene()
{
    // With no scene manager, nothing is queued and the choice goes on to its close.
    if (dvfw::SceneManager* scenes = dvfw::SceneManager::sm_pInstance)
        Script().Call<&dvfw::SceneManager::ResumeScene>(scenes);
}

void GamePopUpMenu::QueueSavePopup()
{
    if (GameSceneManager* scenes = GameSceneManager::Instance())
        Script().Call<&GameSceneManager::SavePopup>(scenes);
}

void GamePopUpMenu::QueueClose()
{
    // The window passes itself, so the queued call closes this prompt.
    if (dv::WindowManager* windows = dv::WindowManager::Get())
        Script().CallWith<&dv::WindowManager::CloseWindow>(windows, this);
}

}  // namespace game
