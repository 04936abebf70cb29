/*
 * Starts one sprite sequence when the item begins and, unless noWait is set, keeps the item
 * running until the sprite reports that sequence ended.
 */
#include "framework/scene/PlayAnimSequenceSeqItem.h"

#include "engine/graphics/TileAnimation.h"

namespace dvfw {

PlayAnimSequenceSeqItem::PlayAnimSequenceSeqItem(dv::TileAnimation* animation, uint32_t sequenceHash,
                                                 int32_t startFrame, bool noWait, uint32_t id)
    : SequencerItem(id), m_pAnimation(animation), m_sequence(sequenceHash), m_startFrame(startFrame), m_noWait(noWait)
{
}

void PlayAnimSequenceSeqItem::Initialize()
{
    // A null sprite plays nothing, and Update then ends the item at once.
    if (m_pAnimation != nullptr)
        m_pAnimation->Play(m_sequence, m_startFrame);
}

bool PlayAnimSequenceSeqItem::Update(uint32_t /*ms*/)
{
    if (m_noWait || m_pAnimation == nullptr)
        return false;
    return !m_pAnimation->IsAnimEnded();
}

}  // namespace dvfw
