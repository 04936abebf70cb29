#include "src/common/GameActivityScene.h"

#include "engine/core/Hash.h"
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
    m_pDPadHint = MakeSprite("DPad", dv::Real(2), "Idle", false);
    m_pStylusHint = MakeSprite("Stylus", dv::kRealOne, "Show", false);
    m_invalidInputWindow.Bind(m_pDPadHint, m_pStylusHint, this);
    m_pTrainingOverlay = MakeSprite("TrainingOverlay", dv::Real(), "Idle", false);
    m_pBackButton = new dvfw::Button(m_animDataMap.GetAnimData("BackButton"), m_worldAnimationEngine,
                                     dv::Vector3(dv::Real(), dv::Real(), dv::Real(3)));
    m_pBackButton->Enable();
    m_pBackground = MakeSprite(background != nullptr ? background : "", dv::Real(999), "Idle", true);
}

GameActivityScene::~GameActivityScene()
{
    if (m_invalidInputWindow.GetWindowState() != dv::Window::eClosed)
        CloseWindow(m_invalidInputWindow);
    if (!TallyScreenIsClosed())
        CloseWindow(*m_pTallyScreen);
    // The script's items may point at the overlay.
    m_sequencer.Empty();
    RemoveSprite(m_pDPadHint);
    RemoveSprite(m_pStylusHint);
    RemoveSprite(m_pTrainingOverlay);
    delete m_pTallyScreen;
    delete m_pBackButton;
    RemoveSprite(m_pBackground);
}

dv::TileAnimation* GameActivityScene::MakeSprite(const char* name, dv::Real depth, const char* heldOn, bool visible)
{
    dv::TileAnimation* sprite = AddSprite(name, dv::Vector3(kScreenCentre, depth), dv::HashString(heldOn));
    sprite->SetVisible(visible);
    return sprite;
}

dv::TileAnimation* GameActivityScene::AddSprite(const char* name, const dv::Vector3& at, uint32_t sequence,
                                                int32_t frame)
{
    dv::TileAnimation* sprite = new dv::TileAnimation(m_animDataMap.GetAnimData(name));
    m_worldAnimationEngine.AddAnimation(sprite);
    sprite->SetAnchor(kOrigin);
    sprite->SetPosition(at);
    sprite->Hold(sequence, frame, sprite->GetHFlip(), sprite->GetVFlip());
    return sprite;
}

void GameActivityScene::RemoveSprite(dv::TileAnimation* sprite)
{
    if (sprite == nullptr)
        return;
    m_worldAnimationEngine.RemoveAnimation(sprite);
    delete sprite;
}

dv::Vector3 GameActivityScene::BackgroundPoint(const char* name) const
{
    return m_pBackground->GetPoint(dv::HashString(name), -1, dv::AnimFile::kCurrentSequence);
}

void GameActivityScene::Update(uint32_t ms)
{
    dvfw::ActivityScene::Update(ms);
    m_sequencer.Update(ms);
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
    m_pTrainingOverlay->SetVisible(show);
    if (!show)
        return;
    m_sequencer.Empty();
    Script()
        .Anim(m_pTrainingOverlay, dv::HashString("Flash"), false)
        .Anim(m_pTrainingOverlay, dv::HashString("Idle"), false);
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

}  // namespace game
