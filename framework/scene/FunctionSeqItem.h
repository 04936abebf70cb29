#pragma once

#include "framework/scene/SequencerItem.h"

#include <boost/function.hpp>

#include <cstdint>

namespace dvfw {

// Calls a function object when it starts and ends at once. An empty function is skipped.
class FunctionSeqItem : public SequencerItem {
public:
    explicit FunctionSeqItem(boost::function<void()> function, uint32_t id = 0)
        : SequencerItem(id), m_function(std::move(function))
    {
    }

    void Initialize() override
    {
        if (m_function)
            m_function();
    }

private:
    boost::function<void()> m_function;
};

}  // namespace dvfw
