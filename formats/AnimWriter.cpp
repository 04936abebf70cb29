/*
 * Builds an ".anim" and a ".tex" file in memory from a chained description: layers, then sequences
 * whose frames get tiles, pictures and per-frame series. Tile and series calls always go to the
 * last sequence, and tile calls go to the frame chosen by Frame or to all of its frames. Build
 * runs BuildTex first, which packs the distinct cell paints into power-of-two atlases, encodes the
 * frames and records each frame's entry. BuildAnim then writes those entries and the texture
 * layout after a header. The storage mode chooses one shared atlas in video memory or one atlas
 * inside each frame block.
 */
#include "formats/AnimWriter.h"

#include "engine/core/Hash.h"
#include "engine/graphics/PixelFormat.h"
#include "engine/graphics/TADTexFormat.h"
#include "formats/ByteWriter.h"
#include "formats/Files.h"
#include "formats/TexFileWriter.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace dvfmt {

namespace {

// Each char(kJunk) in the output writes only the low byte, 0xA5.
constexpr uint32_t kJunk = 0xA5A5A5A5;  // fields readers must not depend on

// Smallest power of two not below v: 0 and 1 give 1, 5 gives 8, and 8 stays 8.
uint32_t NextPowerOfTwo(uint32_t v)
{
    uint32_t p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

void PadTo(std::string& bytes, size_t alignment)
{
    // Appends zeros up to the next multiple: size 20 at alignment 16 gains 12 bytes, and size 32
    // gains (16 - 0) % 16 = 0.
    bytes.append((alignment - bytes.size() % alignment) % alignment, '\0');
}

}  // namespace

// AnimFiles

void AnimFiles::Write(const std::string& folder, const std::string& name) const
{
    WriteAnimOnly(folder, name);
    WriteFile(folder + "/" + name + ".tex", tex);
}

void AnimFiles::WriteAnimOnly(const std::string& folder, const std::string& name) const
{
    WriteFile(folder + "/" + name + ".anim", anim);
}

void AnimFiles::Write(const TitleFolder& title, const std::string& name) const
{
    Write(title.AnimData(), name);
}

// The cells of one texture: every distinct paint once, in rows, in a power-of-two texture.
class AnimWriter::Atlas {
public:
    Atlas(uint8_t cellWidth, uint8_t cellHeight) : m_cellWidth(cellWidth), m_cellHeight(cellHeight) {}

    // Paints are deduplicated by equality, so identical cells share one slot, and the order of
    // first appearance sets each cell's index.
    void Add(const Paint& paint)
    {
        if (std::find(m_paints.begin(), m_paints.end(), paint) == m_paints.end())
            m_paints.push_back(paint);
    }

    void Finish()
    {
        const uint32_t count = uint32_t(m_paints.size());
        if (count == 0)
            return;
        // A near-square grid: 5 paints give ceil(sqrt 5) = 3 columns and 2 rows. With 8x8 cells
        // the texture is NextPowerOfTwo(24) = 32 wide and NextPowerOfTwo(16) = 16 high. An empty
        // atlas keeps width and height 0.
        m_columns = uint32_t(std::ceil(std::sqrt(double(count))));
        const uint32_t rows = (count + m_columns - 1) / m_columns;
        width = NextPowerOfTwo(std::max(1u, m_columns * m_cellWidth));
        height = NextPowerOfTwo(std::max(1u, rows * m_cellHeight));
    }

    uint32_t IndexOf(const Paint& paint) const
    {
        // Returns the paint count for a paint that was never added; every caller looks up paints
        // taken from the same tiles it added.
        return uint32_t(std::find(m_paints.begin(), m_paints.end(), paint) - m_paints.begin());
    }
    // Texel position of a cell's first corner.
    uint32_t CellX(uint32_t index) const { return index % m_columns * m_cellWidth; }
    uint32_t CellY(uint32_t index) const { return index / m_columns * m_cellHeight; }
    // 16.16 texture coordinates of that corner.
    uint32_t U(uint32_t index) const { return uint32_t((uint64_t(CellX(index)) << 16) / width); }
    uint32_t V(uint32_t index) const { return uint32_t((uint64_t(CellY(index)) << 16) / height); }

    const std::vector<Paint>& Paints() const { return m_paints; }

    uint32_t width = 0;
    uint32_t height = 0;

private:
    uint8_t m_cellWidth;
    uint8_t m_cellHeight;
    uint32_t m_columns = 1;
    std::vector<Paint> m_paints;
};

// Names

AnimWriter::Name::Name(const char* name) : hash(dv::HashString(name)) {}
// Layers, sequences and series are kept and written only as this hash.
AnimWriter::Name::Name(const std::string& name) : hash(dv::HashString(name.c_str())) {}

// Format

AnimWriter& AnimWriter::Cell(uint8_t width, uint8_t height)
{
    m_cellWidth = width;
    m_cellHeight = height;
    return *this;
}

AnimWriter& AnimWriter::Format(uint8_t tadFormat)
{
    m_format = tadFormat;
    return *this;
}

AnimWriter& AnimWriter::Packed(bool packed)
{
    // A plain format from eRGBA5551 to eLuminanceAlpha moves by the fixed distance to its packed
    // twin, and a packed format moves back; other formats stay. The result depends on the current
    // format, so Format called afterwards overrides it.
    constexpr uint8_t kTwinDistance = dv::TADTexFormat::ePackedRGBA5551 - dv::TADTexFormat::eRGBA5551;
    if (packed && m_format >= dv::TADTexFormat::eRGBA5551 && m_format <= dv::TADTexFormat::eLuminanceAlpha)
        m_format += kTwinDistance;
    else if (!packed && dv::TADTexFormat::IsPacked(m_format))
        m_format -= kTwinDistance;
    return *this;
}

AnimWriter& AnimWriter::Storage(uint8_t mode)
{
    m_storage = mode;
    return *this;
}

AnimWriter& AnimWriter::ShareIdenticalBlocks(bool share)
{
    m_shareBlocks = share;
    return *this;
}

// Layers and sequences

AnimWriter& AnimWriter::Layer(Name name, dv::Real depth)
{
    m_layers.push_back({name.hash, depth});
    return *this;
}

AnimWriter& AnimWriter::Sequence(Name name, uint32_t frames)
{
    SequenceDraft sequence;
    sequence.name = name.hash;
    sequence.frameCount = frames;
    sequence.tiles.resize(frames);
    m_sequences.push_back(std::move(sequence));
    // A new sequence starts with an empty tile list per frame and with all frames selected.
    m_selectedFrame = -1;
    return *this;
}

AnimWriter::SequenceDraft* AnimWriter::Current()
{
    // Before the first Sequence there is no current sequence, and tile and series calls do
    // nothing.
    return m_sequences.empty() ? nullptr : &m_sequences.back();
}

AnimWriter& AnimWriter::FrameLayers(std::vector<Name> layers)
{
    if (SequenceDraft* sequence = Current()) {
        // Replaces the writer-wide layer list for this sequence's frame records and for its layer
        // count.
        sequence->hasFrameLayers = true;
        sequence->frameLayers.clear();
        for (const Name& layer : layers)
            sequence->frameLayers.push_back(layer.hash);
    }
    return *this;
}

AnimWriter& AnimWriter::Frame(uint32_t frame)
{
    // The choice holds until the next Frame, AllFrames or Sequence call. An index at or past the
    // frame count matches no frame, so later tiles are dropped.
    m_selectedFrame = frame;
    return *this;
}

AnimWriter& AnimWriter::AllFrames()
{
    m_selectedFrame = -1;
    return *this;
}

// Tiles

AnimWriter& AnimWriter::Tile(Name layer, int16_t x, int16_t y, Rgba colour)
{
    return Tile(layer, x, y, colour, colour);
}

AnimWriter& AnimWriter::Tile(Name layer, int16_t x, int16_t y, Rgba colour, Rgba border)
{
    SequenceDraft* sequence = Current();
    if (sequence == nullptr)
        return *this;
    // A colour tile gets its fill inside the cell and its border on the cell's outer texels; it
    // carries no texels.
    const TileDraft tile{layer.hash, x, y, Paint{colour, border, {}}};
    for (uint32_t frame = 0; frame < sequence->frameCount; ++frame) {
        if (m_selectedFrame < 0 || m_selectedFrame == frame)
            sequence->tiles[frame].push_back(tile);
    }
    return *this;
}

AnimWriter& AnimWriter::Tiles(Name layer, int16_t x, int16_t y, uint32_t columns, uint32_t rows, Rgba colour)
{
    for (uint32_t row = 0; row < rows; ++row) {
        for (uint32_t column = 0; column < columns; ++column)
            Tile(layer, int16_t(x + column * m_cellWidth), int16_t(y + row * m_cellHeight), colour);
    }
    return *this;
}

AnimWriter& AnimWriter::Picture(Name layer, int16_t x, int16_t y, const Image& image)
{
    SequenceDraft* sequence = Current();
    if (sequence == nullptr)
        return *this;
    // The image is cut into cell-sized pieces from its top-left corner, and each piece becomes one
    // tile with its own texels.
    for (uint32_t top = 0; top < image.height; top += m_cellHeight) {
        for (uint32_t left = 0; left < image.width; left += m_cellWidth) {
            auto texels = std::make_shared<std::vector<Rgba>>();
            texels->reserve(size_t(m_cellWidth) * m_cellHeight);
            for (uint32_t cy = 0; cy < m_cellHeight; ++cy)
                for (uint32_t cx = 0; cx < m_cellWidth; ++cx)
                    texels->push_back(image.At(left + cx, top + cy));
            const TileDraft tile{layer.hash, int16_t(x + left), int16_t(y + top), Paint{Rgba{}, Rgba{}, texels}};
            for (uint32_t frame = 0; frame < sequence->frameCount; ++frame) {
                if (m_selectedFrame < 0 || m_selectedFrame == frame)
                    sequence->tiles[frame].push_back(tile);
            }
        }
    }
    return *this;
}

// Series

AnimWriter& AnimWriter::Point(Name name, PointEntry point)
{
    SequenceDraft* sequence = Current();
    // Repeats the same value once for every frame of the current sequence.
    return sequence ? Points(name, std::vector<PointEntry>(sequence->frameCount, point)) : *this;
}

AnimWriter& AnimWriter::Points(Name name, std::vector<PointEntry> perFrame)
{
    if (SequenceDraft* sequence = Current()) {
        // A list shorter than the frame count is padded with kNoPoint, and a longer one is cut to
        // the frame count.
        perFrame.resize(sequence->frameCount, kNoPoint);
        sequence->points.push_back({name.hash, std::move(perFrame)});
    }
    return *this;
}

AnimWriter& AnimWriter::Rect(Name name, RectEntry rect)
{
    SequenceDraft* sequence = Current();
    return sequence ? Rects(name, std::vector<RectEntry>(sequence->frameCount, rect)) : *this;
}

AnimWriter& AnimWriter::Rects(Name name, std::vector<RectEntry> perFrame)
{
    if (SequenceDraft* sequence = Current()) {
        perFrame.resize(sequence->frameCount, kNoRect);
        sequence->rects.push_back({name.hash, std::move(perFrame)});
    }
    return *this;
}

AnimWriter& AnimWriter::Callback(Name name, std::vector<uint32_t> perFrame)
{
    if (SequenceDraft* sequence = Current()) {
        perFrame.resize(sequence->frameCount, 0);
        sequence->callbacks.push_back({name.hash, std::move(perFrame)});
    }
    return *this;
}

// Output

std::vector<uint32_t> AnimWriter::RecordLayers(const SequenceDraft& sequence) const
{
    // The sequence's own layers when FrameLayers was called; otherwise every layer in the order
    // Layer was called.
    if (sequence.hasFrameLayers)
        return sequence.frameLayers;
    std::vector<uint32_t> layers;
    for (const LayerDraft& layer : m_layers)
        layers.push_back(layer.name);
    return layers;
}

std::string AnimWriter::FrameRecords(const SequenceDraft& sequence, uint32_t frame,
                                      const Atlas& atlas) const
{
    std::string records;
    // Per layer: its hash and tile count, then every position, then every texture coordinate.
    // Tiles on a layer missing from the list are not written, and a layer listed twice writes its
    // tiles twice.
    for (uint32_t layer : RecordLayers(sequence)) {
        std::vector<const TileDraft*> tiles;
        for (const TileDraft& tile : sequence.tiles[frame]) {
            if (tile.layer == layer)
                tiles.push_back(&tile);
        }
        records += Le32(layer) + Le32(uint32_t(tiles.size()));
        for (const TileDraft* tile : tiles)
            records += Le16(uint16_t(tile->x)) + Le16(uint16_t(tile->y));
        for (const TileDraft* tile : tiles) {
            const uint32_t index = atlas.IndexOf(tile->paint);
            records += Le32(atlas.U(index)) + Le32(atlas.V(index));
        }
    }
    return records;
}

std::string AnimWriter::EncodeCells(const Atlas& atlas) const
{
    // Texels not covered by a cell keep the default Rgba. A cell one texel wide or high is all
    // edge, so it shows only the border.
    std::vector<Rgba> texels(size_t(atlas.width) * atlas.height);
    const std::vector<Paint>& paints = atlas.Paints();
    for (uint32_t index = 0; index < paints.size(); ++index) {
        for (uint32_t y = 0; y < m_cellHeight; ++y) {
            for (uint32_t x = 0; x < m_cellWidth; ++x) {
                const Paint& paint = paints[index];
                const bool edge = x == 0 || y == 0 || x + 1 == m_cellWidth || y + 1 == m_cellHeight;
                texels[size_t(atlas.CellY(index) + y) * atlas.width + atlas.CellX(index) + x] =
                    paint.texels ? (*paint.texels)[size_t(y) * m_cellWidth + x]
                                          : edge ? paint.border : paint.fill;
            }
        }
    }

    dv::PixelFormat::ePixelFormat format;
    // An index with no pixel format is written as two zero bytes per texel.
    const bool known = dv::TADTexFormat::GetPixelFormat(m_format, format);
    const GLenum glFormat = dv::GetGLFormat(dv::TADTexFormat::GetTextureFormat(m_format));
    std::string bytes;
    for (const Rgba& texel : texels)
        bytes += known ? EncodeTexel(format, texel, glFormat) : std::string(2, '\0');
    return bytes;
}

AnimFiles AnimWriter::Build() const
{
    AnimFiles files;
    // BuildAnim needs the frame entries and the inflated texture size that BuildTex leaves in
    // files, so the order is fixed.
    const TexLayout layout = BuildTex(files);
    BuildAnim(layout, files);
    return files;
}

// The ".tex" file, and the frame entries that point into it.
AnimWriter::TexLayout AnimWriter::BuildTex(AnimFiles& files) const
{
    // In video memory, frame blocks hold only records, each aligned to 4; the shared cells follow
    // at pixelDataOffset, aligned to 16, and a packed format deflates the whole file. Otherwise
    // each block holds records, padding to 16 and its own cells, and a packed format deflates each
    // block.
    const bool vram = m_storage == dv::AnimFile::eVRAM;
    const bool packed = dv::TADTexFormat::IsPacked(m_format);
    TexLayout layout;
    // In video memory the cells of every frame lie in one texture after all the frame records.
    Atlas shared(m_cellWidth, m_cellHeight);
    if (vram) {
        for (const SequenceDraft& sequence : m_sequences)
            for (const std::vector<TileDraft>& frame : sequence.tiles)
                for (const TileDraft& tile : frame)
                    shared.Add(tile.paint);
        shared.Finish();
    }
    std::map<std::string, uint32_t> written;  // block bytes -> offset
    std::string tex;
    for (const SequenceDraft& sequence : m_sequences) {
        files.frames.emplace_back();
        for (uint32_t frame = 0; frame < sequence.frameCount; ++frame) {
            Atlas own(m_cellWidth, m_cellHeight);
            if (!vram) {
                for (const TileDraft& tile : sequence.tiles[frame])
                    own.Add(tile.paint);
                own.Finish();
            }
            std::string block = FrameRecords(sequence, frame, vram ? shared : own);
            const uint32_t inflatedSize = uint32_t(block.size());
            if (!vram) {
                PadTo(block, 16);
                block += EncodeCells(own);
                layout.maxInflatedFrameSize =
                    std::max(layout.maxInflatedFrameSize, uint32_t(block.size()));
                if (packed)
                    block = Deflate(block);
            }
            // The key is the final block bytes, deflated or not, so identical frames share one
            // offset when sharing is on.
            auto found = m_shareBlocks ? written.find(block) : written.end();
            const uint32_t offset = found != written.end() ? found->second : uint32_t(tex.size());
            if (found == written.end()) {
                written.emplace(block, offset);
                tex += block;
                if (vram)
                    PadTo(tex, 4);
            }
            // Shared blocks still count here; video-memory storage zeroes this value afterwards.
            layout.maxStoredFrameSize = std::max(layout.maxStoredFrameSize, uint32_t(block.size()));
            // In video memory the own atlas stays empty, so width and height are 0 and the size is
            // the record size.
            files.frames.back().push_back({offset, vram ? inflatedSize : uint32_t(block.size()),
                                           uint16_t(own.width), uint16_t(own.height)});
        }
    }
    if (vram) {
        PadTo(tex, 16);
        layout.pixelDataOffset = uint32_t(tex.size());
        tex += EncodeCells(shared);
        layout.maxStoredFrameSize = 0;
    }
    // The shared atlas is filled only in video memory; other storage writes a texture size of 0 x
    // 0.
    layout.textureWidth = uint16_t(shared.width);
    layout.textureHeight = uint16_t(shared.height);
    files.inflatedTex = tex;
    files.tex = vram && packed ? Deflate(tex) : tex;
    return layout;
}

// The ".anim" file: header, layer table, sequence entries, then per sequence its frame entries
// and series.
void AnimWriter::BuildAnim(const TexLayout& layout, AnimFiles& files) const
{
    std::string& anim = files.anim;
    // A 36-byte header: six 32-bit words, three 16-bit fields and six single bytes, all
    // little-endian.
    anim = Le32(kJunk) + Le32(uint32_t(files.inflatedTex.size())) +
           Le32(layout.maxStoredFrameSize) + Le32(layout.maxInflatedFrameSize) +
           Le32(uint32_t(m_sequences.size())) + Le32(layout.pixelDataOffset) +
           Le16(uint16_t(m_layers.size())) + Le16(layout.textureWidth) +
           Le16(layout.textureHeight) + char(m_cellWidth) + char(kJunk) + char(m_cellHeight) +
           char(kJunk) + char(m_format) + char(m_storage);
    for (const LayerDraft& layer : m_layers)
        anim += Le32(layer.name) + Le32(uint32_t(layer.depth.raw));
    for (const SequenceDraft& sequence : m_sequences) {
        files.sequenceEntryOffsets.push_back(uint32_t(anim.size()));
        // Sixteen bytes per sequence; the layer count is clamped to 255.
        anim += Le32(sequence.name) + Le32(kJunk) + Le32(sequence.frameCount) +
                char(std::min<size_t>(RecordLayers(sequence).size(), 255)) + char(sequence.points.size()) +
                char(sequence.rects.size()) + char(sequence.callbacks.size());
    }
    for (size_t s = 0; s < m_sequences.size(); ++s) {
        const SequenceDraft& sequence = m_sequences[s];
        // Frame entries are 12 bytes each. Each series follows them as its hash and one value per
        // frame, since every series was sized to the frame count.
        files.frameTableOffsets.push_back(uint32_t(anim.size()));
        for (const dv::AnimFile::FrameEntry& entry : files.frames[s])
            anim += Le32(entry.m_offset) + Le32(entry.m_storedSize) + Le16(entry.m_width) +
                    Le16(entry.m_height);
        for (const Series<PointEntry>& series : sequence.points) {
            anim += Le32(series.name);
            for (const PointEntry& point : series.values)
                anim += Le16(uint16_t(point.x)) + Le16(uint16_t(point.y));
        }
        for (const Series<RectEntry>& series : sequence.rects) {
            anim += Le32(series.name);
            for (const RectEntry& rect : series.values)
                anim += Le16(uint16_t(rect.x0)) + Le16(uint16_t(rect.y0)) +
                        Le16(uint16_t(rect.x1)) + Le16(uint16_t(rect.y1));
        }
        for (const Series<uint32_t>& series : sequence.callbacks) {
            anim += Le32(series.name);
            for (uint32_t value : series.values)
                anim += Le32(value);
        }
    }
}

// The colour as the chosen format will show it. An index with no pixel format gives the default
// Rgba, a luminance-alpha format shows red as grey with the alpha kept, and any other format
// quantises the colour.
Rgba AnimWriter::Shown(Rgba colour) const
{
    dv::PixelFormat::ePixelFormat format;
    if (!dv::TADTexFormat::GetPixelFormat(m_format, format))
        return Rgba{};
    if (dv::TADTexFormat::GetTextureFormat(m_format) == dv::TextureFormat::eLuminanceAlpha)
        return Rgba{colour.r, colour.r, colour.r, colour.a};
    return QuantiseTexel(format, colour);
}

}  // namespace dvfmt
