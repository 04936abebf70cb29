/*
 * Opens a tiled background as two level files: the ".til" index is loaded whole and kept in
 * memory, and the "-tiled.tex" pixel file stays open so each zlib-packed tile can be read and
 * unpacked on request. Initialize must succeed before any tile call. It closes whatever was open,
 * loads the index, then opens the pixel file and records its size. FindTileIndexData reads one
 * entry from the kept index. LoadTile checks that entry's offset and packed size against the file
 * size, then seeks, reads into a scratch buffer and unpacks. Close, also run by the destructor,
 * frees the index and closes the file.
 */
#include "engine/graphics/TileResourceFile.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/FileSystem.h"
#include "engine/core/LittleEndian.h"
#include "engine/core/Loader.h"
#include "engine/core/PathRegistry.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace dv {

namespace {

// The atlas is an RGBA texture, so only the 16-bit formats with alpha can be uploaded into it.
bool IsTilePixelFormat(uint32_t format)
{
    return format == PixelFormat::eRGBA4444 || format == PixelFormat::eRGBA5551;
}

}  // namespace

TileResourceFile::~TileResourceFile() { Close(); }

bool TileResourceFile::Initialize(const std::string& name)
{
    // Closing first means a failed call leaves the object with no index and no pixel file,
    // whatever it held before.
    Close();
    if (!PathRegistry::IsSafeAssetName(name)) {
        AutomationPrintf("Tiled background name refused: %s", name.c_str());
        return false;
    }
    const PathRegistry* paths = PathRegistry::sm_pInstance;
    std::string indexPath;
    std::string pixelPath;
    if (paths == nullptr || !paths->FindFile(paths->m_levelsPaths, name + ".til", indexPath) ||
        !paths->FindFile(paths->m_levelsPaths, name + "-tiled.tex", pixelPath)) {
        AutomationPrintf("Tiled background not found: %s", name.c_str());
        return false;
    }
    if (!LoadTileIndexData(indexPath))
        return false;

    // A negative size means the file could not be measured, so the pixel file is never opened;
    // Close already cleared m_file, so the null check below reports the failure.
    const long size = Loader::GetFileSize(pixelPath);
    if (size >= 0)
        m_file.Reset(FileSystem::FileOpen(pixelPath, "rb"));
    if (m_file.Get() == nullptr) {
        AutomationPrintf("Tile pixels cannot be opened: %s", pixelPath.c_str());
        Close();
        return false;
    }
    // Kept so LoadTile can refuse any entry whose bytes would run past the end of the pixel file.
    m_fileSize = static_cast<uint64_t>(size);
    return true;
}

bool TileResourceFile::LoadTileIndexData(const std::string& path)
{
    FreeIndex();
    unsigned long size = 0;
    // On success the loaded buffer is owned here until FreeIndex; every failure path below unloads
    // it.
    char* file = Loader::LoadFile(path, &size);
    if (file == nullptr) {
        AutomationPrintf("Tile index cannot be read: %s", path.c_str());
        return false;
    }
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(file);
    if (size < kHeaderSize) {
        AutomationPrintf("Tile index too short: %s", path.c_str());
        Loader::UnloadFile(file);
        return false;
    }
    TileIndexHeader header;
    header.columns = ReadLE16(bytes);
    header.rows = ReadLE16(bytes + 2);
    header.unused = ReadLE32(bytes + 4);
    header.pixelFormat = ReadLE16(bytes + 8);
    header.unused2 = ReadLE16(bytes + 10);

    // Computed in 64 bits so a large grid cannot wrap: 100 columns by 50 rows need 12 + 8 x 5000 =
    // 40012 bytes, and even 65535 x 65535 entries fit.
    const uint64_t needed = kHeaderSize + uint64_t(kEntrySize) * header.columns * header.rows;
    if (needed > size) {
        AutomationPrintf("Tile index shorter than its %u x %u tiles: %s", unsigned(header.columns),
                         unsigned(header.rows), path.c_str());
        Loader::UnloadFile(file);
        return false;
    }
    if (!IsTilePixelFormat(header.pixelFormat)) {
        AutomationPrintf("Tile index has pixel format %u: %s", unsigned(header.pixelFormat),
                         path.c_str());
        Loader::UnloadFile(file);
        return false;
    }
    // Entries are read in place from the kept buffer, so it must stay loaded as long as m_pEntries
    // is set.
    m_pIndex = file;
    m_header = header;
    m_pEntries = bytes + kHeaderSize;
    return true;
}

bool TileResourceFile::FindTileIndexData(uint16_t column, uint16_t row, TileIndexData& out) const
{
    if (m_pEntries == nullptr || column >= m_header.columns || row >= m_header.rows)
        return false;
    // Entries are row-major: in a 10-column grid, column 3 of row 2 starts (2 x 10 + 3) x 8 = 184
    // bytes after the header; the bounds check above keeps every entry inside the bytes checked at
    // load.
    const uint8_t* entry = m_pEntries + (size_t(row) * m_header.columns + column) * kEntrySize;
    out.offset = ReadLE32(entry);
    out.packedSize = ReadLE32(entry + 4);
    return true;
}

uint32_t TileResourceFile::GetTileKey(uint16_t column, uint16_t row) const
{
    TileIndexData entry;
    return FindTileIndexData(column, row, entry) ? entry.offset : 0;
}

int TileResourceFile::LoadTile(uint16_t column, uint16_t row, uint8_t* buffer, uint32_t length)
{
    if (buffer == nullptr)
        return Z_BUF_ERROR;
    // Zeroing first means every early return below leaves an empty tile rather than stale pixels.
    std::memset(buffer, 0, length);
    TileIndexData entry;
    if (!FindTileIndexData(column, row, entry) || m_file.Get() == nullptr) {
        AutomationPrintf("Tile (%u, %u) is not in the tile index", unsigned(column),
                         unsigned(row));
        return Z_DATA_ERROR;
    }
    if (entry.packedSize == 0)
        return Z_OK;
    if (entry.packedSize > kMaxTileBytes) {
        AutomationPrintf("Tile (%u, %u) packs %u bytes, more than %u: drawn empty",
                         unsigned(column), unsigned(row), entry.packedSize, kMaxTileBytes);
        return Z_BUF_ERROR;
    }
    // Summed in 64 bits so a large offset plus size cannot wrap past the check.
    if (uint64_t(entry.offset) + entry.packedSize > m_fileSize) {
        AutomationPrintf("Tile (%u, %u) at %u + %u lies outside the %llu-byte tile pixels: "
                         "drawn empty",
                         unsigned(column), unsigned(row), entry.offset, entry.packedSize,
                         static_cast<unsigned long long>(m_fileSize));
        return Z_DATA_ERROR;
    }
    // Counted before the read, so reads that then fail are counted too.
    ++m_readCount;
    if (FileSystem::FileSeek(m_file.Get(), static_cast<long>(entry.offset), SEEK_SET) != 0 ||
        FileSystem::FileRead(m_scratch, 1, entry.packedSize, m_file.Get()) != entry.packedSize) {
        AutomationPrintf("Tile (%u, %u) cannot be read: drawn empty", unsigned(column),
                         unsigned(row));
        return Z_ERRNO;
    }
    // A damaged stream leaves whatever it unpacked before the damage, zeros after it.
    uLongf unpacked = std::min(length, kMaxTileBytes);
    // The output limit is the smaller of the buffer and the largest tile. With a 4096-byte buffer
    // only the first 2048 bytes can be written and the rest stays zero, and a stream that unpacks
    // to more than the limit returns Z_BUF_ERROR.
    return uncompress(buffer, &unpacked, m_scratch, entry.packedSize);
}

void TileResourceFile::FreeIndex()
{
    Loader::UnloadFile(m_pIndex);
    m_pIndex = nullptr;
    m_pEntries = nullptr;
    // Resetting the header sets columns and rows to 0, so FindTileIndexData refuses every tile
    // until an index is loaded again.
    m_header = TileIndexHeader();
}

void TileResourceFile::Close()
{
    FreeIndex();
    m_file.Reset();
    m_fileSize = 0;
}

}  // namespace dv
