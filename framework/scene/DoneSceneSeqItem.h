#pragma once

#include "framework/scene/SequencerItem.h"

#include <cstdint>

namespace dvfw {

// Ends the current scene with a reason when the sequencer reaches it; the item ends in the update
// that starts it. The game's menus and prompts queue it behind their last click.
class DoneSceneSeqItem : public SequencerItem {
public:
    DoneSceneSeqItem(uint32_t id, uint32_t reason) : SequencerItem(id), m_reason(reason) {}

    void Initialize() override;

private:
    uint32_t m_reason;
};

}  // namespace dvfw
