/*
 * Runs one of two owned items, picked by a condition asked when this item starts, inside a private
 * sequencer, and lasts until that sequencer is empty.
 */
#include "framework/scene/ConditionallySequenceSeqItem.h"

namespace dvfw {

ConditionallySequenceSeqItem::ConditionallySequenceSeqItem(boost::function<bool()> condition, SequencerItem* ifTrue,
                                                           SequencerItem* ifFalse, uint32_t id)
    : SequencerItem(id), m_condition(std::move(condition)), m_pIfTrue(ifTrue), m_pIfFalse(ifFalse)
{
}

ConditionallySequenceSeqItem::~ConditionallySequenceSeqItem()
{
    // A chosen item belongs to the inner sequencer, which deletes it if it is still queued.
    delete m_pIfTrue;
    delete m_pIfFalse;
}

void ConditionallySequenceSeqItem::Initialize()
{
    const bool condition = m_condition && m_condition();
    SequencerItem*& chosen = condition ? m_pIfTrue : m_pIfFalse;
    SequencerItem*& other = condition ? m_pIfFalse : m_pIfTrue;
    // With no item on the chosen side, both pointers stay here for the destructor, the inner
    // sequencer stays empty, and the first Update ends this item.
    if (chosen == nullptr)
        return;
    m_sequencer.AppendItem(chosen);
    // Nulled so that the destructor does not delete what the inner sequencer now owns.
    chosen = nullptr;
    delete other;
    other = nullptr;
}

bool ConditionallySequenceSeqItem::Update(uint32_t ms)
{
    m_sequencer.Update(ms);
    return !m_sequencer.IsEmpty();
}

}  // namespace dvfw
