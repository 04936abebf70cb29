/*
 * Holds the loaded-frame bookkeeping and the layer cursor that every frame holder shares. A
 * holder's LoadFrame opens with OpenFrame, which clears the holder when the frame does not exist
 * and rewinds the cursor when the same entry is asked for again. Otherwise the holder makes its
 * records ready, then calls SetTileSize and SetLoadedFrame. The cursor is an index plus a view of
 * one record. The index kNone is the largest uint16_t, so IsLayerValid's strict comparison rejects
 * it for any layer count.
 */
#include "engine/graphics/TileAnimFrame.h"

#include "engine/graphics/TileAnimData.h"

namespace dv {

void TileAnimFrame::ResetLayerCursor()
{
    // A frame without layers, or without a first record, parks the cursor on kNone rather than
    // index 0 of nothing.
    if (GetLayerCount() == 0 || !m_firstLayer.IsValid()) {
        ClearLayerCursor();
        return;
    }
    m_currentLayer = m_firstLayer;
    m_currentLayerIndex = 0;
    m_currentTileIndex = 0;
}

void TileAnimFrame::ClearLayerCursor()
{
    m_currentLayer = TexFile::FrameLayer();
    m_currentLayerIndex = kNone;
    m_currentTileIndex = kNone;
}

void TileAnimFrame::NextLayer()
{
    if (!IsLayerValid())
        return;
    // The index moves first, so the validity check below is made on the new position.
    ++m_currentLayerIndex;
    m_currentTileIndex = 0;
    // Past the last record lie texels or other frames: no view is made there.
    m_currentLayer = IsLayerValid() ? m_currentLayer.Next() : TexFile::FrameLayer();
}

const AnimFile::FrameEntry* TileAnimFrame::OpenFrame(uint16_t sequence, uint16_t frame, bool& reloaded)
{
    const AnimFile::FrameEntry* entry = m_pData->GetFrameEntry(sequence, frame);
    // Only the very entry pointer already held counts as a reload; a different frame with equal
    // contents is loaded again.
    reloaded = entry != nullptr && entry == m_pFrameEntry;
    if (entry == nullptr)
        ForgetLoadedFrame();
    else if (reloaded)
        ResetLayerCursor();
    return entry;
}

void TileAnimFrame::SetTileSize(uint16_t textureWidth, uint16_t textureHeight)
{
    const Real quarter(0.25);
    // For a 16-texel cell on a 256-texel texture: (16 - 0.25) / 256 = 15.75 / 256, about 0.0615.
    m_tileUSize = (Real(unsigned(m_pData->GetCellWidth())) - quarter) / Real(unsigned(textureWidth));
    m_tileVSize = (Real(unsigned(m_pData->GetCellHeight())) - quarter) / Real(unsigned(textureHeight));
}

void TileAnimFrame::SetLoadedFrame(const AnimFile::SequenceEntry* sequence, const AnimFile::FrameEntry* frame,
                                   const uint8_t* firstLayer)
{
    // Both entries are stored before the reset, because GetLayerCount reads the sequence entry.
    m_pSequenceEntry = sequence;
    m_pFrameEntry = frame;
    m_firstLayer = TexFile::FrameLayer(firstLayer);
    ResetLayerCursor();
}

void TileAnimFrame::ForgetLoadedFrame()
{
    m_pSequenceEntry = nullptr;
    m_pFrameEntry = nullptr;
    m_firstLayer = TexFile::FrameLayer();
    ClearLayerCursor();
}

}  // namespace dv
