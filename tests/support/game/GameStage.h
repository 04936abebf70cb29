#pragma once

#include "framework/scene/BadgeManager.h"
#include "framework/scene/SceneData.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameScene.h"
#include "src/common/GameSceneManager.h"
#include "tests/support/SaveFileWriter.h"
#include "tests/support/SceneStage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dvtest {

// The game scene manager whose cut-scenes, activities and menus are placeholders, so that a flow
// runs the same whatever the factories build and a menu's choice can be set. With real menus or
// real activities, those are the game's. Every end a scene asks for is noted in the recorder too.
class PlaceholderGameSceneManager : public game::GameSceneManager {
public:
    PlaceholderGameSceneManager(bool realMenus, bool realActivities, RecordingSceneManager& recorder)
        : m_realMenus(realMenus), m_realActivities(realActivities), m_recorder(recorder)
    {
    }

    // dvfw::SceneManager
    void DoneScene(dvfw::ExitReason::eExitReason reason) override;

protected:
    dv::Scene* CreateNis(uint32_t id, int32_t wing) override;
    dv::Scene* CreateActivity(uint32_t id, const game::ActivityArgs& args) override;
    dvfw::Menu* CreateMenu(uint32_t id, bool firstVisit, bool newBadges, bool newMods) override;

private:
    bool                   m_realMenus;
    bool                   m_realActivities;
    RecordingSceneManager& m_recorder;
};

// The game shell on the scene stage, run frame by frame in the title's order (the stage's verbs,
// SceneStage.h): the game sound manager, the screen transition, the badge manager over 26 rows,
// the learning logger, the save game read from the player's folder (write one with
// SaveFileWriter before Boot) and the game scene manager over placeholder scenes. DoneCalls()
// holds the ends the scenes asked the game scene manager for.
class GameStage : public SceneStage {
protected:
    void SetUp() override;
    void TearDown() override;
    void CreateSoundManager() override;

    // Starts the game's services and its scene manager, with a new sound manager; tests that
    // prepare a save file call it after.
    void Boot();
    // Stops what Boot started, so that a test may boot again.
    void Shutdown();
    // A new scene manager, as in a new run of the program over the same save.
    void Reboot();
    // Makes the row current and builds its scene at once, as the title starts its first scene.
    void Start(uint32_t id);

    // Steps until the scene manager's script has run out.
    void RunChange();
    // Ends the current placeholder with a touch, with the reason and (for a menu) the choice,
    // and runs the change; returns the id of the scene that follows.
    uint32_t EndWith(uint32_t reason, int32_t selectedId = -1);

    game::GameSceneManager& Manager() const { return *m_manager; }
    game::GameSaveData& Save() const;
    game::SaveRecord& Record() const;
    uint32_t SceneId() const { return m_manager->GetSceneId(); }
    // The save record's byte, or its little-endian 32-bit word, at an offset of the file.
    uint8_t SaveByte(uint32_t offset) const;
    uint32_t SaveWord(uint32_t offset) const;
    std::string SavePath() const;
    // A file of the current player's folder.
    std::string PlayerFile(const std::string& name) const;

    dvfw::BadgeManager::Badge                    m_badges[game::GameBadge::Count] = {};
    std::unique_ptr<PlaceholderGameSceneManager> m_manager;
    bool m_realMenus = false;  // the game's menus instead of placeholders; set before Boot
    bool m_realActivities = false;  // the game's activities instead of placeholders; likewise
    bool m_booted = false;
};

}  // namespace dvtest
