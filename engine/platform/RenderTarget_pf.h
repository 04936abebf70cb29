#pragma once

#include "engine/core/Rectangle.h"

namespace dv {

// The platform half of a render target. This display has no off-screen targets, so drawing into
// a texture goes through the frame buffer, and the platform half keeps the region that changed.
class RenderTarget_pf {
public:
    virtual ~RenderTarget_pf() = default;

    // Virtual pixels; (0, 0, 0, 0) when nothing is dirty.
    const Rectangle& GetDirtyRect() const { return m_dirtyRect; }

protected:
    RenderTarget_pf() = default;

    Rectangle m_dirtyRect;
};

}  // namespace dv
