#pragma once

#include "framework/scene/SceneData.h"
#include "framework/scene/SequencerItem.h"

#include <cstdint>

namespace game {

// Ends the current scene with a reason when the sequencer reaches it; the item ends in the update
// that starts it. Menus and pop-ups queue it behind their click with id kId.
class DoneSceneSeqItem : public dvfw::SequencerItem {
public:
    static constexpr uint32_t kId = 666;

    DoneSceneSeqItem(uint32_t id, uint32_t reason) : SequencerItem(id), m_reason(reason) {}

    void Initialize() override;

private:
    uint32_t m_reason;
};

}  // namespace game
