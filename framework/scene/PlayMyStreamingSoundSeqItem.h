#pragma once

#include "framework/scene/SoundSeqItem.h"

#include <cstdint>
#include <string>

namespace dv {
class StreamingSound;
}

namespace dvfw {

// Loads a clip into the caller's streamed sound and plays that sound itself (never a copy, even
// when not waiting). The sound must outlive the item.
class PlayMyStreamingSoundSeqItem : public SoundSeqItem {
public:
    PlayMyStreamingSoundSeqItem(dv::StreamingSound* sound, uint32_t category, const std::string& clipName, bool noWait,
                                uint32_t id = 0);

    void Initialize() override;

protected:
    dv::Sound* GetSound() override;

private:
    dv::StreamingSound* m_pSound;
    std::string         m_clipName;
};

}  // namespace dvfw
