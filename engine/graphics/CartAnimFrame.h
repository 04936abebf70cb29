#pragma once

#include "engine/graphics/GLTexture.h"
#include "engine/graphics/TileAnimFrame.h"

#include <cstdint>
#include <memory>

namespace dv {

// The frame holder of streamed storage read from the open ".tex" file: a frame's block (its
// layer records, then its texels at the block's first 16-byte boundary after them) is read
// into the frame buffer, inflated when packed, checked whole, and its texels uploaded into the
// holder's own texture, or the data's with the shared-texture flag. Frames sharing a block read
// it once; the frame loaded last is not read again.
class CartAnimFrame : public TileAnimFrame {
public:
    explicit CartAnimFrame(TileAnimData* data);
    ~CartAnimFrame() override = default;

    // Frame
    bool LoadFrame(uint16_t sequence, uint16_t frame) override;
    void UploadTextures() override;
    GLTexture* GetTexture() override { return m_pTargetTexture; }
    void UnloadOffscreenResources() override;

    // Block
    // Brings the frame's block into the frame buffer; false when its stored size exceeds the
    // header's largest or the buffers, it lies outside the file, or it cannot be read or inflated.
    virtual bool LoadToBuffer(uint16_t sequence, uint16_t frame);

protected:
    bool InflateBlock(const uint8_t* packed, uint32_t storedSize);
    // The frame's entry when its block is no larger than the header's largest and lies inside
    // the held bytes; null otherwise.
    const AnimFile::FrameEntry* FindBlock(uint16_t sequence, uint16_t frame, uint32_t heldBytes) const;
    // A frame the ".tex" cannot give: named (once for the data) and forgotten; false.
    bool Refuse(uint16_t sequence, uint16_t frame);

    bool        m_sharesTexture;
    std::unique_ptr<uint8_t[]> m_pFrameBufferStorage;
    uint8_t*    m_pFrameBuffer = nullptr;  // 16-byte aligned, inside the storage
    uint32_t    m_frameBufferSize = 0;
    // The block now held: where it starts (the frame buffer, or the ".tex" content in place)
    // and how many bytes it has.
    const uint8_t* m_pBlock = nullptr;
    uint32_t    m_loadedSize = 0;
    uint32_t    m_loadedOffset = 0;
    std::unique_ptr<uint8_t[]> m_pPackedBuffer;
    uint32_t    m_packedBufferSize = 0;
    GLTexture*  m_pTargetTexture;
    GLTexture   m_ownTexture;
    // The loaded frame's texels, found whole for its texture size; null when it has none.
    const uint8_t* m_pTexels = nullptr;
};

}  // namespace dv
