/*
 * Builds the index and pixel files of a tiled background. Each cell keeps its deflated texel bytes
 * in m_stored and its solid colour in m_colours, while SameAs links and Entry overrides sit in two
 * maps that Layout applies over the offsets it derives from m_stored. IndexBytes, OffsetOf and
 * PackedSizeOf each call Layout afresh, and PixelBytes appends stored tiles in the same cell
 * order, so derived offsets line up with the bytes after the filler.
 */
#include "formats/TileFileWriter.h"

#include "formats/ByteWriter.h"
#include "formats/TexFileWriter.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace dvfmt {

// The header's format field starts as the low 16 bits of the encoding format but is kept apart so
// PixelFormatField can make the two disagree.
TileFileWriter::TileFileWriter(uint16_t columns, uint16_t rows, uint32_t pixelFormat)
    : m_columns(columns),
      m_rows(rows),
      m_pixelFormat(pixelFormat),
      m_pixelFormatField(static_cast<uint16_t>(pixelFormat)),
      m_stored(size_t(columns) * rows),
      m_colours(size_t(columns) * rows)
{
}

TileFileWriter& TileFileWriter::Tile(uint16_t column, uint16_t row, Rgba c)
{
    // The other overload range-checks through StoredBytes; the colour is recorded only for cells
    // that exist.
    Tile(column, row, TexFileWriter(m_pixelFormat, kTileSize, kTileSize).Fill(c));
    if (column < m_columns && row < m_rows)
        m_colours[IndexOf(column, row)] = c;
    return *this;
}

TileFileWriter& TileFileWriter::Tile(uint16_t column, uint16_t row, const TexFileWriter& texels)
{
    // Only the texel stream is deflated, without the texture's header, whatever the image's own
    // Packed setting.
    return StoredBytes(column, row, Deflate(texels.TexelBytes()));
}

TileFileWriter& TileFileWriter::FillAll()
{
    for (uint16_t row = 0; row < m_rows; ++row)
        for (uint16_t column = 0; column < m_columns; ++column)
            Tile(column, row, TileColour(column, row));
    return *this;
}

TileFileWriter& TileFileWriter::Empty(uint16_t column, uint16_t row)
{
    if (column < m_columns && row < m_rows) {
        m_stored[IndexOf(column, row)].clear();
        m_colours[IndexOf(column, row)] = Rgba{};
    }
    return *this;
}

TileFileWriter& TileFileWriter::SameAs(uint16_t column, uint16_t row, uint16_t fromColumn,
                                       uint16_t fromRow)
{
    if (column < m_columns && row < m_rows && fromColumn < m_columns && fromRow < m_rows) {
        m_sameAs[IndexOf(column, row)] = IndexOf(fromColumn, fromRow);
        m_stored[IndexOf(column, row)].clear();
        // The colour is copied now while the entry is resolved in Layout, so later changes to the
        // source move this cell's entry but not its DrawnColour.
        m_colours[IndexOf(column, row)] = m_colours[IndexOf(fromColumn, fromRow)];
    }
    return *this;
}

TileFileWriter& TileFileWriter::StoredBytes(uint16_t column, uint16_t row, std::string bytes)
{
    if (column < m_columns && row < m_rows) {
        m_stored[IndexOf(column, row)] = std::move(bytes);
        // Storing bytes ends any SameAs link on this cell, so it gets its own entry again.
        m_sameAs.erase(IndexOf(column, row));
    }
    return *this;
}

TileFileWriter& TileFileWriter::Entry(uint16_t column, uint16_t row, uint32_t offset,
                                      uint32_t packedSize)
{
    // Overrides are applied last in Layout, so they win over stored and shared entries while the
    // stored bytes still go into the pixel file.
    if (column < m_columns && row < m_rows)
        m_entryOverrides[IndexOf(column, row)] = EntryRecord{offset, packedSize};
    return *this;
}

TileFileWriter& TileFileWriter::PixelFormatField(uint16_t format)
{
    m_pixelFormatField = format;
    return *this;
}

Rgba TileFileWriter::TileColour(uint16_t column, uint16_t row)
{
    // Steps of 16 stay apart through the 4-bit and 5-bit channels; blue keeps every colour
    // away from the red blank cell and from black.
    return Rgba{uint8_t((column % 16) * 16 + 8), uint8_t((row % 16) * 16 + 8), 255, 255};
}

Rgba TileFileWriter::DrawnColour(uint16_t column, uint16_t row) const
{
    if (column >= m_columns || row >= m_rows)
        return Rgba{};
    return QuantiseTexel(m_pixelFormat, m_colours[IndexOf(column, row)]);
}

std::vector<TileFileWriter::EntryRecord> TileFileWriter::Layout() const
{
    std::vector<EntryRecord> entries(m_stored.size());
    // Example: filler 16, cell 0 with 100 bytes, cell 1 empty, cell 2 with 80 bytes gives entries
    // {16,100}, {0,0}, {116,80}.
    uint32_t offset = kFillerBytes;
    for (size_t i = 0; i < m_stored.size(); ++i) {
        if (m_stored[i].empty())
            continue;
        entries[i] = EntryRecord{offset, uint32_t(m_stored[i].size())};
        offset += uint32_t(m_stored[i].size());
    }
    // Shared entries are copied once all offsets are known; an empty cell keeps offset 0 and size
    // 0.
    for (const auto& [to, from] : m_sameAs)
        entries[to] = entries[from];
    for (const auto& [i, entry] : m_entryOverrides)
        entries[i] = entry;
    return entries;
}

uint32_t TileFileWriter::OffsetOf(uint16_t column, uint16_t row) const
{
    return column < m_columns && row < m_rows ? Layout()[IndexOf(column, row)].offset : 0;
}

uint32_t TileFileWriter::PackedSizeOf(uint16_t column, uint16_t row) const
{
    return column < m_columns && row < m_rows ? Layout()[IndexOf(column, row)].packedSize : 0;
}

std::string TileFileWriter::IndexBytes() const
{
    // The unread fields hold arbitrary values: readers must not depend on them.
    std::string bytes = Le16(m_columns) + Le16(m_rows) + Le32(0xA5A5F00Du) +
                        Le16(m_pixelFormatField) + Le16(0xBEEF);
    // One 8-byte record per cell in row-major order, after the 12-byte header.
    for (const EntryRecord& entry : Layout())
        bytes += Le32(entry.offset) + Le32(entry.packedSize);
    return bytes;
}

std::string TileFileWriter::PixelBytes() const
{
    // The filler length must equal Layout's starting offset, or every entry would point off its
    // tile.
    std::string bytes(kFillerBytes, '\x5A');
    for (const std::string& stored : m_stored)
        bytes += stored;
    return bytes;
}

std::string TileFileWriter::Write(const std::string& folder, const std::string& base) const
{
    // A failure to make the folder is not reported; each stream is a temporary, closed at the end
    // of its statement.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::string path = folder + "/" + base;
    std::ofstream(path + ".til", std::ios::binary) << IndexBytes();
    std::ofstream(path + "-tiled.tex", std::ios::binary) << PixelBytes();
    return path;
}

}  // namespace dvfmt
