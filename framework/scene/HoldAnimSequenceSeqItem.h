#pragma once

#include "framework/scene/SequencerItem.h"

#include <cstdint>

namespace dv {
class TileAnimation;
}

namespace dvfw {

// Holds a sprite on one frame of a sequence, unflipped, and ends at once.
class HoldAnimSequenceSeqItem : public SequencerItem {
public:
    HoldAnimSequenceSeqItem(dv::TileAnimation* animation, uint32_t sequenceHash, int32_t frame, uint32_t id = 0);

    void Initialize() override;

private:
    dv::TileAnimation* m_pAnimation;
    uint32_t           m_sequence;
    int32_t            m_frame;
};

}  // namespace dvfw
