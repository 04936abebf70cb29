#include "engine/graphics/StreamedMemoryAnimFrame.h"

#include "engine/graphics/TADTexFormat.h"
#include "engine/graphics/TileAnimData.h"

namespace dv {

bool StreamedMemoryAnimFrame::LoadToBuffer(uint16_t sequence, uint16_t frame)
{
    const AnimFile::FrameEntry* entry = m_pData->GetFrameEntry(sequence, frame);
    const uint8_t* content = m_pData->GetTexContent();
    const uint32_t size = m_pData->GetTexContentSize();
    if (entry == nullptr || content == nullptr || !IsStoredSizeAllowed(*entry) || entry->m_offset > size ||
        entry->m_storedSize > size - entry->m_offset)
        return false;

    const uint8_t* block = content + entry->m_offset;
    if (TADTexFormat::IsPacked(m_pData->GetPixelFormat()))
        return InflateBlock(block, entry->m_storedSize);
    m_pBlock = block;
    m_loadedSize = entry->m_storedSize;
    return true;
}

}  // namespace dv
