/*
 * Walks a frame's layer records inside the held bytes, checking each header and then each whole
 * record before moving past it, and returns their total size, their tile total and the texel
 * offset.
 */
#include "engine/graphics/TexFile.h"

namespace dv {

bool TexFile::MeasureFrame(const uint8_t* frame, uint64_t held, uint32_t layerCount, FrameExtent& out)
{
    out = FrameExtent{};
    if (frame == nullptr)
        return layerCount == 0;
    uint64_t offset = 0;
    uint64_t tiles = 0;
    for (uint32_t layer = 0; layer < layerCount; ++layer) {
        // offset never passes held here, so this subtraction cannot wrap.
        if (held - offset < kLayerHeaderSize)
            return false;
        const uint32_t count = ReadLE32(frame + offset + 4);
        const uint64_t size = FrameLayer::GetRecordSize(count);
        if (held - offset < size)
            return false;
        offset += size;
        tiles += count;
    }
    // Both stay below the held size, itself a 32-bit count.
    out.m_recordsSize = uint32_t(offset);
    out.m_tileCount = uint32_t(tiles);
    // Rounds up to a multiple of 16: 40 bytes of records give 48, and 48 stays 48.
    out.m_texelOffset = uint32_t((offset + kTexelAlignment - 1) / kTexelAlignment * kTexelAlignment);
    return true;
}

}  // namespace dv
