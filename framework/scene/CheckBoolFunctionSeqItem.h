#pragma once

#include "framework/scene/SequencerItem.h"

#include <boost/function.hpp>

#include <cstdint>

namespace dvfw {

// Polls a function object once per update until it returns true. An empty function ends the
// item at once.
class CheckBoolFunctionSeqItem : public SequencerItem {
public:
    explicit CheckBoolFunctionSeqItem(boost::function<bool()> function, uint32_t id = 0)
        : SequencerItem(id), m_function(std::move(function))
    {
    }

    bool Update(uint32_t /*ms*/) override { return m_function && !m_function(); }

private:
    boost::function<bool()> m_function;
};

}  // namespace dvfw
