/*
 * Takes a frame's block from the data's in-memory texture content, inflating it when the pixel
 * format is packed and otherwise recording its address and stored size.
 */
#include "engine/graphics/StreamedMemoryAnimFrame.h"

#include "engine/graphics/TADTexFormat.h"
#include "engine/graphics/TileAnimData.h"

namespace dv {

bool StreamedMemoryAnimFrame::LoadToBuffer(uint16_t sequence, uint16_t frame)
{
    const uint8_t* content = m_pData->GetTexContent();
    const AnimFile::FrameEntry* entry = FindBlock(sequence, frame, m_pData->GetTexContentSize());
    if (entry == nullptr || content == nullptr)
        return false;

    const uint8_t* block = content + entry->m_offset;
    if (TADTexFormat::IsPacked(m_pData->GetPixelFormat()))
        return InflateBlock(block, entry->m_storedSize);
    // The raw block is not copied: m_pBlock points into the data's content.
    m_pBlock = block;
    m_loadedSize = entry->m_storedSize;
    return true;
}

}  // namespace dv
