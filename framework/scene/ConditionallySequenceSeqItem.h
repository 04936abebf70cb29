#pragma once

#include "framework/scene/Sequencer.h"
#include "framework/scene/SequencerItem.h"

#include <boost/function.hpp>

#include <cstdint>

namespace dvfw {

// Chooses one of two items by a condition asked when it starts, and runs as long as the chosen
// item runs, in a sequencer of its own. It owns both items: the one not chosen is deleted at
// once, both when neither was chosen (the chosen side had no item). An empty condition counts
// as false.
class ConditionallySequenceSeqItem : public SequencerItem {
public:
    ConditionallySequenceSeqItem(boost::function<bool()> condition, SequencerItem* ifTrue, SequencerItem* ifFalse,
                                 uint32_t id = 0);
    ~ConditionallySequenceSeqItem() override;

    void Initialize() override;
    bool Update(uint32_t ms) override;

private:
    boost::function<bool()> m_condition;
    SequencerItem*          m_pIfTrue;   // owned until chosen
    SequencerItem*          m_pIfFalse;  // owned until chosen
    Sequencer               m_sequencer;
};

}  // namespace dvfw
