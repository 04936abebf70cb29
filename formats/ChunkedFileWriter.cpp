/*
 * Assembles a chunked file from chunks and an optional static block gathered by chained setters.
 * Bytes writes the 44-byte header, then a 12-byte table entry per chunk, then the static block,
 * then the stored chunks. StoredChunks deflates each chunk when Compressed is set and recomputes
 * this on every call. The overrides change only the values written into the header and table, not
 * where bytes go. StoredOffset and StoredSizeOf report the real layout.
 */
#include "formats/ChunkedFileWriter.h"

#include "formats/ByteWriter.h"
#include "formats/Files.h"

#include <algorithm>

namespace dvfmt {

ChunkedFileWriter& ChunkedFileWriter::Compressed(bool zlib)
{
    m_zlib = zlib;
    return *this;
}

ChunkedFileWriter& ChunkedFileWriter::Chunk(const std::string& bytes)
{
    m_chunks.push_back(bytes);
    return *this;
}

ChunkedFileWriter& ChunkedFileWriter::Chunks(uint32_t count, uint32_t size)
{
    for (uint32_t i = 0; i < count; ++i)
        Chunk(ChunkBytes(static_cast<uint32_t>(m_chunks.size()), size));
    return *this;
}

ChunkedFileWriter& ChunkedFileWriter::Static(const std::string& bytes)
{
    m_static = bytes;
    return *this;
}

ChunkedFileWriter& ChunkedFileWriter::MaxChunkSize(uint32_t size)
{
    m_maxChunkSize = size;
    return *this;
}

ChunkedFileWriter& ChunkedFileWriter::ChunkCount(uint32_t count)
{
    m_chunkCount = count;
    return *this;
}

ChunkedFileWriter& ChunkedFileWriter::StoredSize(uint32_t id, uint32_t size)
{
    m_storedSizes[id] = size;
    return *this;
}

ChunkedFileWriter& ChunkedFileWriter::ChunkOffset(uint32_t id, uint32_t offset)
{
    m_offsets[id] = offset;
    return *this;
}

std::string ChunkedFileWriter::ChunkBytes(uint32_t id, uint32_t size)
{
    std::string bytes(size, '\0');
    for (uint32_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((id * 37 + i / 7) & 0xff);
    return bytes;
}

std::vector<std::string> ChunkedFileWriter::StoredChunks() const
{
    std::vector<std::string> stored;
    for (const std::string& chunk : m_chunks)
        stored.push_back(m_zlib ? Deflate(chunk) : chunk);
    return stored;
}

uint32_t ChunkedFileWriter::StoredOffset(uint32_t id) const
{
    const std::vector<std::string> stored = StoredChunks();
    // Data starts after the table and the static block; with 3 chunks and 5 static bytes, chunk 0
    // begins at 44 + 36 + 5 = 85.
    uint32_t offset = TableOffset() + static_cast<uint32_t>(m_chunks.size() * 12 + m_static.size());
    for (uint32_t i = 0; i < id; ++i)
        offset += static_cast<uint32_t>(stored[i].size());
    return offset;
}

uint32_t ChunkedFileWriter::StoredSizeOf(uint32_t id) const
{
    return static_cast<uint32_t>((m_zlib ? Deflate(m_chunks[id]) : m_chunks[id]).size());
}

std::string ChunkedFileWriter::Bytes() const
{
    const uint32_t count = static_cast<uint32_t>(m_chunks.size());
    const std::vector<std::string> stored = StoredChunks();
    uint32_t largest = 0;
    for (uint32_t id = 0; id < count; ++id)
        largest = std::max({largest, static_cast<uint32_t>(m_chunks[id].size()), static_cast<uint32_t>(stored[id].size())});
    // Without an override, both header size words hold the largest of every chunk's original and
    // stored sizes.
    const uint32_t maxChunk = m_maxChunkSize >= 0 ? static_cast<uint32_t>(m_maxChunkSize) : largest;
    // Offset 0 marks that there is no static block.
    const uint32_t staticOffset = m_static.empty() ? 0 : TableOffset() + count * 12;

    std::string out;
    out += Le32(0xdeadbeef);
    out += Le32(0x0badf00d);
    out += Le32(m_zlib ? 1 : 0);
    out += Le32(m_chunkCount >= 0 ? static_cast<uint32_t>(m_chunkCount) : count);
    out += Le32(TableOffset());
    out += Le32(maxChunk);
    out += Le32(maxChunk);
    out += Le32(static_cast<uint32_t>(m_static.size()));
    out += Le32(staticOffset);
    out += Le32(0xffffffff);
    out += Le32(0x12345678);
    uint32_t chunkOffset = TableOffset() + count * 12 + static_cast<uint32_t>(m_static.size());
    for (uint32_t id = 0; id < count; ++id) {
        const auto size = m_storedSizes.find(id);
        const auto offset = m_offsets.find(id);
        out += Le32(0xc0de0000 + id);
        out += Le32(size != m_storedSizes.end() ? size->second
                                                : static_cast<uint32_t>(stored[id].size()));
        out += Le32(offset != m_offsets.end() ? offset->second : chunkOffset);
        // The running offset uses the real stored size, so an override on one entry leaves later
        // entries' offsets true.
        chunkOffset += static_cast<uint32_t>(stored[id].size());
    }
    out += m_static;
    for (const std::string& bytes : stored)
        out += bytes;
    return out;
}

std::string ChunkedFileWriter::Write(const std::string& folder, const std::string& name) const
{
    return WriteFile(folder + "/" + name, Bytes());
}

}  // namespace dvfmt
