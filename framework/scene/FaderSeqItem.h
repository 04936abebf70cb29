#pragma once

#include "framework/scene/SequencerItem.h"

#include <cstdint>

namespace dvfw {

// Fades the screen transition out (to black) or in, and runs until the transition reports the
// fade complete.
class FaderSeqItem : public SequencerItem {
public:
    FaderSeqItem(uint16_t duration, bool fadeIn, uint32_t id = 0) : SequencerItem(id), m_duration(duration), m_fadeIn(fadeIn) {}

    void Initialize() override;
    bool Update(uint32_t ms) override;

private:
    uint16_t m_duration;  // ms
    bool     m_fadeIn;
};

}  // namespace dvfw
