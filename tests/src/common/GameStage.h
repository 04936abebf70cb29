#pragma once

#include "formats/AnimWriter.h"
#include "framework/scene/BadgeManager.h"
#include "framework/scene/SceneData.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameScene.h"
#include "src/common/GameSceneManager.h"
#include "tests/support/ManualHostClock.h"
#include "tests/support/SaveFileWriter.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/SoundStack.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dv {
class Scene;
}

namespace dvfmt {
class AnimWriter;
}

namespace dvtest {

// The game scene manager whose cut-scenes, activities and menus are placeholders, so that a flow
// runs the same whatever the factories build and a menu's choice can be set. With real menus,
// only the cut-scenes and the activities are placeholders.
class PlaceholderGameSceneManager : public game::GameSceneManager {
public:
    explicit PlaceholderGameSceneManager(bool realMenus = false) : m_realMenus(realMenus) {}

protected:
    dv::Scene* CreateNis(uint32_t id, int32_t wing) override;
    dv::Scene* CreateActivity(uint32_t id, const game::ActivityArgs& args) override;
    dvfw::Menu* CreateMenu(uint32_t id, bool firstVisit, bool newBadges, bool newMods) override;

private:
    bool m_realMenus;
};

// The game shell's surroundings, run frame by frame in the title's order on the manual clock:
// the screen, the sound stack on the stepped mixer with the game sound manager, input, the
// window manager with the screen transition, the badge manager over 26 rows, the learning
// logger, the save game read from the player's folder (write one with SaveFileWriter before
// Boot) and the game scene manager over placeholder scenes.
class GameStage : public ScreenFixture {
protected:
    static constexpr uint32_t kFrameMs = 33;

    void SetUp() override;
    void TearDown() override;

    // Starts the services and the scene manager; tests that prepare a save file call it after.
    void Boot();
    // Stops what Boot started, so that a test may boot again.
    void Shutdown();
    // A new scene manager, as in a new run of the program over the same save.
    void Reboot();
    // Makes the row current and builds its scene at once, as the title starts its first scene.
    void Start(uint32_t id);

    // One frame of ms: clock, audio, input (none while the screen fades), the scene manager,
    // the windows, the sound manager.
    void Frame(uint32_t ms = kFrameMs);
    void Frames(int count);
    // Frames until the scene manager's script has run out.
    void RunChange();
    // Ends the current placeholder with a touch, with the reason and (for a menu) the choice,
    // and runs the change; returns the id of the scene that follows.
    uint32_t EndWith(uint32_t reason, int32_t selectedId = -1);

    static void HoldButtons(uint32_t bits);
    static void Press(uint16_t x, uint16_t y);
    static void Release();
    void AddAnim(const std::string& name, const dvfmt::AnimWriter& fixture) const;

    game::GameSceneManager& Manager() const { return *m_manager; }
    game::GameSaveData& Save() const;
    game::SaveRecord& Record() const;
    uint32_t SceneId() const { return m_manager->GetSceneId(); }
    std::string SavePath() const;
    // The learning log's records, as text.
    static std::vector<std::string> LogRecords();

    SoundStack                                   m_sound;
    ManualHostClock                              m_clock;
    dvfw::BadgeManager::Badge                    m_badges[game::GameBadge::Count] = {};
    std::unique_ptr<PlaceholderGameSceneManager> m_manager;
    bool m_realMenus = false;  // the game's menus instead of placeholders; set before Boot
    bool                                         m_booted = false;
};

}  // namespace dvtest
