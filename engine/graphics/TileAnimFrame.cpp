#include "engine/graphics/TileAnimFrame.h"

namespace dv {

void TileAnimFrame::ResetLayerCursor()
{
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
    ++m_currentLayerIndex;
    m_currentTileIndex = 0;
    // Past the last record lie texels or other frames: no view is made there.
    m_currentLayer = IsLayerValid() ? m_currentLayer.Next() : TexFile::FrameLayer();
}

void TileAnimFrame::SetLoadedFrame(const AnimFile::SequenceEntry* sequence, const AnimFile::FrameEntry* frame,
                                   const uint8_t* firstLayer)
{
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
