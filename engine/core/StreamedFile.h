#pragma once

#include "engine/core/SCOPEDDVFILE.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace dv {

// One cache slot of a streamed file. An idle slot (no references) keeps its chunk until the
// slot is chosen for another one.
struct ChunkCacheEntry {
    static constexpr uint32_t kEmpty = 0xffffffffu;

    uint32_t       m_id = kEmpty;
    uint32_t       m_value = 0;       // the chunk table's first word for this chunk
    unsigned char* m_pData = nullptr; // the slot's buffer, fixed for the slot's life
    uint32_t       m_refCount = 0;
    uint32_t       m_size = 0;        // bytes of the chunk held
};

// The 44-byte header of a chunked file (little-endian words; offsets from the file start).
// Words 0, 4, 36 and 40 are the writer's own and are not read.
struct ChunkedFileHeader {
    static constexpr uint32_t kSize = 44;
    static constexpr uint32_t kEntrySize = 12;  // chunk table entry: value, stored size, offset
    static constexpr uint32_t kZlib = 1;

    uint32_t m_compression = 0;
    uint32_t m_chunkCount = 0;
    uint32_t m_chunkTableOffset = 0;
    uint32_t m_slotSize = 0;
    uint32_t m_maxChunkSize = 0;
    uint32_t m_staticSize = 0;
    uint32_t m_staticOffset = 0;  // 0: no static block
};

// Random access to the numbered chunks of a large file. The header, chunk table and static
// block are read once; chunks are decoded on demand into a fixed number of reference-counted
// slots. With no slots asked for, or at least one per chunk, the whole file is held instead.
class StreamedFile {
public:
    StreamedFile() = default;
    ~StreamedFile();
    StreamedFile(const StreamedFile&) = delete;
    StreamedFile& operator=(const StreamedFile&) = delete;

    // Loading
    // A file that cannot be opened or whose header and tables do not fit its bytes leaves the
    // object unloaded.
    void Load(const std::string& path, uint32_t slots);
    void Unload();
    bool IsLoaded() const { return m_pStaticBuffer != nullptr; }

    // Chunks
    // The chunk's bytes, or null: not loaded, unknown id, a chunk of stored size 0, damaged
    // chunk, or every slot in use.
    // In cached mode each non-null result holds a reference until ReleaseChunk.
    const unsigned char* LoadChunk(uint32_t id);
    // True while the chunk is still referenced, and always when the whole file is held.
    bool ReleaseChunk(uint32_t id);
    // The bytes held of a chunk that LoadChunk handed out (its decoded length); 0 otherwise.
    uint32_t GetChunkSize(uint32_t id) const;
    // A cached chunk that is in use, without adding a reference.
    const unsigned char* GetLoadedChunk(uint32_t id) const;
    // True with the entry holding id; otherwise false with the free entry of highest index
    // (null when none is free).
    bool FindChunk(uint32_t id, ChunkCacheEntry*& out);

    // Queries
    uint32_t GetChunkCount() const { return m_header.m_chunkCount; }
    uint32_t GetSlotCount() const { return m_slotCount; }
    bool IsWholeFile() const { return IsLoaded() && m_slotCount == 0; }
    const unsigned char* GetStaticData() const;
    uint32_t GetStaticSize() const { return GetStaticData() != nullptr ? m_header.m_staticSize : 0; }
    const std::string& GetPath() const { return m_path; }
    uint32_t GetPathHash() const { return m_pathHash; }

    // Sharing: neither unloads anything
    void AddRef() { ++m_refCount; }
    bool Release();

protected:
    // Checks the chunk table and static block against the bytes held. The file's offsets stay
    // offsets: they are resolved when read, through Resolve.
    bool FixupStaticData() const;
    // The held bytes at offset, when all length of them are held; null for offset 0.
    const unsigned char* Resolve(uint64_t offset, uint64_t length) const;

private:
    struct ChunkRecord {
        uint32_t m_value;
        uint32_t m_storedSize;
        uint32_t m_offset;  // 0: no data
    };

    bool Prepare(uint32_t slots);
    bool MeasureFile();
    bool ReadFromStart(uint64_t size);
    bool AllocateSlots();
    bool GetChunkRecord(uint32_t id, ChunkRecord& out) const;
    bool ReadChunk(const ChunkRecord& chunk, unsigned char* slot, uint32_t& size);

    std::string       m_path;
    uint32_t          m_pathHash = 0;
    uint32_t          m_refCount = 0;
    uint32_t          m_slotCount = 0;                // 0: the whole file is held
    unsigned char*    m_pStaticBuffer = nullptr;      // the file prefix, or the whole file
    uint64_t          m_staticBufferSize = 0;
    SCOPEDDVFILE      m_file;                         // open from Load to Unload
    uint64_t          m_fileSize = 0;
    unsigned char*    m_pSlotBlock = nullptr;         // slot i at i x maximum chunk size
    unsigned char*    m_pCompressedBuffer = nullptr;
    ChunkCacheEntry*  m_pCacheEntries = nullptr;
    ChunkedFileHeader m_header;
};

}  // namespace dv
