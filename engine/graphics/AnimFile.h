#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>

namespace dv {

// The records of a ".anim" file, as the engine holds them once loaded. On disk every number is
// little-endian and the records follow one another without padding: the header, the layer
// table, the sequence table, then for each sequence its frame entries and its point, rect and
// callback series. All names are djb2 hashes.
struct AnimFile {
    // Sizes on disk
    static constexpr uint32_t kHeaderSize = 36;
    static constexpr uint32_t kLayerEntrySize = 8;
    static constexpr uint32_t kSequenceEntrySize = 16;
    static constexpr uint32_t kFrameEntrySize = 12;
    static constexpr uint32_t kSeriesNameSize = 4;
    static constexpr uint32_t kPointSize = 4;
    static constexpr uint32_t kRectSize = 8;
    static constexpr uint32_t kCallbackSize = 4;

    // Names with a fixed meaning in every sprite query
    static constexpr uint32_t kCurrentSequence = 0xb88b88e1;  // the sequence playing now
    static constexpr uint32_t kBoundingRect = 0x8150602f;     // rect series: the sprite's bounds

    // Storage modes
    enum eStorage : uint8_t {
        eStreamed = 0,  // one texture block per frame, read when the frame is shown
        eVRAM = 2,      // one texture for the whole animation, uploaded at load
    };

    struct Header {
        uint32_t m_inflatedTexSize;       // the whole ".tex" inflated (packed video-memory storage)
        uint32_t m_maxStoredFrameSize;    // largest frame block as stored
        uint32_t m_maxInflatedFrameSize;  // largest frame block inflated
        uint32_t m_sequenceCount;
        uint32_t m_pixelDataOffset;       // video-memory storage: the texels in the ".tex" file
        uint16_t m_layerCount;
        uint16_t m_textureWidth;
        uint16_t m_textureHeight;
        uint8_t  m_cellWidth;
        uint8_t  m_cellHeight;
        uint8_t  m_pixelFormat;           // TADTexFormat
        uint8_t  m_storage;               // eStorage
    };

    struct LayerEntry {
        uint32_t m_name;
        Real     m_depth;  // default depth offset of the layer; read as at least -INT32_MAX raw
    };

    struct SequenceEntry {
        uint32_t m_name;
        uint32_t m_frameCount;
        uint8_t  m_layersPerFrame;
        uint8_t  m_pointSeriesCount;
        uint8_t  m_rectSeriesCount;
        uint8_t  m_callbackSeriesCount;
    };

    struct FrameEntry {
        uint32_t m_offset;      // of the frame's layer records (video memory) or block (streamed)
        uint32_t m_storedSize;  // of the frame's block
        uint16_t m_width;       // of the frame's own texture (streamed)
        uint16_t m_height;
    };

    // Pixels in animation space, before flips, anchor, rotation, scale and position.
    struct PointEntry {
        int16_t x;
        int16_t y;

        constexpr bool operator==(const PointEntry& o) const { return x == o.x && y == o.y; }
        constexpr bool operator!=(const PointEntry& o) const { return !(*this == o); }
    };

    struct RectEntry {
        int16_t x0;
        int16_t y0;
        int16_t x1;
        int16_t y1;

        constexpr bool operator==(const RectEntry& o) const
        {
            return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1;
        }
        constexpr bool operator!=(const RectEntry& o) const { return !(*this == o); }
    };

    // A frame in which a series has no point or rectangle.
    static constexpr PointEntry NIL_POINT_ENTRY{-32768, -32768};
    static constexpr RectEntry NIL_RECT_ENTRY{-32768, -32768, -32768, -32768};
};

// A named entry per frame of one sequence, in the data's storage.
template <typename Entry>
struct FrameSeries {
    uint32_t     m_name;
    uint16_t     m_frameCount;
    const Entry* m_pEntries;

    // none for a frame outside the sequence.
    Entry GetEntry(int32_t frame, Entry none) const
    {
        return frame >= 0 && frame < m_frameCount ? m_pEntries[frame] : none;
    }
};

// The series named hash among count of them; null when none is.
template <typename Series>
const Series* FindSeries(const Series* series, uint32_t count, uint32_t hash)
{
    for (uint32_t i = 0; i < count; ++i) {
        if (series[i].m_name == hash)
            return &series[i];
    }
    return nullptr;
}

// A named point per frame of one sequence. A frame outside the sequence has no point.
struct PointSeries : FrameSeries<AnimFile::PointEntry> {
    AnimFile::PointEntry GetPoint(int32_t frame) const { return GetEntry(frame, AnimFile::NIL_POINT_ENTRY); }
    bool HasPoint(int32_t frame) const { return GetPoint(frame) != AnimFile::NIL_POINT_ENTRY; }
};

// A named rectangle per frame of one sequence. A frame outside the sequence has no rectangle.
struct RectSeries : FrameSeries<AnimFile::RectEntry> {
    AnimFile::RectEntry GetRect(int32_t frame) const { return GetEntry(frame, AnimFile::NIL_RECT_ENTRY); }
    bool HasRect(int32_t frame) const { return GetRect(frame) != AnimFile::NIL_RECT_ENTRY; }
};

// A named value per frame of one sequence, reported to game code when the frame is shown.
// A frame outside the sequence has the value 0, no callback.
struct CallbackSeries : FrameSeries<uint32_t> {
    uint32_t GetValue(int32_t frame) const { return GetEntry(frame, 0); }
};

}  // namespace dv
