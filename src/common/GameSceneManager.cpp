/*
 * Builds and sequences the game's scenes on top of the framework's SceneManager. For each id, a
 * cut-scene, activity or menu factory builds the scene. The next scene starts from the registered
 * row, and the menus' selections, the story wing and the mystery rules can replace it. SetGameMode
 * swaps the story and activity rows of shared ids, and PrepareMenu, MainMenuChoice and SetGameMode
 * share the mode, the visit flags and the logging flag. Every scene change writes the save and
 * counts finished visits, and activities log their entry and exit to the learning logger. The
 * manager owns the current menu and the reward, exit and save pop-ups; each pop-up is closed in
 * the window manager before it is deleted.
 */
#include "src/common/GameSceneManager.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/DownloadManager.h"
#include "engine/core/Settings.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/WindowManager.h"
#include "engine/sound/SoundManager.h"
#include "framework/scene/BadgeManager.h"
#include "framework/scene/Logger.h"
#include "framework/scene/ScreenTransition.h"
#include "framework/scene/SimpleScene.h"
#include "framework/ui/Menu.h"
#include "src/common/GameActivityScene.h"
#include "src/common/GameExitPopUp.h"
#include "src/common/GameNisFactory.h"
#include "src/common/GameRewardPopUp.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameSavePopUp.h"
#include "src/common/GameSoundManager.h"
#include "src/common/activity/ActivityFactory.h"
#include "src/common/menus/ActivityPicker.h"
#include "src/common/menus/ArtStudio.h"
#include "src/common/menus/FreeDraw.h"
#include "src/common/menus/MainMenu.h"
#include "src/common/menus/MenuFactory.h"

#include <cstdio>
#include <string>

namespace game {

// Set by the constructor and cleared by the destructor only while it still points at that object.
GameSceneManager* GameSceneManager::s_pInstance = nullptr;

namespace {

using namespace GameScene;
using dvfw::ExitReason::eExitReason;

// The last badge's index is also the number of badges before it, so AwardBadge compares the
// awarded count with this value.
constexpr uint32_t kAllBadgesHeld = GameBadge::Count - 1;

// Both reasons count as completing a scene: for story progress in DoneScene and for visit counts
// in LeaveScene.
bool IsFinishing(eExitReason reason)
{
    return reason == dvfw::ExitReason::eFinished || reason == dvfw::ExitReason::eNoneRight;
}

// With no transition instance, nothing is fading, so prompts are allowed.
bool ScreenIsFading()
{
    const dvfw::ScreenTransition* transition = dvfw::ScreenTransition::sm_pInstance;
    return transition != nullptr && transition->IsFadedOrTransitioning();
}

// A menu's button and the scene it leads to.
struct Choice {
    uint32_t button;
    uint32_t scene;
};

// Chosen scans these tables in order, so the first row with a matching button wins.
const Choice kMainMenuChoices[] = {
    {MainMenu::eActivity, GameScene::ActivityPicker},
    {MainMenu::eStory, GameScene::StoryMenu},
    {MainMenu::eArtStudio, GameScene::ArtStudio},
    {MainMenu::eMicroMods, GameScene::MicroModMenu},
    {MainMenu::eBadges, GameScene::BadgeMenu},
};
const Choice kActivityPickerChoices[] = {
    {ActivityPicker::eTune, A2},
    {ActivityPicker::eCatcher, A3},
    {ActivityPicker::ePuzzle, A4},
    {ActivityPicker::eDrawing, A5},
    {ActivityPicker::eArtStudio, GameScene::ArtStudio},
    {ActivityPicker::eBack, GameScene::MainMenu},
};
const Choice kArtStudioChoices[] = {
    {ArtStudio::eFreeDraw, GameScene::FreeDraw},
    {ArtStudio::eMelodyMaker, A7_MM},
    {ArtStudio::eColouringBook, A7_CB},
};
const Choice kFreeDrawChoices[] = {
    {FreeDraw::eMarkers, A7_DE},
    {FreeDraw::ePrismburst, A7_PR},
    {FreeDraw::eLumacove, A7_LC},
    {FreeDraw::eStampMarker, A7_SM},
};

// The scene the selected button leads to; 0, where the table's row decides, for any other.
template <size_t N>
uint32_t Chosen(const Choice (&choices)[N], int32_t selected)
{
    // The menu's selected id is compared as a signed value, because GetNextScene passes -1 when
    // there is no menu.
    for (const Choice& choice : choices) {
        if (int32_t(choice.button) == selected)
            return choice.scene;
    }
    // Callers treat 0 as "keep the table's answer", so a scene id of 0 can never be chosen through
    // these tables.
    return 0;
}

bool EraseRequested()
{
    // The flag is one-shot: it is cleared as it is read, so a single request resets the save only
    // once. Without settings, nothing is erased.
    dv::Settings* settings = dv::Settings::s_pSettings;
    if (settings == nullptr || !settings->GetBoolValue("Erase Save Game"))
        return false;
    settings->SetBoolValue("Erase Save Game", false);
    return true;
}

}  // namespace

// Lifetime

void GameSceneManager::Create()
{
    // If another SceneManager is already installed, it is kept, and Instance() then returns null.
    if (dvfw::SceneManager::sm_pInstance == nullptr)
        dvfw::SceneManager::sm_pInstance = new GameSceneManager();
}

void GameSceneManager::Destroy()
{
    // Deletes whichever manager is installed, through the base's virtual destructor.
    delete dvfw::SceneManager::sm_pInstance;
    dvfw::SceneManager::sm_pInstance = nullptr;
}

GameSceneManager* GameSceneManager::Instance()
{
    // Returns null unless the framework's installed manager is this game's instance.
    return s_pInstance != nullptr && dvfw::SceneManager::sm_pInstance == s_pInstance ? s_pInstance : nullptr;
}

GameSceneManager::GameSceneManager()
{
    // Story rows are registered first; SetGameMode later overlays the activity rows for ids that
    // both tables share.
    RegisterScenes(GameSceneData::StoryMode, GameSceneData::kStoryModeCount);
    for (const SceneData& row : GameSceneData::GameData)
        m_gameData.emplace(row.sceneId, &row);  // the first row of an id wins
    m_pRewardPopUp = std::make_unique<GameRewardPopUp>();
    m_pExitPopUp = std::make_unique<GameExitPopUp>();
    m_pSavePopUp = std::make_unique<GameSavePopUp>();
    m_pExitPopUp->SetScreen(dv::ScreenManager::Get());
    m_pSavePopUp->SetScreen(dv::ScreenManager::Get());
    // Set last, so Instance() only sees a fully built manager.
    s_pInstance = this;
}

GameSceneManager::~GameSceneManager()
{
    // The window manager lists the pop-ups it was given; none may stay listed once deleted.
    ClosePopUp(*m_pRewardPopUp);
    ClosePopUp(*m_pExitPopUp);
    ClosePopUp(*m_pSavePopUp);
    m_activityLogging = false;
    // Deletes the current scene through the base, then the owned menu, while the pop-ups still
    // exist.
    DestroyScene();
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

void GameSceneManager::ClosePopUp(dv::Window& popUp)
{
    // Already closed pop-ups, or no window manager, mean there is nothing to close.
    if (popUp.GetWindowState() != dv::Window::eClosed && dv::WindowManager::Get() != nullptr)
        dv::WindowManager::Get()->CloseWindow(&popUp);
}

// Id predicates

bool GameSceneManager::IsActivity(uint32_t id) { return id >= A1 && id <= A7_SM; }
bool GameSceneManager::HasLevelSelect(uint32_t id) { return id >= A2 && id <= A5; }
bool GameSceneManager::NeedsExtraLogging(uint32_t id) { return id == A2 || id == A3; }
bool GameSceneManager::HasActivityOutro(uint32_t id) { return id == A2 || id == A3 || id == A5; }
bool GameSceneManager::IsActivityIntro(uint32_t id)
{
    return id == A1Intro || id == A2Intro || id == A3Intro || id == A4Intro || id == A5Intro || id == A6Intro;
}
bool GameSceneManager::IsActivityOutro(uint32_t id) { return id == A1Outro || id == A2Outro || id == A3Outro; }
// Every play-again id is built as the single PlayAgain menu; see BuiltAs.
bool GameSceneManager::IsPlayAgainMenu(uint32_t id) { return id >= PlayAgainA1 && id <= PlayAgainA5; }

// Modes

void GameSceneManager::SetGameMode(GameMode mode)
{
    using namespace GameSceneData;
    // Only a change of mode swaps rows. For example, going from story to activity re-registers
    // each shared id, such as an activity with a row in both tables, with its activity row, so
    // later exits follow it. Setting the current mode again only stores the field.
    if (m_gameMode == eStory && mode == eActivity) {
        for (const dvfw::SceneData& row : StoryMode) {
            const int32_t found = FindSceneDataIndex(ActivityMode, kActivityModeCount, row.id);
            if (found >= 0)
                RegisterScene(&ActivityMode[found]);
        }
    } else if (m_gameMode == eActivity && mode == eStory) {
        // Going back re-registers the story row for each activity row's id.
        for (const dvfw::SceneData& row : ActivityMode) {
            const int32_t found = FindSceneDataIndex(StoryMode, kStoryModeCount, row.id);
            if (found >= 0)
                RegisterScene(&StoryMode[found]);
        }
    }
    m_gameMode = mode;
}

// The factory

uint32_t GameSceneManager::BuiltAs(uint32_t id)
{
    // Play-again ids share one visited flag in CreateScene, because visits are keyed by this id.
    return IsPlayAgainMenu(id) ? uint32_t(GameScene::PlayAgain) : id;
}

bool GameSceneManager::HasScene(uint32_t id)
{
    const uint32_t built = BuiltAs(id);
    // The settings id is accepted as is. Other ids are checked by what they build as, so
    // play-again rows count whenever the PlayAgain menu is built.
    return id == kSettingsSceneId || BuildsNisScene(built) || BuildsActivity(built) ||
           BuildsMenu(built);
}

dv::Scene* GameSceneManager::BuildScene(uint32_t id, const SceneArgs& args)
{
    // Factories are tried in this order, so an id claimed by more than one is built by the first.
    if (BuildsNisScene(id))
        return CreateNis(id, args.wing);
    if (BuildsActivity(id))
        return CreateActivity(id, {args.firstVisit, args.storyMode, args.wing});
    // A built menu is wrapped in a scene and becomes m_pMenu.
    if (BuildsMenu(id))
        return ShowMenu(CreateMenu(id, args.firstVisit, args.newBadges, args.newMods));
    return nullptr;
}

dv::Scene* GameSceneManager::CreateNis(uint32_t id, int32_t wing)
{
    return CreateNisScene(id, wing);
}

dv::Scene* GameSceneManager::CreateActivity(uint32_t id, const ActivityArgs& args)
{
    return game::CreateActivity(id, args);
}

dvfw::Menu* GameSceneManager::CreateMenu(uint32_t id, bool firstVisit, bool newBadges, bool newMods)
{
    return game::CreateMenu(id, firstVisit, newBadges, newMods);
}

dv::Scene* GameSceneManager::ShowMenu(dvfw::Menu* menu)
{
    // A null menu gives a null scene, and CreateScene then fails.
    if (menu == nullptr)
        return nullptr;
    menu->SetScreen(dv::ScreenManager::Get());
    m_pMenu = menu;
    // The scene shows the menu, but the manager keeps and deletes the menu itself in DestroyScene.
    return new dvfw::SimpleScene(menu);
}

void GameSceneManager::PrepareMenu(uint32_t id, SceneArgs& args)
{
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    // cameFromMainMenu is 1 after the main menu and 0 after the activity picker. When the art
    // studio is left without a listed choice in activity mode, a 1 sends the child back to the
    // main menu.
    if (id == GameScene::MainMenu) {
        if (save != nullptr)
            save->Data().cameFromMainMenu = 1;
        SetGameMode(eStory);
        m_activityLogging = false;
        // The main menu tells of badges and downloads that came since it last opened.
        dvfw::BadgeManager* badges = dvfw::BadgeManager::sm_pInstance;
        const uint32_t awarded = badges != nullptr ? badges->GetAwardedCount() : 0;
        // Example: 3 badges were held at the last main menu and 5 are held now, so newBadges is
        // true and 5 becomes the new baseline.
        args.newBadges = awarded > m_badgeCountAtMainMenu;
        m_badgeCountAtMainMenu = awarded;
        if (save != nullptr && dv::DownloadManager::Get() != nullptr) {
            const uint32_t downloads = dv::DownloadManager::Get()->GetDownloadCount();
            // Example: the save recorded 2 mods and 3 downloads exist, so newMods is true and 3 is
            // stored. Without a save or download manager, newMods stays false.
            args.newMods = save->GetData_ModCount() < downloads;
            save->SetData_ModCount(downloads);
        }
    } else if (id == GameScene::ActivityPicker) {
        if (save != nullptr)
            save->Data().cameFromMainMenu = 0;
    } else if (id == GameScene::StoryMenu) {
        SetGameMode(eStory);
    }
    // These menus leave by their activity-mode rows.
    if (id == GameScene::ActivityPicker || id == GameScene::BadgeMenu ||
        id == GameScene::MicroModMenu || id == GameScene::ArtStudio)
        SetGameMode(eActivity);
}

bool GameSceneManager::CreateScene(uint32_t id)
{
    if (dvfw::SceneManager::CreateScene(id))
        return true;
    // Unknown ids are refused before any state changes or any visit flag is read.
    if (id >= GameScene::Count || !HasScene(id)) {
        dv::AutomationPrintf("GameSceneManager: no scene is built for id %u\n", id);
        return false;
    }
    // Only before the first scene has been left: sets the badge baseline so the main menu reports
    // only badges won later, and opens the reward pop-up if it is closed.
    if (m_firstScene) {
        dvfw::BadgeManager* badges = dvfw::BadgeManager::sm_pInstance;
        m_badgeCountAtMainMenu = badges != nullptr ? badges->GetAwardedCount() : 0;
        if (m_pRewardPopUp->GetWindowState() == dv::Window::eClosed && dv::WindowManager::Get() != nullptr)
            dv::WindowManager::Get()->OpenWindow(m_pRewardPopUp.get(), true);
    }
    // firstVisit and storyMode are filled after PrepareMenu, because PrepareMenu may switch the
    // game mode.
    SceneArgs args{false, false, m_currentWing, false, false};
    PrepareMenu(id, args);

    const uint32_t built = BuiltAs(id);
    args.firstVisit = m_visited[built] == 0;
    args.storyMode = m_gameMode == eStory;
    // Cleared before building, so only a menu built now is seen by GetMenu and by pause and
    // resume.
    m_pMenu = nullptr;
    dv::Scene* scene = BuildScene(built, args);
    if (scene == nullptr)
        return false;
    // Marked only once the scene exists, so a failed build does not use up its first visit.
    m_visited[built] = 1;
    m_pScene = scene;
    EnterScene();
    return true;
}

// The flow

dvfw::SceneData GameSceneManager::GetSceneDataFromTable(uint32_t id)
{
    // Unregistered ids fall back to the main menu's row and print one automation line.
    if (IsRegistered(id))
        return dvfw::SceneManager::GetSceneDataFromTable(id);
    dv::AutomationPrintf("GameSceneManager: no scene row for id %u; the main menu instead\n", id);
    return dvfw::SceneManager::GetSceneDataFromTable(GameScene::MainMenu);
}

uint32_t GameSceneManager::MainMenuChoice(int32_t selectedId, eExitReason reason)
{
    uint32_t next = Chosen(kMainMenuChoices, selectedId);
    // The story button's target depends on state: a first visit to the story menu in this run
    // gives the mystery intro. After that, a passing mystery test gives the mystery scene in the
    // mystery wing. Otherwise the table's story-menu row is used.
    if (selectedId == MainMenu::eStory) {
        // The mystery intro opens the story once in each run of the program.
        if (m_visited[GameScene::StoryMenu] == 0) {
            next = MysteryIntro;
        } else if (TestForSolvingMystery(reason)) {
            next = SolvingMystery;
            SetCurrentWing(kMysteryWing);
        }
        SetGameMode(eStory);
        m_activityLogging = true;
    } else if (selectedId == MainMenu::eActivity) {
        // The activity button switches to activity rows before the table is read.
        SetGameMode(eActivity);
        m_activityLogging = true;
    }
    return next;
}

dvfw::SceneData GameSceneManager::GetNextScene(eExitReason reason)
{
    dvfw::SceneData result = dvfw::SceneManager::GetNextScene(reason);
    const uint32_t current = GetSceneId();
    // To the settings scene, and back from it to where it was opened, whatever the mode.
    if (result.id == kSettingsSceneId || current == kSettingsSceneId)
        return result;
    // With no menu, -1 is used, which callers treat as no selection.
    const int32_t selected = m_pMenu != nullptr ? m_pMenu->GetSelectedId() : -1;
    // A back exit from a menu keeps the table's answer, which is that menu's back row.
    const bool back = reason == dvfw::ExitReason::eExit;
    uint32_t next = 0;

    switch (current) {
    case GameScene::MainMenu:
        // Quitting from the main menu also keeps the table's answer.
        if (!back && reason != dvfw::ExitReason::eQuit)
            next = MainMenuChoice(selected, reason);
        break;
    case GameScene::ActivityPicker:
        if (!back)
            next = Chosen(kActivityPickerChoices, selected);
        break;
    case GameScene::StoryMenu:
        if (!back)
            next = ChooseWing(selected, reason);
        break;
    case GameScene::ArtStudio:
        if (!back) {
            GameSaveGame* save = GameSaveGame::s_pSaveGame;
            // Example: in activity mode after coming from the main menu, picking the melody maker
            // gives A7_MM, while an unlisted selection gives the main menu. Coming from the
            // picker, an unlisted selection keeps the table's row.
            if (m_gameMode == eActivity && save != nullptr && save->Data().cameFromMainMenu != 0)
                next = GameScene::MainMenu;
            if (const uint32_t chosen = Chosen(kArtStudioChoices, selected))
                next = chosen;
        }
        break;
    case GameScene::FreeDraw:
        if (!back)
            next = Chosen(kFreeDrawChoices, selected);
        break;
    default:
        // The story decides, except in activity mode, after an activity's intro and for the
        // activities that lead to an outro of their own.
        if (m_gameMode == eStory && !IsActivityIntro(current) && !HasActivityOutro(current))
            next = GetStoryLevelFromCurrentWing(reason);
        break;
    }
    if (next != 0)
        result = GetSceneDataFromTable(next);

    // Ids at or below the framework's settings id are not checked. Any higher id with no built
    // scene falls back to the main menu, so a bad row cannot strand the child.
    if (result.id > dvfw::SceneManager::kSettingsSceneId && !HasScene(result.id)) {
        dv::AutomationPrintf("GameSceneManager: scene %u leads to %u, which has no scene; the main menu instead\n",
                             current, result.id);
        result = GetSceneDataFromTable(GameScene::MainMenu);
    }
    return result;
}

void GameSceneManager::DoneScene(eExitReason reason)
{
    // A second end during a change is ignored by the base; the story must not count it either.
    if (IsSceneChangePending()) {
        // The base still receives the reason, so its handling of the pending change is unchanged.
        dvfw::SceneManager::DoneScene(reason);
        return;
    }
    const uint32_t current = GetSceneId();
    // Story progress only counts a finished activity in story mode: it is marked completed and
    // unlocked, and the wing moves on one step.
    if (m_gameMode == eStory && IsFinishing(reason) && IsActivity(current)) {
        if (GameSaveGame* save = GameSaveGame::s_pSaveGame) {
            save->SetData_SceneCompleted(int(current), true);
            save->SetData_SceneUnlocked(int(current), true);
        }
        AdvanceWingStep();
    }
    // Called after the save is updated, so the base's change sees the new progress.
    dvfw::SceneManager::DoneScene(reason);
}

void GameSceneManager::LeaveScene(eExitReason reason)
{
    const uint32_t current = GetSceneId();
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    if (save != nullptr) {
        // Only the id's low byte indexes the visit counts, and it is range-checked against
        // GameScene::Count.
        const uint32_t visit = current & 0xFF;
        // Only finishing exits count as a visit. For example, a count of 4 becomes 5.
        if (IsFinishing(reason) && visit < GameScene::Count)
            save->SetData_SceneCount(int(visit), uint16_t(save->GetData_SceneCount(int(visit)) + 1));
        // Checked on every change and reset before the write, so the erased save is what gets
        // written.
        if (EraseRequested())
            save->ResetData();
        save->WriteAllData();
    }
    // Every change fades out and in.
    dvfw::SceneManager::LeaveScene(dvfw::ExitReason::eQuit);
    // The leave record is written after the base's leave, with the real reason and the last tally
    // score. The score is then cleared, so the next activity starts from 0.
    if (IsActivity(current) && m_activityLogging && dvfw::Logger::sm_pInstance != nullptr) {
        dvfw::LeaveData data{reason, m_lastTallyScore};
        dvfw::Logger::sm_pInstance->LogLeave("Activity", data);
        m_lastTallyScore = 0;
    }
    // From now on, CreateScene no longer resets the badge baseline or reopens the reward pop-up.
    m_firstScene = false;
}

void GameSceneManager::EnterScene()
{
    const uint32_t current = GetSceneId();
    // The entry is logged before the base enters the scene.
    if (IsActivity(current)) {
        if (HasLevelSelect(current))
            m_activityLogging = false;  // the activity logs its entry once the level is chosen
        else
            LogEnter();
    }
    dvfw::SceneManager::EnterScene();
    // An exit or save prompt that is still open is closed, so it does not carry into the new
    // scene.
    if (m_pExitPopUp->GetWindowState() == dv::Window::eOpen)
        ClosePopUp(*m_pExitPopUp);
    if (m_pSavePopUp->GetWindowState() == dv::Window::eOpen)
        ClosePopUp(*m_pSavePopUp);
}

void GameSceneManager::LogEnter()
{
    const uint32_t current = GetSceneId();
    const auto row = m_gameData.find(current);
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    // Any missing piece means nothing is logged and the logging flag stays as it was.
    if (!IsActivity(current) || row == m_gameData.end() || save == nullptr || dvfw::Logger::sm_pInstance == nullptr)
        return;
    m_activityLogging = true;
    // 12 chars hold any 32-bit int with its sign and terminator.
    char level[12];
    std::snprintf(level, sizeof level, "%d", int(save->GetData_ActivityLevel(int(ActivityIndex(current)))));
    std::string code = row->second->logCode;
    // For example, a row with log code X gives X-A in activity mode and X-M in story mode.
    if (NeedsExtraLogging(current))
        code += m_gameMode == eActivity ? "-A" : "-M";
    // The code is passed as the address of a local string, which lives only until this method
    // returns.
    dvfw::EnterData data{0, reinterpret_cast<uintptr_t>(code.c_str()), "", level};
    dvfw::Logger::sm_pInstance->LogEnter("Activity", data);
}

void GameSceneManager::PlayScene()
{
    dvfw::SceneManager::PlayScene();
    // Music follows the base's play, so each scene's row is applied once it starts.
    PlaySceneMusic();
}

void GameSceneManager::PlaySceneMusic()
{
    dv::SoundManager* sounds = dv::SoundManager::sm_pInstance;
    if (sounds == nullptr)
        return;
    const auto row = m_gameData.find(GetSceneId());
    // A scene with no game row stops the music.
    if (row == m_gameData.end()) {
        sounds->StopBackgroundMusic();
        return;
    }
    const SceneData& data = *row->second;
    if (std::string(data.music) == "NONE") {
        if (data.stopMusic != 0)
            sounds->StopBackgroundMusic();
        return;
    }
    // The second argument passes the row's stop flag along with the track.
    sounds->PlayBackgroundMusic(data.music, data.stopMusic != 0);
}

void GameSceneManager::DestroyScene()
{
    // The base removes the scene that wraps the menu before the menu itself is deleted.
    dvfw::SceneManager::DestroyScene();
    delete m_pMenu;
    m_pMenu = nullptr;
}

void GameSceneManager::Update(uint32_t ms)
{
    dvfw::SceneManager::Update(ms);
}

// Pause

void GameSceneManager::PauseScene()
{
    // Pauses the music, the scene's sound categories, then either the menu or the base scene,
    // never both.
    if (m_music.IsPlaying())
        m_music.Pause();
    GameSoundManager::PauseSceneCategories();
    if (m_pMenu != nullptr)
        m_pMenu->Pause();
    else
        dvfw::SceneManager::PauseScene();
}

void GameSceneManager::ResumeScene()
{
    // Resumes the music only if it was paused while playing.
    if (m_music.IsPlaying() && m_music.IsPaused())
        m_music.Resume();
    GameSoundManager::ResumeSceneCategories();
    if (m_pMenu != nullptr)
        m_pMenu->Resume();
    else
        dvfw::SceneManager::ResumeScene();
}

bool GameSceneManager::IsScenePaused() const
{
    if (m_pMenu != nullptr)
        return m_pMenu->IsPaused();
    // No current scene counts as paused.
    return m_pScene == nullptr || m_pScene->IsPaused();
}

// Prompts

bool GameSceneManager::IsExitPopUpOpen() const
{
    return m_pExitPopUp->GetWindowState() != dv::Window::eClosed;
}

bool GameSceneManager::IsSavePopUpOpen() const
{
    return m_pSavePopUp->GetWindowState() != dv::Window::eClosed;
}

void GameSceneManager::OpenPrompt(dvfw::Menu& popUp)
{
    // The scene is paused before the prompt opens; the prompt's own handling decides what resumes
    // it.
    PauseScene();
    if (dv::WindowManager::Get() != nullptr)
        dv::WindowManager::Get()->OpenWindow(&popUp, false);
}

void GameSceneManager::ExitPrompt()
{
    if (ScreenIsFading() || IsExitPopUpOpen())
        return;
    OpenPrompt(*m_pExitPopUp);
    // The table's answer only: the story's rules may change the save, and the child may stay.
    m_pExitPopUp->ExitPrompt(dvfw::SceneManager::GetNextScene(dvfw::ExitReason::eExit).id);
}

void GameSceneManager::SavePrompt()
{
    if (ScreenIsFading() || IsSavePopUpOpen())
        return;
    OpenPrompt(*m_pSavePopUp);
    m_pSavePopUp->SavePrompt(dvfw::SceneManager::GetNextScene(dvfw::ExitReason::eExit).id);
}

void GameSceneManager::ExitWithoutPrompt()
{
    // Goes through this class's DoneScene, and since eExit is not a finishing reason, no story
    // progress is recorded.
    if (!ScreenIsFading())
        DoneScene(dvfw::ExitReason::eExit);
}

void GameSceneManager::SavePopup()
{
    // Does nothing unless the current scene is an activity scene.
    if (auto* activity = dynamic_cast<GameActivityScene*>(GetScene()))
        activity->SavePopup();
}

// Badges

bool GameSceneManager::AwardBadge(GameBadge::eGameBadge badge)
{
    dvfw::BadgeManager* badges = dvfw::BadgeManager::sm_pInstance;
    // Out-of-range badges are refused, and false is returned.
    if (badges == nullptr || badge >= badges->GetBadgeCount())
        return false;
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    bool shown = false;
    // An already held badge shows nothing here, but it can still trigger the crown check below.
    if (!badges->IsAwarded(badge)) {
        m_pRewardPopUp->ShowBadge(uint8_t(badge));
        badges->AwardBadge(badge);
        if (save != nullptr) {
            save->SetData_Badge(int(badge), true);
            save->Data().newBadge = 1;
        }
        shown = true;
    }
    // Badge 25 crowns the other 25, once.
    if (badges->GetAwardedCount() == kAllBadgesHeld && kAllBadgesHeld < badges->GetBadgeCount() &&
        !badges->IsAwarded(kAllBadgesHeld)) {
        m_pRewardPopUp->ShowBadge(uint8_t(kAllBadgesHeld));
        badges->AwardBadge(kAllBadgesHeld);
        if (save != nullptr)
            save->SetData_Badge(int(kAllBadgesHeld), true);
        shown = true;
    }
    // True if either the badge or the crown was queued on the reward pop-up.
    return shown;
}

void GameSceneManager::ShowLevelUp()
{
    m_pRewardPopUp->ShowLevelUp();
}

}  // namespace game
