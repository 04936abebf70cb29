#pragma once

#include "tests/support/SceneStage.h"

#include <cstdint>
#include <string>
#include <utility>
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

// A clip a sound category admitted, in the frame it started.
struct PlayedClip {
    int         frame;
    std::string clip;
    uint32_t    category;
};

// A named point of a menu's background, where a button stands.
struct Spot {
    const char* name;
    uint16_t    x;
    uint16_t    y;
};

// Clips heard, with their categories.
using Sounds = std::vector<std::pair<std::string, uint32_t>>;

// A game menu's surroundings: the scene stage with the game's sound manager (every clip admitted
// is logged with its category and frame), a new save and the menus' settings ("Unlock All Games"
// off, "Unlock All Unlockables" off). Fixtures: a background whose "Idle" carries named points,
// 32 x 16 buttons on ButtonArt, and clips as tones of a given length.
class MenuStage : public SceneStage {
protected:
    void SetUp() override;
    void TearDown() override;

    // The stage's frame, then the sound manager's step, as the title ends its update: the
    // manager's count of active sounds, which its global limit reads, is recounted there.
    void Frame(uint32_t ms = kFrameMs);
    void Frames(int count);

    void Background(const std::string& name, const std::vector<Spot>& points) const;
    void Buttons(const std::vector<std::string>& names) const;
    void Clips(const std::vector<std::string>& names, uint32_t ms) const;

    static void Setting(const char* name, bool on);
    static game::GameSaveGame& Save();
    static game::GameSaveData& SaveData();

    // Taps the screen at a point for one frame, then lets go for another.
    void Tap(uint16_t x, uint16_t y);
    void Tap(const Spot& spot) { Tap(spot.x, spot.y); }
    void TapButtons(uint32_t bits);
    // Frames until the condition holds, at most limit; false when it never did.
    template <typename Condition>
    bool RunUntil(Condition condition, int limit = 2000)
    {
        for (int i = 0; i < limit; ++i) {
            if (condition())
                return true;
            Frame();
        }
        return condition();
    }

    // The clips logged from entry first on, with their categories.
    Sounds Heard(size_t first = 0) const;
    std::string Playing(uint32_t category) const;
    static bool Shows(const dvfw::Button* button, const char* sequence);
    // Whether the frontmost sprite at the spot, button or not, plays the sequence.
    static bool SpriteShows(dvfw::Menu& menu, const Spot& spot, const char* sequence);
    const std::vector<RecordingSceneManager::Done>& DoneCalls() const { return m_scenes->m_done; }

    std::vector<PlayedClip> m_played;
};

}  // namespace dvtest
