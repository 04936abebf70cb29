/*
 * Loads a tile animation's .anim description and its .tex texel data and answers lookups on them.
 * The constructor reads the .anim file, then the .tex file only if that succeeded, and unless the
 * texture is shared, allocates and fills the GL texture. ReadAnimFile checks every block size
 * against the bytes held before copying anything, reserves each flat vector to its final count,
 * and ReadSequence then appends frames, series and per-frame values while each SequenceData keeps
 * pointers into those vectors. The .tex content is either held whole in memory or kept as an open
 * file, and GetNewFrameHolder makes the frame holder matching that choice. m_texFailureNamed keeps
 * a texture failure already logged from being logged again.
 */
#include "engine/graphics/TileAnimData.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/FileSystem.h"
#include "engine/core/LittleEndian.h"
#include "engine/core/Loader.h"
#include "engine/core/PathRegistry.h"
#include "engine/graphics/CartAnimFrame.h"
#include "engine/graphics/StreamedMemoryAnimFrame.h"
#include "engine/graphics/TADTexFormat.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/graphics/VRAMAnimFrame.h"

#include <zlib.h>

#include <algorithm>
#include <new>

namespace dv {

namespace {

// Deflate packs at most this many bytes into one: a larger claim is a damaged header.
constexpr uint64_t kMaxInflateRatio = 1032;
// No frame block of a real animation comes near this; a header claiming more is damaged.
constexpr uint64_t kMaxFrameBlockSize = 64u << 20;

// A quarter texel in texture coordinates: for a size of 256 this is 0.25 / 256; a zero size gives
// 0 instead of dividing by zero.
Real QuarterTexel(uint16_t size)
{
    return size == 0 ? Real() : Real(0.25) / Real(unsigned(size));
}

// The bytes one sequence takes after the sequence table.
uint64_t SequenceBlockSize(uint64_t frames, uint64_t points, uint64_t rects, uint64_t callbacks)
{
    // Each series is a name followed by one value per frame, so a sequence of 10 frames with one
    // point series takes 10 frame entries, one series name and 10 points.
    return frames * AnimFile::kFrameEntrySize + points * (AnimFile::kSeriesNameSize + frames * AnimFile::kPointSize) +
           rects * (AnimFile::kSeriesNameSize + frames * AnimFile::kRectSize) +
           callbacks * (AnimFile::kSeriesNameSize + frames * AnimFile::kCallbackSize);
}

// Reads fixed header offsets; ReadAnimFile calls it only after checking that size covers
// kHeaderSize.
AnimFile::Header ReadHeader(const uint8_t* p)
{
    AnimFile::Header h;
    h.m_inflatedTexSize = ReadLE32(p + 4);
    h.m_maxStoredFrameSize = ReadLE32(p + 8);
    h.m_maxInflatedFrameSize = ReadLE32(p + 12);
    h.m_sequenceCount = ReadLE32(p + 16);
    h.m_pixelDataOffset = ReadLE32(p + 20);
    h.m_layerCount = ReadLE16(p + 24);
    h.m_textureWidth = ReadLE16(p + 26);
    h.m_textureHeight = ReadLE16(p + 28);
    h.m_cellWidth = p[30];
    h.m_cellHeight = p[32];
    h.m_pixelFormat = p[34];
    h.m_storage = p[35];
    return h;
}

// Called only on entries within the table that ReadAnimFile has checked lies inside the file.
AnimFile::SequenceEntry ReadSequenceEntry(const uint8_t* p)
{
    return AnimFile::SequenceEntry{ReadLE32(p), ReadLE32(p + 8), p[12], p[13], p[14], p[15]};
}

// How many records of each kind the sequences hold.
struct SeriesTotals {
    uint64_t frames = 0;
    uint64_t pointSeries = 0, rectSeries = 0, callbackSeries = 0;
    // These count per-frame values: series count times frame count, summed over all sequences.
    uint64_t points = 0, rects = 0, callbackValues = 0;
};

// Checks that the data blocks of count sequences fit in the held bytes after the table.
bool MeasureSequences(const uint8_t* table, uint32_t count, uint64_t held, SeriesTotals& totals)
{
    // held shrinks by each block, so the blocks must fit end to end, not only one at a time: with
    // 100 bytes held, two blocks of 60 fail at the second.
    for (uint32_t i = 0; i < count; ++i) {
        const AnimFile::SequenceEntry s = ReadSequenceEntry(table + AnimFile::kSequenceEntrySize * i);
        // Frames are numbered in 16 bits everywhere.
        if (s.m_frameCount > 0xFFFF)
            return false;
        const uint64_t size =
            SequenceBlockSize(s.m_frameCount, s.m_pointSeriesCount, s.m_rectSeriesCount, s.m_callbackSeriesCount);
        if (size > held)
            return false;
        held -= size;
        totals.frames += s.m_frameCount;
        totals.pointSeries += s.m_pointSeriesCount;
        totals.rectSeries += s.m_rectSeriesCount;
        totals.callbackSeries += s.m_callbackSeriesCount;
        totals.points += uint64_t(s.m_pointSeriesCount) * s.m_frameCount;
        totals.rects += uint64_t(s.m_rectSeriesCount) * s.m_frameCount;
        totals.callbackValues += uint64_t(s.m_callbackSeriesCount) * s.m_frameCount;
    }
    return true;
}

}  // namespace

TileAnimData::TileAnimData(const char* name, bool memoryStream, bool sharedTexture)
    : m_name(name != nullptr ? name : ""), m_sharedTexture(sharedTexture), m_memoryStream(memoryStream)
{
    // The .tex file is read only when the .anim file loaded.
    if (LoadAnimFile())
        LoadTexFile();
    // With a shared texture this object neither allocates nor fills a texture of its own.
    if (!m_sharedTexture) {
        AllocVRAM();
        LoadVRAM();
    }
    // The largest callback series count of any sequence.
    for (const AnimFile::SequenceEntry& sequence : m_sequences)
        m_maxCallbackCount = std::max<uint16_t>(m_maxCallbackCount, sequence.m_callbackSeriesCount);
}

TileAnimData::~TileAnimData() { FreeVRAM(); }

// Sequences

const AnimFile::SequenceEntry* TileAnimData::GetSequenceEntry(uint32_t index) const
{
    return index < m_sequences.size() ? &m_sequences[index] : nullptr;
}

const TileAnimData::SequenceData* TileAnimData::GetSequenceData(uint32_t index) const
{
    return index < m_sequenceData.size() ? &m_sequenceData[index] : nullptr;
}

uint16_t TileAnimData::GetSequenceIndexByName(uint32_t hash, const char* name) const
{
    // Linear search by name hash; the first match wins.
    for (size_t i = 0; i < m_sequences.size(); ++i) {
        if (m_sequences[i].m_name == hash)
            return uint16_t(i);
    }
    if (name != nullptr)
        AutomationPrintf("Couldn't find sequence index by name: %s (%u) in %s", name, hash,
                         m_name.c_str());
    else
        AutomationPrintf("Couldn't find sequence index by name: %u in %s", hash, m_name.c_str());
    // A miss is logged and returns 0, which is also a valid index; HasSequence tells the two
    // apart.
    return 0;
}

bool TileAnimData::HasSequence(uint32_t hash) const
{
    return std::any_of(m_sequences.begin(), m_sequences.end(),
                       [hash](const AnimFile::SequenceEntry& s) { return s.m_name == hash; });
}

uint16_t TileAnimData::GetSequenceFrameCount(uint16_t sequence) const
{
    // Counts above 0xFFFF are refused at load.
    return sequence < m_sequences.size() ? uint16_t(m_sequences[sequence].m_frameCount) : 0;
}

// Layers

const AnimFile::LayerEntry* TileAnimData::GetLayerEntry(uint16_t index) const
{
    return index < m_layers.size() ? &m_layers[index] : nullptr;
}

// The argument type picks the overload: a uint16_t is an index, a uint32_t a name hash.
const AnimFile::LayerEntry* TileAnimData::GetLayerEntry(uint32_t hash) const
{
    for (const AnimFile::LayerEntry& layer : m_layers) {
        if (layer.m_name == hash)
            return &layer;
    }
    return nullptr;
}

// Frames

const AnimFile::FrameEntry* TileAnimData::GetFrameEntry(uint16_t sequence, uint16_t frame) const
{
    // Checked against the sequence's own frame count, so the pointer stays inside the frames
    // ReadSequence appended for it.
    if (sequence >= m_sequences.size() || frame >= m_sequences[sequence].m_frameCount)
        return nullptr;
    return &m_sequenceData[sequence].m_pFrames[frame];
}

const uint8_t* TileAnimData::GetFrameLayer(uint16_t sequence, uint16_t frame) const
{
    const AnimFile::FrameEntry* entry = GetFrameEntry(sequence, frame);
    // Frame offsets come from the .anim file, so each is checked against the content held; when
    // the .tex file is kept open instead, there is no content and this returns null.
    if (entry == nullptr || m_pTexContent == nullptr || entry->m_offset >= m_texContentSize)
        return nullptr;
    return GetTexContent() + entry->m_offset;
}

uint32_t TileAnimData::GetFrameLayerSpace(uint16_t sequence, uint16_t frame) const
{
    const AnimFile::FrameEntry* entry = GetFrameEntry(sequence, frame);
    if (entry == nullptr || m_pTexContent == nullptr || entry->m_offset >= m_texContentSize)
        return 0;
    // The bytes from the frame's offset to the end of the content, the bound any read of this
    // frame must stay within.
    return m_texContentSize - entry->m_offset;
}

// Series

const PointSeries* TileAnimData::GetPointSeries(uint16_t sequence, uint32_t hash) const
{
    if (sequence >= m_sequences.size())
        return nullptr;
    return FindSeries(m_sequenceData[sequence].m_pPointSeries, m_sequences[sequence].m_pointSeriesCount, hash);
}

const RectSeries* TileAnimData::GetRectSeries(uint16_t sequence, uint32_t hash) const
{
    if (sequence >= m_sequences.size())
        return nullptr;
    return FindSeries(m_sequenceData[sequence].m_pRectSeries, m_sequences[sequence].m_rectSeriesCount, hash);
}

const CallbackSeries* TileAnimData::GetCallbackSeries(uint16_t sequence, uint16_t index) const
{
    // Callback series are found by position, while point and rect series are found by name hash.
    if (sequence >= m_sequences.size() || index >= m_sequences[sequence].m_callbackSeriesCount)
        return nullptr;
    return &m_sequenceData[sequence].m_pCallbackSeries[index];
}

uint32_t TileAnimData::GetCallbackName(uint16_t sequence, uint16_t index) const
{
    const CallbackSeries* series = GetCallbackSeries(sequence, index);
    // 0 stands for no series, and also for a series whose name is 0.
    return series != nullptr ? series->m_name : 0;
}

uint32_t TileAnimData::GetCallbackValue(uint16_t sequence, uint16_t index, uint16_t frame) const
{
    const CallbackSeries* series = GetCallbackSeries(sequence, index);
    return series != nullptr ? series->GetValue(frame) : 0;
}

// Sprites

TileAnimation* TileAnimData::CreateCellAnimation() { return new TileAnimation(this); }

// Frame holders

TileAnimFrame* TileAnimData::GetNewFrameHolder()
{
    // No holder before the .anim file has loaded, since the storage kind comes from its header.
    if (!m_loaded)
        return nullptr;
    switch (m_header.m_storage) {
        case AnimFile::eVRAM:
            return new VRAMAnimFrame(this);
        case AnimFile::eStreamed:
            // Streamed storage reads from the in-memory content when memoryStream is set, matching
            // how LoadTexFile held the .tex data.
            if (m_memoryStream)
                return new StreamedMemoryAnimFrame(this);
            return new CartAnimFrame(this);
        default:
            return nullptr;
    }
}

// Texture

void TileAnimData::AllocVRAM()
{
    // A zero-sized texture is never allocated.
    if (m_header.m_storage == AnimFile::eVRAM && m_header.m_textureWidth != 0 && m_header.m_textureHeight != 0)
        m_texture.Allocate();
}

void TileAnimData::LoadVRAM()
{
    if (m_header.m_storage != AnimFile::eVRAM || m_header.m_textureWidth == 0 || m_header.m_textureHeight == 0)
        return;
    // ReadWholeTexFile leaves m_pPixelData null when the pixel offset lies past the content, and
    // this reports it once.
    if (m_pPixelData == nullptr && m_pTexContent != nullptr && !m_texFailureNamed) {
        AutomationPrintf("Animation pixel data at %u past the end of %s",
                         unsigned(m_header.m_pixelDataOffset), m_texPath.c_str());
        m_texFailureNamed = true;
    }
    PixelFormat::ePixelFormat format;
    if (m_pPixelData == nullptr || !TADTexFormat::GetPixelFormat(m_header.m_pixelFormat, format))
        return;
    // m_pPixelData is set only when the offset is within the content, so this cannot wrap.
    const uint64_t held = m_texContentSize - m_header.m_pixelDataOffset;
    // Refuses an upload that GL would read past the held bytes for its format, texel type and
    // unpack alignment.
    if (!FitsTexels(m_texture, m_header.m_textureWidth, m_header.m_textureHeight, held)) {
        AutomationPrintf("Animation texels past the end of %s.tex", m_name.c_str());
        m_texFailureNamed = true;
        return;
    }
    m_texture.Update(m_header.m_textureWidth, m_header.m_textureHeight, format, m_pPixelData);
}

void TileAnimData::FreeVRAM()
{
    m_texture.Free();
}

bool TileAnimData::FitsTexels(const GLTexture& texture, uint16_t width, uint16_t height, uint64_t byteCount) const
{
    PixelFormat::ePixelFormat format;
    // An unknown pixel format never fits.
    if (!TADTexFormat::GetPixelFormat(m_header.m_pixelFormat, format))
        return false;
    GLint alignment = 1;
    // The live unpack alignment is read each time, since row padding changes how many bytes GL
    // reads.
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    return GetUploadByteCount(texture.GetGLFormat(), GetGLType(format), width, height, uint32_t(alignment)) <=
           byteCount;
}

void TileAnimData::ReportDamagedFrame(uint16_t sequence, uint16_t frame) const
{
    // Only the first damaged frame is reported; later ones, and any failure already logged, stay
    // quiet.
    if (m_texFailureNamed)
        return;
    m_texFailureNamed = true;
    // Falls back to the expected file name when no path was found.
    AutomationPrintf("Damaged animation texture file (sequence %u, frame %u): %s",
                     unsigned(sequence), unsigned(frame),
                     m_texPath.empty() ? (m_name + ".tex").c_str() : m_texPath.c_str());
}

// Loading

bool TileAnimData::LoadAnimFile()
{
    AutomationPrintf("Load animation: %s\n", m_name.c_str());
    // Names also come from level files: none may leave the asset folders.
    if (!PathRegistry::IsSafeAssetName(m_name)) {
        AutomationPrintf("Refused animation name: %s", m_name.c_str());
        return false;
    }
    const std::string fileName = m_name + ".anim";
    std::string path;
    // No registry means no search paths, which counts as not found.
    if (PathRegistry::sm_pInstance == nullptr ||
        !PathRegistry::sm_pInstance->FindFile(PathRegistry::sm_pInstance->m_animDataPaths, fileName, path)) {
        AutomationPrintf("Couldn't find animation file: %s", fileName.c_str());
        return false;
    }
    unsigned long size = 0;
    char* bytes = Loader::LoadFile(path, &size);
    if (bytes == nullptr) {
        AutomationPrintf("Couldn't read animation file: %s", fileName.c_str());
        return false;
    }
    const bool read = ReadAnimFile(reinterpret_cast<const uint8_t*>(bytes), size);
    // Released before the result is checked, since ReadAnimFile copies everything it keeps into
    // the vectors.
    Loader::UnloadFile(bytes);
    if (!read) {
        AutomationPrintf("Damaged animation file: %s", fileName.c_str());
        // Drops the header that ReadAnimFile may already have set, so lookups see an empty
        // animation.
        Clear();
        return false;
    }

    // The texture format and quarter-texel sizes depend only on the header, so they are set once
    // the file is known good.
    m_texture.Initialize(TADTexFormat::GetTextureFormat(m_header.m_pixelFormat));
    m_quarterTexelU = QuarterTexel(m_header.m_textureWidth);
    m_quarterTexelV = QuarterTexel(m_header.m_textureHeight);
    m_loaded = true;
    return true;
}

bool TileAnimData::ReadAnimFile(const uint8_t* bytes, uint64_t size)
{
    if (size < AnimFile::kHeaderSize)
        return false;
    m_header = ReadHeader(bytes);
    // 64-bit sums keep the products of header counts from wrapping before they are compared with
    // size.
    const uint64_t sequenceTable = AnimFile::kHeaderSize + uint64_t(AnimFile::kLayerEntrySize) * m_header.m_layerCount;
    const uint64_t sequenceData = sequenceTable + uint64_t(AnimFile::kSequenceEntrySize) * m_header.m_sequenceCount;
    SeriesTotals totals;
    // sequenceData is compared with size first so the subtraction cannot wrap; the layer table
    // lies before the sequence table and is covered by the same test.
    if (sequenceData > size ||
        !MeasureSequences(bytes + sequenceTable, m_header.m_sequenceCount, size - sequenceData, totals))
        return false;

    // The series point into these, so they are sized once and never grow.
    m_layers.reserve(m_header.m_layerCount);
    m_sequences.reserve(m_header.m_sequenceCount);
    m_sequenceData.reserve(m_header.m_sequenceCount);
    // totals comes from MeasureSequences, so each reserve matches exactly the pushes that
    // ReadSequence makes.
    m_frames.reserve(totals.frames);
    m_pointSeries.reserve(totals.pointSeries);
    m_rectSeries.reserve(totals.rectSeries);
    m_callbackSeries.reserve(totals.callbackSeries);
    m_points.reserve(totals.points);
    m_rects.reserve(totals.rects);
    m_callbackValues.reserve(totals.callbackValues);

    for (uint32_t i = 0; i < m_header.m_layerCount; ++i) {
        const uint8_t* p = bytes + AnimFile::kHeaderSize + AnimFile::kLayerEntrySize * i;
        // Drawing moves by a depth and back by its negation, which the most negative word lacks.
        const Real depth = Real::FromRaw(std::max(ReadLEReal(p + 4).raw, -INT32_MAX));
        m_layers.push_back({ReadLE32(p), depth});
    }
    const uint8_t* data = bytes + sequenceData;
    // Each ReadSequence returns the byte after its block, so blocks are read back to back in table
    // order, the layout MeasureSequences checked.
    for (uint32_t i = 0; i < m_header.m_sequenceCount; ++i)
        data = ReadSequence(ReadSequenceEntry(bytes + sequenceTable + AnimFile::kSequenceEntrySize * i), data);
    return true;
}

const uint8_t* TileAnimData::ReadSequence(const AnimFile::SequenceEntry& sequence, const uint8_t* p)
{
    // Exact: MeasureSequences refused counts above 0xFFFF.
    const uint16_t frameCount = uint16_t(sequence.m_frameCount);
    m_sequences.push_back(sequence);
    SequenceData data;

    // Taken before the pushes and kept valid by the reserve; with zero frames it points at the end
    // and is never read, since GetFrameEntry checks the frame count.
    data.m_pFrames = m_frames.data() + m_frames.size();
    for (uint16_t f = 0; f < frameCount; ++f, p += AnimFile::kFrameEntrySize)
        m_frames.push_back(
            {ReadLE32(p), ReadLE32(p + 4), ReadLE16(p + 8), ReadLE16(p + 10)});

    data.m_pPointSeries = m_pointSeries.data() + m_pointSeries.size();
    // The values follow the name; p is moved past the values inside the body and past the name by
    // the loop step.
    for (uint8_t n = 0; n < sequence.m_pointSeriesCount; ++n, p += AnimFile::kSeriesNameSize) {
        m_pointSeries.push_back({ReadLE32(p), frameCount, m_points.data() + m_points.size()});
        for (uint16_t f = 0; f < frameCount; ++f)
            m_points.push_back({ReadLES16(p + AnimFile::kSeriesNameSize + AnimFile::kPointSize * f),
                                ReadLES16(p + AnimFile::kSeriesNameSize + AnimFile::kPointSize * f + 2)});
        p += AnimFile::kPointSize * frameCount;
    }

    data.m_pRectSeries = m_rectSeries.data() + m_rectSeries.size();
    for (uint8_t n = 0; n < sequence.m_rectSeriesCount; ++n, p += AnimFile::kSeriesNameSize) {
        m_rectSeries.push_back({ReadLE32(p), frameCount, m_rects.data() + m_rects.size()});
        for (uint16_t f = 0; f < frameCount; ++f) {
            // A rect is four signed 16-bit values per frame.
            const uint8_t* r = p + AnimFile::kSeriesNameSize + AnimFile::kRectSize * f;
            m_rects.push_back({ReadLES16(r), ReadLES16(r + 2), ReadLES16(r + 4), ReadLES16(r + 6)});
        }
        p += AnimFile::kRectSize * frameCount;
    }

    data.m_pCallbackSeries = m_callbackSeries.data() + m_callbackSeries.size();
    for (uint8_t n = 0; n < sequence.m_callbackSeriesCount; ++n, p += AnimFile::kSeriesNameSize) {
        m_callbackSeries.push_back(
            {ReadLE32(p), frameCount, m_callbackValues.data() + m_callbackValues.size()});
        for (uint16_t f = 0; f < frameCount; ++f)
            m_callbackValues.push_back(ReadLE32(p + AnimFile::kSeriesNameSize + AnimFile::kCallbackSize * f));
        p += AnimFile::kCallbackSize * frameCount;
    }

    // Pushed last, at the same index as the entry pushed at the start, so both vectors stay in
    // step.
    m_sequenceData.push_back(data);
    return p;
}

bool TileAnimData::LoadTexFile()
{
    AutomationPrintf("Load texture: %s\n", m_name.c_str());
    // Every failure here names itself: the frames that then fail add nothing.
    m_texFailureNamed = true;
    if (m_header.m_storage != AnimFile::eStreamed && m_header.m_storage != AnimFile::eVRAM) {
        AutomationPrintf("Unknown animation storage %u: %s", unsigned(m_header.m_storage), m_name.c_str());
        return false;
    }
    const std::string fileName = m_name + ".tex";
    if (!PathRegistry::sm_pInstance->FindFile(PathRegistry::sm_pInstance->m_animDataPaths, fileName,
                                              m_texPath)) {
        AutomationPrintf("Couldn't find animation texture file: %s", fileName.c_str());
        return false;
    }
    // Video-memory storage and memory streaming need the whole content in memory; otherwise the
    // file is only opened.
    const bool loaded = m_header.m_storage == AnimFile::eVRAM || m_memoryStream
                            ? ReadWholeTexFile(m_texPath)
                            : OpenTexFile(m_texPath);
    // On success the flag is cleared so a damaged frame can still be reported; on failure it stays
    // set, the failure having been logged here.
    m_texFailureNamed = !loaded;
    return loaded;
}

bool TileAnimData::ReadWholeTexFile(const std::string& path)
{
    unsigned long size = 0;
    std::unique_ptr<char[]> file(Loader::LoadFile(path, &size));
    // The content size is kept in 32 bits, so larger files are refused.
    if (file == nullptr || size > UINT32_MAX) {
        AutomationPrintf("Couldn't read animation texture file: %s", path.c_str());
        return false;
    }

    // Packed video-memory storage is one zlib stream for the whole file; streamed blocks are
    // packed one by one and stay as stored.
    if (m_header.m_storage == AnimFile::eVRAM && TADTexFormat::IsPacked(m_header.m_pixelFormat)) {
        uLongf inflated = m_header.m_inflatedTexSize;
        std::unique_ptr<char[]> content;
        // inflated starts as the header's claim and is refused when 0 or above size times the
        // deflate limit: a 1000-byte file may claim at most 1,032,000 bytes.
        if (inflated != 0 && inflated <= size * kMaxInflateRatio)
            content.reset(new (std::nothrow) char[inflated]);
        if (content == nullptr || uncompress(reinterpret_cast<Bytef*>(content.get()), &inflated,
                                             reinterpret_cast<const Bytef*>(file.get()), size) != Z_OK) {
            AutomationPrintf("Animation texture file does not inflate: %s", path.c_str());
            return false;
        }
        m_pTexContent = std::move(content);
        // The length uncompress actually wrote is kept, which may be below the header's claim.
        m_texContentSize = uint32_t(inflated);
    } else {
        m_pTexContent = std::move(file);
        m_texContentSize = uint32_t(size);
    }

    // An offset equal to the size gives a pointer at the end with 0 bytes held, which FitsTexels
    // then refuses for any texture with rows.
    if (m_header.m_storage == AnimFile::eVRAM && m_header.m_pixelDataOffset <= m_texContentSize)
        m_pPixelData = GetTexContent() + m_header.m_pixelDataOffset;
    // Streamed frame buffers are capped by the whole content size.
    if (m_header.m_storage == AnimFile::eStreamed)
        SizeFrameBuffers(m_texContentSize);
    return true;
}

bool TileAnimData::OpenTexFile(const std::string& path)
{
    // A failed (negative) size or one past 32 bits leaves the file unopened, which is then
    // reported.
    const long size = Loader::GetFileSize(path);
    if (size >= 0 && uint64_t(size) <= UINT32_MAX)
        m_texFile.Reset(FileSystem::FileOpen(path, "rb"));
    if (m_texFile.Get() == nullptr) {
        AutomationPrintf("Couldn't open animation texture file: %s", path.c_str());
        return false;
    }
    m_texFileSize = uint32_t(size);
    SizeFrameBuffers(m_texFileSize);
    return true;
}

void TileAnimData::SizeFrameBuffers(uint64_t heldBytes)
{
    // No stored frame can be larger than the bytes held, so the header's maximum is capped by
    // them.
    const uint64_t stored = std::min<uint64_t>(m_header.m_maxStoredFrameSize, heldBytes);
    if (TADTexFormat::IsPacked(m_header.m_pixelFormat)) {
        m_packedBufferSize = uint32_t(stored);
        // Example: a header maximum of 100 MiB with 1000 stored bytes gives 1,032,000; the 64 MiB
        // ceiling applies when both other limits are larger.
        m_frameBufferSize = uint32_t(
            std::min<uint64_t>({m_header.m_maxInflatedFrameSize, stored * kMaxInflateRatio, kMaxFrameBlockSize}));
    } else {
        // A raw block is its own inflated size.
        m_packedBufferSize = 0;
        m_frameBufferSize = uint32_t(std::min<uint64_t>(m_header.m_maxInflatedFrameSize, stored));
    }
}

void TileAnimData::Clear()
{
    // Leaves m_loaded, the texture and the .tex content untouched.
    m_header = AnimFile::Header{};
    m_layers.clear();
    m_sequences.clear();
    m_sequenceData.clear();
    m_frames.clear();
    m_pointSeries.clear();
    m_rectSeries.clear();
    m_callbackSeries.clear();
    m_points.clear();
    m_rects.clear();
    m_callbackValues.clear();
}

}  // namespace dv
