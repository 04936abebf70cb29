#pragma once

#include "framework/scene/SoundSeqItem.h"

#include <cstdint>

namespace dvfw {

// Plays the caller's sound itself (never a copy, even when not waiting). The sound must outlive
// the item.
class PlayMyMemorySoundSeqItem : public SoundSeqItem {
public:
    PlayMyMemorySoundSeqItem(dv::Sound* sound, uint32_t category, bool noWait, uint32_t id = 0)
        : SoundSeqItem(category, noWait, id), m_pSound(sound)
    {
    }

    void Initialize() override { PlaySound(false); }

protected:
    dv::Sound* GetSound() override { return m_pSound; }

private:
    dv::Sound* m_pSound;
};

}  // namespace dvfw
