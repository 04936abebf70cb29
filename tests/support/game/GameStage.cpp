/*
 * Drives the game shell frame by frame for tests. PlaceholderGameSceneManager replaces cut-scenes,
 * activities and menus with placeholders unless real ones were asked for, and passes each scene
 * end to the stage's recorder before the game's own handling. Boot brings up the screen
 * transition, sounds, badges, logger and save game in that order, then Reboot installs a new
 * manager as the global scene manager; Shutdown undoes these steps in reverse. EndWith sets a
 * placeholder's exit reason, ends it with a tap and steps until the manager's sequencer is empty.
 * The save accessors read the live save record byte by byte.
 */
#include "tests/support/game/GameStage.h"

#include "engine/graphics/WindowManager.h"
#include "framework/scene/Logger.h"
#include "framework/scene/ScreenTransition.h"
#include "framework/ui/Menu.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameSoundManager.h"
#include "src/common/PlaceholderScene.h"
#include "tablet/AppManager.h"
#include "tablet/AtomicFile.h"
#include "tablet/LogFile.h"

#include <gtest/gtest.h>

namespace dvtest {

dv::Scene* PlaceholderGameSceneManager::CreateNis(uint32_t id, int32_t /*wing*/)
{
    return new game::PlaceholderScene(id);
}

dv::Scene* PlaceholderGameSceneManager::CreateActivity(uint32_t id, const game::ActivityArgs& args)
{
    // With real activities the game's factory builds the scene; otherwise every activity id gets a
    // placeholder.
    if (m_realActivities)
        return GameSceneManager::CreateActivity(id, args);
    return new game::PlaceholderScene(id);
}

void PlaceholderGameSceneManager::DoneScene(dvfw::ExitReason::eExitReason reason)
{
    // The recorder notes the end before the base manager acts on it, so DoneCalls() also holds
    // ends that start a scene change.
    m_recorder.DoneScene(reason);
    GameSceneManager::DoneScene(reason);
}

dvfw::Menu* PlaceholderGameSceneManager::CreateMenu(uint32_t id, bool firstVisit, bool newBadges, bool newMods)
{
    if (m_realMenus)
        return GameSceneManager::CreateMenu(id, firstVisit, newBadges, newMods);
    return new game::PlaceholderMenu(id);
}

void GameStage::SetUp()
{
    SceneStage::SetUp();
    CLogFile::Instance()->Reset();
    CAppManager::Instance()->Reset();
    // Every badge starts not held, with its second field one above its index; for example, badge 3
    // is {3, 4, false}.
    for (uint32_t i = 0; i < game::GameBadge::Count; ++i)
        m_badges[i] = {i, i + 1, false};
}

void GameStage::TearDown()
{
    Shutdown();
    AtomicFileClearFaults();
    SceneStage::TearDown();
}

void GameStage::CreateSoundManager()
{
    game::GameSoundManager::Create();
}

void GameStage::Boot()
{
    dvfw::ScreenTransition::Create("");
    dv::WindowManager::Get()->OpenWindow(dvfw::ScreenTransition::sm_pInstance, true);
    StartSounds();
    dvfw::BadgeManager::Create();
    dvfw::BadgeManager::sm_pInstance->SetBadges(m_badges, game::GameBadge::Count);
    dvfw::Logger::Create();
    game::GameSaveGame::Create();
    // Reads whatever save file the test wrote before Boot.
    game::GameSaveGame::s_pSaveGame->ReadAllData();
    Reboot();
    m_booted = true;
}

void GameStage::Shutdown()
{
    // Returns at once when nothing is booted, so TearDown's call does nothing after a test's own
    // Shutdown or in a test that never booted.
    if (!m_booted)
        return;
    m_booted = false;
    // The raw pointer is cleared before the owner frees the manager, so it never points at a freed
    // object.
    m_pSceneManager = nullptr;
    m_manager.reset();
    game::GameSaveGame::Destroy();
    dvfw::Logger::Destroy();
    dvfw::BadgeManager::Destroy();
    dv::WindowManager::Get()->CloseWindow(dvfw::ScreenTransition::sm_pInstance);
    dvfw::ScreenTransition::Destroy();
}

void GameStage::Reboot()
{
    m_pSceneManager = nullptr;
    m_manager = std::make_unique<PlaceholderGameSceneManager>(m_realMenus, m_realActivities, *m_scenes);
    // The global scene manager and the stage's pointer both refer to the new manager, which
    // m_manager owns.
    dvfw::SceneManager::sm_pInstance = m_manager.get();
    m_pSceneManager = m_manager.get();
}

void GameStage::Start(uint32_t id)
{
    m_manager->SetSceneData(m_manager->GetSceneDataFromTable(id));
    ASSERT_TRUE(m_manager->CreateCurrScene()) << "scene " << id;
    Step();
}

void GameStage::RunChange()
{
    // Stops after 300 frames at most; the assertion after the loop turns a script that never
    // empties into a failure instead of a hang.
    for (int i = 0; i < 300 && !m_manager->GetSequencer().IsEmpty(); ++i)
        Step();
    ASSERT_TRUE(m_manager->GetSequencer().IsEmpty());
}

uint32_t GameStage::EndWith(uint32_t reason, int32_t selectedId)
{
    const auto exitReason = static_cast<dvfw::ExitReason::eExitReason>(reason);
    // Menus are tried first. If the current scene is neither placeholder kind, the test fails and
    // 0 is returned.
    if (auto* menu = dynamic_cast<game::PlaceholderMenu*>(m_manager->GetMenu())) {
        menu->SetSelectedId(selectedId);
        menu->SetExitReason(exitReason);
    } else if (auto* scene = dynamic_cast<game::PlaceholderScene*>(m_manager->GetScene())) {
        scene->SetExitReason(exitReason);
    } else {
        ADD_FAILURE() << "scene " << SceneId() << " is no placeholder";
        return 0;
    }
    // A press, one frame and a release at the screen's middle make the placeholder end with the
    // reason it was given.
    TouchDown(160, 120);
    Step();
    TouchUp();
    RunChange();
    return SceneId();
}

game::GameSaveData& GameStage::Save() const
{
    return game::GameSaveGame::s_pSaveGame->Data();
}

game::SaveRecord& GameStage::Record() const
{
    return game::GameSaveGame::s_pSaveGame->Record();
}

uint8_t GameStage::SaveByte(uint32_t offset) const
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&Record());
    // An offset past the record reads 0, so a word read near the end is padded with zeros.
    return offset < sizeof(game::SaveRecord) ? bytes[offset] : 0;
}

std::string GameStage::PlayerFile(const std::string& name) const { return m_sound.Tablet().LocalDataPath() + name; }

uint32_t GameStage::SaveWord(uint32_t offset) const
{
    // Little-endian: bytes 0x01, 0x02, 0x03, 0x04 at offset..offset+3 give 0x04030201.
    return uint32_t(SaveByte(offset)) | uint32_t(SaveByte(offset + 1)) << 8 | uint32_t(SaveByte(offset + 2)) << 16 |
           uint32_t(SaveByte(offset + 3)) << 24;
}

std::string GameStage::SavePath() const
{
    return m_sound.Tablet().LocalDataPath() + SaveFileWriter::kName;
}

}  // namespace dvtest
