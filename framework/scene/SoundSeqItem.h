#pragma once

#include "framework/scene/SequencerItem.h"

#include <cstdint>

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

}  // namespace dvfw
