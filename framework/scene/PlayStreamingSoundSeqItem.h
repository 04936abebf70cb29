#pragma once

#include "engine/sound/StreamingSound.h"
#include "framework/scene/SoundSeqItem.h"

#include <cstdint>
#include <string>

namespace dvfw {

// Plays a clip of its own, bound to its own events, at a priority (callers give 100). Told not
// to wait, it plays a copy that belongs to the category until it ends.
class PlayStreamingSoundSeqItem : public SoundSeqItem {
public:
    PlayStreamingSoundSeqItem(const std::string& clipName, uint32_t category, uint32_t id, bool noWait, uint32_t priority);

    void Initialize() override;

    dv::StreamingSound& GetOwnSound() { return m_sound; }

protected:
    dv::Sound* GetSound() override { return &m_sound; }

private:
    dv::StreamingSound m_sound;
    uint32_t m_priority;
};

}  // namespace dvfw
