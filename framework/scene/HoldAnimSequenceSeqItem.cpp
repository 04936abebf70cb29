/*
 * Stops a sprite on one frame of a hashed sequence, unflipped, when the sequencer starts the item;
 * a null sprite makes the start do nothing.
 */
#include "framework/scene/HoldAnimSequenceSeqItem.h"

#include "engine/graphics/TileAnimation.h"

namespace dvfw {

HoldAnimSequenceSeqItem::HoldAnimSequenceSeqItem(dv::TileAnimation* animation, uint32_t sequenceHash, int32_t frame,
                                                 uint32_t id)
    : SequencerItem(id), m_pAnimation(animation), m_sequence(sequenceHash), m_frame(frame)
{
}

void HoldAnimSequenceSeqItem::Initialize()
{
    if (m_pAnimation != nullptr)
        m_pAnimation->Hold(m_sequence, m_frame, false, false);
}

}  // namespace dvfw
