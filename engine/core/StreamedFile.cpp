/*
 * Reads a chunked file made of a header, a chunk table, an optional static block and chunk data.
 * The whole file is held in memory when the slot count is 0. Otherwise only the prefix up to the
 * end of the table and static block is held, and chunks are read on demand into fixed-size slots,
 * being zlib-decoded when the header says so. Load runs MeasureFile, a header read, ReadFromStart,
 * FixupStaticData and AllocateSlots in that order, and any failure ends in Unload. Resolve
 * bounds-checks every offset into the held buffer. LoadChunk and ReleaseChunk count references per
 * slot, and FindChunk reuses any slot whose count is zero.
 */
#include "engine/core/StreamedFile.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Hash.h"
#include "engine/core/LittleEndian.h"

#include <zlib.h>

#include <algorithm>
#include <new>

namespace dv {

namespace {

// Limits far above any real asset and below what a damaged header could make us allocate.
constexpr uint32_t kMaxChunkBytes = 16u << 20;
constexpr uint64_t kMaxSlotBlockBytes = 256u << 20;

// Fields are little-endian words at byte offsets 8 to 32. Bytes 0 to 7 are not read here.
ChunkedFileHeader ParseHeader(const unsigned char* bytes)
{
    ChunkedFileHeader header;
    header.m_compression = ReadLE32(bytes + 8);
    header.m_chunkCount = ReadLE32(bytes + 12);
    header.m_chunkTableOffset = ReadLE32(bytes + 16);
    header.m_slotSize = ReadLE32(bytes + 20);
    header.m_maxChunkSize = ReadLE32(bytes + 24);
    header.m_staticSize = ReadLE32(bytes + 28);
    header.m_staticOffset = ReadLE32(bytes + 32);
    return header;
}

uint64_t TableBytes(const ChunkedFileHeader& header)
{
    // The product is computed in 64 bits so that a large chunk count cannot wrap.
    return static_cast<uint64_t>(header.m_chunkCount) * ChunkedFileHeader::kEntrySize;
}

// The header, the chunk table and the static block: what the cached mode holds.
uint64_t PrefixSize(const ChunkedFileHeader& header)
{
    // The prefix is at least the header and reaches past the table's end, and past the static
    // block's end when a static block exists.
    uint64_t size = ChunkedFileHeader::kSize;
    size = std::max(size, header.m_chunkTableOffset + TableBytes(header));
    if (header.m_staticOffset != 0)
        size = std::max(size, static_cast<uint64_t>(header.m_staticOffset) + header.m_staticSize);
    return size;
}

}  // namespace

StreamedFile::~StreamedFile() { Unload(); }

void StreamedFile::Load(const std::string& path, uint32_t slots)
{
    // Unloading first frees the buffers and file of any earlier load. The path and its hash are
    // recorded even when the open then fails.
    Unload();
    m_slotCount = slots;
    m_path = path;
    m_pathHash = HashString(path.c_str());
    m_file.Reset(FileSystem::FileOpen(path, "rb"));
    if (m_file.Get() == nullptr)
        return;
    // Unload frees whatever the failed steps managed to allocate.
    if (!Prepare(slots))
        Unload();
}

bool StreamedFile::Prepare(uint32_t slots)
{
    unsigned char bytes[ChunkedFileHeader::kSize];
    // MeasureFile rewinds the file, so the header is read from byte 0.
    if (!MeasureFile() || FileSystem::FileRead(bytes, 1, sizeof(bytes), m_file.Get()) != sizeof(bytes))
        return false;
    m_header = ParseHeader(bytes);

    // Held whole, a compressed file would hand out undecoded chunks: it gets one slot per
    // chunk instead, decoded on demand.
    const bool everyChunk = slots == 0 || slots >= m_header.m_chunkCount;
    if (everyChunk)
        m_slotCount = m_header.m_compression == ChunkedFileHeader::kZlib ? m_header.m_chunkCount : 0;

    const uint64_t held = m_slotCount == 0 ? m_fileSize : PrefixSize(m_header);
    // A header whose prefix claims more bytes than the file holds is rejected.
    if (held > m_fileSize || !ReadFromStart(held) || !FixupStaticData())
        return false;
    // Whole-file mode needs no slots.
    return m_slotCount == 0 || AllocateSlots();
}

bool StreamedFile::MeasureFile()
{
    // The size comes from seeking to the end and reading the position, and a negative position
    // means failure.
    if (FileSystem::FileSeek(m_file.Get(), 0, SEEK_END) != 0)
        return false;
    const long size = FileSystem::FileTell(m_file.Get());
    if (size < 0)
        return false;
    m_fileSize = static_cast<uint64_t>(size);
    FileSystem::FileRewind(m_file.Get());
    return true;
}

bool StreamedFile::ReadFromStart(uint64_t size)
{
    // The size must fit in 32 bits, because the read count passed to FileRead is an unsigned.
    if (size > UINT32_MAX)
        return false;
    m_pStaticBuffer = new (std::nothrow) unsigned char[size];
    if (m_pStaticBuffer == nullptr)
        return false;
    // The size is recorded before the read, so Resolve and Unload stay consistent with the buffer
    // even when the read fails.
    m_staticBufferSize = size;
    FileSystem::FileRewind(m_file.Get());
    const unsigned count = static_cast<unsigned>(size);
    return FileSystem::FileRead(m_pStaticBuffer, 1, count, m_file.Get()) == count;
}

bool StreamedFile::FixupStaticData() const
{
    // Checks that the table and the static block lie inside the held bytes before any chunk is
    // looked up.
    if (m_header.m_chunkCount != 0 && Resolve(m_header.m_chunkTableOffset, TableBytes(m_header)) == nullptr)
        return false;
    return m_header.m_staticOffset == 0 || GetStaticData() != nullptr;
}

const unsigned char* StreamedFile::Resolve(uint64_t offset, uint64_t length) const
{
    // An offset of 0 means absent. Comparing the length with the space left avoids computing
    // offset + length: in a 100-byte buffer, offset 90 allows a length of up to 10. An offset
    // equal to the size with a length of 0 yields a pointer one past the end.
    if (offset == 0 || m_pStaticBuffer == nullptr || offset > m_staticBufferSize ||
        length > m_staticBufferSize - offset)
        return nullptr;
    return m_pStaticBuffer + offset;
}

bool StreamedFile::AllocateSlots()
{
    // The chunk size is capped before the multiplication, and the block total is then capped
    // separately.
    if (m_header.m_maxChunkSize > kMaxChunkBytes)
        return false;
    const uint64_t blockSize = static_cast<uint64_t>(m_slotCount) * m_header.m_maxChunkSize;
    if (blockSize > kMaxSlotBlockBytes)
        return false;
    // If any of the three allocations fails, false is returned and the caller's Unload frees the
    // ones that succeeded.
    m_pSlotBlock = new (std::nothrow) unsigned char[blockSize];
    m_pCompressedBuffer = new (std::nothrow) unsigned char[m_header.m_maxChunkSize];
    m_pCacheEntries = new (std::nothrow) ChunkCacheEntry[m_slotCount];
    if (m_pSlotBlock == nullptr || m_pCompressedBuffer == nullptr || m_pCacheEntries == nullptr)
        return false;
    // Slot i starts i * m_maxChunkSize bytes into the block, so every slot can hold the largest
    // decoded chunk.
    for (uint32_t i = 0; i < m_slotCount; ++i)
        m_pCacheEntries[i].m_pData = m_pSlotBlock + static_cast<uint64_t>(i) * m_header.m_maxChunkSize;
    return true;
}

void StreamedFile::Unload()
{
    delete[] m_pStaticBuffer;
    m_pStaticBuffer = nullptr;
    m_staticBufferSize = 0;
    // Resetting the holder closes the file.
    m_file.Reset();
    m_fileSize = 0;
    delete[] m_pSlotBlock;
    m_pSlotBlock = nullptr;
    delete[] m_pCompressedBuffer;
    m_pCompressedBuffer = nullptr;
    delete[] m_pCacheEntries;
    m_pCacheEntries = nullptr;
    m_header = ChunkedFileHeader();
}

const unsigned char* StreamedFile::LoadChunk(uint32_t id)
{
    ChunkRecord chunk;
    // A chunk of no bytes has none to hand out; held whole, its offset may lie one past the file.
    if (!IsLoaded() || !GetChunkRecord(id, chunk) || chunk.m_storedSize == 0)
        return nullptr;
    // In whole-file mode the pointer points into the held buffer and no reference is counted.
    if (m_slotCount == 0) {
        const bool fits = chunk.m_storedSize <= m_header.m_maxChunkSize;
        return fits ? Resolve(chunk.m_offset, chunk.m_storedSize) : nullptr;
    }

    ChunkCacheEntry* entry = nullptr;
    if (FindChunk(id, entry)) {
        ++entry->m_refCount;
        return entry->m_pData;
    }
    // No slot matched and every slot is still referenced, so nothing can be loaded.
    if (entry == nullptr)
        return nullptr;
    uint32_t size = 0;
    // ReadChunk writes straight into the chosen slot, whose previous chunk is evicted.
    if (!ReadChunk(chunk, entry->m_pData, size)) {
        // The slot's old chunk may be partly overwritten: it holds nothing now.
        *entry = ChunkCacheEntry{ChunkCacheEntry::kEmpty, 0, entry->m_pData, 0, 0};
        return nullptr;
    }
    *entry = ChunkCacheEntry{id, chunk.m_value, entry->m_pData, 1, size};
    return entry->m_pData;
}

bool StreamedFile::ReleaseChunk(uint32_t id)
{
    if (!IsLoaded())
        return false;
    // Whole-file chunks are not counted, so a release always succeeds.
    if (m_slotCount == 0)
        return true;
    ChunkCacheEntry* entry = nullptr;
    // Returns true while references remain. A slot whose count reaches zero keeps its data cached
    // until FindChunk hands it out again.
    if (!FindChunk(id, entry) || entry->m_refCount == 0)
        return false;
    --entry->m_refCount;
    return entry->m_refCount != 0;
}

uint32_t StreamedFile::GetChunkSize(uint32_t id) const
{
    if (!IsLoaded() || id == ChunkCacheEntry::kEmpty)
        return 0;
    if (m_slotCount == 0) {
        ChunkRecord chunk;
        // Repeats LoadChunk's checks, so the size is non-zero exactly when LoadChunk would hand
        // out a pointer.
        const bool handedOut = GetChunkRecord(id, chunk) && chunk.m_storedSize <= m_header.m_maxChunkSize &&
                               Resolve(chunk.m_offset, chunk.m_storedSize) != nullptr;
        return handedOut ? chunk.m_storedSize : 0;
    }
    // This returns the decoded size of a cached chunk even when its count is zero.
    for (uint32_t i = 0; i < m_slotCount; ++i)
        if (m_pCacheEntries[i].m_id == id)
            return m_pCacheEntries[i].m_size;
    return 0;
}

const unsigned char* StreamedFile::GetLoadedChunk(uint32_t id) const
{
    if (!IsLoaded() || id == ChunkCacheEntry::kEmpty)
        return nullptr;
    // In whole-file mode this loop never runs, so only chunks in referenced slots are returned,
    // and no reference is added.
    for (uint32_t i = 0; i < m_slotCount; ++i) {
        const ChunkCacheEntry& entry = m_pCacheEntries[i];
        if (entry.m_id == id && entry.m_refCount != 0)
            return entry.m_pData;
    }
    return nullptr;
}

bool StreamedFile::FindChunk(uint32_t id, ChunkCacheEntry*& out)
{
    out = nullptr;
    if (!IsLoaded() || id == ChunkCacheEntry::kEmpty)
        return false;
    for (uint32_t i = 0; i < m_slotCount; ++i) {
        ChunkCacheEntry& entry = m_pCacheEntries[i];
        // The scan continues past free slots, so a cached chunk is still found after them.
        if (entry.m_id == id) {
            out = &entry;
            return true;
        }
        // When nothing matches, out is left at the last free slot seen, or null if none was free.
        if (entry.m_refCount == 0)
            out = &entry;
    }
    return false;
}

const unsigned char* StreamedFile::GetStaticData() const
{
    // Null when there is no static block or it falls outside the held bytes.
    return Resolve(m_header.m_staticOffset, m_header.m_staticSize);
}

bool StreamedFile::Release()
{
    // Follows the same convention as ReleaseChunk: true while references remain.
    if (m_refCount == 0)
        return false;
    --m_refCount;
    return m_refCount != 0;
}

bool StreamedFile::GetChunkRecord(uint32_t id, ChunkRecord& out) const
{
    if (id >= m_header.m_chunkCount)
        return false;
    const unsigned char* table = Resolve(m_header.m_chunkTableOffset, TableBytes(m_header));
    if (table == nullptr)
        return false;
    // Each record holds three words at bytes 0, 4 and 8.
    const unsigned char* record = table + static_cast<uint64_t>(id) * ChunkedFileHeader::kEntrySize;
    out.m_value = ReadLE32(record);
    out.m_storedSize = ReadLE32(record + 4);
    out.m_offset = ReadLE32(record + 8);
    return true;
}

bool StreamedFile::ReadChunk(const ChunkRecord& chunk, unsigned char* slot, uint32_t& decodedSize)
{
    const uint32_t size = chunk.m_storedSize;
    // The end of the chunk is checked in 64 bits, so an offset near the 32-bit limit cannot wrap.
    if (chunk.m_offset == 0 || size > m_header.m_maxChunkSize ||
        static_cast<uint64_t>(chunk.m_offset) + size > m_fileSize)
        return false;
    // Clearing the stream's error and end flags keeps an earlier failed read from affecting this
    // one.
    std::clearerr(m_file.Get());
    if (FileSystem::FileSeek(m_file.Get(), static_cast<long>(chunk.m_offset), SEEK_SET) != 0)
        return false;
    if (m_header.m_compression != ChunkedFileHeader::kZlib) {
        decodedSize = size;
        return FileSystem::FileRead(slot, 1, size, m_file.Get()) == size;
    }

    // The compressed bytes go into one shared scratch buffer, so only one chunk is read at a time.
    if (FileSystem::FileRead(m_pCompressedBuffer, 1, size, m_file.Get()) != size)
        return false;
    // On entry, the slot's capacity tells uncompress how much room it has. A chunk whose output
    // would exceed that room makes uncompress fail, and on success the variable holds the decoded
    // length.
    uLongf decoded = m_header.m_maxChunkSize;
    if (uncompress(slot, &decoded, m_pCompressedBuffer, size) != Z_OK)
        return false;
    decodedSize = static_cast<uint32_t>(decoded);
    return true;
}

}  // namespace dv
