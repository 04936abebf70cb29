#pragma once

#include "engine/sound/StreamingSound.h"
#include "framework/scene/SoundSeqItem.h"

#include <cstdint>
#include <string>

namespace dvfw {

// Plays a streamed ".ogg" clip of its own; see OwnedSoundSeqItem.
class PlayStreamingSoundSeqItem : public OwnedSoundSeqItem<dv::StreamingSound> {
public:
    PlayStreamingSoundSeqItem(const std::string& clipName, uint32_t category, uint32_t id, bool noWait, uint32_t priority)
        : OwnedSoundSeqItem(clipName, category, id, noWait, priority)
    {
    }
};

}  // namespace dvfw
