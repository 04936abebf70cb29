#pragma once

#include "engine/core/SCOPEDDVFILE.h"
#include "engine/graphics/PixelFormat.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace dv {

// The ".til" header as the file holds it: u16 columns, u16 rows, u32 unread, u16 pixel format,
// u16 unread.
struct TileIndexHeader {
    uint16_t columns = 0;
    uint16_t rows = 0;
    uint32_t unused = 0;
    uint16_t pixelFormat = 0;
    uint16_t unused2 = 0;
};

// One tile of the index: where its packed pixels lie in the "-tiled.tex" file. The offset is
// also the tile's identity: entries with the same offset are the same tile.
struct TileIndexData {
    uint32_t offset = 0;
    uint32_t packedSize = 0;  // 0: an empty tile, every byte zero
};

// The pair of level files of a tiled background: the ".til" index, loaded whole, and the
// "-tiled.tex" pixels, kept open and read one packed tile at a time.
class TileResourceFile {
public:
    static constexpr uint32_t kHeaderSize = 12;
    static constexpr uint32_t kEntrySize = 8;
    // Both the packed and the unpacked size of a tile are at most this (32 x 32 at 2 bytes).
    static constexpr uint32_t kMaxTileBytes = 2048;

    TileResourceFile() = default;
    virtual ~TileResourceFile();
    TileResourceFile(const TileResourceFile&) = delete;
    TileResourceFile& operator=(const TileResourceFile&) = delete;

    // Files: name + ".til" and name + "-tiled.tex" from the Levels list. The name comes from
    // level files, so an unsafe one is refused before any search. False, with one debug line
    // and no index, when either file is refused, missing or damaged.
    bool Initialize(const std::string& name);
    // False, with one debug line and no index, for a file shorter than its header says or
    // with tiles in a pixel format other than 4-4-4-4 or 5-5-5-1.
    bool LoadTileIndexData(const std::string& path);

    // Tiles: column and row of the whole image.
    bool FindTileIndexData(uint16_t column, uint16_t row, TileIndexData& out) const;
    // The entry's offset; 0 outside the image.
    uint32_t GetTileKey(uint16_t column, uint16_t row) const;
    // Unpacks the tile into buffer (at most kMaxTileBytes of it) and returns zlib's result.
    // An empty tile, and one that is larger than the format allows or lies outside the
    // pixel file (the last two with one debug line), leave the buffer all zero.
    int LoadTile(uint16_t column, uint16_t row, uint8_t* buffer, uint32_t length);

    // Queries
    // Packed tiles read from the pixel file so far.
    uint32_t GetReadCount() const { return m_readCount; }
    bool IsOpen() const { return m_file.Get() != nullptr && m_pIndex != nullptr; }
    const TileIndexHeader& GetHeader() const { return m_header; }
    uint16_t GetColumns() const { return m_header.columns; }
    uint16_t GetRows() const { return m_header.rows; }
    PixelFormat::ePixelFormat GetPixelFormat() const
    {
        return static_cast<PixelFormat::ePixelFormat>(m_header.pixelFormat);
    }

private:
    void FreeIndex();
    void Close();

    SCOPEDDVFILE    m_file;  // the pixel file, open from Open to Close
    uint64_t        m_fileSize = 0;
    uint32_t        m_readCount = 0;
    char*           m_pIndex = nullptr;  // the whole ".til" file
    TileIndexHeader m_header;
    const uint8_t*  m_pEntries = nullptr;  // inside m_pIndex, columns x rows entries
    uint8_t         m_scratch[kMaxTileBytes] = {};
};

}  // namespace dv
