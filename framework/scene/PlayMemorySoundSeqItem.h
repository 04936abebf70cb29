#pragma once

#include "engine/sound/MemorySound.h"
#include "framework/scene/SoundSeqItem.h"

#include <cstdint>
#include <string>

namespace dvfw {

// Plays an in-memory ".wav" clip of its own; see OwnedSoundSeqItem.
class PlayMemorySoundSeqItem : public OwnedSoundSeqItem<dv::MemorySound> {
public:
    PlayMemorySoundSeqItem(const std::string& clipName, uint32_t category, uint32_t id, bool noWait, uint32_t priority)
        : OwnedSoundSeqItem(clipName, category, id, noWait, priority)
    {
    }
};

}  // namespace dvfw
