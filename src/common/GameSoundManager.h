#pragma once

#include "engine/sound/DuckMusicForNarratorSoundRule.h"
#include "engine/sound/OverrideAnyWithLowestVolumeSoundRule.h"
#include "engine/sound/OverrideSameWithLowestVolumeSoundRule.h"
#include "engine/sound/RestoreMusicAfterNarratorSoundRule.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/SoundManager.h"

#include <cstdint>

namespace game {

// The game's sound manager: thirteen categories with their voices and priorities, a global limit
// of five sounds, the volume and narration rules and the resident sound group.
class GameSoundManager : public dv::SoundManager {
public:
    static constexpr uint32_t kCategoryCount = 13;
    static constexpr uint32_t kGlobalLimit = 5;

    // Category numbers the shell plays in by name.
    static constexpr uint32_t kCutSceneSkip = 0;
    static constexpr uint32_t kNarration = 1;
    static constexpr uint32_t kActivityClick = 6;
    static constexpr uint32_t kMenuButton = 7;
    static constexpr uint32_t kPopUpButton = 8;
    static constexpr uint32_t kDeadClick = 10;
    static constexpr uint32_t kHome = 12;
    // The categories that pause with the scene or the application; 0 and 12 play on.
    static constexpr uint32_t kFirstPausedCategory = 1;
    static constexpr uint32_t kLastPausedCategory = 11;
    // Pause or resume those categories of the sound manager, when there is one.
    // With them the scene's own sounds, those that play outside the categories (music stems):
    // paused when playing, and resumed when paused here.
    static void PauseSceneCategories();
    static void ResumeSceneCategories();
    // A scene lists its own sounds while it holds them; at most kOwnSoundCount.
    static constexpr uint32_t kOwnSoundCount = 8;
    static void AddOwnSound(dv::Sound* sound);
    static void RemoveOwnSound(dv::Sound* sound);

    // Configuration tables, as Initialise takes them.
    static const uint32_t kCategoryIds[kCategoryCount];
    static const uint32_t kCategoryVoices[kCategoryCount];
    struct Priority {
        uint32_t category;
        uint32_t priority;
    };
    // Applied in this order; the other categories keep the default of 50.
    static const Priority kPriorities[7];

    // Builds the manager behind dv::SoundManager::sm_pInstance when there is none.
    static void Create();

    GameSoundManager();
    ~GameSoundManager() override;

    // Resident sound effects: none in this game; unloading empties the group.
    void LoadResidentSFX();
    void UnloadResidentSFX();

    const dv::SoundGroup& GetGroup() const { return m_group; }

private:
    dvfw::OverrideSameWithLowestVolumeSoundRule m_overrideSame;
    dvfw::OverrideAnyWithLowestVolumeSoundRule  m_overrideAny;
    dvfw::DuckMusicForNarratorSoundRule         m_duckMusic;
    dvfw::RestoreMusicAfterNarratorSoundRule    m_restoreMusic;
    dv::SoundGroup                              m_group;
};

}  // namespace game
