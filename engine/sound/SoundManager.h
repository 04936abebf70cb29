#pragma once

#include "engine/sound/SoundRule.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace dv {

class Sound;
class SoundCategoryData;
class StreamingSound;

// Everything that makes a noise plays through here. Sounds are sorted into numbered categories,
// each with its voices, priority and play rules; a full category makes room by stopping a sound
// of no higher priority, the global limit by stopping the quietest sound of a category of no
// higher priority. A listed sound stays in its category until it stops, fails or completes.
// The manager also steps the ducking of its sounds and of the one background-music stream.
//
// A title derives its configured manager from this one, stores it in sm_pInstance itself and
// sets the global limit, priorities and rules after Initialise.
class SoundManager {
public:
    // Lifetime
    // Builds and initialises a plain manager when there is none; otherwise does nothing.
    static void Create(uint32_t count, const uint32_t* ids, const uint32_t* maximumSounds);
    static void Destroy();
    SoundManager();
    // Stops every category (deleting owned copies), then deletes the rules still attached.
    virtual ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Configuration
    // One category per id, priority 50; an id that has a category already is skipped.
    void Initialise(uint32_t count, const uint32_t* ids, const uint32_t* maximumSounds);
    // Re-sorts the priority order; equal priorities keep their creation order.
    void SetCategoryPriority(uint32_t id, uint32_t priority);
    static bool CategoryPriorityCompare(const SoundCategoryData* a, const SoundCategoryData* b);
    // The rule goes to its category's list, or to every category's for SoundRule::kAny. The
    // manager does not own it until its own destruction (see the destructor).
    void AddRule(SoundRule* rule);
    void RemoveRule(SoundRule* rule);
    SoundCategoryData* GetCategory(uint32_t id) const;

    // Playing
    // Admits the sound to the category and plays it, or a copy of it that the category then
    // owns. False leaves the sound untouched: volume 0, no such category, or no room after
    // the rules, the category's voices and the global limit. True once admitted, even when the
    // start itself then fails (the category forgets the sound at once).
    bool Play(Sound* sound, uint32_t category, bool copy);
    // Plays a copy of a sound group's sound at the volume, which the group's sound keeps.
    bool PlayFromGroup(const std::string& name, uint32_t category, uint32_t volume);
    bool PlayFromGroup(const char* name, uint32_t category, uint32_t volume);

    // Per category; an id without a category does nothing.
    void Pause(uint32_t category);
    void Resume(uint32_t category);
    void Stop(uint32_t category);
    void StopAll();  // every category; the background music plays on
    bool IsPlaying(uint32_t category) const;
    Sound* GetSound(uint32_t category) const;  // the oldest listed sound

    // Background music: one stream, played directly and belonging to no category. The stream
    // belongs to whoever sets it.
    void SetBackgroundMusic(StreamingSound* music) { m_pBackgroundMusic = music; }
    StreamingSound* GetBackgroundMusic() const { return m_pBackgroundMusic; }
    void StopBackgroundMusic();
    // Starts the named stream at "Background Music Level", unducked. The name playing already
    // goes on (or resumes) unless restart is set; an empty name stops the music.
    void PlayBackgroundMusic(const std::string& name, bool restart);

    // Per frame: the ducking step of every listed sound and of the background music, which
    // also recounts the active sounds.
    void Update(uint32_t milliseconds);

    // Runs the category's rules of a stage other than the replacement for the sound, over
    // their target categories; true when one of them blocked the sound.
    bool ApplyRules(Sound* sound, SoundCategoryData* own, uint32_t stage);

    uint32_t GetGlobalLimit() const { return m_globalLimit; }
    uint32_t GetActiveCount() const { return m_activeCount; }

    static SoundManager* sm_pInstance;

protected:
    std::map<uint32_t, SoundCategoryData*> m_categories;
    StreamingSound*                        m_pBackgroundMusic = nullptr;
    // Sounds in the whole system, the background music counted; 0 is no limit.
    uint32_t                               m_globalLimit = 0;
    // Counted by the last Update, plus admissions since; stops do not lower it.
    uint32_t                               m_activeCount = 0;
    std::vector<SoundCategoryData*>        m_priorityOrder;  // ascending priority

private:
    bool ApplyRule(SoundRule* rule, Sound* sound, SoundCategoryData* own, SoundCategoryData* target);
    bool MakeRoomInCategory(Sound* sound, SoundCategoryData* own);
    bool MakeRoomInSystem(Sound* sound, const SoundCategoryData* own);
    // Stops the category's oldest sound; removes it by hand when stopping did not.
    void StopFirst(SoundCategoryData* category);
};

}  // namespace dv
