#pragma once

#include "framework/scene/SequencerItem.h"

#include <cstdint>

namespace dvfw {

// Waits a number of milliseconds of frame steps. The frame it starts in counts in full, so a
// wait of 0 ends in the update that starts it.
class WaitSeqItem : public SequencerItem {
public:
    explicit WaitSeqItem(uint32_t duration, uint32_t id = 0) : SequencerItem(id), m_duration(duration) {}

    void Initialize() override { m_elapsed = 0; }
    bool Update(uint32_t ms) override;

private:
    uint32_t m_elapsed = 0;  // ms
    uint32_t m_duration;     // ms
};

}  // namespace dvfw
