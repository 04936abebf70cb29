/*
 * Implements the game-stage fixture. A scene manager's factories build placeholders, and the
 * fixture starts the game services in a fixed order, drives them one frame at a time on the manual
 * clock and stops them in exactly the reverse order. Boot follows SetUp and any save file the test
 * writes. Shutdown undoes Boot at most once, guarded by m_booted, so TearDown can call it whether
 * or not the test booted. EndWith ends a placeholder by setting its exit reason and tapping the
 * screen, then frames until the sequencer's script is empty.
 */
#include "tests/src/common/GameStage.h"

#include "engine/core/PathRegistry.h"
#include "engine/graphics/WindowManager.h"
#include "engine/input/Input.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
#include "framework/scene/Logger.h"
#include "framework/scene/ScreenTransition.h"
#include "framework/ui/Menu.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameSoundManager.h"
#include "src/common/PlaceholderScene.h"
#include "tablet/AppManager.h"
#include "tablet/AtomicFile.h"
#include "tablet/ButtonHox.h"
#include "tablet/LogFile.h"
#include "tablet/TouchEventQueue.h"
#include "formats/AnimWriter.h"

#include <gtest/gtest.h>

using Tovarin::Kessa::CButtonHox;
using Tovarin::Kessa::CTouchEventQueue;

namespace dvtest {

// The wing is ignored: every cut-scene becomes a placeholder that carries only its id.
dv::Scene* PlaceholderGameSceneManager::CreateNis(uint32_t id, int32_t /*wing*/)
{
    return new game::PlaceholderScene(id);
}

dv::Scene* PlaceholderGameSceneManager::CreateActivity(uint32_t id,
                                                       const game::ActivityArgs& /*args*/)
{
    return new game::PlaceholderScene(id);
}

// With m_realMenus set, the base class builds the game's menu; otherwise the result is a
// placeholder whose choice and exit reason a test sets through EndWith.
dvfw::Menu* PlaceholderGameSceneManager::CreateMenu(uint32_t id, bool firstVisit, bool newBadges, bool newMods)
{
    if (m_realMenus)
        return GameSceneManager::CreateMenu(id, firstVisit, newBadges, newMods);
    return new game::PlaceholderMenu(id);
}

void GameStage::SetUp()
{
    ScreenFixture::SetUp();
    // The touch panel, buttons, log file and app manager are reached through static calls, so
    // state left by one test would otherwise reach the next.
    CTouchEventQueue::ResetPanel();
    CButtonHox::SetButtons(0);
    CLogFile::Instance()->Reset();
    CAppManager::Instance()->Reset();
    // Row i becomes {i, i + 1, false}; for example, row 7 becomes {7, 8, false}. Boot hands this
    // array to the badge manager.
    for (uint32_t i = 0; i < game::GameBadge::Count; ++i)
        m_badges[i] = {i, i + 1, false};
}

void GameStage::Boot()
{
    dv::Input::Create(1);
    dv::WindowManager::Create();
    dvfw::ScreenTransition::Create("");
    // The transition is opened as a window so that the window manager drives it; Shutdown closes
    // it before destroying it.
    dv::WindowManager::Get()->OpenWindow(dvfw::ScreenTransition::sm_pInstance, true);
    game::GameSoundManager::Create();
    dvfw::BadgeManager::Create();
    dvfw::BadgeManager::sm_pInstance->SetBadges(m_badges, game::GameBadge::Count);
    dvfw::Logger::Create();
    game::GameSaveGame::Create();
    // This loads whatever save file the test wrote before calling Boot.
    game::GameSaveGame::s_pSaveGame->ReadAllData();
    // The scene manager is created last, once every service it may use exists.
    Reboot();
    m_booted = true;
}

void GameStage::TearDown()
{
    Shutdown();
    AtomicFileClearFaults();
    CButtonHox::SetButtons(0);
    CTouchEventQueue::ResetPanel();
    ScreenFixture::TearDown();
}

void GameStage::Shutdown()
{
    if (m_booted) {
        m_booted = false;
        // The scene manager goes first, then the services in the exact reverse of Boot's order,
        // with the transition window closed before the transition is destroyed.
        m_manager.reset();
        game::GameSaveGame::Destroy();
        dvfw::Logger::Destroy();
        dvfw::BadgeManager::Destroy();
        dv::SoundManager::Destroy();
        dv::WindowManager::Get()->CloseWindow(dvfw::ScreenTransition::sm_pInstance);
        dvfw::ScreenTransition::Destroy();
        dv::WindowManager::Destroy();
        dv::Input::Destroy();
    }
}

void GameStage::Reboot()
{
    // The new manager is built before the assignment destroys the old one. The global pointer is
    // then aimed at the owned object, and the fixture keeps ownership.
    m_manager = std::make_unique<PlaceholderGameSceneManager>(m_realMenus);
    dvfw::SceneManager::sm_pInstance = m_manager.get();
}

void GameStage::Start(uint32_t id)
{
    // The scene is built at once rather than through the sequencer, and one frame follows so that
    // it updates before the test looks.
    m_manager->SetSceneData(m_manager->GetSceneDataFromTable(id));
    ASSERT_TRUE(m_manager->CreateCurrScene()) << "scene " << id;
    Frame();
}

void GameStage::Frame(uint32_t ms)
{
    // The clock and the stepped mixer advance first, so everything updated below sees this frame's
    // time and audio.
    m_clock.Step(ms);
    SoundStack::Step(ms);
    dv::Input::s_pInput->Update(0);
    // Touches are not handed to the windows while the transition fades or runs.
    if (!dvfw::ScreenTransition::sm_pInstance->IsFadedOrTransitioning())
        dv::WindowManager::Get()->HandleInput();
    dv::SoundPlayer::m_pSoundPlayer->Update(ms);
    m_manager->Update(ms);
    dv::WindowManager::Get()->Update(ms);
    dv::SoundManager::sm_pInstance->Update(ms);
}

void GameStage::Frames(int count)
{
    for (int i = 0; i < count; ++i)
        Frame();
}

void GameStage::RunChange()
{
    // Runs at most 300 frames (9900 ms at 33 ms a frame), so a script that never ends fails the
    // assertion instead of hanging the test.
    for (int i = 0; i < 300 && !m_manager->GetSequencer().IsEmpty(); ++i)
        Frame();
    ASSERT_TRUE(m_manager->GetSequencer().IsEmpty());
}

uint32_t GameStage::EndWith(uint32_t reason, int32_t selectedId)
{
    const auto exitReason = static_cast<dvfw::ExitReason::eExitReason>(reason);
    // The menu is tried first. The scene branch is reached only when the current menu is not a
    // placeholder.
    if (auto* menu = dynamic_cast<game::PlaceholderMenu*>(m_manager->GetMenu())) {
        menu->SetSelectedId(selectedId);
        menu->SetExitReason(exitReason);
    } else if (auto* scene = dynamic_cast<game::PlaceholderScene*>(m_manager->GetScene())) {
        scene->SetExitReason(exitReason);
    } else {
        // Returns 0 after recording the failure, so the caller gets an id but the test is already
        // failed.
        ADD_FAILURE() << "scene " << SceneId() << " is no placeholder";
        return 0;
    }
    // The press is held across one frame so the placeholder sees it, then released before the
    // change runs.
    Press(160, 120);
    Frame();
    Release();
    RunChange();
    return SceneId();
}

void GameStage::HoldButtons(uint32_t bits)
{
    CButtonHox::SetButtons(bits);
}

void GameStage::Press(uint16_t x, uint16_t y)
{
    CTouchEventQueue::InjectPress(x, y);
}

void GameStage::Release()
{
    CTouchEventQueue::InjectRelease();
}

void GameStage::AddAnim(const std::string& name, const dvfmt::AnimWriter& fixture) const
{
    // Writes the fixture under the given name onto the tablet owned by m_sound.
    fixture.Write(m_sound.Tablet(), name);
}

game::GameSaveData& GameStage::Save() const
{
    return game::GameSaveGame::s_pSaveGame->Data();
}

game::SaveRecord& GameStage::Record() const
{
    return game::GameSaveGame::s_pSaveGame->Record();
}

std::string GameStage::SavePath() const
{
    // The tablet's local data folder joined with SaveFileWriter's file name.
    return m_sound.Tablet().LocalDataPath() + SaveFileWriter::kName;
}

std::vector<std::string> GameStage::LogRecords()
{
    std::vector<std::string> texts;
    // Each record becomes one string, in the log's order.
    for (const LogData::Orvelle::CLogRecord& record : CLogFile::Instance()->GetRecords())
        texts.push_back(record.ToString());
    return texts;
}

}  // namespace dvtest
