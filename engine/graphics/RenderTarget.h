#pragma once

#include "engine/core/Rectangle.h"
#include "engine/platform/RenderTarget_pf.h"

#include <cstdint>

namespace dv {

class GLTexture;

// Drawing into a texture through the frame buffer. Bind draws the texture's image into the frame
// buffer; the owner then draws over it and reports each drawn region with Invalidate; UnBind
// copies the dirty region back into the texture, in power-of-two blocks. The region is in
// frame-buffer pixels as the owner's projection places them (the canvas draws with y up, so its
// rows are the texture's).
class RenderTarget : public RenderTarget_pf {
public:
    // The screen the dirty region is clipped to.
    static constexpr int32_t kWidth = 320;
    static constexpr int32_t kHeight = 240;

    // One copy: the frame-buffer pixels at (x, y) go to the same offset of the texture.
    struct CopyBlock {
        uint32_t x, y, width, height;
    };
    static constexpr uint32_t kMaxBlocks = 4;
    // The largest block one copy moves.
    static constexpr uint32_t kBlockWidth = 256;
    static constexpr uint32_t kBlockHeight = 128;

    RenderTarget() = default;
    ~RenderTarget() override = default;

    // Drawing
    void Bind(GLTexture* texture, bool depthTest);
    void Invalidate(const Rectangle& r);
    void UnBind();

    // Queries
    GLTexture* GetTexture() const { return m_pTexture; }

    // Frame buffer, shared with texture copies
    // Draws the texture upside down and 16 pixels up, in the current matrices: on the 240-row
    // screen, row r of a texture 256 high (counted from the bottom, as GL stores rows) lies on
    // frame-buffer row r, so that copying a region back to the same offsets undoes the draw.
    static void DrawTextureQuad(const GLTexture& texture);
    // Cuts the region at (x, y), width x height (powers of two), into blocks of at most 256 x 128,
    // each moved back inside limitWidth x limitHeight. Returns the number of blocks.
    static uint32_t CutIntoBlocks(uint32_t x, uint32_t y, uint32_t width, uint32_t height,
                                  uint32_t limitWidth, uint32_t limitHeight,
                                  CopyBlock (&blocks)[kMaxBlocks]);
    // Copies each block from the frame buffer into the bound texture.
    static void CopyBlocks(const CopyBlock* blocks, uint32_t count);
    // 0 and 1 stay; 3 becomes 4, 300 becomes 512.
    static uint32_t RoundUpToPowerOfTwo(uint32_t n);

private:
    GLTexture* m_pTexture = nullptr;  // not owned; null when unbound
};

}  // namespace dv
