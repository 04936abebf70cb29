/*
 * Renders into a texture by drawing the texture onto the frame buffer, letting the owner draw over
 * it, then copying the changed pixels back with glCopyTexSubImage2D. Bind draws the quad and
 * resets the dirty rectangle, and Invalidate grows that rectangle, clipped to 320 x 240. UnBind
 * rounds the rectangle's size up to powers of two, cuts it into at most four blocks of up to 256 x
 * 128 kept on the screen, and copies each block into the texture. The static helpers are shared
 * with whole-texture copies.
 */
#include "engine/graphics/RenderTarget.h"

#include "engine/graphics/GLTexture.h"

#include <GLES/gl.h>

#include <algorithm>

namespace dv {

namespace {

// The shortfall of a 256-row texture on the 240-row screen.
constexpr int32_t kQuadLift = 16;
constexpr int32_t kQuadDepth = 10;

// Keeps a block inside the limit; a block larger than the limit starts at 0.
uint32_t MoveInside(uint32_t start, uint32_t size, uint32_t limit)
{
    // A block 128 high starting at row 200 under a limit of 240 moves up to 112; a block 512 wide
    // under 320 starts at 0.
    if (start + size <= limit)
        return start;
    return size <= limit ? limit - size : 0;
}

// Empty when it has no area. A region wholly off the screen clamps to an inverted rectangle,
// which is empty too rather than a negative size.
bool IsEmpty(const Rectangle& r) { return r.x1 <= r.x0 || r.y1 <= r.y0; }

}  // namespace

void RenderTarget::Bind(GLTexture* texture, bool depthTest)
{
    // Cleared even for a null texture, so the next UnBind copies nothing.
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
    // The first region replaces the empty one, and later ones grow the union: (-10, 5, 50, 40)
    // then (300, 200, 400, 260) ends as (0, 5, 320, 240) after clipping.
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
    // Cleared before the early return, so a second UnBind does nothing.
    m_pTexture = nullptr;
    if (!texture || IsEmpty(m_dirtyRect))
        return;

    const Rectangle& d = m_dirtyRect;
    // A dirty width of 50 pixels becomes a 64-pixel copy that may pass the dirty edge;
    // CutIntoBlocks moves it back onto the screen.
    const uint32_t width = RoundUpToPowerOfTwo(WholePixelsOrZero(d.x1 - d.x0));
    const uint32_t height = RoundUpToPowerOfTwo(WholePixelsOrZero(d.y1 - d.y0));
    CopyBlock blocks[kMaxBlocks];
    const uint32_t count = CutIntoBlocks(WholePixelsOrZero(d.x0), WholePixelsOrZero(d.y0), width, height,
                                         kWidth, kHeight, blocks);
    texture->Bind();
    CopyBlocks(blocks, count);
    GLTexture::UnBind();
}

void RenderTarget::DrawTextureQuad(const GLTexture& texture)
{
    const GLfixed w = Real(static_cast<int32_t>(texture.GetWidth())).raw;
    const GLfixed top = Real(-kQuadLift).raw;
    const GLfixed bottom = Real(static_cast<int32_t>(texture.GetHeight()) - kQuadLift).raw;
    const GLfixed z = Real(kQuadDepth).raw;
    const GLfixed one = kRealOne.raw;
    // Rows run from -16 to height - 16, and t goes from 1 at the top corners to 0 at the bottom,
    // which flips the image; a 256-row texture covers rows -16 to 240.
    const GLfixed vertices[] = {0, top, z, 0, bottom, z, w, bottom, z, w, top, z};
    const GLfixed uv[] = {0, one, 0, 0, one, 0, one, one};
    static const GLubyte kIndices[] = {0, 1, 2, 0, 2, 3};

    texture.Bind();
    // Client-side arrays: no buffer object may be bound.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glColor4x(one, one, one, one);
    glVertexPointer(3, GL_FIXED, 0, vertices);
    glTexCoordPointer(2, GL_FIXED, 0, uv);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, kIndices);
}

uint32_t RenderTarget::CutIntoBlocks(uint32_t x, uint32_t y, uint32_t width, uint32_t height,
                                     uint32_t limitWidth, uint32_t limitHeight,
                                     CopyBlock (&blocks)[kMaxBlocks])
{
    uint32_t count = 0;
    // A region 64 wide and 256 high at (0, 100) is tall, giving blocks (0, 100, 64, 128) and (0,
    // 228, 64, 128); the second moves to row 112, so rows 112 to 228 are copied twice.
    const bool wide = width > kBlockWidth;
    const bool tall = height > kBlockHeight;
    if (!wide && !tall) {
        blocks[count++] = {x, y, width, height};
    } else if (!wide) {
        blocks[count++] = {x, y, width, kBlockHeight};
        blocks[count++] = {x, y + kBlockHeight, width, kBlockHeight};
    } else if (!tall) {
        blocks[count++] = {x, y, kBlockWidth, height};
        // The second column is 64 wide, the rest of the 320-wide screen after 256.
        blocks[count++] = {x + kBlockWidth, y, 64, height};
    } else {
        // Together these cover the whole 320 x 240 screen.
        blocks[count++] = {0, 0, kBlockWidth, kBlockHeight};
        blocks[count++] = {0, 112, kBlockWidth, kBlockHeight};
        blocks[count++] = {kBlockWidth, 0, 64, kBlockHeight};
        blocks[count++] = {kBlockWidth, 112, 64, kBlockHeight};
    }
    for (uint32_t i = 0; i < count; ++i) {
        blocks[i].x = MoveInside(blocks[i].x, blocks[i].width, limitWidth);
        blocks[i].y = MoveInside(blocks[i].y, blocks[i].height, limitHeight);
    }
    return count;
}

void RenderTarget::CopyBlocks(const CopyBlock* blocks, uint32_t count)
{
    // Blocks may overlap: those pixels are copied twice with the same values.
    for (uint32_t i = 0; i < count; ++i) {
        const CopyBlock& b = blocks[i];
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(b.x), static_cast<GLint>(b.y),
                            static_cast<GLint>(b.x), static_cast<GLint>(b.y),
                            static_cast<GLsizei>(b.width), static_cast<GLsizei>(b.height));
    }
}

uint32_t RenderTarget::RoundUpToPowerOfTwo(uint32_t n)
{
    // Values past 2^31 stop at 2^31, the largest power of two that fits.
    if (n <= 1)
        return n;
    uint32_t p = 1;
    while (p < n && p < 0x80000000u)
        p <<= 1;
    return p;
}

}  // namespace dv
