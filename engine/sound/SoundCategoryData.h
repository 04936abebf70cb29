#pragma once

#include "engine/core/Event.h"

#include <cstdint>
#include <list>

namespace dv {

class Sound;
class SoundRule;

// One admitted sound of a category.
struct SoundData {
    Sound* sound;
    bool   ownedCopy;  // made by the manager with Copy, deleted when it leaves
};

// A numbered category of the sound manager: its voices, priority, play rules and the sounds it
// holds, oldest first. It listens to each listed sound and forgets it when it stops, fails or
// completes, running its post-play rules first.
class SoundCategoryData final : public EventListener<Sound> {
public:
    using SoundList = std::list<SoundData>;
    using RuleList = std::list<SoundRule*>;

    static constexpr uint32_t kDefaultPriority = 50;

    SoundCategoryData(uint32_t id, uint32_t maximumSounds);
    // Leaves the sounds still listed; the manager stops them first.
    ~SoundCategoryData();
    SoundCategoryData(const SoundCategoryData&) = delete;
    SoundCategoryData& operator=(const SoundCategoryData&) = delete;

    // Events 2, 3 and 4 of a listed sound: post-play rules, then Remove. An owned copy is
    // deleted inside its own event, which the sound allows.
    void OnEventOccurred(Sound* sound, const EventData* data) override;

    // Sounds
    // Listens to the sound and appends it as the newest entry.
    void Add(const SoundData& entry);
    // Forgets the first entry of the sound, deleting it when it is an owned copy.
    void Remove(Sound* sound);
    SoundList::iterator FindSound(Sound* sound);
    const SoundList& GetSounds() const { return m_sounds; }
    bool IsFull() const { return m_sounds.size() >= m_maximumSounds; }

    // Rules
    RuleList& GetRules() { return m_rules; }

    // Queries
    uint32_t GetId() const { return m_id; }
    uint32_t GetMaximumSounds() const { return m_maximumSounds; }
    uint32_t GetPriority() const { return m_priority; }
    void SetPriority(uint32_t priority) { m_priority = priority; }

private:
    uint32_t  m_id;
    uint32_t  m_maximumSounds;
    SoundList m_sounds;
    RuleList  m_rules;
    uint32_t  m_priority = kDefaultPriority;
};

}  // namespace dv
