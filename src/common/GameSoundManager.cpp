/*
 * Sets up the game's sound categories, voice counts, priorities, global limit and four member
 * rules, and unloads the sound group on teardown. It also keeps a fixed file-wide table of sounds
 * played outside the categories, so that a scene pause reaches them too. PauseSceneCategories
 * pauses the shared manager's categories from kFirstPausedCategory to kLastPausedCategory, plus
 * every tracked sound that is playing. ResumeSceneCategories resumes only the sounds it paused. A
 * sound is added with AddOwnSound before a pause, and removed with RemoveOwnSound before it is
 * freed.
 */
#include "src/common/GameSoundManager.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/sound/Sound.h"

namespace game {

namespace {

struct OwnSound {
    dv::Sound* sound;
    // Marks sounds paused by PauseSceneCategories, so resume leaves alone any sound that was
    // already paused by the game.
    bool       pausedHere;
};
// File-wide and shared by the static pause and resume calls, whichever manager instance exists.
OwnSound s_ownSounds[GameSoundManager::kOwnSoundCount] = {};

}  // namespace

const uint32_t GameSoundManager::kCategoryIds[kCategoryCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
const uint32_t GameSoundManager::kCategoryVoices[kCategoryCount] = {1, 1, 2, 0, 2, 1, 1, 4, 1, 1, 1, 1, 1};
// Each pair is a category and its priority, applied in order by the constructor.
const GameSoundManager::Priority GameSoundManager::kPriorities[7] = {
    {12, 250}, {11, 200}, {0, 150}, {1, 100}, {9, 90}, {8, 80}, {10, 60},
};

void GameSoundManager::Create()
{
    if (sm_pInstance != nullptr)
        return;
    sm_pInstance = new GameSoundManager();
}

GameSoundManager::GameSoundManager() : m_group(0, "Audio/Memory/")
{
    Initialise(kCategoryCount, kCategoryIds, kCategoryVoices);
    m_globalLimit = kGlobalLimit;
    for (const Priority& p : kPriorities)
        SetCategoryPriority(p.category, p.priority);
    AddRule(&m_overrideSame);
    AddRule(&m_overrideAny);
    AddRule(&m_duckMusic);
    AddRule(&m_restoreMusic);
    LoadResidentSFX();
}

GameSoundManager::~GameSoundManager()
{
    // The rules are members: the base would delete whatever is still attached.
    RemoveRule(&m_overrideSame);
    RemoveRule(&m_overrideAny);
    RemoveRule(&m_duckMusic);
    RemoveRule(&m_restoreMusic);
    UnloadResidentSFX();
}

void GameSoundManager::LoadResidentSFX() {}

void GameSoundManager::UnloadResidentSFX() { m_group.Unload(); }

void GameSoundManager::PauseSceneCategories()
{
    if (dv::SoundManager* sounds = dv::SoundManager::sm_pInstance) {
        for (uint32_t category = kFirstPausedCategory; category <= kLastPausedCategory; ++category)
            sounds->Pause(category);
    }
    for (OwnSound& own : s_ownSounds) {
        if (own.sound != nullptr && own.sound->IsPlaying() && !own.sound->IsPaused()) {
            own.sound->Pause();
            own.pausedHere = true;
        }
    }
}

void GameSoundManager::ResumeSceneCategories()
{
    if (dv::SoundManager* sounds = dv::SoundManager::sm_pInstance) {
        for (uint32_t category = kFirstPausedCategory; category <= kLastPausedCategory; ++category)
            sounds->Resume(category);
    }
    for (OwnSound& own : s_ownSounds) {
        // Every slot's mark is cleared, ready for the next pause.
        if (own.sound != nullptr && own.pausedHere)
            own.sound->Resume();
        own.pausedHere = false;
    }
}

void GameSoundManager::AddOwnSound(dv::Sound* sound)
{
    for (OwnSound& own : s_ownSounds) {
        // Takes the first empty slot. Adding the same sound twice uses two slots, and
        // RemoveOwnSound clears both.
        if (own.sound == nullptr) {
            own = {sound, false};
            return;
        }
    }
    // With every slot taken, the sound is not tracked.
    dv::AutomationPrintf("GameSoundManager: no room for another own sound; it plays on through a suspend");
}

void GameSoundManager::RemoveOwnSound(dv::Sound* sound)
{
    for (OwnSound& own : s_ownSounds)
        if (own.sound == sound)
            own = {nullptr, false};
}

}  // namespace game
