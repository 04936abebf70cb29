#include "engine/graphics/RenderTarget.h"

#include "engine/graphics/GLTexture.h"

#include <GLES/gl.h>

#include <algorithm>

namespace dv {

namespace {

// Empty when it has no area. A region wholly off the screen clamps to an inverted rectangle,
// which is empty too rather than a negative size.
bool IsEmpty(const Rectangle& r) { return r.x1 <= r.x0 || r.y1 <= r.y0; }

}  // namespace

void RenderTarget::Bind(GLTexture* texture, bool depthTest)
{
    m_dirtyRect = Rectangle{};
    m_pTexture = texture;
    if (!texture)
        return;

    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DITHER);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);

    DrawTextureQuad(*texture);

    // Alpha test, blending and culling stay off for the owner's drawing.
    GLTexture::UnBind();
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DITHER);
}

void RenderTarget::Invalidate(const Rectangle& r)
{
    Rectangle& d = m_dirtyRect;
    if (IsEmpty(d)) {
        d = r;
    } else {
        d.x0 = std::min(d.x0, r.x0);
        d.y0 = std::min(d.y0, r.y0);
        d.x1 = std::max(d.x1, r.x1);
        d.y1 = std::max(d.y1, r.y1);
    }
    d.x0 = std::max(d.x0, Real());
    d.y0 = std::max(d.y0, Real());
    d.x1 = std::min(d.x1, Real(kWidth));
    d.y1 = std::min(d.y1, Real(kHeight));
}

void RenderTarget::UnBind()
{
    GLTexture* texture = m_pTexture;
    m_pTexture = nullptr;
    if (!texture || IsEmpty(m_dirtyRect))
        return;

    const Rectangle& d = m_dirtyRect;
    const uint32_t width = RoundUpToPowerOfTwo(WholePixelsOrZero(d.x1 - d.x0));
    const uint32_t height = RoundUpToPowerOfTwo(WholePixelsOrZero(d.y1 - d.y0));
    CopyBlock blocks[kMaxBlocks];
    const uint32_t count = CutIntoBlocks(WholePixelsOrZero(d.x0), WholePixelsOrZero(d.y0), width, height,
                                         kWidth, kHeight, blocks);
    texture->Bind();
    CopyBlocks(blocks, count);
    GLTexture::UnBind();
}

}  // namespace dv
