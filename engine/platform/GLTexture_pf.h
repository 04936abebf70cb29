#pragma once

#include "engine/core/NoCopy.h"

namespace dv {

// The platform half of a texture: nothing this display needs beyond the common GL calls.
class GLTexture_pf : public NoCopy {
public:
    ~GLTexture_pf() override = default;
};

}  // namespace dv
