#pragma once

#include "framework/scene/BadgeManager.h"
#include "framework/scene/Sequencer.h"
#include "framework/scene/Title.h"
#include "src/common/GameScene.h"
#include "src/common/ShellClips.h"

#include <cstdint>

namespace game {

// The game's title: the framework title plus the game's services, the save game, the first
// scene, the learning log's title records, the Home button and the game's settings.
class GameTitle : public dvfw::Title {
public:
    static constexpr uint32_t kFirstScene = GameScene::LegalLines;
    static constexpr const char* kHomeSfx = ShellClip::kHome;

    GameTitle() = default;
    ~GameTitle() override;

    // dvfw::Title
    void Enter() override;
    void HandleInput() override;
    uint32_t Update() override;
    void Draw() override;
    void Leave() override;
    void RegisterSettings() override;

    // True once Home in the main menu asked the tablet to end the application.
    bool IsQuitting() const { return m_quit; }
    dvfw::Sequencer& GetSequencer() { return m_sequencer; }

    // Row i: badge i, tablet badge id i + 1; the awarded flags come from the save at Enter.
    static dvfw::BadgeManager::Badge s_Badges[GameBadge::Count];

private:
    void HandleHome();
    void LogTitleStart();
    void CheckGrade();

    dvfw::Sequencer m_sequencer;
    bool            m_quit = false;
};

}  // namespace game
