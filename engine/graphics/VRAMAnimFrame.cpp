#include "engine/graphics/VRAMAnimFrame.h"

#include "engine/graphics/TileAnimData.h"

namespace dv {

VRAMAnimFrame::VRAMAnimFrame(TileAnimData* data) : TileAnimFrame(data)
{
    const AnimFile::Header& header = data->GetHeader();
    if (header.m_textureWidth == 0 || header.m_textureHeight == 0)
        return;
    // A quarter texel short of the cell, so that sampling never reaches the next cell.
    const Real quarter(0.25);
    m_tileUSize = (Real(unsigned(header.m_cellWidth)) - quarter) / Real(unsigned(header.m_textureWidth));
    m_tileVSize = (Real(unsigned(header.m_cellHeight)) - quarter) / Real(unsigned(header.m_textureHeight));
}

bool VRAMAnimFrame::LoadFrame(uint16_t sequence, uint16_t frame)
{
    const AnimFile::FrameEntry* entry = m_pData->GetFrameEntry(sequence, frame);
    if (entry == nullptr) {
        ForgetLoadedFrame();
        return false;
    }
    if (entry == m_pFrameEntry) {
        ResetLayerCursor();
        return m_pData->IsVRAMReady();
    }

    const AnimFile::SequenceEntry* sequenceEntry = m_pData->GetSequenceEntry(sequence);
    const uint8_t* first = sequenceEntry->m_layersPerFrame != 0 ? m_pData->GetFrameLayer(sequence, frame) : nullptr;
    TexFile::FrameExtent extent;
    if (!TexFile::MeasureFrame(first, m_pData->GetFrameLayerSpace(sequence, frame), sequenceEntry->m_layersPerFrame,
                               extent) ||
        (extent.m_tileCount != 0 && m_pData->GetTexture()->GetWidth() == 0)) {
        ForgetLoadedFrame();
        return false;
    }
    SetLoadedFrame(sequenceEntry, entry, first);
    return m_pData->IsVRAMReady();
}

GLTexture* VRAMAnimFrame::GetTexture()
{
    return m_pData->GetTexture();
}

}  // namespace dv
