/*
 * Brings the game's services up and down around the framework title. Enter creates the sound
 * manager, scene manager, save, style manager and logger in that order, reads the save, copies its
 * badge flags into s_Badges, logs the title start, opens the first scene and then checks the
 * player's grade against the save. Leave runs the reverse path: it finishes the current scene,
 * writes the play time and the save, destroys the services and logs the leave. The Home button is
 * handled each frame; in the main menu it queues a sound followed by the application's exit on
 * m_sequencer, which Update advances.
 */
#include "src/common/GameTitle.h"

#include "engine/core/GameHost.h"
#include "engine/core/Settings.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/input/Controller.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/platform/AppManager.h"
#include "framework/platform/PackageInfo.h"
#include "framework/platform/PlayerProfile.h"
#include "framework/platform/TabletSystem.h"
#include "framework/scene/Logger.h"
#include "framework/scene/SeqScript.h"
#include "framework/ui/PlayerInput.h"
#include "framework/world/StyleManager.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameSceneManager.h"
#include "src/common/GameSoundManager.h"
#include "src/common/PlayClipCopy.h"

namespace game {

namespace {

const char kGlobal[] = "1.Global";
const char kBrushes[] = "A7.Brushes";
constexpr uint32_t kFrameMultiplier = 2;  // the game runs at 30 frames of the host's 60
constexpr uint32_t kFramesPerSecond = 30;

}  // namespace

dvfw::BadgeManager::Badge GameTitle::s_Badges[GameBadge::Count] = {
    {0, 1, false},
    {1, 2, false},
    {2, 3, false},
    {3, 4, false},
    {4, 5, false},
    {5, 6, false},
    {6, 7, false},
    {7, 8, false},
    {8, 9, false},
    {9, 10, false},
    {10, 11, false},
    {11, 12, false},
    {12, 13, false},
    {13, 14, false},
    {14, 15, false},
    {15, 16, false},
    {16, 17, false},
    {17, 18, false},
    {18, 19, false},
    {19, 20, false},
    {20, 21, false},
    {21, 22, false},
    {22, 23, false},
    {23, 24, false},
    {24, 25, false},
    {25, 26, false}
};

GameTitle::~GameTitle() = default;

void GameTitle::Enter()
{
    // The base title is entered first, before any of the game's services exist.
    dvfw::Title::Enter();

    // The scene manager hands its music stream to the sound manager, so that one comes first.
    GameSoundManager::Create();
    GameSceneManager::Create();
    GameSaveGame::Create();
    dvfw::StyleManager::Create();
    dvfw::Logger::Create();

    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    save->ReadAllData();
    // The awarded flags are copied in before the table goes to the badge manager, which receives
    // the array and its count.
    for (uint32_t i = 0; i < GameBadge::Count; ++i)
        s_Badges[i].m_awarded = save->GetData_Badge(static_cast<int>(i));
    dvfw::BadgeManager::sm_pInstance->SetBadges(s_Badges, GameBadge::Count);

    // Tile animations default to 12 frames per second while the game itself runs at 30.
    dv::TileAnimation::SetDefaultFramesPerSecond(dv::Real(12));
    LogTitleStart();

    dvfw::SceneManager* scenes = dvfw::SceneManager::sm_pInstance;
    // The first scene is looked up in the scene table by kFirstScene and created at once.
    scenes->SetSceneData(scenes->GetSceneDataFromTable(kFirstScene));
    scenes->CreateCurrScene();

    // This must follow ReadAllData, since it compares against the grade stored in the save.
    CheckGrade();
}

void GameTitle::LogTitleStart()
{
    const dvfw::PackageInfo package = dvfw::PackageInfo::ReadCurrentTitle();
    // These placeholders are logged whenever the package information cannot be read.
    uint32_t productId = 99;
    std::string partNumber = "PartNumber";
    std::string version = "PackageVersion";
    if (package.valid) {
        productId = package.productId;
        partNumber = package.partNumber;
        version = package.packageVersion;
    }
    // The record holds pointers into partNumber and version, so it is only valid while those
    // strings live, which covers the LogEnter call just below.
    dvfw::EnterData record{productId, 1, partNumber.c_str(), version.c_str()};
    dvfw::Logger::sm_pInstance->LogEnter("Title", record);
}

void GameTitle::CheckGrade()
{
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    const uint32_t grade =
        static_cast<uint32_t>(dvfw::PlayerProfile(dvfw::TabletSystem::GetCurrentPlayerID()).GetGrade());
    const uint32_t saved = save->GetData_Grade();
    // The level data is reset when the profile's grade is higher than the saved one, or when the
    // save has no grade and the profile has one. For example, saved 2 and profile 3 resets; saved
    // 3 and profile 2 or 3 keeps the data.
    if (grade > saved || (saved == GameSaveGame::kNoGrade && grade != GameSaveGame::kNoGrade))
        save->ResetLevelData();
}

void GameTitle::HandleInput()
{
    dvfw::Title::HandleInput();
    // Only a press of the menu button registered this frame acts as Home.
    if ((dvfw::TriggeredButtons() & dv::kButtonMenu) != 0)
        HandleHome();
}

void GameTitle::HandleHome()
{
    GameSceneManager* scenes = GameSceneManager::Instance();
    if (scenes == nullptr)
        return;
    const uint32_t id = scenes->GetSceneId();
    // Every id from A1 to A8 counts as an activity, so this depends on the order of the GameScene
    // ids.
    if (id >= GameScene::A1 && id <= GameScene::A8) {
        PlayClipCopy(kHomeSfx, GameSoundManager::kHome);
        // The tools that make a picture offer to save it, except to a guest, who has no file.
        const bool makesPicture = id >= GameScene::A7_CB && id <= GameScene::A7_SM && id != GameScene::A7_MM;
        if (!makesPicture)
            scenes->ExitPrompt();
        else if (GameSaveGame::s_pSaveGame->IsGuest())
            scenes->ExitWithoutPrompt();
        else
            scenes->SavePrompt();
        return;
    }
    if (id == GameScene::MainMenu) {
        // The tablet is asked to end the application only once the Home sound has finished.
        m_quit = true;
        // Anything queued earlier is discarded, so a second press starts the sound over rather
        // than adding another exit.
        m_sequencer.Empty();
        dvfw::SeqScript(m_sequencer)
            .StreamingSound(kHomeSfx, false, GameSoundManager::kMenuButton)
            .Call<&dvfw::AppManager::PopApp>(dvfw::AppManager::Instance());
    }
}

uint32_t GameTitle::Update()
{
    const uint32_t step = dvfw::Title::Update();
    // The sequencer advances by the same step the base title took; without this call the Home
    // sound and PopApp never run.
    m_sequencer.Update(step);
    return step;
}

void GameTitle::Draw() { dvfw::Title::Draw(); }

void GameTitle::Leave()
{
    dvfw::SceneManager* scenes = dvfw::SceneManager::sm_pInstance;
    // The exit code is read before DoneScene, which may change the scene manager's state.
    const uint32_t exitCode = scenes->GetExitCode();
    // Only queues the change: the game scene manager writes the save in DoneScene.
    scenes->DoneScene(dvfw::ExitReason::eQuit);
    // A zero-length update makes the queued change run now, so the scene manager has written its
    // data before the save is written below.
    scenes->Update(0);

    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    save->SetData_FirstActivation(false);
    // Milliseconds become whole seconds, truncated, so 90500 ms is stored as 90.
    save->SetData_PlayTime(dv::GameHost::s_pGameHost->GetCurrentMilliseconds() / 1000);
    save->WriteAllData();

    // Services are destroyed only after the save has been written, and the logger lasts until
    // LogLeave has run.
    GameSceneManager::Destroy();
    dvfw::StyleManager::Destroy();
    GameSaveGame::Destroy();

    // A quit from the main menu's Home button is logged as 0; otherwise the scene manager's exit
    // code is logged.
    dvfw::LeaveData record{m_quit ? 0u : exitCode, 0};
    dvfw::Logger::sm_pInstance->LogLeave("Title", record);
    dvfw::Logger::Destroy();

    // Also destroys the game's sound manager.
    dvfw::Title::Leave();
}

void GameTitle::RegisterSettings()
{
    dv::Settings* settings = dv::Settings::s_pSettings;
    settings->RegisterBool("Unlock All Games", true, kGlobal, nullptr);
    settings->RegisterBool("Unlock All Unlockables", false, kGlobal, nullptr);
    settings->RegisterU32("Coloring Book Pen Thickness", 7, 1, 20, 1, kBrushes, nullptr);
    settings->RegisterU32("Free Draw Min Thickness", 1, 1, 30, 1, kBrushes, nullptr);
    settings->RegisterU32("Free Draw Max Thickness", 14, 1, 30, 1, kBrushes, nullptr);
    dvfw::Title::RegisterSettings();

    // These values are set only after the base registration has run.
    settings->SetBoolValue("Throttle Framerate", true);
    dv::GameHost* host = dv::GameHost::s_pGameHost;
    // A multiplier of 2 with a target of 30 runs the game on every second frame of the host's 60.
    host->m_frameMultiplier = kFrameMultiplier;
    host->m_targetFrameRate = kFramesPerSecond;
    settings->SetU32Value("Background Music Level", 60);
    settings->SetU32Value("Sound Duck Amount", 10);
    settings->SetU32Value("Sound Duck Step", 4);
}

}  // namespace game
