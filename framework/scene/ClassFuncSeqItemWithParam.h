#pragma once

#include "framework/scene/SequencerItem.h"

#include <cstdint>

namespace dvfw {

// Makes one call with a parameter, through a ClassFuncWithParam trampoline, in the update that
// starts it, and ends. Used with bool, unsigned long, int, dv::Window* and dvfw::Button*.
template <typename P>
class ClassFuncSeqItemWithParam : public SequencerItem {
public:
    using Function = void (*)(void* object, P parameter);

    ClassFuncSeqItemWithParam(Function function, void* object, P parameter, uint32_t id = 0)
        : SequencerItem(id), m_pFunction(function), m_pObject(object), m_parameter(parameter)
    {
    }

    bool Update(uint32_t /*ms*/) override
    {
        if (m_pFunction != nullptr)
            m_pFunction(m_pObject, m_parameter);
        return false;
    }

private:
    Function m_pFunction;
    void*    m_pObject;
    P        m_parameter;
};

}  // namespace dvfw
