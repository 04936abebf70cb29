#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/NoCopy.h"
#include "engine/core/SCOPEDDVFILE.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/GLTexture.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace dv {

class TileAnimFrame;
class TileAnimation;

// The shared, read-only resource behind sprites: the sequences, layers and named series of an
// animation name + ".anim", and its pixels in name + ".tex", found on the AnimData list of the
// path registry. It hands out frame holders that make one frame drawable, either from one
// texture for the whole animation (video-memory storage) or by streaming each frame's block into
// a texture of the holder's own.
//
// Files are outside input: a missing, refused or damaged ".anim" leaves the data empty (no
// layers, no sequences, no frame holder); a missing or damaged ".tex" keeps the control data but
// no frame loads. Each such failure prints one debug line. Every index taken from callers is
// range-checked: out of range, a query answers null, 0 or no value.
class TileAnimData : public NoCopy {
public:
    // The data pointers of one sequence, into storage the data owns. The entry's counts give
    // each array's length.
    struct SequenceData {
        const AnimFile::FrameEntry* m_pFrames = nullptr;
        const PointSeries*          m_pPointSeries = nullptr;
        const RectSeries*           m_pRectSeries = nullptr;
        const CallbackSeries*       m_pCallbackSeries = nullptr;
    };

    // Every caller of the game passes (name, false, false). With the shared-texture flag, all
    // streamed holders upload into the data's one texture.
    TileAnimData(const char* name, bool memoryStream, bool sharedTexture);
    ~TileAnimData() override;

    // Loading
    const std::string& GetName() const { return m_name; }
    // False when the ".anim" file was missing, refused or damaged: the data is empty.
    bool IsLoaded() const { return m_loaded; }
    bool IsMemoryStream() const { return m_memoryStream; }
    bool IsSharedTexture() const { return m_sharedTexture; }

    // Sequences
    uint32_t GetNumSequences() const { return uint32_t(m_sequences.size()); }
    const AnimFile::SequenceEntry* GetSequenceEntry(uint32_t index) const;
    const SequenceData* GetSequenceData(uint32_t index) const;
    // Not found: prints "Couldn't find sequence index by name: <hash> in <animation>" (with the
    // sequence's name before the hash when the caller knows it) and gives 0.
    uint16_t GetSequenceIndexByName(uint32_t hash, const char* name = nullptr) const;
    bool HasSequence(uint32_t hash) const;
    uint16_t GetSequenceFrameCount(uint16_t sequence) const;

    // Layers: by table index (uint16_t) or by name hash (uint32_t); a plain int literal is
    // ambiguous between the two, so callers pass the type they mean.
    uint16_t GetNumLayers() const { return uint16_t(m_layers.size()); }
    const AnimFile::LayerEntry* GetLayerEntry(uint16_t index) const;
    const AnimFile::LayerEntry* GetLayerEntry(uint32_t hash) const;

    // Frames
    const AnimFile::FrameEntry* GetFrameEntry(uint16_t sequence, uint16_t frame) const;
    // Video-memory storage: the frame's first layer record in the ".tex" content, null when
    // there is none; GetFrameLayerSpace the bytes held from there on.
    const uint8_t* GetFrameLayer(uint16_t sequence, uint16_t frame) const;
    uint32_t GetFrameLayerSpace(uint16_t sequence, uint16_t frame) const;

    // Series: null when the sequence has none of that name, or does not exist.
    const PointSeries* GetPointSeries(uint16_t sequence, uint32_t hash) const;
    const RectSeries* GetRectSeries(uint16_t sequence, uint32_t hash) const;
    const CallbackSeries* GetCallbackSeries(uint16_t sequence, uint16_t index) const;
    uint32_t GetCallbackName(uint16_t sequence, uint16_t index) const;
    uint32_t GetCallbackValue(uint16_t sequence, uint16_t index, uint16_t frame) const;
    // The largest callback-series count of any sequence: the size of a sprite's callback buffers.
    uint16_t GetMaxCallbackCount() const { return m_maxCallbackCount; }

    // Sprites
    // A new sprite over this data, owned by the caller; the data must outlive it.
    virtual TileAnimation* CreateCellAnimation();

    // Frame holders
    // A new holder owned by the caller: video-memory storage gives a VRAMAnimFrame, streamed
    // storage a StreamedMemoryAnimFrame with the memory-stream flag, else a CartAnimFrame. Null
    // for empty data and for any other storage mode.
    TileAnimFrame* GetNewFrameHolder();

    // Texture
    void AllocVRAM();
    void LoadVRAM();
    void FreeVRAM();
    bool IsVRAMReady() const { return true; }
    GLTexture* GetTexture() { return &m_texture; }

    // Header
    const AnimFile::Header& GetHeader() const { return m_header; }
    uint8_t GetStorage() const { return m_header.m_storage; }
    uint8_t GetPixelFormat() const { return m_header.m_pixelFormat; }
    uint8_t GetCellWidth() const { return m_header.m_cellWidth; }
    uint8_t GetCellHeight() const { return m_header.m_cellHeight; }
    // 0.25 / the header's texture width (height); 0 for a size of 0.
    Real GetQuarterTexelU() const { return m_quarterTexelU; }
    Real GetQuarterTexelV() const { return m_quarterTexelV; }

    // ".tex" access for the frame holders
    // Held in memory (video-memory storage or the memory-stream flag): null when not.
    const uint8_t* GetTexContent() const { return reinterpret_cast<const uint8_t*>(m_pTexContent.get()); }
    uint32_t GetTexContentSize() const { return m_texContentSize; }
    // Kept open for streamed storage without the memory-stream flag; null otherwise.
    FILE* GetTexFile() const { return m_texFile.Get(); }
    uint32_t GetTexFileSize() const { return m_texFileSize; }
    // The buffers a streamed holder needs: the header's largest stored and inflated block sizes,
    // cut to what the ".tex" bytes can hold, so that a damaged header costs no huge allocation.
    // A block larger than these is not loaded. The packed buffer is 0 for raw formats.
    uint32_t GetPackedBufferSize() const { return m_packedBufferSize; }
    uint32_t GetFrameBufferSize() const { return m_frameBufferSize; }
    // Whether width x height texels in the pixel format fit in byteCount bytes, as the texture
    // would read them. False for a pixel format that names no upload format.
    bool FitsTexels(const GLTexture& texture, uint16_t width, uint16_t height, uint64_t byteCount) const;
    // A holder that cannot take a frame from the ".tex" names the file in one debug line, once
    // for the data; nothing more is printed when its failure was named at load.
    void ReportDamagedFrame(uint16_t sequence, uint16_t frame) const;

private:
    bool LoadAnimFile();
    bool ReadAnimFile(const uint8_t* bytes, uint64_t size);
    // Reads one sequence's data block from p (checked whole) and returns its end.
    const uint8_t* ReadSequence(const AnimFile::SequenceEntry& sequence, const uint8_t* p);
    bool LoadTexFile();
    bool ReadWholeTexFile(const std::string& path);
    bool OpenTexFile(const std::string& path);
    void SizeFrameBuffers(uint64_t heldBytes);
    void Clear();

    std::string  m_name;
    bool         m_sharedTexture;
    bool         m_memoryStream;
    bool         m_loaded = false;
    SCOPEDDVFILE m_texFile;  // streamed storage without the memory-stream flag: open for life
    uint32_t     m_texFileSize = 0;
    std::string m_texPath;                   // the ".tex" found
    mutable bool m_texFailureNamed = false;  // one line per ".tex", however many frames fail

    AnimFile::Header                      m_header{};
    std::vector<AnimFile::LayerEntry>     m_layers;
    std::vector<AnimFile::SequenceEntry>  m_sequences;
    std::vector<SequenceData>             m_sequenceData;
    // What the sequence data point into, filled once at load and never resized.
    std::vector<AnimFile::FrameEntry>     m_frames;
    std::vector<PointSeries>              m_pointSeries;
    std::vector<RectSeries>               m_rectSeries;
    std::vector<CallbackSeries>           m_callbackSeries;
    std::vector<AnimFile::PointEntry>     m_points;
    std::vector<AnimFile::RectEntry>      m_rects;
    std::vector<uint32_t>                 m_callbackValues;

    std::unique_ptr<char[]> m_pTexContent;  // a whole-file load, freed as one
    uint32_t                m_texContentSize = 0;
    const uint8_t*          m_pPixelData = nullptr;
    uint32_t                m_packedBufferSize = 0;
    uint32_t                m_frameBufferSize = 0;

    GLTexture m_texture;
    Real      m_quarterTexelU;
    Real      m_quarterTexelV;
    uint16_t  m_maxCallbackCount = 0;
};

}  // namespace dv
