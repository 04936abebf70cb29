#pragma once

#include "engine/core/Rectangle.h"

#include <cstdint>

namespace dv {

class GLTexture;

// The platform half of a render target. This display has no off-screen targets, so drawing into
// a texture goes through the frame buffer: the texture is drawn in, new drawing is composed over
// it, and the region that changed is copied back in power-of-two blocks.
class RenderTarget_pf {
public:
    // One copy: the frame-buffer pixels at (x, y) go to the same offset of the texture.
    struct CopyBlock {
        uint32_t x, y, width, height;
    };
    static constexpr uint32_t kMaxBlocks = 4;
    // The largest block one copy moves.
    static constexpr uint32_t kBlockWidth = 256;
    static constexpr uint32_t kBlockHeight = 128;

    virtual ~RenderTarget_pf() = default;

    // Virtual pixels; (0, 0, 0, 0) when nothing is dirty.
    const Rectangle& GetDirtyRect() const { return m_dirtyRect; }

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

protected:
    RenderTarget_pf() = default;

    Rectangle m_dirtyRect;
};

}  // namespace dv
