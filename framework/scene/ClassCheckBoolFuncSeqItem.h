#pragma once

#include "framework/scene/SequencerItem.h"

#include <cstdint>

namespace dvfw {

// Polls a function once per update, through a ClassReturnFunc trampoline: it runs while the
// function returns true, or with invert set, until it returns true.
class ClassCheckBoolFuncSeqItem : public SequencerItem {
public:
    using Function = bool (*)(void* object);

    ClassCheckBoolFuncSeqItem(Function function, void* object, bool invert, uint32_t id = 0)
        : SequencerItem(id), m_pFunction(function), m_pObject(object), m_invert(invert)
    {
    }

    bool Update(uint32_t /*ms*/) override
    {
        if (m_pFunction == nullptr)
            return false;
        const bool result = m_pFunction(m_pObject);
        return m_invert ? !result : result;
    }

private:
    Function m_pFunction;
    void*    m_pObject;
    bool     m_invert;
};

}  // namespace dvfw
