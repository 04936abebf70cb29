#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>

namespace dv {

// A timed visual effect run by an effects engine until it reports completion.
class Effect {
public:
    virtual ~Effect() = default;

    // Frame
    virtual void Update(uint32_t ms) = 0;
    virtual bool IsComplete() const = 0;
    // The engine passes 0.
    virtual void Draw(Real& value) = 0;

    // Effects with smaller values are updated and drawn first.
    int32_t m_order = 0;
};

}  // namespace dv
