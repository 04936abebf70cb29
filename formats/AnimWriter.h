#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/graphics/AnimFile.h"
#include "formats/ByteWriter.h"
#include "formats/Files.h"
#include "formats/Image.h"
#include "formats/Rgba.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dvfmt {

struct TitleFolder;

// The two files of a tile animation as bytes, with where the writer put things, so that a test
// can damage a field before writing them.
struct AnimFiles {
    // Header fields of the ".anim" file
    static constexpr uint32_t kInflatedTexSize = 4;
    static constexpr uint32_t kMaxStoredFrameSize = 8;
    static constexpr uint32_t kMaxInflatedFrameSize = 12;
    static constexpr uint32_t kSequenceCount = 16;
    static constexpr uint32_t kPixelDataOffset = 20;
    static constexpr uint32_t kLayerCount = 24;
    static constexpr uint32_t kTextureWidth = 26;
    static constexpr uint32_t kTextureHeight = 28;
    static constexpr uint32_t kCellWidth = 30;
    static constexpr uint32_t kCellHeight = 32;
    static constexpr uint32_t kPixelFormat = 34;
    static constexpr uint32_t kStorage = 35;
    // Fields of a frame entry, counted from the entry
    static constexpr uint32_t kFrameOffset = 0;
    static constexpr uint32_t kFrameStoredSize = 4;
    static constexpr uint32_t kFrameWidth = 8;
    static constexpr uint32_t kFrameHeight = 10;

    std::string anim;
    std::string tex;
    // Per sequence: where its entry and its frame entries lie in "anim", and the frame entries
    // as written. Offsets in a frame entry count in the inflated ".tex" bytes when the whole
    // file is packed (video memory), and in the file otherwise.
    std::vector<uint32_t>                                    sequenceEntryOffsets;
    std::vector<uint32_t>                                    frameTableOffsets;
    std::vector<std::vector<dv::AnimFile::FrameEntry>>       frames;
    // The ".tex" bytes before the whole file was packed (equal to "tex" otherwise).
    std::string                                              inflatedTex;

    uint32_t FrameEntryOffset(uint32_t sequence, uint32_t frame) const
    {
        return frameTableOffsets[sequence] + dv::AnimFile::kFrameEntrySize * frame;
    }

    // Damage: the byte writer's writes at an offset, named beside the offsets above.
    static void Put8(std::string& bytes, uint32_t at, uint8_t v) { dvfmt::Put8(bytes, at, v); }
    static void Put16(std::string& bytes, uint32_t at, uint16_t v) { dvfmt::Put16(bytes, at, v); }
    static void Put32(std::string& bytes, uint32_t at, uint32_t v) { dvfmt::Put32(bytes, at, v); }

    // Writes folder/name.anim and folder/name.tex (folders on the way are made).
    void Write(const std::string& folder, const std::string& name) const;
    void WriteAnimOnly(const std::string& folder, const std::string& name) const;
    // Into the title's AnimData folder, where the path registry finds animations.
    void Write(const TitleFolder& title, const std::string& name) const;
};

// A tile animation stated in a few lines and written as its ".anim" and ".tex" files, in any
// storage mode and pixel format. Every tile is a cell of one colour (or a colour with a one-texel
// border); the writer lays the cells out in a texture and fills in every table:
//   AnimWriter().Layer("Body").Layer("Hat", 1.0)
//       .Sequence("Walk", 3).Tile("Body", 0, 0, kRed).Frame(2).Tile("Hat", 0, -8, kBlue)
//       .Point("Origin", {4, 8}).Bounds({0, -8, 8, 8}).Callback("Step", {0, 7, 0})
//       .Streamed().Packed().Write(tablet, "Hero");
class AnimWriter {
public:
    using PointEntry = dv::AnimFile::PointEntry;
    using RectEntry = dv::AnimFile::RectEntry;
    static constexpr PointEntry kNoPoint = dv::AnimFile::NIL_POINT_ENTRY;
    static constexpr RectEntry kNoRect = dv::AnimFile::NIL_RECT_ENTRY;

    // A name as its djb2 hash, or a hash as it is.
    struct Name {
        Name(const char* name);
        Name(const std::string& name);
        Name(uint32_t value) : hash(value) {}
        uint32_t hash;
    };

    // Format: 8 x 8 cells, pixel format 20 (RGBA 5-5-5-1) in video memory by default.
    AnimWriter& Cell(uint8_t width, uint8_t height);
    AnimWriter& Format(uint8_t tadFormat);
    // The zlib-packed twin of 20, 21 or 22 (40, 41, 42).
    AnimWriter& Packed(bool packed = true);
    AnimWriter& Vram() { return Storage(dv::AnimFile::eVRAM); }
    AnimWriter& Streamed() { return Storage(dv::AnimFile::eStreamed); }
    AnimWriter& Storage(uint8_t mode);
    // Frames with the same records and texels share one block (one offset).
    AnimWriter& ShareIdenticalBlocks(bool share = true);

    // Layers: the layer table, in order.
    AnimWriter& Layer(Name name, dv::Real depth = dv::Real());

    // Sequences: the calls that follow describe the sequence named last.
    AnimWriter& Sequence(Name name, uint32_t frames);
    // The layer records of each frame, in order; one per table layer unless set. A name
    // missing from the layer table makes a record that sprites skip; {} makes frames without
    // layers.
    AnimWriter& FrameLayers(std::vector<Name> layers);
    // Which frames Tile adds to: all of them (after Sequence), or one.
    AnimWriter& Frame(uint32_t frame);
    AnimWriter& AllFrames();

    // Tiles: a cell at (x, y) in animation space on a layer of the frame's records.
    AnimWriter& Tile(Name layer, int16_t x, int16_t y, Rgba colour);
    AnimWriter& Tile(Name layer, int16_t x, int16_t y, Rgba colour, Rgba border);
    // columns x rows cells side by side from (x, y).
    AnimWriter& Tiles(Name layer, int16_t x, int16_t y, uint32_t columns, uint32_t rows, Rgba colour);
    // A whole picture from (x, y), cut into cells; texels past its edges are clear.
    AnimWriter& Picture(Name layer, int16_t x, int16_t y, const Image& image);

    // Series of the sequence: one value for every frame, or one per frame (missing frames
    // have none).
    AnimWriter& Point(Name name, PointEntry point);
    AnimWriter& Points(Name name, std::vector<PointEntry> perFrame);
    AnimWriter& Rect(Name name, RectEntry rect);
    AnimWriter& Rects(Name name, std::vector<RectEntry> perFrame);
    // The bounding rectangle series (0x8150602f).
    AnimWriter& Bounds(RectEntry rect) { return Rect(dv::AnimFile::kBoundingRect, rect); }
    AnimWriter& Callback(Name name, std::vector<uint32_t> perFrame);

    // Output
    AnimFiles Build() const;
    void Write(const std::string& folder, const std::string& name) const { Build().Write(folder, name); }
    void Write(const TitleFolder& title, const std::string& name) const { Build().Write(title, name); }

    // Queries
    uint8_t GetFormat() const { return m_format; }
    uint8_t GetCellWidth() const { return m_cellWidth; }
    uint8_t GetCellHeight() const { return m_cellHeight; }
    // The colour GL shows for a texel of this colour in the fixture's pixel format.
    Rgba Shown(Rgba colour) const;

private:
    struct Paint {
        Rgba fill;
        Rgba border;
        // A cell of a picture, when set; shared by the frames that show it.
        std::shared_ptr<const std::vector<Rgba>> texels;
        bool operator==(const Paint& o) const
        {
            return fill == o.fill && border == o.border &&
                   (texels == o.texels || (texels && o.texels && *texels == *o.texels));
        }
    };
    struct TileDraft {
        uint32_t layer;
        int16_t  x;
        int16_t  y;
        Paint    paint;
    };
    template <typename T>
    struct Series {
        uint32_t       name;
        std::vector<T> values;
    };
    struct SequenceDraft {
        uint32_t                            name;
        uint32_t                            frameCount;
        bool                                hasFrameLayers = false;
        std::vector<uint32_t>               frameLayers;
        std::vector<std::vector<TileDraft>> tiles;  // per frame
        std::vector<Series<PointEntry>>     points;
        std::vector<Series<RectEntry>>      rects;
        std::vector<Series<uint32_t>>       callbacks;
    };
    struct LayerDraft {
        uint32_t name;
        dv::Real depth;
    };
    // What the ".anim" header says of the ".tex" file.
    struct TexLayout {
        uint32_t maxStoredFrameSize = 0;
        uint32_t maxInflatedFrameSize = 0;
        uint32_t pixelDataOffset = 0;
        uint16_t textureWidth = 0;
        uint16_t textureHeight = 0;
    };
    class Atlas;

    SequenceDraft* Current();
    std::vector<uint32_t> RecordLayers(const SequenceDraft& sequence) const;
    std::string FrameRecords(const SequenceDraft& sequence, uint32_t frame,
                             const Atlas& atlas) const;
    std::string EncodeCells(const Atlas& atlas) const;
    TexLayout BuildTex(AnimFiles& files) const;
    void BuildAnim(const TexLayout& layout, AnimFiles& files) const;

    uint8_t                    m_cellWidth = 8;
    uint8_t                    m_cellHeight = 8;
    uint8_t                    m_format = 20;
    uint8_t                    m_storage = dv::AnimFile::eVRAM;
    bool                       m_shareBlocks = false;
    std::vector<LayerDraft>    m_layers;
    std::vector<SequenceDraft> m_sequences;
    int64_t                    m_selectedFrame = -1;  // -1: all frames
};

}  // namespace dvfmt
