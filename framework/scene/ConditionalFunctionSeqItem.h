#pragma once

#include "framework/scene/SequencerItem.h"

#include <boost/function.hpp>

#include <cstdint>

namespace dvfw {

// When it starts, asks the condition and calls the if-true or the if-false function; ends at
// once. An empty condition counts as false; an empty branch is skipped.
class ConditionalFunctionSeqItem : public SequencerItem {
public:
    ConditionalFunctionSeqItem(boost::function<bool()> condition, boost::function<void()> ifTrue,
                               boost::function<void()> ifFalse, uint32_t id = 0)
        : SequencerItem(id), m_condition(std::move(condition)), m_ifTrue(std::move(ifTrue)), m_ifFalse(std::move(ifFalse))
    {
    }

    void Initialize() override
    {
        const boost::function<void()>& branch = (m_condition && m_condition()) ? m_ifTrue : m_ifFalse;
        if (branch)
            branch();
    }

private:
    boost::function<bool()> m_condition;
    boost::function<void()> m_ifTrue;
    boost::function<void()> m_ifFalse;
};

}  // namespace dvfw
