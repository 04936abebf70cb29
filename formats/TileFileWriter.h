#pragma once

#include "formats/Rgba.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace dvfmt {

class TexFileWriter;

// The two files of a tiled background, ".til" (the index) and "-tiled.tex" (the packed tiles),
// built in a few lines:
//   TileFileWriter(4, 3).FillAll().Empty(2, 1).SameAs(3, 0, 0, 0).Write(levels, "Hills")
// Tiles are 32 x 32 and start empty (packed size 0). The pixel file starts with a few filler
// bytes, so that no tile lies at offset 0, then holds each stored tile once, row by row.
class TileFileWriter {
public:
    static constexpr uint32_t kTileSize = 32;

    TileFileWriter(uint16_t columns, uint16_t rows, uint32_t pixelFormat = 2 /* 5-5-5-1 */);

    // Tiles
    TileFileWriter& Tile(uint16_t column, uint16_t row, Rgba c);
    // A tile with the texels of a 32 x 32 image (its pixel format should be the index's).
    TileFileWriter& Tile(uint16_t column, uint16_t row, const TexFileWriter& texels);
    // Every tile filled with its own TileColour.
    TileFileWriter& FillAll();
    TileFileWriter& Empty(uint16_t column, uint16_t row);
    // The entry takes the other tile's offset and size: the same tile twice.
    TileFileWriter& SameAs(uint16_t column, uint16_t row, uint16_t fromColumn, uint16_t fromRow);

    // Damage: stored bytes verbatim instead of a deflated tile, an entry or a header field of
    // the writer's choosing.
    TileFileWriter& StoredBytes(uint16_t column, uint16_t row, std::string bytes);
    TileFileWriter& Entry(uint16_t column, uint16_t row, uint32_t offset, uint32_t packedSize);
    TileFileWriter& PixelFormatField(uint16_t format);

    // A distinct opaque colour for every tile of a 16 x 16 image, none of them red or black.
    static Rgba TileColour(uint16_t column, uint16_t row);
    // What the tile shows once drawn through the pixel format.
    Rgba DrawnColour(uint16_t column, uint16_t row) const;

    // Layout
    uint32_t OffsetOf(uint16_t column, uint16_t row) const;
    uint32_t PackedSizeOf(uint16_t column, uint16_t row) const;

    // Output
    std::string IndexBytes() const;
    std::string PixelBytes() const;
    // Writes base + ".til" and base + "-tiled.tex" into the folder (made when missing);
    // returns folder + "/" + base.
    std::string Write(const std::string& folder, const std::string& base) const;

    static constexpr uint32_t kFillerBytes = 16;

private:
    struct EntryRecord {
        uint32_t offset = 0;
        uint32_t packedSize = 0;
    };
    size_t IndexOf(uint16_t column, uint16_t row) const { return size_t(row) * m_columns + column; }
    std::vector<EntryRecord> Layout() const;

    uint16_t m_columns;
    uint16_t m_rows;
    uint32_t m_pixelFormat;
    uint16_t m_pixelFormatField;
    std::vector<std::string> m_stored;   // per tile; empty: an empty tile
    std::vector<Rgba>        m_colours;  // per tile, what a solid tile was filled with
    std::map<size_t, size_t>      m_sameAs;
    std::map<size_t, EntryRecord> m_entryOverrides;
};

}  // namespace dvfmt
