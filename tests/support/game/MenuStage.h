#pragma once

#include "framework/scene/BadgeManager.h"
#include "tests/support/SceneStage.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace dvfw {
class Button;
class Menu;
}  // namespace dvfw

namespace game {
struct GameSaveData;
class GameSaveGame;
}  // namespace game

namespace dvtest {

// A way out of a menu: buttons pressed, or with none a tap on the spot, and the click it gives
// as "category clip".
struct WayOut {
    const char* how;
    uint32_t    buttons;
    Spot        touch;
    const char* click;
};

// A game menu's surroundings: the scene stage with the game's sound manager, a new save, the
// badge manager and the menus' settings ("Unlock All Games" and "Unlock All Unlockables" off);
// each frame is drawn, since the menus hit-test some sprites on the pixels they drew last.
// Fixtures: a background whose sequences carry named points, 32 x 16 buttons on ButtonArt, and
// clips as tones of a given length (AddClips).
class MenuStage : public SceneStage {
protected:
    void SetUp() override;
    void TearDown() override;
    void CreateSoundManager() override;

    // Art: a full-screen background, "Idle" or each sequence given, carrying the points; buttons;
    // buttons with the story's "Solved" looks besides ButtonArt's.
    void Background(const std::string& name, const std::vector<Spot>& points) const;
    void Backdrop(const std::string& name, const std::vector<std::string>& sequences,
                  const std::vector<Spot>& points) const;
    void Buttons(const std::vector<std::string>& names) const;
    void SolvableButtons(const std::vector<std::string>& names) const;

    static void Setting(const char* name, bool on);
    static game::GameSaveGame& Save();
    static game::GameSaveData& SaveData();
    // Badges 0 to 25, those given held, handed to the badge manager.
    void HoldBadges(const std::set<uint32_t>& held);

    // Looks: the button's, and the frontmost sprite's at the spot, button or not.
    static bool Shows(const dvfw::Button* button, const char* sequence);
    static bool SpriteShows(dvfw::Menu& menu, const Spot& spot, const char* sequence);

    // Shows the menu, lets it open for the frames given, takes the way out and checks one end
    // of the scene with the reason, after that click alone.
    void ExpectWayOut(dvfw::Menu& menu, const WayOut& way, uint32_t reason, int openingFrames = 1);
    // The debug lines among these that report something ignored.
    static std::vector<std::string> Ignored(const std::vector<std::string>& lines);

private:
    dvfw::BadgeManager::Badge m_badges[26] = {};  // the manager keeps pointing here
};

}  // namespace dvtest
