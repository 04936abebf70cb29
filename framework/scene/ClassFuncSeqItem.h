#pragma once

#include "framework/scene/SequencerItem.h"

#include <cstdint>

namespace dvfw {

// Makes one call, through a trampoline of ClassFunc.h, in the update that starts it, and ends.
class ClassFuncSeqItem : public SequencerItem {
public:
    using Function = void (*)(void* object);

    ClassFuncSeqItem(Function function, void* object, uint32_t id = 0)
        : SequencerItem(id), m_pFunction(function), m_pObject(object)
    {
    }

    bool Update(uint32_t /*ms*/) override
    {
        if (m_pFunction != nullptr)
            m_pFunction(m_pObject);
        return false;
    }

private:
    Function m_pFunction;
    void*    m_pObject;
};

}  // namespace dvfw
