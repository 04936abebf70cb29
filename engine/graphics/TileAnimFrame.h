#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/NoCopy.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/TexFile.h"

#include <cstdint>

namespace dv {

class GLTexture;
class TileAnimData;

// Makes one frame of one sequence of a TileAnimData drawable, and walks its layer records with a
// cursor that the sprite's drawing and hit tests move:
//   for (holder->ResetLayerCursor(); holder->IsLayerValid(); holder->NextLayer()) {
//       const TexFile::FrameLayer& layer = holder->GetCurrentLayer(); ...
//   }
// A frame is only taken once all its records lie inside the bytes held, so the cursor and the
// layer views never read past them.
class TileAnimFrame : public NoCopy {
public:
    static constexpr uint16_t kNone = 0xFFFF;  // cursor index of a frame without layers

    explicit TileAnimFrame(TileAnimData* data) : m_pData(data) {}
    ~TileAnimFrame() override = default;

    // Frame
    // Makes the frame drawable and resets the cursor; false when the frame does not exist or its
    // records or texels cannot be loaded, and then no frame is loaded.
    virtual bool LoadFrame(uint16_t sequence, uint16_t frame) = 0;
    virtual void UploadTextures() = 0;
    // The texture to bind when drawing the loaded frame.
    virtual GLTexture* GetTexture() = 0;
    // Off screen: streamed holders forget the frame and give their texture back.
    virtual void UnloadOffscreenResources() {}
    // The texture-coordinate extent of one cell, from the last frame set-up.
    virtual Real GetTileUSize() const { return m_tileUSize; }
    virtual Real GetTileVSize() const { return m_tileVSize; }

    // Loaded frame
    bool HasLoadedFrame() const { return m_pFrameEntry != nullptr; }
    const AnimFile::SequenceEntry* GetLoadedSequenceEntry() const { return m_pSequenceEntry; }
    const AnimFile::FrameEntry* GetLoadedFrameEntry() const { return m_pFrameEntry; }
    // Layer records of the loaded frame; 0 when none is loaded.
    uint16_t GetLayerCount() const { return m_pSequenceEntry != nullptr ? m_pSequenceEntry->m_layersPerFrame : 0; }

    // Layer cursor
    // To the first layer record; to none when no frame is loaded or it has no layers.
    void ResetLayerCursor();
    void ClearLayerCursor();
    bool IsLayerValid() const { return m_currentLayerIndex < GetLayerCount(); }
    // To the next record; past the last one the cursor is no longer valid.
    void NextLayer();
    // An invalid view (no tiles) when the cursor is not on a layer.
    const TexFile::FrameLayer& GetCurrentLayer() const { return m_currentLayer; }
    uint16_t GetCurrentLayerIndex() const { return m_currentLayerIndex; }
    uint16_t GetCurrentTileIndex() const { return m_currentTileIndex; }
    void SetCurrentTileIndex(uint16_t tile) { m_currentTileIndex = tile; }

protected:
    // The opening of every LoadFrame: the frame's entry, or null (and no frame loaded) when the
    // frame does not exist. When it is the frame already loaded, the cursor goes back to its
    // first layer and reloaded is set: nothing more needs doing.
    const AnimFile::FrameEntry* OpenFrame(uint16_t sequence, uint16_t frame, bool& reloaded);
    // The cell extent in texture coordinates for a texture of that many texels: a quarter texel
    // short of the cell, so that sampling never reaches the next one.
    void SetTileSize(uint16_t textureWidth, uint16_t textureHeight);
    // Takes a frame whose layer records start at firstLayer (null without layers).
    void SetLoadedFrame(const AnimFile::SequenceEntry* sequence, const AnimFile::FrameEntry* frame,
                        const uint8_t* firstLayer);
    void ForgetLoadedFrame();

    TileAnimData*                  m_pData;  // not owned
    TexFile::FrameLayer            m_firstLayer;
    TexFile::FrameLayer            m_currentLayer;
    const AnimFile::SequenceEntry* m_pSequenceEntry = nullptr;
    const AnimFile::FrameEntry*    m_pFrameEntry = nullptr;
    uint16_t                       m_currentLayerIndex = kNone;
    uint16_t                       m_currentTileIndex = kNone;
    Real                           m_tileUSize;
    Real                           m_tileVSize;
};

}  // namespace dv
