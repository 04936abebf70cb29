#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace dvfmt {


// Builds a chunked file: the 44-byte header, the chunk table, the static block, then every
// chunk's stored bytes in id order. The reserved header words and the table's first words
// hold arbitrary values, since readers must not depend on them. Overrides damage one field.
//   ChunkedFileWriter().Compressed().Chunks(10, 300).Static("world").Write(folder, "a.render")
class ChunkedFileWriter {
public:
    ChunkedFileWriter& Compressed(bool zlib = true);
    ChunkedFileWriter& Chunk(const std::string& bytes);
    // count chunks of size bytes, each a different pattern (ChunkBytes).
    ChunkedFileWriter& Chunks(uint32_t count, uint32_t size);
    ChunkedFileWriter& Static(const std::string& bytes);

    // Overrides of what the writer would store
    ChunkedFileWriter& MaxChunkSize(uint32_t size);
    ChunkedFileWriter& ChunkCount(uint32_t count);
    ChunkedFileWriter& StoredSize(uint32_t id, uint32_t size);
    ChunkedFileWriter& ChunkOffset(uint32_t id, uint32_t offset);

    // Output
    std::string Bytes() const;
    std::string Write(const std::string& folder, const std::string& name) const;

    // Layout queries
    const std::string& Original(uint32_t id) const { return m_chunks[id]; }
    uint32_t TableOffset() const { return 44; }
    uint32_t StoredOffset(uint32_t id) const;
    uint32_t StoredSizeOf(uint32_t id) const;

    // The bytes Chunks gives chunk id: compressible, and different for every id.
    static std::string ChunkBytes(uint32_t id, uint32_t size);

private:
    std::vector<std::string> StoredChunks() const;

    bool                         m_zlib = false;
    std::vector<std::string>     m_chunks;
    std::string                  m_static;
    int64_t                      m_maxChunkSize = -1;
    int64_t                      m_chunkCount = -1;
    std::map<uint32_t, uint32_t> m_storedSizes;
    std::map<uint32_t, uint32_t> m_offsets;
};

}  // namespace dvfmt
