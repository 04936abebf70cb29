/*
 * Lays out the bytes of a ".world" file and the chunks of its ".render" file from the tiles and
 * materials given through the builder calls. Those calls only record specs in m_tiles and
 * m_materials. Build works out every table offset first and zero-fills the file to that size. It
 * then writes the header, copies the material records out of the model writer's bytes, and fills
 * each tile record and its sub-mesh records while adding vertex bytes to the chunk the tile's
 * chunk id picks. Grid must come before Tile, Bounds, ChunkId and SubMesh, because it rebuilds the
 * tile list those calls index.
 */
#include "formats/WorldFileWriter.h"

#include "formats/ByteWriter.h"
#include "formats/Files.h"

#include <algorithm>

namespace dvfmt {

namespace {

// The header takes bytes 0 to 67; the material table, when there is one, starts right after it.
constexpr uint32_t kHeaderSize = 68;

// Stores a fixed-point value as its raw bits, not its whole-number part.
std::string Fixed(dv::Real v) { return Le32(uint32_t(v.raw)); }

// A 12-byte position comes first. Bit 0 of format adds a 12-byte normal, bit 1 an 8-byte uv and
// bit 2 a 4-byte RGBA colour: format 5 gives 12 + 12 + 4 = 28 bytes a vertex. Parts the format
// leaves out are dropped even when the vertex sets them.
std::string VertexBytes(uint32_t format, const WorldVertex& v)
{
    std::string bytes = Fixed(v.position.x) + Fixed(v.position.y) + Fixed(v.position.z);
    if ((format & 1) != 0)
        bytes += Fixed(v.normal.x) + Fixed(v.normal.y) + Fixed(v.normal.z);
    if ((format & 2) != 0)
        bytes += Fixed(v.uv.x) + Fixed(v.uv.y);
    if ((format & 4) != 0)
        bytes += std::string{char(v.color.r), char(v.color.g), char(v.color.b), char(v.color.a)};
    return bytes;
}

}  // namespace

void WorldFileBytes::Put32(uint32_t at, uint32_t value) { dvfmt::Put32(world, at, value); }

// Writes the render file before the world file; only the world's path is returned.
std::string WorldFileBytes::Write(const std::string& folder, const std::string& name) const
{
    render.Write(folder, name + ".render");
    return WriteFile(folder + "/" + name + ".world", world);
}

// m_materialCount must count every Material call, since Build sizes the material table and the
// copied byte range from it.
WorldFileWriter& WorldFileWriter::Material(const std::string& name, uint32_t id)
{
    m_materials.Material(name, id);
    ++m_materialCount;
    return *this;
}

WorldFileWriter& WorldFileWriter::Diffuse(dv::Real r, dv::Real g, dv::Real b, dv::Real a)
{
    m_materials.Diffuse(r, g, b, a);
    return *this;
}

WorldFileWriter& WorldFileWriter::Flags(bool decal, bool lit, bool vertexColors, bool alphaTest, bool transparent)
{
    m_materials.Flags(decal, lit, vertexColors, alphaTest, transparent);
    return *this;
}

// Discards every tile spec already given, so tile calls made before the last Grid are lost.
WorldFileWriter& WorldFileWriter::Grid(std::array<uint32_t, 3> cellSize, std::array<int32_t, 3> origin,
                                       std::array<uint32_t, 3> counts)
{
    m_cellSize = cellSize;
    m_origin = origin;
    m_counts = counts;
    m_tiles.assign(TileCount(), TileSpec());
    return *this;
}

// Record index with x fastest: counts {3, 2, 1} and tile (2, 1, 0) give 2 + 3 * (1 + 2 * 0) = 5.
// The coordinates are not checked here; the at() in the calls that follow throws std::out_of_range
// once the index reaches the tile count.
WorldFileWriter& WorldFileWriter::Tile(uint32_t x, uint32_t y, uint32_t z)
{
    m_current = x + m_counts[0] * (y + m_counts[1] * z);
    return *this;
}

WorldFileWriter& WorldFileWriter::Bounds(const dv::Vector3& min, const dv::Vector3& max)
{
    TileSpec& tile = m_tiles.at(m_current);
    tile.hasBounds = true;
    tile.min = min;
    tile.max = max;
    return *this;
}

WorldFileWriter& WorldFileWriter::ChunkId(uint32_t id)
{
    m_tiles.at(m_current).chunkId = id;
    return *this;
}

WorldFileWriter& WorldFileWriter::SubMesh(uint32_t format, uint32_t materialIndex, std::vector<WorldVertex> vertices)
{
    m_tiles.at(m_current).subMeshes.push_back({format, materialIndex, std::move(vertices)});
    return *this;
}

WorldFileWriter& WorldFileWriter::Compressed(bool zlib)
{
    m_zlib = zlib;
    return *this;
}

// Offsets first: with one material and counts {3, 2, 1}, the tile table starts at 68 + 172 = 240
// and the sub-mesh tables at 240 + 36 * 6 = 456. Each tile's table follows the previous tile's
// 24-byte records.
WorldFileBytes WorldFileWriter::Build() const
{
    WorldFileBytes out;
    uint32_t at = kHeaderSize;
    // 0 stands for no table, here and in subMeshTables.
    out.materialTable = m_materialCount != 0 ? at : 0;
    at += 172 * m_materialCount;
    out.tileTable = TileCount() != 0 ? at : 0;
    at += 36 * TileCount();
    for (const TileSpec& tile : m_tiles) {
        out.subMeshTables.push_back(tile.subMeshes.empty() ? 0 : at);
        at += 24 * uint32_t(tile.subMeshes.size());
    }

    // Zero-filling the whole layout first lets Put32 and replace write at any offset. Header bytes
    // that are never written, such as 0 to 11 and kBlock, stay zero.
    out.world.assign(at, '\0');
    out.Put32(WorldFileBytes::kMaterialCount, m_materialCount);
    out.Put32(WorldFileBytes::kMaterialTable, out.materialTable);
    for (int axis = 0; axis < 3; ++axis) {
        // Cell sizes go at 20, 24 and 28, origins at 32, 36 and 40; a negative origin is stored as
        // its two's-complement bits.
        out.Put32(20 + 4 * axis, m_cellSize[axis]);
        out.Put32(32 + 4 * axis, uint32_t(m_origin[axis]));
        out.Put32(WorldFileBytes::kCellCount + 4 * axis, m_counts[axis]);
    }
    out.Put32(WorldFileBytes::kTileTable, out.tileTable);
    if (m_materialCount != 0) {
        // The model writer lays out a whole file of its own. Only its 172-byte records are spliced
        // in, starting at its material table, so both formats must share that record layout.
        const ModelFileBytes model = m_materials.Build();
        out.world.replace(out.materialTable, 172 * m_materialCount, model.bytes, model.materialTable,
                          172 * m_materialCount);
    }

    std::vector<std::string> chunks;
    for (uint32_t t = 0; t < TileCount(); ++t) {
        const TileSpec& tile = m_tiles[t];
        const uint32_t record = out.TileRecord(t);
        // Inverts the Tile index: record 5 with counts {3, 2, 1} gives (5 % 3, 5 / 3 % 2, 5 / 6) =
        // (2, 1, 0).
        const uint32_t cell[3] = {t % m_counts[0], t / m_counts[0] % m_counts[1], t / (m_counts[0] * m_counts[1])};
        dv::Vector3 min = tile.min;
        dv::Vector3 max = tile.max;
        // The default bounds are the cell in world units: cell size 4, origin -1 and cell 2 give
        // min 4 * (2 - 1) = 4 and max 8.
        if (!tile.hasBounds) {
            dv::Real* minAxes[3] = {&min.x, &min.y, &min.z};
            dv::Real* maxAxes[3] = {&max.x, &max.y, &max.z};
            for (int axis = 0; axis < 3; ++axis) {
                *minAxes[axis] = dv::Real(int32_t(m_cellSize[axis]) * (int32_t(cell[axis]) + m_origin[axis]));
                *maxAxes[axis] = *minAxes[axis] + dv::Real(int32_t(m_cellSize[axis]));
            }
        }
        out.world.replace(record, 24, Fixed(min.x) + Fixed(min.y) + Fixed(min.z) + Fixed(max.x) + Fixed(max.y) +
                                          Fixed(max.z));
        // An unset chunk id is -1, so the record index is used instead; int64_t holds both -1 and
        // every uint32_t id.
        const uint32_t chunkId = tile.chunkId >= 0 ? uint32_t(tile.chunkId) : t;
        out.Put32(record + WorldFileBytes::kTileSubMeshCount, uint32_t(tile.subMeshes.size()));
        out.Put32(record + WorldFileBytes::kTileSubMeshTable, out.subMeshTables[t]);
        out.Put32(record + WorldFileBytes::kTileChunkId, chunkId);

        // Chunk ids may skip numbers. The gaps become empty chunks, so each chunk keeps its id's
        // position among the render chunks.
        if (chunks.size() <= chunkId)
            chunks.resize(chunkId + 1);
        std::string& chunk = chunks[chunkId];
        for (uint32_t s = 0; s < tile.subMeshes.size(); ++s) {
            const SubMeshSpec& subMesh = tile.subMeshes[s];
            const uint32_t entry = out.SubMeshRecord(t, s);
            out.Put32(entry, subMesh.format);
            // Counts whole triangles only, so one or two leftover vertices are written to the
            // chunk but not counted.
            out.Put32(entry + WorldFileBytes::kSubMeshTriangles, uint32_t(subMesh.vertices.size() / 3));
            // This is the byte offset inside the chunk before this sub-mesh's vertices are added.
            // Sub-meshes of every tile sharing the chunk therefore follow one another in record
            // order.
            out.Put32(entry + WorldFileBytes::kSubMeshVertices, uint32_t(chunk.size()));
            out.Put32(entry + WorldFileBytes::kSubMeshMaterial, subMesh.materialIndex);
            for (const WorldVertex& v : subMesh.vertices)
                chunk += VertexBytes(subMesh.format, v);
        }
    }
    // Compression and the static name are set before any chunk is added.
    out.render.Compressed(m_zlib).Static("world");
    for (const std::string& chunk : chunks)
        out.render.Chunk(chunk);
    return out;
}

std::string WorldFileWriter::Write(const std::string& folder, const std::string& name) const
{
    return Build().Write(folder, name);
}

// Corners a, b, c then a, c, d wind counter-clockwise in x and y when x0 < x1 and y0 < y1. The uv
// runs from (0, 0) at (x0, y0) to (1, 1) at (x1, y1).
std::vector<WorldVertex> Square(dv::Real x0, dv::Real y0, dv::Real x1, dv::Real y1, dv::Real z,
                                dv::VertexColor color)
{
    const dv::Vector3 normal(dv::Real(), dv::Real(), dv::kRealOne);
    const auto corner = [&](dv::Real x, dv::Real y, dv::Real u, dv::Real v) {
        return WorldVertex{dv::Vector3(x, y, z), normal, dv::Vector2(u, v), color};
    };
    const dv::Real one = dv::kRealOne;
    const WorldVertex a = corner(x0, y0, dv::Real(), dv::Real());
    const WorldVertex b = corner(x1, y0, one, dv::Real());
    const WorldVertex c = corner(x1, y1, one, one);
    const WorldVertex d = corner(x0, y1, dv::Real(), one);
    return {a, b, c, a, c, d};
}

}  // namespace dvfmt
