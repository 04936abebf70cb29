#pragma once

#include "framework/scene/SequencerItem.h"

#include <cstdint>

namespace dv {
class TileAnimation;
}

namespace dvfw {

// Plays a sequence of a sprite and, unless told not to wait, runs until the sprite reports the
// sequence ended. The sprite is the caller's and must outlive the item.
class PlayAnimSequenceSeqItem : public SequencerItem {
public:
    PlayAnimSequenceSeqItem(dv::TileAnimation* animation, uint32_t sequenceHash, int32_t startFrame, bool noWait,
                            uint32_t id = 0);

    void Initialize() override;
    bool Update(uint32_t ms) override;

private:
    dv::TileAnimation* m_pAnimation;
    uint32_t           m_sequence;
    int32_t            m_startFrame;
    bool               m_noWait;
};

}  // namespace dvfw
