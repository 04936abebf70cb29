#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/LittleEndian.h"

#include <cstdint>

namespace dv {

// The frame records of a tile animation's ".tex" file. A frame is its sequence's number of
// layer records one after the other, each {u32 layer name, u32 tile count N, N tile positions
// {i16 x, i16 y}, N texture positions {u32 u, u32 v} in 16.16}; a streamed frame's texels follow
// at the first 16-byte boundary counted from the start of its block.
struct TexFile {
    static constexpr uint32_t kLayerHeaderSize = 8;
    static constexpr uint32_t kTilePositionSize = 4;
    static constexpr uint32_t kTexturePositionSize = 8;
    static constexpr uint32_t kTexelAlignment = 16;

    // The pixel position of a cell's first corner in animation space; the cell extends by the
    // cell width in x and the cell height in y from it.
    struct TilePosition {
        int16_t x;
        int16_t y;
    };

    // The texture coordinates of that same corner, 0 to 1 across the texture.
    struct TexturePosition {
        Real u;
        Real v;
    };

    // A view of one layer record. Made only over records that MeasureFrame has found whole, so
    // its reads stay inside the bytes held; a tile index past the count reads as 0.
    class FrameLayer {
    public:
        FrameLayer() = default;
        explicit FrameLayer(const uint8_t* record) : m_pRecord(record) {}

        bool IsValid() const { return m_pRecord != nullptr; }
        const uint8_t* GetRecord() const { return m_pRecord; }
        uint32_t GetName() const { return m_pRecord ? ReadLE32(m_pRecord) : 0; }
        uint32_t GetTileCount() const { return m_pRecord ? ReadLE32(m_pRecord + 4) : 0; }

        TilePosition GetTilePosition(uint32_t tile) const
        {
            if (tile >= GetTileCount())
                return TilePosition{0, 0};
            const uint8_t* p = m_pRecord + kLayerHeaderSize + kTilePositionSize * tile;
            return TilePosition{ReadLES16(p), ReadLES16(p + 2)};
        }

        TexturePosition GetTexturePosition(uint32_t tile) const
        {
            const uint32_t count = GetTileCount();
            if (tile >= count)
                return TexturePosition{};
            const uint8_t* p = m_pRecord + kLayerHeaderSize + kTilePositionSize * count + kTexturePositionSize * tile;
            return TexturePosition{ReadLEReal(p), ReadLEReal(p + 4)};
        }

        // The record that follows this one.
        FrameLayer Next() const { return FrameLayer(m_pRecord + GetRecordSize(GetTileCount())); }

        static uint64_t GetRecordSize(uint64_t tileCount)
        {
            return kLayerHeaderSize + (kTilePositionSize + kTexturePositionSize) * tileCount;
        }

    private:
        const uint8_t* m_pRecord = nullptr;
    };

    // Where a frame's parts lie, counted from the start of its first record.
    struct FrameExtent {
        uint32_t m_recordsSize = 0;  // all layer records
        uint32_t m_tileCount = 0;    // of all layers
        uint32_t m_texelOffset = 0;  // the first 16-byte boundary at or after the records
    };

    // Walks layerCount records from frame; false when one of them runs past the held bytes.
    static bool MeasureFrame(const uint8_t* frame, uint64_t held, uint32_t layerCount, FrameExtent& out);
};

}  // namespace dv
