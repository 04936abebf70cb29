/*
 * Makes a frame of video-memory animation data current without reading or uploading anything: the
 * frame's records are measured where they lie, and the data's one texture is handed out for
 * drawing.
 */
#include "engine/graphics/VRAMAnimFrame.h"

#include "engine/graphics/TileAnimData.h"

namespace dv {

VRAMAnimFrame::VRAMAnimFrame(TileAnimData* data) : TileAnimFrame(data)
{
    const AnimFile::Header& header = data->GetHeader();
    // A header with either texture dimension 0 leaves the tile size as the base constructor left
    // it.
    if (header.m_textureWidth != 0 && header.m_textureHeight != 0)
        SetTileSize(header.m_textureWidth, header.m_textureHeight);
}

bool VRAMAnimFrame::LoadFrame(uint16_t sequence, uint16_t frame)
{
    bool reloaded = false;
    const AnimFile::FrameEntry* entry = OpenFrame(sequence, frame, reloaded);
    if (entry == nullptr)
        return false;
    // When OpenFrame reports a reload, the frame is not measured again and only readiness is
    // returned.
    if (reloaded)
        return m_pData->IsVRAMReady();

    const AnimFile::SequenceEntry* sequenceEntry = m_pData->GetSequenceEntry(sequence);
    const uint8_t* first = sequenceEntry->m_layersPerFrame != 0 ? m_pData->GetFrameLayer(sequence, frame) : nullptr;
    TexFile::FrameExtent extent;
    // A frame with no layers is measured from a null start. A measuring failure, or tiles with no
    // texture image to draw from, reports the frame and drops it as loaded.
    if (!TexFile::MeasureFrame(first, m_pData->GetFrameLayerSpace(sequence, frame), sequenceEntry->m_layersPerFrame,
                               extent) ||
        (extent.m_tileCount != 0 && m_pData->GetTexture()->GetWidth() == 0)) {
        m_pData->ReportDamagedFrame(sequence, frame);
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
