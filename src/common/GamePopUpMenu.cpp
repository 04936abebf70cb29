#include "src/common/GamePopUpMenu.h"

#include "engine/core/Hash.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/graphics/WindowManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/platform/AppManager.h"
#include "framework/ui/Button.h"
#include "src/common/GameSceneManager.h"
#include "src/common/GameSoundManager.h"

namespace game {

namespace {

constexpr uint32_t kNarrationCategory = GameSoundManager::kNarration;
constexpr uint32_t kClickCategory = GameSoundManager::kPopUpButton;
// Every category the game plays in but the click's: leaving silences them at once.
constexpr uint32_t kStoppedCategories[] = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11};
const dv::Real kButtonDepth(10);

constexpr const char* kLeaveClick = "L_Vorn_MenuSelectSfx_6";
constexpr const char* kStayClick = "L_Vorn_BackSfx_6";
constexpr const char* kNavigateClick = "L_Vorn_MenuSelectSfx_6";
constexpr const char* kDeadClick = "L_Vorn_DefaultClickSfx_6";

constexpr uint32_t kNavigationBits = dv::kButtonLeftShoulder | dv::kButtonRightShoulder | dv::kButtonUp |
                                     dv::kButtonDown | dv::kButtonLeft | dv::kButtonRight;

uint32_t TriggeredButtons()
{
    const dv::Controller* controller =
        dv::Input::s_pInput != nullptr ? dv::Input::s_pInput->GetController(dv::Input::s_Player1Controller) : nullptr;
    return controller != nullptr ? controller->GetTriggeredMask() : 0;
}

void PlayClick(const char* name)
{
    dv::SoundManager* sounds = dv::SoundManager::sm_pInstance;
    if (sounds == nullptr)
        return;
    dv::StreamingSound click(name, true);
    sounds->Play(&click, kClickCategory, true);
}

}  // namespace

GamePopUpMenu::GamePopUpMenu(const char* narration) : Menu(nullptr, "ExitPopUp"), m_pNarration(narration)
{
    m_pYesButton = MakeButton("YesButton", m_pYesData, kYesId);
    m_pNoButton = MakeButton("NoButton", m_pNoData, kNoId);
    // Every direction but up and down leads to the other button.
    AddButton(m_pYesButton, m_pYesButton, m_pYesButton, m_pNoButton, m_pNoButton, m_pNoButton, m_pNoButton);
    AddButton(m_pNoButton, m_pNoButton, m_pNoButton, m_pYesButton, m_pYesButton, m_pYesButton, m_pYesButton);
}

GamePopUpMenu::~GamePopUpMenu()
{
    delete m_pYesButton;
    delete m_pYesData;
    delete m_pNoButton;
    delete m_pNoData;
}

dvfw::Button* GamePopUpMenu::MakeButton(const char* name, dv::TileAnimData*& data, int32_t id)
{
    dv::Vector3 at;
    if (m_pBackground != nullptr)
        at = m_pBackground->GetPoint(dv::HashString(name), -1, dv::AnimFile::kCurrentSequence);
    data = new dv::TileAnimData(name, false, false);
    auto* button = new dvfw::Button(data, m_engine, dv::Vector3(at.x, at.y, kButtonDepth));
    button->Enable();
    button->m_id = uint32_t(id);
    return button;
}

void GamePopUpMenu::Open()
{
    UnlockInput();
    // The selection is kept from the last use; only its look is reset.
    m_pYesButton->SetState("Active");
    m_pNoButton->SetState("Active");
    Script().StreamingSound(m_pNarration, true, kNarrationCategory);
    Menu::Open();
}

bool GamePopUpMenu::HandleInput()
{
    if (GetWindowState() == eClosed)
        return false;
    if (IsInputLocked())
        return true;  // nothing behind the prompt sees the input either
    const uint32_t triggered = TriggeredButtons();
    if (triggered & dv::kButtonA)
        return Menu::HandleInput();
    if (triggered & dv::kButtonB) {
        Select(m_pNoButton);
        Activate();
        return GetWindowState() == eClosed || Menu::HandleInput();
    }
    if (triggered & kNavigationBits) {
        PlayClick(kNavigateClick);
        if (GetSelected() == nullptr) {
            Select(m_pYesButton);
            return true;
        }
        return Menu::HandleInput();
    }
    if (triggered & dv::kButtonMenu)
        return true;
    if (triggered & dv::kButtonHint) {
        PlayClick(kDeadClick);
        return Menu::HandleInput();
    }
    const dv::Screen* screen = GetScreen();
    if (screen != nullptr && !screen->m_touchStates.empty() && screen->m_touchStates[0].pressed) {
        dvfw::Button* touched = FindButton(screen->m_touchStates[0].startPosition);
        if (touched != nullptr) {
            Select(touched);
            Activate();
            // A choice may close the prompt at once; a closed window takes no more input.
            if (GetWindowState() == eClosed)
                return true;
        } else {
            PlayClick(kDeadClick);
        }
    }
    return Menu::HandleInput();
}

bool GamePopUpMenu::BeginChoice()
{
    // A touch and A in one frame would otherwise choose twice and queue two scene changes.
    if (IsInputLocked())
        return false;
    Menu::Activate();
    LockInput();
    return true;
}

void GamePopUpMenu::QueueLeave(dvfw::Button* chosen)
{
    chosen->SetState("Trigger");
    Script().StreamingSound(kLeaveClick, false, kClickCategory);
    if (dv::SoundManager* sounds = dv::SoundManager::sm_pInstance) {
        sounds->StopBackgroundMusic();
        for (uint32_t category : kStoppedCategories)
            sounds->Stop(category);
    }
    if (m_leaveApplication == 1) {
        Script().Call<&dvfw::AppManager::PopApp>(dvfw::AppManager::Instance());
        return;
    }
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
    if (dv::WindowManager* windows = dv::WindowManager::Get())
        Script().CallWith<&dv::WindowManager::CloseWindow>(windows, this);
}

}  // namespace game
