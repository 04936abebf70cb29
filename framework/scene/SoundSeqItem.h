#pragma once

#include "framework/scene/SequencerItem.h"

#include <cstdint>
#include <string>

namespace dv {
class Sound;
}

namespace dvfw {

// What the sound items share: a sound played in a category of the sound manager. Unless told
// not to wait, the item runs while the sound plays and stops it when terminated; told not to
// wait, it ends at once and leaves the sound alone. A sound that does not start ends the item
// in the update that started it.
class SoundSeqItem : public SequencerItem {
public:
    bool Update(uint32_t ms) override;
    void Terminate() override;

protected:
    SoundSeqItem(uint32_t category, bool noWait, uint32_t id) : SequencerItem(id), m_category(category), m_noWait(noWait) {}

    // The sound the item plays and watches.
    virtual dv::Sound* GetSound() = 0;
    // copy: the category plays and owns a copy, and the item's own sound stays silent.
    void PlaySound(bool copy);

    uint32_t m_category;
    bool     m_noWait;
};

// What the items that own their clip share: a sound made from the clip name, bound to its own
// events, played at a priority (callers give 100). Told not to wait, the category plays a copy
// that belongs to it until it ends.
template <class SoundType>
class OwnedSoundSeqItem : public SoundSeqItem {
public:
    void Initialize() override
    {
        m_sound.SetPriority(m_priority);
        PlaySound(m_noWait);
    }

    SoundType& GetOwnSound() { return m_sound; }

protected:
    OwnedSoundSeqItem(const std::string& clipName, uint32_t category, uint32_t id, bool noWait, uint32_t priority)
        : SoundSeqItem(category, noWait, id), m_sound(clipName, true), m_priority(priority)
    {
    }

    dv::Sound* GetSound() override { return &m_sound; }

private:
    SoundType m_sound;
    uint32_t  m_priority;
};

}  // namespace dvfw
