#pragma once

#include "engine/core/Rectangle.h"
#include "engine/platform/RenderTarget_pf.h"

namespace dv {

class GLTexture;

// Drawing into a texture through the frame buffer. Bind draws the texture's image into the frame
// buffer; the owner then draws over it and reports each drawn region with Invalidate; UnBind
// copies the dirty region back into the texture. The region is in frame-buffer pixels as the
// owner's projection places them (the canvas draws with y up, so its rows are the texture's).
class RenderTarget : public RenderTarget_pf {
public:
    // The screen the dirty region is clipped to.
    static constexpr int32_t kWidth = 320;
    static constexpr int32_t kHeight = 240;

    RenderTarget() = default;
    ~RenderTarget() override = default;

    // Drawing
    void Bind(GLTexture* texture, bool depthTest);
    void Invalidate(const Rectangle& r);
    void UnBind();

    // Queries
    GLTexture* GetTexture() const { return m_pTexture; }

private:
    GLTexture* m_pTexture = nullptr;  // not owned; null when unbound
};

}  // namespace dv
